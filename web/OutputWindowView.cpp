#include "web/OutputWindowView.h"

#include "program/OutputWindow.h"
#include "render/AreaLook.h"

#include <array>
#include <string>

namespace web {

namespace {

constexpr int kOutputWindow = 0;
// The menu's items as the page reports a choice: their index.
constexpr int kManualItemIndex = 0;

} // namespace

OutputWindowView::OutputWindowView(program::OutputWindow &model)
    : Window(kOutputWindow)
    , model_(model)
    , picBeeld_(handle())
{
    web_window_colour(handle(), kOutputWindowColour);
    const std::string menu(program::kMenuControl);
    const std::string manual(program::kMenuManual);
    const std::string automatic(program::kMenuAutomatic);
    web_output_menu(handle(), menu.c_str(), manual.c_str(), automatic.c_str());
}

int OutputWindowView::innerHeight() const
{
    std::array<int, 2> client{};
    web_window_client_size(handle(), client.data());
    return client[1];
}

void OutputWindowView::setAreaPlace(const program::PixelRect &place)
{
    place_ = place;
    web_area_place(handle(), place.x, place.y, place.width, place.height);
    picBeeld_.placed(program::PixelSize{place.width, place.height});
}

void OutputWindowView::showInFront()
{
    Window::showInFront();
    if (reporting())
        model_.shown();
}

program::AreaColours OutputWindowView::systemColours() const
{
    // The page has no system: the colours the program was made with.
    return program::AreaColours{kAreaForeground, kAreaBackground};
}

raster::Picture &OutputWindowView::prepareFrame(program::PixelSize visible)
{
    return picBeeld_.prepareFrame(place_.width, place_.height, visible);
}

void OutputWindowView::finishFrame()
{
    picBeeld_.finishFrame();
}

void OutputWindowView::userClosed()
{
    model_.closing();
}

void OutputWindowView::moved()
{
    model_.moved();
}

void OutputWindowView::onReport(Report event, int a, int)
{
    switch (event) {
    case Report::Menu:
        if (a == kManualItemIndex)
            return model_.mnuManual_Click();
        return model_.mnuAutomatic_Click();
    case Report::Ratio:
        // The area's pixels change size: a resize as the program sees it.
        return model_.Form_Resize();
    default:
        return;
    }
}

} // namespace web
