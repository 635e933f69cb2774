#pragma once
// The colour panel of the tool box, for recolouring a plain stitch design:
// a list of the selected design's distinct threads and a palette drop-down;
// choosing a palette colour while a thread row is selected gives every
// block of that thread the new thread. Two mirror buttons under the list
// mirror the selected layer. A main window that hosts it calls
// PES_CreateColorBox; until then its globals are null and the operations
// other code calls do nothing.
#include <vector>

class GUI_Dropdown;
class GUI_List;
class GUI_View;

extern GUI_View* viewColorTab;
extern GUI_Dropdown* ddPESColor;
extern GUI_List* listPESColor;

void PES_CreateColorBox();
// Lists the threads of the selected layer when it is a plain stitch design;
// a layer of another kind leaves the list as it was.
void PES_UpdateColorBox();
void PES_ShowColorBox();
// Hides the tab and clears the thread choice.
void PES_HideColorBox();
// The palette indices the list shows, in order of first use.
const std::vector<int>& PES_ColorBoxThreads();
