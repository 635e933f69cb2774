// ofx::Clipper engine operations: adding paths, clipping, offsetting,
// simplification and reversal.
#include "engine/geometry/ofxClipper.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/Shaper.h"
#include "engine/geometry/ofxClipperRange.h"

namespace ofx {

namespace {

// How many offsets from the outline the engine may place a vertex: round
// and square joins stay within √2, mitred ones within the limit squared.
double joinReach(ClipperLib::JoinType joinType, double miterLimit) {
    // Example: a mitre limit of 3 gives 9, while a limit of 1 gives 2, the same as a round join.
    if (joinType == ClipperLib::jtMiter) {
        return std::max(2.0, miterLimit * miterLimit);
    }
    return 2.0;
}

}  // namespace

// Passes no init options, so the engine works with its defaults.
Clipper::Clipper() : ClipperLib::Clipper(0) {}

Clipper::~Clipper() = default;

// --- Adding paths ---

bool Clipper::addPolyline(const GUI_Polyline& polyline, ClipperLib::PolyType type, bool close,
                          long long scale) {
    // Closing works on a copy, which leaves the caller's polyline untouched.
    GUI_Polyline copy = polyline;
    if (close) {
        copy.close();
    }
    try {
        // The open or closed flag comes from the copy, so with close false an already closed
        // polyline still goes in closed. A path the engine turns down gives false, and so does any
        // exception it throws.
        return AddPath(toClipper(copy, scale), type, copy.isClosed());
    } catch (const std::exception& e) {
        GUI_LogError("Clipper::addPolyline") << e.what();
        return false;
    }
}

bool Clipper::addPolylines(const std::vector<GUI_Polyline>& polylines, ClipperLib::PolyType type, bool close,
                           long long scale) {
    std::vector<GUI_Polyline> copies = polylines;
    if (close) {
        Clipper::close(copies);
    }
    // The flag covers the whole batch: without close, a single open polyline among closed ones
    // sends them all in as open paths.
    const bool closedPaths = close || areAllClosed(polylines);
    try {
        return AddPaths(toClipper(copies, scale), type, closedPaths);
    } catch (const std::exception& e) {
        GUI_LogError("Clipper::addPolylines") << e.what();
        return false;
    }
}

bool Clipper::addPath(const GUI_Path& path, ClipperLib::PolyType type, bool close, long long scale) {
    // Under a non-odd winding rule the outline is the tessellated contours, not the raw polylines.
    return addPolylines(path.getOutline(), type, close, scale);
}

bool Clipper::addRectangle(const guiRectangle& rectangle, ClipperLib::PolyType type, bool close,
                           long long scale) {
    Shaper shape;
    // A rectangle is one closed polyline and a fresh shape uses the odd rule, so front() of the
    // outline is that polyline.
    shape.rectangle(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    return addPolyline(shape.getOutline().front(), type, close, scale);
}

// --- Clipping ---

std::vector<GUI_Polyline> Clipper::getClipped(ClipperLib::ClipType clipType, PolyWindingMode subjectRule,
                                              PolyWindingMode clipRule, long long scale) {
    const ClipperLib::PolyFillType subjectFill = toClipper(subjectRule);
    const ClipperLib::PolyFillType clipFill = toClipper(clipRule);
    ClipperLib::Paths solution;
    try {
        // A false result is only logged; the solution, whatever it holds, is still converted.
        if (!Execute(clipType, solution, subjectFill, clipFill)) {
            GUI_LogError("Clipper::getClipped") << "Failed to create clipped paths.";
        }
    } catch (const std::exception& e) {
        GUI_LogError("Clipper::getClipped") << e.what();
        return {};
    }
    return toOf(solution, true, scale);
}

guiRectangle Clipper::getBounds(long long scale) { return toOf(GetBounds(), scale); }

// --- Offsetting ---

std::vector<GUI_Polyline> Clipper::getOffsets(const std::vector<GUI_Polyline>& polylines, double offset,
                                              ClipperLib::JoinType joinType, ClipperLib::EndType endType,
                                              double miterLimit, double arcTolerance, long long scale) {
    // A scale below 1 counts as 1, as in the conversions.
    const double factor = static_cast<double>(scale < 1 ? 1 : scale);
    const double scaledOffset = offset * factor;
    // The miter limit is a ratio of the offset: scaled it would be unlimited
    // and sharp corners of an inset outline would spike far outside it.
    if (!std::isfinite(scaledOffset) || !std::isfinite(miterLimit) ||
        std::fabs(scaledOffset) * joinReach(joinType, miterLimit) > kClipperSafeRange) {
        GUI_LogError("Clipper::getOffsets") << "Offset out of range after scaling.";
        return {};
    }

    ClipperLib::Paths paths;
    paths.reserve(polylines.size());
    for (const GUI_Polyline& polyline : polylines) {
        ClipperLib::Path path;
        // An out-of-range polyline is skipped on its own; the others are still offset.
        if (!toClipperChecked(polyline, scale, path)) {
            GUI_LogError("Clipper::getOffsets")
                << "Coordinate out of range after scaling, polyline left out.";
            continue;
        }
        paths.push_back(std::move(path));
    }

    ClipperLib::Paths solution;
    try {
        // The arc tolerance is in caller units and needs the same scaling as the coordinates: the
        // default 0.25 becomes 250,000,000 units.
        ClipperLib::ClipperOffset offsetter(miterLimit, arcTolerance * factor);
        offsetter.AddPaths(paths, joinType, endType);
        offsetter.Execute(solution, scaledOffset);
    } catch (const std::exception& e) {
        GUI_LogError("Clipper::getOffsets") << e.what();
        return {};
    }
    return toOf(solution, true, scale);
}

std::vector<GUI_Polyline> Clipper::getOffsets(const std::vector<GUI_Path*>& paths, double offset,
                                              ClipperLib::JoinType joinType, ClipperLib::EndType endType,
                                              double miterLimit, double arcTolerance, long long scale) {
    std::vector<GUI_Polyline> outlines;
    for (GUI_Path* path : paths) {
        // Null entries are skipped.
        if (path == nullptr) {
            continue;
        }
        path->setStrokeWidth(1);
        const std::vector<GUI_Polyline>& outline = path->getOutline();
        outlines.insert(outlines.end(), outline.begin(), outline.end());
    }
    Clipper merger;
    // The merge always runs at the default scale, whatever scale the caller passed; only the
    // offset step uses that one. The union under the odd rule fuses overlapping outlines into
    // single ones before offsetting.
    merger.addPolylines(outlines, ClipperLib::ptSubject, true, DEFAULT_CLIPPER_SCALE);
    const std::vector<GUI_Polyline> merged =
        merger.getClipped(ClipperLib::ctUnion, WindingOdd, WindingOdd, DEFAULT_CLIPPER_SCALE);
    return getOffsets(merged, offset, joinType, endType, miterLimit, arcTolerance, scale);
}

// --- Simplification and reversal ---

std::vector<GUI_Polyline> Clipper::simplifyPolyline(const GUI_Polyline& polyline, PolyWindingMode rule,
                                                    long long scale) {
    ClipperLib::Paths out;
    try {
        // Self-intersections are split into simple polygons under the fill rule, so one polyline
        // can come back as several.
        ClipperLib::SimplifyPolygon(toClipper(polyline, scale), out, toClipper(rule));
    } catch (const std::exception& e) {
        GUI_LogError("Clipper::simplifyPolyline") << e.what();
        return {};
    }
    return toOf(out, true, scale);
}

std::vector<GUI_Polyline> Clipper::simplifyPolylines(const std::vector<GUI_Polyline>& polylines,
                                                     PolyWindingMode rule, long long scale) {
    ClipperLib::Paths out;
    try {
        ClipperLib::SimplifyPolygons(toClipper(polylines, scale), out, toClipper(rule));
    } catch (const std::exception& e) {
        GUI_LogError("Clipper::simplifyPolylines") << e.what();
        return {};
    }
    return toOf(out, true, scale);
}

std::vector<GUI_Polyline> Clipper::simplifyPath(const GUI_Path& path, PolyWindingMode rule, long long scale) {
    return simplifyPolylines(path.getOutline(), rule, scale);
}

GUI_Polyline Clipper::reversPolyline(const GUI_Polyline& polyline, long long scale) {
    // Reversal runs on the integer path, so the result carries the same truncation as any clipped
    // result.
    ClipperLib::Path path = toClipper(polyline, scale);
    ClipperLib::ReversePath(path);
    return toOf(path, true, scale);
}

std::vector<GUI_Polyline> Clipper::reversePolylines(const std::vector<GUI_Polyline>& polylines,
                                                    long long scale) {
    ClipperLib::Paths paths = toClipper(polylines, scale);
    ClipperLib::ReversePaths(paths);
    return toOf(paths, true, scale);
}

void Clipper::close(GUI_Polyline& polyline) { polyline.close(); }

void Clipper::close(std::vector<GUI_Polyline>& polylines) {
    for (GUI_Polyline& polyline : polylines) {
        polyline.close();
    }
}

bool Clipper::areAllClosed(const std::vector<GUI_Polyline>& polylines) {
    return std::all_of(polylines.begin(), polylines.end(),
                       [](const GUI_Polyline& p) { return p.isClosed(); });
}

}  // namespace ofx
