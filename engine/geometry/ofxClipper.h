#pragma once
// ofx::Clipper: the bridge between the float geometry (GUI_Polyline,
// GUI_Path, guiRectangle) and the polyclipping engine, which works on 64-bit
// integer coordinates. Coordinates go in multiplied by a scale (1,000,000,000
// by default) and come back divided by it in integer division, so every
// coordinate that returns is a whole number of the caller's units, truncated
// toward zero.
//
// Input safety: non-finite vertices are left out; a polyline with a
// coordinate that would leave the engine's range after scaling is refused
// (left out with a log line); offsets too large for the range are refused;
// the engine's exceptions are caught and give an empty result and a log line.
#include <clipper.hpp>

#include <string>
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/PolyWindingMode.h"
#include "engine/geometry/guiRectangle.h"

class GUI_Path;

namespace ofx {

class Clipper : public ClipperLib::Clipper {
public:
    // Integer units per caller unit.
    static constexpr long long DEFAULT_CLIPPER_SCALE = 1000000000;
    // Mitred corners reach at most this many offsets from the outline.
    static constexpr double DEFAULT_MITER_LIMIT = 2.0;
    // Largest deviation of a rounded join from the true arc, in caller units.
    static constexpr double DEFAULT_ARC_TOLERANCE = 0.25;

    Clipper();
    ~Clipper() override;

    // --- Adding paths (true when the engine accepted them) ---
    bool addPolyline(const GUI_Polyline& polyline, ClipperLib::PolyType type, bool close = true,
                     long long scale = DEFAULT_CLIPPER_SCALE);
    bool addPolylines(const std::vector<GUI_Polyline>& polylines, ClipperLib::PolyType type,
                      bool close = true, long long scale = DEFAULT_CLIPPER_SCALE);
    bool addPath(const GUI_Path& path, ClipperLib::PolyType type, bool close = true,
                 long long scale = DEFAULT_CLIPPER_SCALE);
    bool addRectangle(const guiRectangle& rectangle, ClipperLib::PolyType type, bool close = true,
                      long long scale = DEFAULT_CLIPPER_SCALE);

    // --- Clipping ---
    // Boolean operation on the added paths; the result is closed polylines.
    std::vector<GUI_Polyline> getClipped(ClipperLib::ClipType clipType,
                                         PolyWindingMode subjectRule = WindingOdd,
                                         PolyWindingMode clipRule = WindingOdd,
                                         long long scale = DEFAULT_CLIPPER_SCALE);
    // Bounds of the added paths.
    guiRectangle getBounds(long long scale = DEFAULT_CLIPPER_SCALE);

    // --- Offsetting ---
    // Grows (positive offset) or shrinks closed outlines. The miter limit is
    // a multiple of the offset and is handed over unscaled; the offset and the
    // arc tolerance are scaled.
    static std::vector<GUI_Polyline> getOffsets(const std::vector<GUI_Polyline>& polylines, double offset,
                                                ClipperLib::JoinType joinType, ClipperLib::EndType endType,
                                                double miterLimit = DEFAULT_MITER_LIMIT,
                                                double arcTolerance = DEFAULT_ARC_TOLERANCE,
                                                long long scale = DEFAULT_CLIPPER_SCALE);
    // Sets each path's stroke width to 1, merges the outlines of all paths
    // (union) and offsets the merged outlines.
    static std::vector<GUI_Polyline> getOffsets(const std::vector<GUI_Path*>& paths, double offset,
                                                ClipperLib::JoinType joinType, ClipperLib::EndType endType,
                                                double miterLimit = DEFAULT_MITER_LIMIT,
                                                double arcTolerance = DEFAULT_ARC_TOLERANCE,
                                                long long scale = DEFAULT_CLIPPER_SCALE);

    // --- Simplification and reversal (results are closed polylines) ---
    static std::vector<GUI_Polyline> simplifyPolyline(const GUI_Polyline& polyline,
                                                      PolyWindingMode rule = WindingOdd,
                                                      long long scale = DEFAULT_CLIPPER_SCALE);
    static std::vector<GUI_Polyline> simplifyPolylines(const std::vector<GUI_Polyline>& polylines,
                                                       PolyWindingMode rule = WindingOdd,
                                                       long long scale = DEFAULT_CLIPPER_SCALE);
    static std::vector<GUI_Polyline> simplifyPath(const GUI_Path& path, PolyWindingMode rule = WindingOdd,
                                                  long long scale = DEFAULT_CLIPPER_SCALE);
    static GUI_Polyline reversPolyline(const GUI_Polyline& polyline, long long scale = DEFAULT_CLIPPER_SCALE);
    static std::vector<GUI_Polyline> reversePolylines(const std::vector<GUI_Polyline>& polylines,
                                                      long long scale = DEFAULT_CLIPPER_SCALE);

    static void close(GUI_Polyline& polyline);
    static void close(std::vector<GUI_Polyline>& polylines);
    // True for an empty list.
    static bool areAllClosed(const std::vector<GUI_Polyline>& polylines);

    // --- Enumerations ---
    // Next value in cycle order.
    static PolyWindingMode next(PolyWindingMode mode);
    static ClipperLib::PolyFillType next(ClipperLib::PolyFillType fillType);
    static ClipperLib::ClipType next(ClipperLib::ClipType clipType);
    // Display names; "UNKNOWN" (with a log line) for unlisted values.
    static std::string toString(ClipperLib::ClipType clipType);
    static std::string toString(ClipperLib::PolyType polyType);
    static std::string toString(ClipperLib::PolyFillType fillType);
    static std::string toString(ClipperLib::InitOptions option);
    static std::string toString(ClipperLib::JoinType joinType);
    static std::string toString(ClipperLib::EndType endType);
    // Winding rule 4 (|n| >= 2) has no fill type: even-odd, with a log line.
    static ClipperLib::PolyFillType toClipper(PolyWindingMode mode);
    static PolyWindingMode toOf(ClipperLib::PolyFillType fillType);

    // --- Conversions (a scale below 1 is taken as 1) ---
    // Out-of-range values saturate at the engine's range; NaN becomes 0.
    static ClipperLib::IntPoint toClipper(const guiVec2f& vertex, long long scale = DEFAULT_CLIPPER_SCALE);
    // Non-finite vertices are left out; a polyline with a coordinate out of
    // range after scaling gives an empty path and a log line.
    static ClipperLib::Path toClipper(const GUI_Polyline& polyline, long long scale = DEFAULT_CLIPPER_SCALE);
    static ClipperLib::Paths toClipper(const std::vector<GUI_Polyline>& polylines,
                                       long long scale = DEFAULT_CLIPPER_SCALE);
    static ClipperLib::Paths toClipper(const GUI_Path& path, long long scale = DEFAULT_CLIPPER_SCALE);
    static ClipperLib::IntRect toClipper(const guiRectangle& rectangle,
                                         long long scale = DEFAULT_CLIPPER_SCALE);
    static guiVec2f toOf(const ClipperLib::IntPoint& point, long long scale = DEFAULT_CLIPPER_SCALE);
    static GUI_Polyline toOf(const ClipperLib::Path& path, bool close,
                             long long scale = DEFAULT_CLIPPER_SCALE);
    static std::vector<GUI_Polyline> toOf(const ClipperLib::Paths& paths, bool close,
                                          long long scale = DEFAULT_CLIPPER_SCALE);
    static guiRectangle toOf(const ClipperLib::IntRect& rectangle, long long scale = DEFAULT_CLIPPER_SCALE);
};

}  // namespace ofx
