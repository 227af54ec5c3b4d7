#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace startup {

// The saver's colours: light grey as the windowed program shows the model,
// or dark (black, the model's colours made to read on it, its black lines
// drawn light), as screen savers are at night.
enum class SaverScheme { Light, Dark };

// Where the saver draws on X11: the window a host names, the screen's root
// window, or a new window of its own (for trying it outside a host).
enum class SaverPlace { HostWindow, RootWindow, NewWindow };

// What a screen-saver host's command line (the programs: line of
// ~/.xscreensaver, the settings dialog's preview, a hand-made command) asks
// of the saver. Every option is taken with one dash or two, as the classic
// hacks take them:
//   -dark, -light          the scheme (dark unless told otherwise)
//   -window-id ID          the host's window, in place of XSCREENSAVER_WINDOW
//   -root, -window         the root window, or a window of its own (the
//                          later of the two counts)
//   -fps                   the frame rate and each frame's CPU time in a corner
//   -display NAME          the X11 display to draw on
//   -install, -visual NAME the host's, which do not apply here: taken, ignored
// Every other word is kept, in order, as unknown; so is an option whose
// value is missing at the end of the line, except -window-id, whose value
// start() reads (and finds missing).
struct SaverOptions {
    SaverScheme scheme = SaverScheme::Dark;
    std::optional<SaverPlace> place; // -root or -window
    bool showFrameRate = false;
    std::string display; // empty: the environment's DISPLAY
    // -window-id as written (its dashes) and the word after it; the option
    // empty when not given, the value empty when nothing followed.
    std::string windowIdOption;
    std::string windowIdValue;
    std::vector<std::string> unknown;
};
SaverOptions saverOptions(std::string_view argumentText);

// The one line on standard error for options the saver does not know: a
// saver must not leave the screen blank for a typo, so it ignores them and
// goes on with the options it knows and the defaults.
std::string unknownOptionsLine(const std::vector<std::string> &unknown);

} // namespace startup
