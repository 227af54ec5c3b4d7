/*
 * Holds the Info window's fixed text and the window that shows it. The first subShowInfo makes the
 * window through makeView, then titles, sizes and places it from twip constants using the screen
 * metrics. Later calls reuse that window: they set the text again, fit the text box to the client
 * area, and bring the window to the front. windowClosed drops the view after the user closes it,
 * so the next show makes a new one. close shuts the window as the program ends.
 */
#include "program/InfoWindow.h"

#include "program/Views.h"

#include <span>
#include <utility>

namespace program {

namespace {

// Every line as it has always read, spaces and spelling included.
constexpr const char *kInfoLines[] = {
    " INFO SCREEN  ",
    "",
    " Observe a Carbon atom-model in the sp3-hybridised state: arranged inside",
    " a regular Tetrahedron are 4 balloon-shaped Orbitals, also called as probability",
    " volumes, in which the free electrons are supposed to be. Classic atom theory ",
    " says that electrons can be at random anywhere within in the orbital volumes.",
    "",
    " Consider hypothetic electron-paths that spiral on the  surface ",
    " of each orbital. A remarkable 3D Curve with four 'arms' appears. ",
    " View this space Curve from different angles ",
    "",
    " -----------------------------------------------------------------------------",
    " The graphic approach:",
    " The center of the terahedron is fixed on the origin of a 3D axis system x,y,z.",
    " One edge of the Tetrahedron (-X,+X) is chosen parallel to x-axis, the ",
    " the opposite edge (-Y,+Y) is then parallel to the y-axis.",
    " The program uses sattelite view, where the observer  flies' around the",
    " object. The view position is set through the angles eye-inclination to z-axis ",
    " and eye-rotation around z-axis. The program starts in automatic (Movie) mode,",
    " but the user can experiment interactively. ",
    "",
    " -----------------------------------------------------------------------------",
    " To print the image, make a screen dump (Prt Sc-key), or you may use a ",
    " TSR memory dump routine. (you may need to update the DOS file Graphics.pro).",
    " Keyboard layouts other than Qwerty require the transposition of some keys",
    " -example: for AZERTY-layout press Q to get A",
};

} // namespace

// Puts CRLF between lines and none after the last. An empty span gives an empty string, and
// {"a","","b"} gives "a\r\n\r\nb".
std::string joinLines(std::span<const char *const> lines)
{
    // By position: two lines of the same text may be one string in memory.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::string infoText()
{
    return joinLines(kInfoLines);
}

InfoWindow::InfoWindow(MakeView makeView)
    : makeView_(std::move(makeView))
{}

InfoWindow::~InfoWindow() = default;

void InfoWindow::subShowInfo()
{
    if (!view_) {
        view_ = makeView_(*this);
        // When makeView gives nothing, nothing is shown, and the next call tries again.
        if (!view_)
            return;
        view_->setTitleBar(kInfoTitleBar);
        const ScreenMetrics screen = view_->screenMetrics();
        // Twips are turned into pixels by the screen's metrics. The position is taken from the
        // screen area's origin.
        view_->setClientSize(PixelSize{screen.toPixelsX(kInfoClientWidth), screen.toPixelsY(kInfoClientHeight)});
        view_->moveTo(screen.area.x + screen.toPixelsX(kInfoLeft), screen.area.y + screen.toPixelsY(kInfoTop));
    }
    // Set on every show, not only when the window is made.
    view_->setText(infoText());
    // Run here so the text box matches the client size set above.
    Form_Resize();
    view_->showInFront();
}

void InfoWindow::Form_Resize()
{
    // The text box covers the whole client area: it fills the window at
    // every size.
    if (view_) {
        const PixelSize client = view_->clientSize();
        view_->setTextBoxPlace(PixelRect{0, 0, client.width, client.height});
    }
}

void InfoWindow::windowClosed()
{
    // Dropped so that the next subShowInfo makes a new window.
    view_.reset();
}

void InfoWindow::close()
{
    // view_ is emptied before the window is told to close, so the panel holds no view afterwards.
    if (ViewPtr<InfoView> view = std::move(view_))
        view->close();
}

} // namespace program
