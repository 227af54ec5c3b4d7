# the soak, hostile input and the real program under synthetic input
