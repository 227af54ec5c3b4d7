#include "win/InfoWindowView.h"

program::ViewPtr<program::InfoView> makeInfoWindow(program::InfoWindow &, HWND)
{
    return {};
}
