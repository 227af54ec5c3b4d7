/*
 * Clears a window's title by setting it to an empty string.
 */
#include "ui/WindowTitle.h"

#include <QWidget>

void showNoTitle(QWidget &window)
{
    window.setWindowTitle(QString());
}
