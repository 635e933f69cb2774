#pragma once
// The coordinate range of every stitch file: 32767 design units (3.2 m)
// either side of the origin, far beyond any hoop and what the 16-bit fields
// of the files hold. Readers refuse positions beyond it; writers refuse
// designs that reach beyond it rather than write millions of records.
#include <cstdint>

class PESData;

constexpr int kHoopCoordinateLimit = 32767;  // design units
// Outlines (SVG, project vector layers) are kept in floats and may lie
// farther out before they are centred, but no further than this: 100 m,
// beyond any drawing, and well inside what integer bounds can carry.
constexpr float kOutlineCoordinateLimit = 1000000.0f;  // design units

inline bool isWithinHoopRange(int64_t x, int64_t y) {
    return x >= -kHoopCoordinateLimit && x <= kHoopCoordinateLimit && y >= -kHoopCoordinateLimit &&
           y <= kHoopCoordinateLimit;
}

// True when every needle position (markers aside) lies within the range;
// otherwise false with one error line under module.
bool PES_checkHoopRange(const PESData& design, const char* module);
