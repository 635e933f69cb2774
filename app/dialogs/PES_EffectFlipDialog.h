#pragma once
// The small floating panel that mirrors a plain-stitch layer (an imported
// stitch design has no outlines to regenerate from, so it is mirrored stitch
// by stitch): a choice of mirror left to right or flip top to bottom and an
// apply button. The flip is an undoable command; the main window takes no
// input while the panel is open.
#include "toolkit/widgets/gui_Group.h"

class PESData;

// True while a flip dialog exists (there is at most one).
extern bool EffectFlipDialogIsOpen;
// The two choices: 0 mirror left to right, 1 flip top to bottom.
extern const char* flipname[2];

class PES_EffectFlipDialog : public gui::Panel {
public:
    // object must be a layer of pesdataList.
    explicit PES_EffectFlipDialog(PESData& object);
    ~PES_EffectFlipDialog() override;
};

// Opens the dialog for a plain-stitch layer of the document when none is
// open; does nothing for any other object.
void PES_OpenEffectFlipDialog(PESData& object);
