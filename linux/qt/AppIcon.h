#pragma once

// qt::modelIcon: the windows' icon on Qt; implements no program view.

class QIcon;

namespace qt {

// The model's icon, drawn by the program itself at the sizes window
// managers and taskbars ask for: the same picture as the installed icons.
QIcon modelIcon();

} // namespace qt
