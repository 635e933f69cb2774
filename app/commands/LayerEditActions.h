#pragma once
// Small actions on the current layer (the selected row): nudging it,
// running the text and shape effects, adding text and splitting a stitch
// layer into one layer per colour block.

extern bool bCurvedText;  // stored by setAllowCreateCurvedText, read by nothing

// Moves the current layer by (dx, dy) design units as an undoable "Move"
// (a move by nothing records nothing). A repeat (a held arrow key) joins
// the move still on top of the history when it moved the same layer, so a
// hold is one step and does not push the earlier edits out of the history.
void move_pes(int dx, int dy, bool repeat = false);
// While the current layer is dragged: moves only its drawn bounds.
void move_pes_tex(int dx, int dy);
// Where align puts the current layer in the hoop, horizontally.
enum ObjectAlignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
// Moves the current layer to the hoop's left edge, centre or right edge as
// an undoable move named "Align Left", "Align Center" or "Align Right".
void align(ObjectAlignment where);
// Mirrors the current layer left to right (vertical) or top to bottom as a
// recorded "Vertical Flip" or "Horizintal Flip", then the enable rules.
void PES_MirrorSelectedLayer(bool vertical);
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
