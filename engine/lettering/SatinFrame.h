#pragma once
// Satin frames: a satin band 2 mm wide that runs once around a stitch-glyph
// text layer, 2 mm outside the text, following the text's arch when it is
// set on an arc. The frame is an ordinary stitch object (type 1) with no
// link to its text.
//
// The frame follows the ten control points that the text commands store in
// the text layer (PESData::tempPoints): the text's bounds grown by 20 units,
// P0 top left, P2 top middle, P4 top right, P5 bottom right, P7 bottom
// middle, P9 bottom left (P1, P3, P6, P8 the quarter points).

#include <vector>

#include "engine/geometry/GUI_Math.h"

class PESData;

constexpr int kFrameControlPoints = 10;

// True when layer can carry a frame: a stitch-glyph text layer that holds
// its control points. The frame command is enabled only then.
bool SatinFrame_canFrame(const PESData& layer);
// The frame of text in palette colour colorIndex + 1, centred on the text;
// false (logged) when the layer cannot carry a frame.
bool SatinFrame_build(const PESData& text, int colorIndex, PESData& frame);
// The frame of the layer at index of the document, in the parameter's
// default colour; an empty type-1 object (logged) for an index outside the
// document or a layer without control points.
PESData CreateAutoBorder(int index);

// Appends the points as one block of palette index paletteIndex (each point
// taken to the nearest integer, repeats dropped), entered by a jump to its
// first stitch: how frames and shapes become stitches.
void addEnteredStitchBlock(PESData& object, const std::vector<guiVec2f>& points, int paletteIndex);
