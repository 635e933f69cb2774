#pragma once
// The settings tab of the tool box: satin density and pull compensation of
// scalable text, an update button, and the presets of the resource folder
// "Preset" (per font id a density and a pull compensation) with an action
// that applies the chosen preset to every scalable-stitch layer.
#include <string>
#include <utility>
#include <vector>

class GUI_Label;
class GUI_List;
class GUI_View;
namespace gui {
class Button;
class Digit;
}  // namespace gui

constexpr float kDefaultScalableDensity = 2.25f;  // lines per mm
constexpr float kDefaultPullCompensate = 0;       // mm

extern GUI_View* viewParameterTab;
extern gui::Digit* dgScalableFontDensity;
extern gui::Digit* dgScalableFontPullCompensate;
extern gui::Button* btnUpdateScalableFont2;
extern GUI_List* listPresetParameters;
extern GUI_Label* labelInstruction[2];
extern gui::Button* btnUpdateScalableFontAll;
// Rows of the preset file, each the ordered (header, value) pairs.
extern std::vector<std::vector<std::pair<std::string, std::string>>> presetData;

// Builds the tab (hidden) as a page of the tool box.
void PES_CreateParameterBox(GUI_View* toolBox);
// The same inside the main window's tool box.
void PES_CreateParameterBox();
// Reloads the preset list when the preset file changed.
void updatePresetList();
// Applies the chosen preset to every scalable-stitch layer (the update-all click).
void PES_ApplyPresetToAll();
void PES_ShowParameterBox();
void PES_HideParameterBox();
