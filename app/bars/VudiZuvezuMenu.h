#pragma once
// The list of the top bar's VudiZuvezu button: sixteen projects of the
// resource folder's "_VudiZuvezu" collection; choosing one opens it. The
// list is made at the first click and then only shown and hidden.
#include <string>

class GUI_List;

constexpr int kVudiZuvezuCount = 16;
extern const char* vudiZuvezuText[kVudiZuvezuCount];
extern GUI_List* vudiZuvezuMenu;  // null until the first click

// The project file of a collection entry in the resource folder.
std::string PES_VudiZuvezuProjectPath(const std::string& name);
// The button's click: shows the list under the button.
void PES_OpenVudiZuvezuMenu();
