#pragma once
// The calls the canvas makes into the rest of the main window (the layer
// list, the enable rules, the text tab, the dialogs, the status bar). The
// main window fills the table at start-up; until then each call does
// nothing, so the canvas is built and tested on its own.
#include <functional>

class PESData;

struct PESViewHooks {
    // Clears the layer list's selection without running its selection action.
    std::function<void()> clearSelectionQuietly;
    // Re-evaluates which controls are enabled.
    std::function<void()> updateGUIEnableState;
    // Loads the scalable-text tab from the current layer.
    std::function<void()> updateScalableFontBox;
    // Refreshes the design size, stitch count and status bar.
    std::function<void()> updatePESInfo;
    // Double-click dialogs: the effect dialog of a vector object, the flip
    // dialog of a PES-stitch object.
    std::function<void(PESData& object)> openEffectDialog;
    std::function<void(PESData& object)> openEffectFlipDialog;
    // The developer key 's': writes the design in the machine formats.
    std::function<void()> saveAsPES;
    // Makes the shape panel's edit button inactive, when that panel exists.
    std::function<void()> deactivateShapeEdit;
};

extern PESViewHooks pesViewHooks;
