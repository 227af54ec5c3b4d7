# ImageSurface: the drawing surface on a QImage
