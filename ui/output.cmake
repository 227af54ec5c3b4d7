# frmTirelOutput, the movie driver and the program
