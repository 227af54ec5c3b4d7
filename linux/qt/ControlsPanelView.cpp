#include "linux/qt/ControlsPanelView.h"

#include "linux/qt/Screen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace qt {

using program::ControlKind;
using program::PanelControl;

namespace {

// The style's check box is a pixel taller than the boxes' stored height
// (195 twips, 13 pixels at 96 dpi): its bottom edge would be cut. The box
// is drawn no taller than its control.
class FittedIndicatorStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        if ((metric == PM_IndicatorHeight || metric == PM_IndicatorWidth) && widget)
            return std::min(size, widget->height());
        return size;
    }
};

// An option button or a check box that a click does not tick by itself:
// the click only asks the panel's model, which selects, ticks and clears,
// and the button shows what the model sets.
template <typename Button> class ModelChecked : public Button {
public:
    using Button::Button;

protected:
    void nextCheckState() override {}
};

constexpr std::array<PanelControl, 4> kPresets{PanelControl::optPresets0, PanelControl::optPresets1,
                                               PanelControl::optPresets2, PanelControl::optPresets3};

} // namespace

ControlsPanelView::ControlsPanelView(program::ControlsPanel &model, QWidget *owner)
    // A window of its own that belongs to the output window and stays above
    // it: a dialog. (A plain Qt::Window with a parent does not tell the
    // window system whose it is: on X11 Qt writes WM_TRANSIENT_FOR only for
    // a dialog, a tool window and the like, and a tool window has no
    // minimise box.) An ordinary sizable window's buttons; the program
    // says whether it has a minimise box.
    : Window(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , model_(model)
{
    const program::ScreenMetrics screen = qt::screenMetrics(*this);
    auto *indicatorStyle = new FittedIndicatorStyle;
    indicatorStyle->setParent(this);
    for (const program::ControlPlace &p : program::kPanelTable) {
        const QString caption = QString::fromUtf8(p.caption.data(), static_cast<qsizetype>(p.caption.size()));
        QWidget *w = nullptr;
        switch (p.kind) {
        case ControlKind::Label: {
            auto *l = new QLabel(caption, this);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = l;
            break;
        }
        case ControlKind::OptionButton: {
            auto *o = new ModelChecked<QRadioButton>(caption, this);
            // Not one exclusive group: the model selects one preset and
            // clears the others, and may clear them all.
            o->setAutoExclusive(false);
            // The panel's arrow keys, not Qt's, which go by place on the
            // screen and choose only from a selected preset.
            o->installEventFilter(this);
            // clicked, not toggled: a click on the selected preset applies it
            // again.
            connect(o, &QAbstractButton::clicked, this, [this, id = p.id] { model_.clicked(id); });
            w = o;
            break;
        }
        case ControlKind::CommandButton: {
            auto *b = new QPushButton(caption, this);
            b->setAutoDefault(false);
            connect(b, &QAbstractButton::clicked, this, [this, id = p.id] { model_.clicked(id); });
            w = b;
            break;
        }
        case ControlKind::TextBox: {
            auto *t = new QLineEdit(caption, this);
            connect(t, &QLineEdit::textEdited, this,
                    [this, id = p.id](const QString &text) { model_.textEdited(id, text.toStdString()); });
            w = t;
            break;
        }
        case ControlKind::CheckBox: {
            auto *c = new ModelChecked<QCheckBox>(caption, this);
            c->setStyle(indicatorStyle);
            // The click asks for the other state; the model ticks the box
            // when it takes it. clicked, not toggled: a tick the program
            // makes is no click.
            connect(c, &QAbstractButton::clicked, this,
                    [this, c, id = p.id] { model_.boxChanged(id, !c->isChecked()); });
            w = c;
            break;
        }
        }
        w->setObjectName(QString::fromUtf8(p.name.data(), static_cast<qsizetype>(p.name.size())));
        // Controls are placed in twips, as the panel was laid out.
        w->setGeometry(screen.toPixelsX(p.left), screen.toPixelsY(p.top), screen.toPixelsX(p.width),
                       screen.toPixelsY(p.height));
        controls_[static_cast<std::size_t>(p.id)] = w;
    }

    // The panel's family where one is installed, else the toolkit's.
    QStringList families;
    for (const std::string_view family : program::kPanelFonts)
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    setFont(fittedFont(families));

    const std::vector<PanelControl> order = program::tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(control(order[i - 1]), control(order[i]));
    // The panel opens with the focus on the first control in tab order, the
    // Curve box, as the window system would give it.
    control(order.front())->setFocus(Qt::TabFocusReason);
}

QFont ControlsPanelView::fittedFont(const QStringList &families) const
{
    QFont chosen = font();
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        if (installed.contains(family)) {
            chosen.setFamilies({family});
            break;
        }
    }
    chosen.setPointSizeF(program::fittedPoints([&](double points) {
        QFont f = chosen;
        f.setPointSizeF(points);
        return captionsFit(f);
    }));
    return chosen;
}

bool ControlsPanelView::captionsFit(const QFont &font) const
{
    const QFontMetrics metrics(font);
    for (const QWidget *w : captioned()) {
        if (captionRoom(w) < metrics.horizontalAdvance(captionOf(w)))
            return false;
    }
    return true;
}

std::vector<QWidget *> ControlsPanelView::captioned() const
{
    std::vector<QWidget *> all;
    for (const program::ControlPlace &p : program::kPanelTable) {
        if (program::captionMustFit(p))
            all.push_back(control(p.id));
    }
    return all;
}

QString ControlsPanelView::captionOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return {};
}

int ControlsPanelView::captionRoom(const QWidget *w)
{
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button)
        return w->contentsRect().width();
    // The part of the control where the style draws the text.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

void ControlsPanelView::setText(PanelControl id, const std::string &text)
{
    const QString t = QString::fromStdString(text);
    QWidget *w = control(id);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(t);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(t);
        edit->setCursorPosition(0); // the narrow box shows the number's start
    }
}

void ControlsPanelView::setChecked(PanelControl id, bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control(id))) {
        // Clicked is not emitted for a change the program makes.
        button->setChecked(checked);
    }
}

bool ControlsPanelView::eventFilter(QObject *watched, QEvent *event)
{
    // An arrow key on a preset moves to the next one in tab order, wrapping,
    // and chooses it, as a click would.
    if (event->type() != QEvent::KeyPress || !reporting())
        return QWidget::eventFilter(watched, event);
    program::Key arrow{};
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
        arrow = program::Key::Up;
        break;
    case Qt::Key_Down:
        arrow = program::Key::Down;
        break;
    case Qt::Key_Left:
        arrow = program::Key::Left;
        break;
    case Qt::Key_Right:
        arrow = program::Key::Right;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    const auto from =
        std::find_if(kPresets.begin(), kPresets.end(), [&](PanelControl id) { return control(id) == watched; });
    if (from == kPresets.end())
        return QWidget::eventFilter(watched, event);
    const std::optional<PanelControl> next = model_.arrowKey(*from, arrow);
    if (!next)
        return QWidget::eventFilter(watched, event);
    control(*next)->setFocus(program::goesForward(arrow) ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ControlsPanelView::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (closedByUser()) {
        // Closing discards the panel; the next redraw makes a fresh one.
        model_.windowClosed();
    }
}

} // namespace qt
