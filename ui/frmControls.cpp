#include "ui/frmControls.h"

#include "app/SceneState.h"
#include "render/ValueText.h"
#include "ui/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The panel's client area, in twips.
constexpr int kClientWidth = 2370;
constexpr int kClientHeight = 5595;

// The torsion step is a 64-bit constant; the sum is rounded back to 32 bits.
constexpr double kTorsieStep = 0.05;

struct Preset {
    float zinclin;
    float zrotat;
    float twist;
};

// vortelix, aum, alfa-omega, kumba
constexpr std::array<Preset, 4> kPresets{{
    {180.0f, -45.0f, -35.0f},
    {125.0f, -15.0f, -35.0f},
    {-90.0f, 30.0f, -35.0f},
    {90.0f, 10.0f, -15.0f},
}};

} // namespace

frmControls::frmControls(SceneState &s, std::function<void()> refresh,
                         std::function<void()> showInfo, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_s(s)
    , m_refresh(std::move(refresh))
    , m_showInfo(std::move(showInfo))
{
    setWindowTitle(QStringLiteral("Controls"));
    // Closing discards the panel; the next redraw creates a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);

    // The controls were sized for an 8-point dialog font; a larger one
    // would clip the captions.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    const QScreen *scr = screen();
    // Controls are placed in twips, as the panel was laid out.
    auto place = [scr](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(Twips::toPixelsX(left, scr), Twips::toPixelsY(top, scr),
                       Twips::toPixelsX(width, scr), Twips::toPixelsY(height, scr));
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
    auto checkBox = [&](const char *caption, int left, int top, int width, int height, int tab) {
        auto *c = new QCheckBox(QString::fromLatin1(caption), this);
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
    m_lblZinclin[0] = label("Zinclination:", 105, 120, 975, 195);
    m_lblZinclin[1] = label("Zinclination:", 1230, 120, 345, 195);
    m_lblZrotat[0] = label("Zrotation:", 105, 375, 855, 195);
    m_lblZrotat[1] = label("Zrotat", 1230, 375, 495, 195);
    m_lblTwist[0] = label("Twist angle:", 105, 585, 1095, 195);
    m_lblTwist[1] = label("Twist angle", 1230, 585, 495, 195);

    m_optPresets[0] = option("vortelix", 390, 840, 1170, 255, 10);
    m_optPresets[1] = option("aum", 390, 1080, 855, 255, 12);
    m_optPresets[2] = option("alfa-omega", 390, 1320, 1275, 255, 13);
    m_optPresets[3] = option("kumba", 390, 1560, 855, 255, 11);

    // A cross for inclination and rotation, the twist pair beneath it.
    m_command1[2] = button("Zincl+", 510, 1920, 615, 255, 14);
    m_command1[3] = button("ZRot-", 150, 2160, 735, 255, 15);
    m_command1[4] = button("ZRot+", 870, 2160, 735, 255, 16);
    m_command1[1] = button("Zincl-", 510, 2400, 615, 255, 18);
    m_command1[5] = button("Twist-", 150, 2760, 735, 255, 17);
    m_command1[6] = button("Twist+", 870, 2760, 735, 255, 19);

    m_cmdParam = button("More Parameters", 150, 3120, 1455, 255, 6);

    m_txtTorsie = new QLineEdit(QStringLiteral("Text1"), this);
    place(m_txtTorsie, 1890, 3150, 435, 285);
    tabOrder.emplace_back(28, m_txtTorsie);

    m_cmdTorsieUp = button("torUp", 1785, 3570, 540, 330, 26);
    m_chkCurve = checkBox("Curve", 390, 3600, 975, 195, 0);
    m_chkEnhance = checkBox("Enhanced", 390, 3840, 1095, 195, 3);
    m_cmdTorsieDn = button("torDn", 1785, 3990, 540, 330, 27);
    m_chkTetrah = checkBox("Tetrah", 390, 4080, 855, 195, 2);
    m_chkAssen = checkBox("Assen", 390, 4320, 975, 195, 5);
    m_chkPetals = checkBox("Petals", 390, 4560, 855, 195, 1);
    m_chkOrbitals = checkBox("Orbitals", 390, 4800, 855, 195, 4);

    m_cmdInfo = button("Info", 210, 5145, 510, 375, 9);
    m_cmdHelp = button("Help", 735, 5145, 510, 375, 8);
    m_cmdStop = button("Stop", 1260, 5145, 510, 375, 7);

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    m_presetGroup = new QButtonGroup(this);
    m_presetGroup->setExclusive(true);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_optPresets.size()); ++i) {
        m_presetGroup->addButton(m_optPresets[i], i);
        // clicked, not toggled: a click on the selected preset applies it again.
        connect(m_optPresets[i], &QAbstractButton::clicked, this, [this, i] { optPresets_Click(i); });
    }
    for (std::int16_t i = 1; i < static_cast<std::int16_t>(m_command1.size()); ++i)
        connect(m_command1[i], &QAbstractButton::clicked, this, [this, i] { Command1_Click(i); });

    // toggled, not clicked: a box also runs its procedure when the program
    // ticks it (manual mode does so for the layers that are on).
    connect(m_chkCurve, &QAbstractButton::toggled, this, &frmControls::chkcurve_Click);
    connect(m_chkEnhance, &QAbstractButton::toggled, this, &frmControls::chkEnhance_Click);
    connect(m_chkTetrah, &QAbstractButton::toggled, this, &frmControls::chkTetrah_Click);
    connect(m_chkAssen, &QAbstractButton::toggled, this, &frmControls::chkAssen_Click);
    connect(m_chkPetals, &QAbstractButton::toggled, this, &frmControls::chkPetals_Click);
    connect(m_chkOrbitals, &QAbstractButton::toggled, this, &frmControls::chkOrbitals_Click);

    connect(m_cmdTorsieUp, &QAbstractButton::clicked, this, &frmControls::cmdTorsieUp_Click);
    connect(m_cmdTorsieDn, &QAbstractButton::clicked, this, &frmControls::cmdTorsieDn_Click);
    connect(m_cmdInfo, &QAbstractButton::clicked, this, &frmControls::cmdInfo_Click);
    // "Help", "Stop" and "More Parameters" were never given a procedure.
}

void frmControls::setValueLabel(ValueLabel label, const std::string &text)
{
    QLabel *target = nullptr;
    switch (label) {
    case ValueLabel::Twist:
        target = m_lblTwist[1];
        break;
    case ValueLabel::Zinclin:
        target = m_lblZinclin[1];
        break;
    case ValueLabel::Zrotat:
        target = m_lblZrotat[1];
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
        m_s.Zinclin = m_s.Zinclin - m_s.ZinclStep;
        break;
    case 2:
        m_s.Zinclin = m_s.Zinclin + m_s.ZinclStep;
        break;
    case 3:
        m_s.Zrotat = m_s.Zrotat - m_s.ZrotatStep;
        break;
    case 4:
        m_s.Zrotat = m_s.Zrotat + m_s.ZrotatStep;
        break;
    case 5:
        m_s.Twist = m_s.Twist - static_cast<float>(m_s.TwistStep);
        break;
    case 6:
        m_s.Twist = m_s.Twist + static_cast<float>(m_s.TwistStep);
        break;
    default:
        return; // the array has no such element
    }
    m_refresh();
}

void frmControls::optPresets_Click(std::int16_t index)
{
    if (index < 0 || index >= static_cast<std::int16_t>(kPresets.size()))
        return; // the array has no such element
    const Preset &p = kPresets[static_cast<std::size_t>(index)];
    m_s.Zinclin = p.zinclin;
    m_s.Zrotat = p.zrotat;
    m_s.Twist = p.twist;
    m_refresh();
}

void frmControls::setLayerFlag(std::int16_t &flag, const QCheckBox *box)
{
    flag = box->isChecked() ? std::int16_t{1} : std::int16_t{-1};
    m_refresh();
}

void frmControls::chkcurve_Click()
{
    setLayerFlag(m_s.flgCurve, m_chkCurve);
}

void frmControls::chkEnhance_Click()
{
    setLayerFlag(m_s.flgEnhance, m_chkEnhance);
}

void frmControls::chkTetrah_Click()
{
    setLayerFlag(m_s.flgTetrah, m_chkTetrah);
}

void frmControls::chkAssen_Click()
{
    setLayerFlag(m_s.flgAssen, m_chkAssen);
}

void frmControls::chkPetals_Click()
{
    setLayerFlag(m_s.flgPetals, m_chkPetals);
}

void frmControls::chkOrbitals_Click()
{
    setLayerFlag(m_s.flgOrbitals, m_chkOrbitals);
}

void frmControls::cmdTorsieUp_Click()
{
    m_s.Torsie = static_cast<float>(static_cast<double>(m_s.Torsie) + kTorsieStep);
    showTorsie();
    m_refresh();
}

void frmControls::cmdTorsieDn_Click()
{
    m_s.Torsie = static_cast<float>(static_cast<double>(m_s.Torsie) - kTorsieStep);
    showTorsie();
    m_refresh();
}

void frmControls::showTorsie()
{
    // Unlike the value labels, the torsion box speaks the user's locale.
    QString text = QString::fromStdString(fnPlainNumberText(m_s.Torsie));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    m_txtTorsie->setText(text);
    m_txtTorsie->setCursorPosition(0); // the narrow box shows the number's start
}

void frmControls::cmdInfo_Click()
{
    m_showInfo();
}
