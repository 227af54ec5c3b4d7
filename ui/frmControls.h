#pragma once

#include "render/ControlsLabels.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct SceneState;

// The manual-mode panel: steps the view angles and the twist, applies the
// view presets, switches the six drawing layers and changes the torsion.
// It keeps no state of its own; every procedure except "Info" changes the
// scene state and ends in one redraw. Closing the window discards it.
class frmControls : public QWidget, public ControlsLabels
{
    Q_OBJECT

public:
    // refresh redraws the whole scene; showInfo opens the Info window.
    frmControls(SceneState &s, std::function<void()> refresh, std::function<void()> showInfo,
                QWidget *parent = nullptr);

    void setValueLabel(ValueLabel label, const std::string &text) override;
    void repaintNow() override;

    // Event procedures. Control-array procedures take the element's index:
    // Command1 1 to 6, optPresets 0 to 3.
    void Command1_Click(std::int16_t index);
    void optPresets_Click(std::int16_t index);
    void chkcurve_Click();
    void chkEnhance_Click();
    void chkTetrah_Click();
    void chkAssen_Click();
    void chkPetals_Click();
    void chkOrbitals_Click();
    void cmdTorsieUp_Click();
    void cmdTorsieDn_Click();
    void cmdInfo_Click();

    // The controls, by their names; arrays by index.
    QLabel *lblZinclin(int index) const { return m_lblZinclin.at(index); }
    QLabel *lblZrotat(int index) const { return m_lblZrotat.at(index); }
    QLabel *lblTwist(int index) const { return m_lblTwist.at(index); }
    QRadioButton *optPresets(int index) const { return m_optPresets.at(index); }
    QPushButton *Command1(int index) const { return m_command1.at(index); }
    QPushButton *cmdParam() const { return m_cmdParam; }
    QLineEdit *txtTorsie() const { return m_txtTorsie; }
    QPushButton *cmdTorsieUp() const { return m_cmdTorsieUp; }
    QPushButton *cmdTorsieDn() const { return m_cmdTorsieDn; }
    QCheckBox *chkCurve() const { return m_chkCurve; }
    QCheckBox *chkEnhance() const { return m_chkEnhance; }
    QCheckBox *chkTetrah() const { return m_chkTetrah; }
    QCheckBox *chkAssen() const { return m_chkAssen; }
    QCheckBox *chkPetals() const { return m_chkPetals; }
    QCheckBox *chkOrbitals() const { return m_chkOrbitals; }
    QPushButton *cmdInfo() const { return m_cmdInfo; }
    QPushButton *cmdHelp() const { return m_cmdHelp; }
    QPushButton *cmdStop() const { return m_cmdStop; }

private:
    void setLayerFlag(std::int16_t &flag, const QCheckBox *box);
    void showTorsie();

    SceneState &m_s;
    std::function<void()> m_refresh;
    std::function<void()> m_showInfo;

    std::array<QLabel *, 2> m_lblZinclin{};
    std::array<QLabel *, 2> m_lblZrotat{};
    std::array<QLabel *, 2> m_lblTwist{};
    std::array<QRadioButton *, 4> m_optPresets{};
    std::array<QPushButton *, 7> m_command1{}; // element 0 does not exist
    QButtonGroup *m_presetGroup = nullptr;
    QPushButton *m_cmdParam = nullptr;
    QLineEdit *m_txtTorsie = nullptr;
    QPushButton *m_cmdTorsieUp = nullptr;
    QPushButton *m_cmdTorsieDn = nullptr;
    QCheckBox *m_chkCurve = nullptr;
    QCheckBox *m_chkEnhance = nullptr;
    QCheckBox *m_chkTetrah = nullptr;
    QCheckBox *m_chkAssen = nullptr;
    QCheckBox *m_chkPetals = nullptr;
    QCheckBox *m_chkOrbitals = nullptr;
    QPushButton *m_cmdInfo = nullptr;
    QPushButton *m_cmdHelp = nullptr;
    QPushButton *m_cmdStop = nullptr;
};
