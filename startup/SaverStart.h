#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace startup {

// The saver's colours: light grey as the windowed program shows the model,
// or dark (the model's colours kept, the background black, black lines
// drawn light), as screen savers are at night.
enum class SaverScheme { Light, Dark };

// What a screen-saver host's command line (the programs: line of
// ~/.xscreensaver, or the settings dialog's choice) asks of the saver:
// "--dark" or "--light" ("-dark", "-light" as the classic hacks write
// options), and "--root" or "-root", the whole screen, which the host's
// window already is. Every other word is kept, in order, as unknown.
struct SaverOptions {
    SaverScheme scheme = SaverScheme::Light;
    std::vector<std::string> unknown;
};
SaverOptions saverOptions(std::string_view argumentText);

// The one line on standard error for options the saver does not know: a
// saver must not leave the screen blank for a typo, so it ignores them and
// goes on with the options it knows and the defaults.
std::string unknownOptionsLine(const std::vector<std::string> &unknown);

} // namespace startup
