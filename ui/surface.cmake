# ImageSurface: the drawing surface on a QImage
target_sources(tirel_ui PRIVATE
    ImageSurface.h ImageSurface.cpp
)
