#pragma once

class QIcon;

// The model's icon, drawn by the program itself at the sizes window
// managers and taskbars ask for: the same picture as the installed icons.
QIcon fnModelIcon();
