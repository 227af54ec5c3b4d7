#pragma once

#include <string>

// The three value labels of the Controls panel (lblTwist(1), lblZinclin(1),
// lblZrotat(1)) as the redraw writes them. The panel implements it; the
// redraw needs nothing else of the panel.
enum class ValueLabel { Twist, Zinclin, Zrotat };

class ControlsLabels {
public:
    virtual ~ControlsLabels() = default;
    virtual void setValueLabel(ValueLabel label, const std::string &text) = 0;
    // Repaint the panel now, so a visible panel shows the values at once.
    virtual void repaintNow() = 0;
};

// For a redraw with no panel to write to: the frame tool, the movie writer,
// a saver in its host's window, the benchmarks and tests.
class NoLabels : public ControlsLabels {
public:
    void setValueLabel(ValueLabel, const std::string &) override {}
    void repaintNow() override {}
};
