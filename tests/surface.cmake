# tests of ImageSurface and the frame tool
