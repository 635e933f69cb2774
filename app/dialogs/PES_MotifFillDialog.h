#pragma once
// The motif fill of one vector object: which of the 90 ".pmf" motifs fills
// its region in rows, its size, the spacing within a row and between rows.
// Every change sews the fill again at once. Modal while open; left only
// with OK. The settings are not kept in project files.
#include "toolkit/widgets/gui_Group.h"

class PESData;

class PES_MotifFillDialog : public gui::Panel {
public:
    // `unnamed`: as for the pattern fill dialog.
    explicit PES_MotifFillDialog(PESData* object, const PESData* unnamed = nullptr);
    ~PES_MotifFillDialog() override;
};
