/*
 * Connects the output window's model to its page panel. The constructor gives the panel its
 * colour, its menu and its spoken title. The model places the drawing area, and each frame goes
 * through prepareFrame and finishFrame on picBeeld. Menu clicks, menu keys, pixel-ratio changes,
 * closing and moves go to the model, while describeArea keeps the page's spoken description in
 * step with the scene.
 */
#include "web/OutputWindowView.h"

#include "program/OutputWindow.h"
#include "program/Spoken.h"
#include "render/AreaLook.h"

#include <array>
#include <string>
#include <utility>

namespace web {

OutputWindowView::OutputWindowView(program::OutputWindow &model)
    : Window(WindowKind::Output)
    , model_(model)
    , picBeeld_(handle())
{
    web_window_colour(handle(), kOutputWindowColour);
    const std::string menu(program::kMenuControl);
    const std::string manual(program::kMenuManual);
    const std::string automatic(program::kMenuAutomatic);
    web_output_menu(handle(), menu.c_str(), manual.c_str(), automatic.c_str());
    web_window_spoken_title(handle(), std::string(program::kOutputSpokenTitle).c_str());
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
    // Each mode lays the area out: the words follow the mode at once.
    describeArea();
}

void OutputWindowView::showInFront()
{
    Window::showInFront();
    // A window already taken off the page does not tell the model it was shown.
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
    // Before the drawing: the view's angles as the value labels show them.
    describeArea();
    return picBeeld_.prepareFrame(place_.width, place_.height, visible);
}

void OutputWindowView::finishFrame()
{
    picBeeld_.finishFrame();
}

void OutputWindowView::describeArea()
{
    std::string text = program::areaDescription(model_.scene());
    // When the words are the same as last time, the page is not told again, so frames that leave
    // the description unchanged cost only this comparison.
    if (text == described_)
        return;
    described_ = std::move(text);
    web_area_describe(handle(), described_.c_str());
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
        // a carries the MenuItem number; any other number is ignored.
        if (a == static_cast<int>(MenuItem::Manual))
            return model_.mnuManual_Click();
        if (a == static_cast<int>(MenuItem::Automatic))
            return model_.mnuAutomatic_Click();
        return;
    case Report::Ratio:
        // The area's pixels change size: a resize as the program sees it.
        return model_.Form_Resize();
    default:
        return;
    }
}

bool OutputWindowView::onKey(const program::KeyPress &key, int)
{
    // program::menuKey decides from the key and from whether the page's menu is open now. Manual
    // and Automatic close the menu before the model hears of the choice.
    switch (program::menuKey(key, web_output_menu_open(handle()) != 0)) {
    case program::MenuKeyAction::None:
        return false;
    case program::MenuKeyAction::Open:
        web_output_menu_show(handle(), 1);
        return true;
    case program::MenuKeyAction::Close:
        web_output_menu_show(handle(), 0);
        return true;
    case program::MenuKeyAction::Manual:
        web_output_menu_show(handle(), 0);
        model_.mnuManual_Click();
        return true;
    case program::MenuKeyAction::Automatic:
        web_output_menu_show(handle(), 0);
        model_.mnuAutomatic_Click();
        return true;
    }
    // Reached only when menuKey returns a value that none of the cases above lists.
    return false;
}

} // namespace web
