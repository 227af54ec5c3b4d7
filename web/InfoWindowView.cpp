#include "web/InfoWindowView.h"

#include "program/InfoWindow.h"

#include <array>
#include <string>

namespace web {

namespace {

constexpr int kInfoWindow = 2;

} // namespace

InfoWindowView::InfoWindowView(program::InfoWindow &model)
    : Window(kInfoWindow)
    , model_(model)
{}

void InfoWindowView::setText(const std::string &text)
{
    web_info_set_text(handle(), text.c_str());
}

program::PixelSize InfoWindowView::clientSize() const
{
    std::array<int, 2> client{};
    web_window_client_size(handle(), client.data());
    return program::PixelSize{client[0], client[1]};
}

void InfoWindowView::setTextBoxPlace(const program::PixelRect &place)
{
    web_info_place(handle(), place.x, place.y, place.width, place.height);
}

void InfoWindowView::report(Report event, int, int)
{
    if (!reporting())
        return;
    switch (event) {
    case Report::Close:
        if (closedByUser())
            model_.windowClosed();
        return;
    case Report::Resized:
        return model_.Form_Resize();
    default:
        return;
    }
}

} // namespace web
