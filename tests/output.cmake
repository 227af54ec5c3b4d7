# tests of the movie, the output window and the program
