#pragma once
// The floating panel with the values of a scalable-stitch layer's text
// effect (arch angle and radius, wave magnitude, slant angle, fade slant,
// border colour and gaps). Every change is written into the selected layer,
// which is rebuilt at once; the window takes no input while it is open.
class PESData;

// True from the panel's building until its close callback.
extern bool bEffectDialogOpen;

// Opens the panel for the layer (the selected one) when its effect has one.
void PES_OpenEffectDialog(PESData& layer);
