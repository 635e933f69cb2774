// ofx::Clipper conversions between float geometry and engine integers.
#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/ofxClipper.h"
#include "engine/geometry/ofxClipperRange.h"

namespace ofx {

namespace {

// Any scale below 1, zero or negative, is used as 1, so multiplying never flips or zeroes
// coordinates and the divisions in toOf never divide by zero.
long long usableScale(long long scale) { return scale < 1 ? 1 : scale; }

// The scaled value in double precision: a float product would move whole
// units (100 × 1e9 in float is 99999997952, which comes back as 99).
double scaled(float value, long long scale) {
    return static_cast<double>(value) * static_cast<double>(usableScale(scale));
}

// Clamps to plus or minus kClipperSafeRange instead of failing, and maps NaN to 0; infinities land
// on the clamps. Points and rectangles use this because there is no path to drop.
ClipperLib::cInt saturated(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value > kClipperSafeRange) {
        return static_cast<ClipperLib::cInt>(kClipperSafeRange);
    }
    if (value < -kClipperSafeRange) {
        return -static_cast<ClipperLib::cInt>(kClipperSafeRange);
    }
    // For example, 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<ClipperLib::cInt>(value);  // truncated toward zero
}

}  // namespace

// Non-finite vertices are skipped one at a time, but a single scaled vertex beyond the safe range
// empties the whole path. The caller gets either every finite vertex or none.
bool toClipperChecked(const GUI_Polyline& polyline, long long scale, ClipperLib::Path& path) {
    path.clear();
    path.reserve(polyline.size());
    for (const guiVec2f& v : polyline.getVertices()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            continue;
        }
        const double x = scaled(v.x, scale);
        const double y = scaled(v.y, scale);
        // The range test is made on the double, before the cast, so the cast only ever sees values
        // that fit in cInt.
        if (std::fabs(x) > kClipperSafeRange || std::fabs(y) > kClipperSafeRange) {
            path.clear();
            return false;
        }
        path.emplace_back(static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y));
    }
    return true;
}

ClipperLib::IntPoint Clipper::toClipper(const guiVec2f& vertex, long long scale) {
    return ClipperLib::IntPoint(saturated(scaled(vertex.x, scale)), saturated(scaled(vertex.y, scale)));
}

ClipperLib::Path Clipper::toClipper(const GUI_Polyline& polyline, long long scale) {
    ClipperLib::Path path;
    // On failure the path is already empty, so the polyline yields an empty path rather than
    // clamped points.
    if (!toClipperChecked(polyline, scale, path)) {
        GUI_LogError("Clipper::toClipper") << "Coordinate out of range after scaling, polyline left out.";
    }
    return path;
}

ClipperLib::Paths Clipper::toClipper(const std::vector<GUI_Polyline>& polylines, long long scale) {
    ClipperLib::Paths paths;
    paths.reserve(polylines.size());
    for (const GUI_Polyline& polyline : polylines) {
        // Each polyline keeps its index, so one that is out of range leaves an empty path in its
        // slot.
        paths.push_back(toClipper(polyline, scale));
    }
    return paths;
}

ClipperLib::Paths Clipper::toClipper(const GUI_Path& path, long long scale) {
    // Only the outline polylines are converted.
    return toClipper(path.getOutline(), scale);
}

ClipperLib::IntRect Clipper::toClipper(const guiRectangle& rectangle, long long scale) {
    ClipperLib::IntRect rect;
    // Each edge is clamped on its own: the minimum corner becomes left and top, the maximum
    // becomes right and bottom.
    rect.left = saturated(scaled(rectangle.getMinX(), scale));
    rect.top = saturated(scaled(rectangle.getMinY(), scale));
    rect.right = saturated(scaled(rectangle.getMaxX(), scale));
    rect.bottom = saturated(scaled(rectangle.getMaxY(), scale));
    return rect;
}

guiVec2f Clipper::toOf(const ClipperLib::IntPoint& point, long long scale) {
    const long long divisor = usableScale(scale);
    // Integer division truncates before the float cast: with scale 1000, X 2999 gives 2 and X
    // -2999 gives -2.
    return guiVec2f(static_cast<float>(point.X / divisor), static_cast<float>(point.Y / divisor));
}

GUI_Polyline Clipper::toOf(const ClipperLib::Path& path, bool close, long long scale) {
    GUI_Polyline polyline;
    polyline.getVertices().reserve(path.size());
    for (const ClipperLib::IntPoint& point : path) {
        polyline.add(toOf(point, scale));
    }
    if (close) {
        polyline.close();
    }
    return polyline;
}

std::vector<GUI_Polyline> Clipper::toOf(const ClipperLib::Paths& paths, bool close, long long scale) {
    std::vector<GUI_Polyline> polylines;
    polylines.reserve(paths.size());
    for (const ClipperLib::Path& path : paths) {
        polylines.push_back(toOf(path, close, scale));
    }
    return polylines;
}

guiRectangle Clipper::toOf(const ClipperLib::IntRect& rectangle, long long scale) {
    const long long divisor = usableScale(scale);
    // Sizes come from the integer differences: with left 1500, right 4200 and scale 1000, x is 1
    // and width is 2700/1000 = 2.
    return guiRectangle(static_cast<float>(rectangle.left / divisor),
                        static_cast<float>(rectangle.top / divisor),
                        static_cast<float>((rectangle.right - rectangle.left) / divisor),
                        static_cast<float>((rectangle.bottom - rectangle.top) / divisor));
}

}  // namespace ofx
