#pragma once
// Internal to the Clipper bridge: the coordinate range handed to the engine.
#include <clipper.hpp>

class GUI_Polyline;

namespace ofx {

// A quarter of the engine's own range: outlines grown by an offset (and
// mitred corners, which reach a few offsets out) stay inside 64 bits.
constexpr double kClipperSafeRange = static_cast<double>(ClipperLib::hiRange) / 4;

// The polyline's finite vertices, scaled; false (and an empty path) when a
// coordinate leaves the safe range.
bool toClipperChecked(const GUI_Polyline& polyline, long long scale, ClipperLib::Path& path);

}  // namespace ofx
