#pragma once

#include "program/Screen.h"
#include "program/Views.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace program {

// The window's title; the window has no minimise box, and is otherwise an
// ordinary sizable window.
inline constexpr std::string_view kInfoTitle = "InfoText";
inline constexpr TitleBar kInfoTitleBar{kInfoTitle, false};

// The client area's colour round the text box: white.
inline constexpr Colour kInfoWindowColour = 0xFFFFFF;

// Where and how large the Info window opens each time it is created, in
// twips: outer left and top, client width and height.
inline constexpr int kInfoLeft = 960;
inline constexpr int kInfoTop = 4350;
inline constexpr int kInfoClientWidth = 6585;
inline constexpr int kInfoClientHeight = 1605;

// The help text: 26 lines joined by CR LF, no line break after the last.
std::string infoText();
// Lines joined by CR LF, no line break after the last.
std::string joinLines(std::span<const char *const> lines);

// The Info window, "InfoText": one read-only text box that always fills
// the window. There is only ever the one window; closing it discards it,
// and the next subShowInfo creates it afresh in its stored place and size.
class InfoWindow {
public:
    using MakeView = std::function<ViewPtr<InfoView>(InfoWindow &)>;

    explicit InfoWindow(MakeView makeView);
    ~InfoWindow();
    InfoWindow(const InfoWindow &) = delete;
    InfoWindow &operator=(const InfoWindow &) = delete;

    // Creates the window when there is none, puts the text in afresh (the
    // view returns to its beginning) and shows it modeless, in front.
    void subShowInfo();
    // The view reports: the client area changed size; the user closed the
    // window.
    void Form_Resize();
    void windowClosed();
    // Closes the window, if any, as the program ends.
    void close();

    InfoView *view() const { return view_.get(); }

private:
    MakeView makeView_;
    ViewPtr<InfoView> view_;
};

} // namespace program
