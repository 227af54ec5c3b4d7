#pragma once

// qt::ControlsPanelView: implements program::PanelView on Qt.

#include "program/ControlsPanel.h"
#include "program/Views.h"
#include "linux/qt/Window.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QEvent;
class QFont;

namespace qt {

// The Controls panel's window on Qt: one widget per control of the panel's
// table, in its place, with its caption and tab index. It shows what the
// panel's model holds and reports clicks, ticks, typing and the close.
class ControlsPanelView : public Window<QWidget, program::PanelView> {
    Q_OBJECT

public:
    ControlsPanelView(program::ControlsPanel &model, QWidget *owner);

    // The control with this id.
    QWidget *control(program::PanelControl id) const { return controls_[static_cast<std::size_t>(id)]; }

    // The controls whose captions are read, the room a control's caption has
    // (where the style draws it), and the caption itself.
    std::vector<QWidget *> captioned() const;
    static int captionRoom(const QWidget *w);
    static QString captionOf(const QWidget *w);
    // The panel's font in the first of `families` that is installed (else
    // the default family), at the largest size from 8 points down at which
    // every caption can be read whole.
    QFont fittedFont(const QStringList &families) const;

    // program::PanelView
    void setText(program::PanelControl control, const std::string &text) override;
    void setChecked(program::PanelControl control, bool checked) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The arrow keys on the presets.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool captionsFit(const QFont &font) const;

    program::ControlsPanel &model_;
    std::array<QWidget *, program::kPanelControls> controls_{};
};

} // namespace qt
