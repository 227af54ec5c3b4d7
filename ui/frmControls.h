#pragma once

#include "render/ControlsLabels.h"
#include "scene/LayerTable.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QFont;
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
class frmControls : public QWidget, public ControlsLabels {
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
    QLabel *lblZinclin(int index) const { return lblZinclin_.at(index); }
    QLabel *lblZrotat(int index) const { return lblZrotat_.at(index); }
    QLabel *lblTwist(int index) const { return lblTwist_.at(index); }
    QRadioButton *optPresets(int index) const { return optPresets_.at(index); }
    QPushButton *Command1(int index) const { return command1_.at(index); }
    QPushButton *cmdParam() const { return cmdParam_; }
    QLineEdit *txtTorsie() const { return txtTorsie_; }
    QPushButton *cmdTorsieUp() const { return cmdTorsieUp_; }
    QPushButton *cmdTorsieDn() const { return cmdTorsieDn_; }
    QCheckBox *layerBox(Layer layer) const { return layerBoxes_[static_cast<std::size_t>(layer)]; }
    QCheckBox *chkCurve() const { return layerBox(Layer::Curve); }
    QCheckBox *chkEnhance() const { return layerBox(Layer::Enhanced); }
    QCheckBox *chkTetrah() const { return layerBox(Layer::Tetrahedron); }
    QCheckBox *chkAssen() const { return layerBox(Layer::Axes); }
    QCheckBox *chkPetals() const { return layerBox(Layer::Petals); }
    QCheckBox *chkOrbitals() const { return layerBox(Layer::Orbitals); }
    QPushButton *cmdInfo() const { return cmdInfo_; }
    QPushButton *cmdHelp() const { return cmdHelp_; }
    QPushButton *cmdStop() const { return cmdStop_; }

    // The controls whose captions are read, the room a control's caption has
    // (where the style draws it), and the caption itself.
    std::vector<QWidget *> captioned() const;
    static int captionRoom(const QWidget *w);
    static QString captionOf(const QWidget *w);
    // The panel's font in the first of `families` that is installed (else
    // the default family), at the largest size from 8 points down at which
    // every caption can be read whole.
    QFont fittedFont(const QStringList &families) const;

private:
    bool captionsFit(const QFont &font) const;

    // Every layer's box: its flag becomes 1 when checked, else -1; then the redraw.
    void layerBox_Click(Layer layer);
    void showTorsie();

    SceneState &s_;
    std::function<void()> refresh_;
    std::function<void()> showInfo_;

    std::array<QLabel *, 2> lblZinclin_{};
    std::array<QLabel *, 2> lblZrotat_{};
    std::array<QLabel *, 2> lblTwist_{};
    std::array<QRadioButton *, 4> optPresets_{};
    std::array<QPushButton *, 7> command1_{}; // element 0 does not exist
    QButtonGroup *presetGroup_ = nullptr;
    QPushButton *cmdParam_ = nullptr;
    QLineEdit *txtTorsie_ = nullptr;
    QPushButton *cmdTorsieUp_ = nullptr;
    QPushButton *cmdTorsieDn_ = nullptr;
    std::array<QCheckBox *, kLayerCount> layerBoxes_{};
    QPushButton *cmdInfo_ = nullptr;
    QPushButton *cmdHelp_ = nullptr;
    QPushButton *cmdStop_ = nullptr;
};
