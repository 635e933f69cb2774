/*
 * Collects an outline as a list of polylines: drawing calls extend the last open polyline, a
 * moveTo or a closed polyline starts a new one, and every change sets the shape-changed flag.
 * getOutline hands back the polylines themselves under the odd winding rule, and otherwise the
 * contours the tessellator makes from them. Those contours are recomputed only while the flag is
 * set and are kept in members a const call can refresh.
 */
#include "engine/geometry/Shaper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GUI_Log.h"

namespace {

// True also for an empty list; with nothing drawn the tessellator is not run at all.
bool allEmpty(const std::vector<GUI_Polyline>& polylines) {
    return std::all_of(polylines.begin(), polylines.end(),
                       [](const GUI_Polyline& p) { return p.size() == 0; });
}

}  // namespace

Shaper::Shaper() { clear(); }

// One empty polyline stays in the list after clearing, so the first moveTo fills it instead of
// starting a second.
void Shaper::clear() {
    polylines.resize(1);
    polylines[0].clear();
    flagShapeChanged();
}

GUI_Polyline& Shaper::lastPolyline() {
    // A closed polyline takes no more points: the next drawing call goes into a new one.
    if (polylines.empty() || polylines.back().isClosed()) {
        polylines.emplace_back();
    }
    return polylines.back();
}

void Shaper::moveTo(float x, float y) {
    // lastPolyline is called again after the emplace, and the new polyline is empty and open, so
    // the point lands in it.
    if (lastPolyline().size() > 0) {
        polylines.emplace_back();
    }
    lastPolyline().add(x, y);
    flagShapeChanged();
}

void Shaper::lineTo(float x, float y) {
    lastPolyline().lineTo(x, y);
    flagShapeChanged();
}

void Shaper::curveTo(float x, float y) {
    lastPolyline().curveTo(x, y, curveResolution);
    flagShapeChanged();
}

void Shaper::bezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to) {
    lastPolyline().bezierTo(c1, c2, to, curveResolution);
    flagShapeChanged();
}

void Shaper::quadBezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to) {
    lastPolyline().quadBezierTo(c1, c2, to, curveResolution);
    flagShapeChanged();
}

void Shaper::quadBezierTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    quadBezierTo(guiVec2f(x1, y1), guiVec2f(x2, y2), guiVec2f(x3, y3));
}

void Shaper::arc(const guiVec2f& centre, float rx, float ry, float a0, float a1) {
    lastPolyline().arc(centre, rx, ry, a0, a1, circleResolution, true);
    flagShapeChanged();
}

void Shaper::arcNegative(const guiVec2f& centre, float rx, float ry, float a0, float a1) {
    lastPolyline().arcNegative(centre, rx, ry, a0, a1, circleResolution);
    flagShapeChanged();
}

void Shaper::close(bool lineToStart) {
    GUI_Polyline& current = lastPolyline();
    // The line goes to the first vertex of the shape's first polyline; with lineToStart false only
    // the closed flag is set.
    if (lineToStart && polylines.front().size() > 0) {
        const guiVec2f start = polylines.front()[0];
        current.lineTo(start.x, start.y);
    }
    current.setClosed(true);
    flagShapeChanged();
}

void Shaper::triangle(const guiVec2f& a, const guiVec2f& b, const guiVec2f& c) {
    moveTo(a.x, a.y);
    lineTo(b.x, b.y);
    lineTo(c.x, c.y);
    close(false);
}

void Shaper::rectangle(float x, float y, float w, float h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    lineTo(x, y);
    close(false);
}

void Shaper::circle(const guiVec2f& centre, float radius) { arc(centre, radius, radius, 0, 360); }

void Shaper::ellipse(const guiVec2f& centre, float width, float height) {
    arc(centre, 0.5f * width, 0.5f * height, 0, 360);
}

void Shaper::rectRounded(float x, float y, float w, float h, float topLeftRadius, float topRightRadius,
                         float bottomRightRadius, float bottomLeftRadius) {
    // A negative width or height is turned around first: x 10 with w -4 becomes x 6 with w 4. Each
    // radius is then capped at half the shorter side, so w 10, h 4 and radius 5 draw radius 2.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const float largest = std::min(w, h) / 2;
    topLeftRadius = std::min(topLeftRadius, largest);
    topRightRadius = std::min(topRightRadius, largest);
    bottomRightRadius = std::min(bottomRightRadius, largest);
    bottomLeftRadius = std::min(bottomLeftRadius, largest);

    // Radii below kGuiFloatEpsilon in size count as square corners; when all four are square, a
    // plain rectangle is drawn instead.
    auto rounded = [](float radius) { return std::fabs(radius) >= kGuiFloatEpsilon; };
    if (!rounded(topLeftRadius) && !rounded(topRightRadius) && !rounded(bottomRightRadius) &&
        !rounded(bottomLeftRadius)) {
        rectangle(x, y, w, h);
        return;
    }
    const float left = x;
    const float right = x + w;
    const float top = y;
    const float bottom = y + h;

    // The path starts just past the top-left corner and goes along the top, right, bottom and left
    // sides in turn, ending at the top-left corner.
    moveTo(left + topLeftRadius, top);
    if (rounded(topRightRadius)) {
        arc(guiVec2f(right - topRightRadius, top + topRightRadius), topRightRadius, topRightRadius, 270, 360);
    } else {
        lineTo(right, top);
    }
    lineTo(right, bottom - bottomRightRadius);
    if (rounded(bottomRightRadius)) {
        arc(guiVec2f(right - bottomRightRadius, bottom - bottomRightRadius), bottomRightRadius,
            bottomRightRadius, 0, 90);
    }
    lineTo(left + bottomLeftRadius, bottom);
    if (rounded(bottomLeftRadius)) {
        arc(guiVec2f(left + bottomLeftRadius, bottom - bottomLeftRadius), bottomLeftRadius, bottomLeftRadius,
            90, 180);
    }
    lineTo(left, top + topLeftRadius);
    if (rounded(topLeftRadius)) {
        arc(guiVec2f(left + topLeftRadius, top + topLeftRadius), topLeftRadius, topLeftRadius, 180, 270);
    }
    close(false);
}

void Shaper::rectRounded(const guiRectangle& rect, float topLeftRadius, float topRightRadius,
                         float bottomRightRadius, float bottomLeftRadius) {
    rectRounded(rect.x, rect.y, rect.width, rect.height, topLeftRadius, topRightRadius, bottomRightRadius,
                bottomLeftRadius);
}

void Shaper::rectRounded(float x, float y, float w, float h, float radius) {
    rectRounded(x, y, w, h, radius, radius, radius, radius);
}

void Shaper::scale(float sx, float sy) {
    for (GUI_Polyline& polyline : polylines) {
        for (guiVec2f& v : polyline.getVertices()) {
            v.x *= sx;
            v.y *= sy;
        }
    }
    flagShapeChanged();
}

void Shaper::translate(int dx, int dy) {
    for (GUI_Polyline& polyline : polylines) {
        for (guiVec2f& v : polyline.getVertices()) {
            v.x += static_cast<float>(dx);
            v.y += static_cast<float>(dy);
        }
    }
    flagShapeChanged();
}

void Shaper::setPolyWindingMode(PolyWindingMode mode) {
    // Setting the same mode again keeps the cached contours.
    if (mode != polyWindingMode) {
        polyWindingMode = mode;
        flagShapeChanged();
    }
}

const std::vector<GUI_Polyline>& Shaper::getOutline() const {
    if (polyWindingMode == WindingOdd) {
        return polylines;
    }
    tessellate();
    return contours;
}

void Shaper::tessellate() const {
    // Does nothing while the flag is clear, so repeated getOutline calls reuse the last contours.
    if (!shapeChanged) {
        return;
    }
    if (polyWindingMode == WindingOdd) {
        contours = polylines;
    } else {
        // Emptied first: when the run fails (or there is nothing to run on) the
        // shape has no contours rather than the ones of an earlier outline.
        contours.clear();
        if (!allEmpty(polylines)) {
            tessellator.tessellateToPolylines(polylines, polyWindingMode, contours, true);
        }
    }
    shapeChanged = false;
}

void Shaper::simplify(float tolerance) {
    // Each polyline is simplified in place, its vertex count logged before and after.
    for (GUI_Polyline& polyline : polylines) {
        GUI_LogVerbose("Before simplify") << polyline.size();
        polyline.simplify(tolerance);
        GUI_LogVerbose("After simplify") << polyline.size() << " tolerance=" << tolerance;
    }
}
