#pragma once
// The effect panel of the tool box: a collapsible group that bends the
// selected layer along a base line (straight, around a circle, around the
// bottom of a circle) with a radius, an angle and a rotation. Stitch-font
// text, shapes and plain stitches take the bend; a vector layer only gets
// the rotation preview. A main window that hosts it calls
// PES_CreateEffectBox; until then every global below is null and the
// operations other code calls do nothing.
class GUI_Button;
class GUI_Dropdown;
class GUI_Label;
class GUI_Slider;
class GUI_View;

namespace edition {
extern GUI_View* effectView;
}
extern GUI_Button* effectLabel;  // the header, a click collapses or expands
extern GUI_Dropdown* ddWordArt;  // the base line
extern GUI_Label* radiusLabel;
extern GUI_Slider* radiusSlider;
extern GUI_Label* angleLabel;
extern GUI_Slider* angleSlider;
extern GUI_Label* rotateLabel;
extern GUI_Slider* rotateSlider;

constexpr int kEffectViewHeight = 200;  // logical units, expanded
constexpr int kEffectCollapseShift = 176;
constexpr int kEffectCollapsedBelowWindowHeight = 723;

// Builds the panel into toolBox at (0, 270); collapsed in a low window.
void PES_CreateEffectBox();
// Enable or disable the base line and the three sliders.
void PES_EffectBoxEnable();
void PES_EffectBoxDisable();
void PES_ShowEffectBox();
void PES_HideEffectBox();
// Closes the base line's open menu.
void PES_EffectBoxCloseMenus();
// Moves the panel vertically so that its bottom meets the label's top.
void PES_PlaceEffectViewAbove(GUI_View* label);
