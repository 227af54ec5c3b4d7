#include "ui/frmControls.h"

#include "render/ValueText.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "ui/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The panel's client area, in twips.
constexpr int kClientWidth = 2370;
constexpr int kClientHeight = 5595;

// No caption is drawn smaller than this, whatever the font.
constexpr double kSmallestCaptionPoints = 6.0;

// The torsion step is a 64-bit constant; the sum is rounded back to 32 bits.
constexpr double kTorsieStep = 0.05;

struct Preset {
    float zinclin;
    float zrotat;
    float twist;
};

// Where each layer's check box stands, in twips, its tab index and its
// click procedure.
struct LayerBoxPlace {
    Layer layer;
    int left, top, width, height, tab;
    void (frmControls::*click)();
};

constexpr std::array<LayerBoxPlace, kLayerCount> kLayerBoxPlaces{{
    {Layer::Curve, 390, 3600, 975, 195, 0, &frmControls::chkcurve_Click},
    {Layer::Enhanced, 390, 3840, 1095, 195, 3, &frmControls::chkEnhance_Click},
    {Layer::Tetrahedron, 390, 4080, 855, 195, 2, &frmControls::chkTetrah_Click},
    {Layer::Axes, 390, 4320, 975, 195, 5, &frmControls::chkAssen_Click},
    {Layer::Petals, 390, 4560, 855, 195, 1, &frmControls::chkPetals_Click},
    {Layer::Orbitals, 390, 4800, 855, 195, 4, &frmControls::chkOrbitals_Click},
}};

// vortelix, aum, alfa-omega, kumba
constexpr std::array<Preset, 4> kPresets{{
    {180.0f, -45.0f, -35.0f},
    {125.0f, -15.0f, -35.0f},
    {-90.0f, 30.0f, -35.0f},
    {90.0f, 10.0f, -15.0f},
}};

} // namespace

frmControls::frmControls(SceneState &s, std::function<void()> refresh, std::function<void()> showInfo, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , s_(s)
    , refresh_(std::move(refresh))
    , showInfo_(std::move(showInfo))
{
    setWindowTitle(QStringLiteral("Controls"));
    // Closing discards the panel; the next redraw creates a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);

    const QScreen *scr = screen();
    // Controls are placed in twips, as the panel was laid out.
    auto place = [scr](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(Twips::toPixelsX(left, scr), Twips::toPixelsY(top, scr), Twips::toPixelsX(width, scr),
                       Twips::toPixelsY(height, scr));
    };
    resize(Twips::toPixelsX(kClientWidth, scr), Twips::toPixelsY(kClientHeight, scr));

    // Focusable controls with their tab index; the focus chain is built from
    // it once all exist.
    std::vector<std::pair<int, QWidget *>> tabOrder;

    auto label = [&](const char *caption, int left, int top, int width, int height) {
        auto *l = new QLabel(QString::fromLatin1(caption), this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(l, left, top, width, height);
        return l;
    };
    auto button = [&](const char *caption, int left, int top, int width, int height, int tab) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setAutoDefault(false);
        place(b, left, top, width, height);
        tabOrder.emplace_back(tab, b);
        return b;
    };
    auto checkBox = [&](QLatin1String caption, int left, int top, int width, int height, int tab) {
        auto *c = new QCheckBox(caption, this);
        place(c, left, top, width, height);
        tabOrder.emplace_back(tab, c);
        return c;
    };
    auto option = [&](const char *caption, int left, int top, int width, int height, int tab) {
        auto *o = new QRadioButton(QString::fromLatin1(caption), this);
        place(o, left, top, width, height);
        tabOrder.emplace_back(tab, o);
        return o;
    };

    // The index-1 labels carry their captions only until the first redraw.
    lblZinclin_[0] = label("Zinclination:", 105, 120, 975, 195);
    lblZinclin_[1] = label("Zinclination:", 1230, 120, 345, 195);
    lblZrotat_[0] = label("Zrotation:", 105, 375, 855, 195);
    lblZrotat_[1] = label("Zrotat", 1230, 375, 495, 195);
    lblTwist_[0] = label("Twist angle:", 105, 585, 1095, 195);
    lblTwist_[1] = label("Twist angle", 1230, 585, 495, 195);

    optPresets_[0] = option("vortelix", 390, 840, 1170, 255, 10);
    optPresets_[1] = option("aum", 390, 1080, 855, 255, 12);
    optPresets_[2] = option("alfa-omega", 390, 1320, 1275, 255, 13);
    optPresets_[3] = option("kumba", 390, 1560, 855, 255, 11);

    // A cross for inclination and rotation, the twist pair beneath it.
    command1_[2] = button("Zincl+", 510, 1920, 615, 255, 14);
    command1_[3] = button("ZRot-", 150, 2160, 735, 255, 15);
    command1_[4] = button("ZRot+", 870, 2160, 735, 255, 16);
    command1_[1] = button("Zincl-", 510, 2400, 615, 255, 18);
    command1_[5] = button("Twist-", 150, 2760, 735, 255, 17);
    command1_[6] = button("Twist+", 870, 2760, 735, 255, 19);

    cmdParam_ = button("More Parameters", 150, 3120, 1455, 255, 6);

    txtTorsie_ = new QLineEdit(QStringLiteral("Text1"), this);
    place(txtTorsie_, 1890, 3150, 435, 285);
    tabOrder.emplace_back(28, txtTorsie_);

    cmdTorsieUp_ = button("torUp", 1785, 3570, 540, 330, 26);
    cmdTorsieDn_ = button("torDn", 1785, 3990, 540, 330, 27);
    for (const LayerBoxPlace &p : kLayerBoxPlaces) {
        const std::string_view caption = layerInfo(p.layer).caption;
        layerBoxes_[static_cast<std::size_t>(p.layer)] =
            checkBox(QLatin1String(caption.data(), caption.size()), p.left, p.top, p.width, p.height, p.tab);
    }

    cmdInfo_ = button("Info", 210, 5145, 510, 375, 9);
    cmdHelp_ = button("Help", 735, 5145, 510, 375, 8);
    cmdStop_ = button("Stop", 1260, 5145, 510, 375, 7);

    // The stored sizes were made for an 8-point dialog font whose letters
    // are narrower than today's default sans: with that, "Zinclination:"
    // loses its colon and "Orbitals" its s. A narrow sans of about the old
    // widths is taken where one is installed.
    setFont(fittedFont({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                        QStringLiteral("DejaVu Sans Condensed")}));

    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    // The panel opens with the focus on the first control in tab order, the
    // Curve box, as the window system would give it.
    tabOrder.front().second->setFocus(Qt::TabFocusReason);

    presetGroup_ = new QButtonGroup(this);
    presetGroup_->setExclusive(true);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(optPresets_.size()); ++i) {
        presetGroup_->addButton(optPresets_[i], i);
        // clicked, not toggled: a click on the selected preset applies it again.
        connect(optPresets_[i], &QAbstractButton::clicked, this, [this, i] { optPresets_Click(i); });
    }
    for (std::int16_t i = 1; i < static_cast<std::int16_t>(command1_.size()); ++i)
        connect(command1_[i], &QAbstractButton::clicked, this, [this, i] { Command1_Click(i); });

    // toggled, not clicked: a box also runs its procedure when the program
    // ticks it (manual mode does so for the layers that are on).
    for (const LayerBoxPlace &p : kLayerBoxPlaces)
        connect(layerBox(p.layer), &QAbstractButton::toggled, this, p.click);

    connect(cmdTorsieUp_, &QAbstractButton::clicked, this, &frmControls::cmdTorsieUp_Click);
    connect(cmdTorsieDn_, &QAbstractButton::clicked, this, &frmControls::cmdTorsieDn_Click);
    connect(cmdInfo_, &QAbstractButton::clicked, this, &frmControls::cmdInfo_Click);
    // "Help", "Stop" and "More Parameters" were never given a procedure.
}

QFont frmControls::fittedFont(const QStringList &families) const
{
    QFont chosen = font();
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        if (installed.contains(family)) {
            chosen.setFamilies({family});
            break;
        }
    }
    for (double points = 8.0; points > kSmallestCaptionPoints; points -= 0.5) {
        chosen.setPointSizeF(points);
        if (captionsFit(chosen))
            return chosen;
    }
    chosen.setPointSizeF(kSmallestCaptionPoints);
    return chosen;
}

bool frmControls::captionsFit(const QFont &font) const
{
    const QFontMetrics metrics(font);
    for (const QWidget *w : captioned()) {
        if (captionRoom(w) < metrics.horizontalAdvance(captionOf(w)))
            return false;
    }
    return true;
}

std::vector<QWidget *> frmControls::captioned() const
{
    // Every control whose caption is read; the index-1 labels show numbers
    // from the first redraw on, and the torsion box scrolls.
    std::vector<QWidget *> all = {lblZinclin_[0], lblZrotat_[0], lblTwist_[0], cmdParam_, cmdTorsieUp_,
                                  cmdTorsieDn_,   cmdInfo_,      cmdHelp_,     cmdStop_};
    all.insert(all.end(), optPresets_.begin(), optPresets_.end());
    all.insert(all.end(), command1_.begin() + 1, command1_.end());
    all.insert(all.end(), layerBoxes_.begin(), layerBoxes_.end());
    return all;
}

QString frmControls::captionOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return {};
}

int frmControls::captionRoom(const QWidget *w)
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

void frmControls::setValueLabel(ValueLabel label, const std::string &text)
{
    QLabel *target = nullptr;
    switch (label) {
    case ValueLabel::Twist:
        target = lblTwist_[1];
        break;
    case ValueLabel::Zinclin:
        target = lblZinclin_[1];
        break;
    case ValueLabel::Zrotat:
        target = lblZrotat_[1];
        break;
    }
    if (target)
        target->setText(QString::fromStdString(text));
}

void frmControls::repaintNow()
{
    // The redraw writes the labels of a hidden panel too; it must not show it.
    if (isVisible())
        repaint();
}

void frmControls::Command1_Click(std::int16_t index)
{
    switch (index) {
    case 1:
        s_.Zinclin = s_.Zinclin - s_.ZinclStep;
        break;
    case 2:
        s_.Zinclin = s_.Zinclin + s_.ZinclStep;
        break;
    case 3:
        s_.Zrotat = s_.Zrotat - s_.ZrotatStep;
        break;
    case 4:
        s_.Zrotat = s_.Zrotat + s_.ZrotatStep;
        break;
    case 5:
        s_.Twist = s_.Twist - static_cast<float>(s_.TwistStep);
        break;
    case 6:
        s_.Twist = s_.Twist + static_cast<float>(s_.TwistStep);
        break;
    default:
        return; // the array has no such element
    }
    refresh_();
}

void frmControls::optPresets_Click(std::int16_t index)
{
    if (index < 0 || index >= static_cast<std::int16_t>(kPresets.size()))
        return; // the array has no such element
    const Preset &p = kPresets[static_cast<std::size_t>(index)];
    s_.Zinclin = p.zinclin;
    s_.Zrotat = p.zrotat;
    s_.Twist = p.twist;
    refresh_();
}

void frmControls::layerBox_Click(Layer layer)
{
    s_.*layerInfo(layer).flag = layerBox(layer)->isChecked() ? std::int16_t{1} : std::int16_t{-1};
    refresh_();
}

void frmControls::chkcurve_Click()
{
    layerBox_Click(Layer::Curve);
}

void frmControls::chkEnhance_Click()
{
    layerBox_Click(Layer::Enhanced);
}

void frmControls::chkTetrah_Click()
{
    layerBox_Click(Layer::Tetrahedron);
}

void frmControls::chkAssen_Click()
{
    layerBox_Click(Layer::Axes);
}

void frmControls::chkPetals_Click()
{
    layerBox_Click(Layer::Petals);
}

void frmControls::chkOrbitals_Click()
{
    layerBox_Click(Layer::Orbitals);
}

void frmControls::cmdTorsieUp_Click()
{
    s_.Torsie = static_cast<float>(static_cast<double>(s_.Torsie) + kTorsieStep);
    showTorsie();
    refresh_();
}

void frmControls::cmdTorsieDn_Click()
{
    s_.Torsie = static_cast<float>(static_cast<double>(s_.Torsie) - kTorsieStep);
    showTorsie();
    refresh_();
}

void frmControls::showTorsie()
{
    // Unlike the value labels, the torsion box speaks the user's locale.
    QString text = QString::fromStdString(fnPlainNumberText(s_.Torsie));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    txtTorsie_->setText(text);
    txtTorsie_->setCursorPosition(0); // the narrow box shows the number's start
}

void frmControls::cmdInfo_Click()
{
    showInfo_();
}
