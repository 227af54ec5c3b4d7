#pragma once

class QWidget;

// Shows the window with no title text at all. The toolkit gives a window
// without a title the application's name; the window system is told the
// title is empty instead, where the platform's own file knows how.
void showNoTitle(QWidget &window);
