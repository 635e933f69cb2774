#pragma once
// The name-list tab of the tool box: the rows of the imported CSV merge
// data. Choosing a row previews it: every scalable-stitch layer tagged with
// a column's header shows that row's value instead of its own text, which
// stays stored. A text in a font that is not installed is not filled: its
// value would take another font's letters. Hiding the page shows the
// layers' own texts again.
#include <string>

class GUI_Button;
class GUI_List;
class GUI_View;
class PESData;

extern GUI_View* viewCSVTab;
extern GUI_List* listCSV;
extern GUI_Button* clearListCSV;

// Builds the tab as a page of the tool box.
void PES_CreateCSVBox(GUI_View* toolBox);
// The same inside the main window's tool box.
void PES_CreateCSVBox();
void PES_ShowCSVBox();
// Hides the page, clears the choice and restores every layer's own text.
void PES_HideCSVBox();
// The rows the CSV import shows (CSVListHooks); nothing without the tab.
void PES_ClearCSVRows();
void PES_AddCSVRow(const std::string& title);
// The preview of row k (-1: every layer's own text).
void PES_PreviewCSVRow(int k);
// Lays a value of the list into a tagged layer in place of its own text (a
// preview, a bulk export); the next preview of -1 puts the layer back as it
// was, its own outline and stitches.
void PES_LayListValue(PESData& layer, const std::string& value);
