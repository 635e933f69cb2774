#pragma once
// Design coordinates count in units of 0.1 mm, as PES and PEC files store
// stitches; every conversion from millimetres goes through this one factor.

constexpr float kUnitsPerMm = 10.0f;  // design units per millimetre
// Design units per typographic point (1/72 inch), for SVG written in points.
constexpr float kDesignUnitsPerPoint = 3.5277777f;
