/*
 * Shows the Info window's text in its page panel and passes close and resize back to the
 * InfoWindow model, which decides where the text box goes.
 */
#include "web/InfoWindowView.h"

#include "program/InfoWindow.h"

#include <array>
#include <string>

namespace web {

InfoWindowView::InfoWindowView(program::InfoWindow &model)
    : Window(WindowKind::Info)
    , model_(model)
{
    web_window_colour(handle(), program::kInfoWindowColour);
}

void InfoWindowView::setText(const std::string &text)
{
    web_info_set_text(handle(), text.c_str());
}

program::PixelSize InfoWindowView::clientSize() const
{
    // The page fills in the client area's width, then its height.
    std::array<int, 2> client{};
    web_window_client_size(handle(), client.data());
    return program::PixelSize{client[0], client[1]};
}

void InfoWindowView::setTextBoxPlace(const program::PixelRect &place)
{
    web_info_place(handle(), place.x, place.y, place.width, place.height);
}

void InfoWindowView::userClosed()
{
    model_.windowClosed();
}

void InfoWindowView::onReport(Report event, int, int)
{
    // Only a resize matters here; any other report is dropped.
    if (event == Report::Resized)
        model_.Form_Resize();
}

} // namespace web
