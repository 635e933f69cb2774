#pragma once
// The tile-pattern fill of one vector object: which ".pas" pattern of the
// data folder's "Pattern" folder fills it, the tile size, the row angle and
// the row density. Every change sews the object's fill again at once; there
// is no cancel. Modal while open, so the object stays where it is.
#include "toolkit/widgets/gui_Group.h"

class PESData;

class PES_PatternDialog : public gui::Panel {
public:
    // At most this many patterns are offered (the first in natural order).
    static constexpr int kMaxPatterns = 70;
    // Longest name shown, bytes.
    static constexpr int kMaxNameLength = 15;

    // `unnamed`: the layer as it was before the fill list named the pattern
    // fill, put back when the dialog's first setting is refused (null: the
    // layer already had it).
    explicit PES_PatternDialog(PESData* object, const PESData* unnamed = nullptr);
    ~PES_PatternDialog() override;
};
