// Stand-in for stitch-glyph text: it stores the text settings and makes no
// stitches yet. (The scalable-font stitches live in
// src/emb/EMBOXSFStitches.cpp.)

#include "PES/PESData.h"

#include "GUI_Path.h"
#include "GUI_Polyline.h"
#include "PES/PESDataHooks.h"

void PESData::createFont(std::string text, int fontIndex, int sizeIndex, int /*extraLetterSpace*/,
                         int /*extraSpace*/) {
    if (parameter.type != ObjectStitchText) {
        parameter.setType(ObjectStitchText);
    }
    parameter.fontIndex = fontIndex;
    parameter.fontSizeIndex = sizeIndex;
    parameter.text = text;
}
