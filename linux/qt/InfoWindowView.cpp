#include "linux/qt/InfoWindowView.h"

#include "program/InfoWindow.h"
#include "linux/qt/Screen.h"

#include <QCloseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

namespace qt {

InfoWindowView::InfoWindowView(program::InfoWindow &model, QWidget *owner)
    // A window of its own that belongs to the output window (a dialog, so
    // that the window system is told whose it is); an ordinary sizable
    // window's buttons, the program says whether it has a minimise box.
    : Window(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , model_(model)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(program::kInfoWindowColour));
    setPalette(pal);
    setAutoFillBackground(true);

    txtInfo_ = new QPlainTextEdit(this);
    txtInfo_->setObjectName(QStringLiteral("txtInfo"));
    // Locked: the text can be selected and copied but not changed.
    txtInfo_->setReadOnly(true);
    txtInfo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Both scroll bars, so no line is ever wrapped.
    txtInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtInfo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void InfoWindowView::setText(const std::string &text)
{
    txtInfo_->setPlainText(QString::fromStdString(text));
    txtInfo_->moveCursor(QTextCursor::Start);
    txtInfo_->horizontalScrollBar()->setValue(txtInfo_->horizontalScrollBar()->minimum());
    txtInfo_->verticalScrollBar()->setValue(txtInfo_->verticalScrollBar()->minimum());
}

program::PixelSize InfoWindowView::clientSize() const
{
    return program::PixelSize{width(), height()};
}

void InfoWindowView::setTextBoxPlace(const program::PixelRect &place)
{
    txtInfo_->setGeometry(place.x, place.y, place.width, place.height);
}

void InfoWindowView::resizeEvent(QResizeEvent *event)
{
    // No layout: a layout would give the window a minimum size, and the
    // window may be made as small as the user likes.
    QWidget::resizeEvent(event);
    if (reporting())
        model_.Form_Resize();
}

void InfoWindowView::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (closedByUser()) {
        model_.windowClosed();
    }
}

} // namespace qt
