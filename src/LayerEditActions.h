#pragma once
// Small actions on the current layer (the selected row): nudging it,
// running the text and shape effects, adding text and splitting a stitch
// layer into one layer per colour block.

extern bool bCurvedText;  // stored by setAllowCreateCurvedText, read by nothing

// Moves the current layer by (dx, dy) design units; not recorded.
void move_pes(int dx, int dy);
// Runs and records a text effect on the current layer under the given undo name.
void textEffect(const char* name);
// Runs and records a shape effect on the current layer under the given undo name.
void shapeEffect(const char* name);
// Runs and records "Add Text" after the selected row.
void addNewText();
// Splits a plain-stitch layer of two or more colour blocks into one layer
// per block, in block order in its place: each part is an undoable paste,
// the removal of the original is not recorded.
void breakLayer();
void setAllowCreateCurvedText(bool allow);
