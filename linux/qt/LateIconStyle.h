#pragma once

// qt::LateIconStyle: the application's style, with the icons no window
// shows at start read only when they are first drawn.

#include <QProxyStyle>

namespace qt {

// The toolkit's own style in every respect but one: the extension button
// of a menu bar (shown only when the bar is too narrow for its menus) gets
// an icon that reads the style's picture when it is first drawn. Reading
// it at once, as the menu bar does when it is made, loads every
// image-format plugin of the system before the output window can show,
// which costs the first frame more time and memory than the rest of the
// menu bar.
class LateIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace qt
