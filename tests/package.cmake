# the installed and packaged program
