#include "linux/qt/LateIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace qt {

namespace {

// An icon that asks a style for its picture the first time it is drawn or
// measured, and from then on is that picture.
class LateIconEngine final : public QIconEngine {
public:
    LateIconEngine(QStyle *style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    // Not null before it is read: the button keeps room for an icon, as it
    // does for the style's own.
    bool isNull() override { return read_ && icon_.isNull(); }
    QIconEngine *clone() const override { return new LateIconEngine(*this); }

private:
    const QIcon &real()
    {
        if (!read_) {
            read_ = true;
            // A style that has gone leaves the button without a picture.
            if (style_)
                icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool read_ = false;
    QIcon icon_;
};

} // namespace

QIcon LateIconStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
        return QIcon(new LateIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}

} // namespace qt
