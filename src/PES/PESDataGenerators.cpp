// Stand-ins for the stitch generators of the design object: scalable-font
// stitches and stitch-glyph text. They produce no stitches yet; each ends
// the way the real one does (recalculate, status bar), so callers behave
// the same. Replace this whole file with the generators. (The fill and
// stroke generators live in src/emb: EMBFillDispatch.cpp,
// EMBStrokeDispatch.cpp, EMBStrokeRunning.cpp, EMBStrokeSatin.cpp.)
//
// isOXSF() is defined in PESData.cpp (merge needs it); setOXSFPath is here.

#include "PES/PESData.h"

#include "GUI_Path.h"
#include "GUI_Polyline.h"
#include "PES/PESDataHooks.h"

PESData& PESData::setOXSFPath(const std::vector<GUI_Path*>& newPaths) {
    paths.deleteAll();
    paths.insert(paths.end(), newPaths.begin(), newPaths.end());
    parameter.isOXSFPath = true;
    parameter.fillType = FillSatinColumn;
    return *this;
}

void PESData::applyOXSFFill() {
    if (!isOXSF() || paths.empty()) {
        return;
    }
    recalculate();
    PES_HookUpdateStatusBar();
}

void PESData::createFont(std::string text, int fontIndex, int sizeIndex, int /*extraLetterSpace*/,
                         int /*extraSpace*/) {
    if (parameter.type != ObjectStitchText) {
        parameter.setType(ObjectStitchText);
    }
    parameter.fontIndex = fontIndex;
    parameter.fontSizeIndex = sizeIndex;
    parameter.text = text;
}
