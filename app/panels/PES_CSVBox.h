#pragma once
// The name-list tab of the tool box: the rows of the imported CSV merge
// data. Choosing a row previews it: every scalable-stitch layer tagged with
// a column's header shows that row's value instead of its own text, which
// stays stored. A text in a font that is not installed is not filled: its
// value would take another font's letters; a row too costly to sew leaves
// every layer as it was. Hiding the page shows the layers' own texts again.
#include <string>

#include "engine/design/CSVImport.h"

class GUI_Button;
class GUI_List;
class GUI_View;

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
// Lays the row's values into the layers tagged with their columns in place
// of their own texts (a preview, a bulk export), sewn under one owner: a
// row too costly to sew puts every layer back as it was, outline, settings
// and stitches, and is refused (false; its box shown when tellRefusal).
// The next preview of -1 puts each layer back as it was before its first
// value, its own outline and stitches.
bool PES_LayListRow(const CSVRow& row, bool tellRefusal = true);
