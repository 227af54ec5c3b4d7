/*
 * Builds the spoken text for the drawing area and names controls that have no caption.
 */
#include "program/Spoken.h"

#include "program/ValueText.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"

namespace program {

std::string areaDescription(const SceneState &s)
{
    if (s.ControlMode != kModeManual)
        return std::string(kMovieDescription);
    std::string text = "The sp3 carbon atom model at inclination " + plainNumberText(s.Zinclin) + ", rotation " +
                       plainNumberText(s.Zrotat) + " and twist " + plainNumberText(s.Twist) + " degrees; layers on: ";
    bool any = false;
    for (const LayerInfo &layer : kLayers) {
        // Only a flag of exactly 1 counts as on.
        if (s.*layer.flag != 1)
            continue;
        text += (any ? ", " : "") + std::string(layer.name);
        any = true;
    }
    // Layers are joined by commas and closed by a full stop, or the text ends in "none." when no
    // flag is on.
    return text + (any ? "." : "none.");
}

std::string_view spokenName(PanelControl control)
{
    // Every control but the torsion box gets the empty name.
    return control == PanelControl::txtTorsie ? "Torsion" : "";
}

} // namespace program
