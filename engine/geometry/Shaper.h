#pragma once
// Shaper: the shape builder under every vector outline — an ordered list of
// polylines built with pen-style operations (move, line, curves, arcs,
// close), a winding rule, and the boundary contours the tessellator derives
// from the polylines under that rule. The current polyline is always the
// last one; drawing after a close starts a new polyline.
//
// Units are the caller's (design objects: 0.1 mm, y down); angles are in
// degrees. GUI_Path builds on it and reuses its fields.
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/PolyWindingMode.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/tess/GUI_Tessellator.h"

class Shaper {
public:
    Shaper();

    // --- Building (each marks the shape changed) ---
    // Keeps one polyline and empties it.
    void clear();
    // Starts a new polyline at (x, y), reusing the current one when it is empty.
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void curveTo(float x, float y);
    void bezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to);
    void quadBezierTo(const guiVec2f& c1, const guiVec2f& c2, const guiVec2f& to);
    void quadBezierTo(float x1, float y1, float x2, float y2, float x3, float y3);
    // Elliptical arc with radii rx, ry from angle a0 to a1 (degrees).
    void arc(const guiVec2f& centre, float rx, float ry, float a0, float a1);
    void arcNegative(const guiVec2f& centre, float rx, float ry, float a0, float a1);
    // Closes the current polyline; with lineToStart, first draws a line to the
    // first vertex of the shape's first polyline.
    void close(bool lineToStart);
    void triangle(const guiVec2f& a, const guiVec2f& b, const guiVec2f& c);
    // Five vertices, the start repeated, closed.
    void rectangle(float x, float y, float w, float h);
    void circle(const guiVec2f& centre, float radius);
    void ellipse(const guiVec2f& centre, float width, float height);
    void rectRounded(float x, float y, float w, float h, float topLeftRadius, float topRightRadius,
                     float bottomRightRadius, float bottomLeftRadius);
    void rectRounded(const guiRectangle& rect, float topLeftRadius, float topRightRadius,
                     float bottomRightRadius, float bottomLeftRadius);
    void rectRounded(float x, float y, float w, float h, float radius);
    void scale(float sx, float sy);
    void translate(int dx, int dy);

    // --- Settings (plain stores; they act on curves and arcs added later) ---
    void setCurveResolution(int resolution) { curveResolution = resolution; }
    int getCurveResolution() const { return curveResolution; }
    void setCircleResolution(int resolution) { circleResolution = resolution; }
    int getCircleResolution() const { return circleResolution; }
    // A different rule marks the shape changed; the same rule does nothing.
    void setPolyWindingMode(PolyWindingMode mode);
    PolyWindingMode getPolyWindingMode() const { return polyWindingMode; }

    void flagShapeChanged() { shapeChanged = true; }
    bool hasChanged() const { return shapeChanged; }

    // The current polyline (a new one is appended when the last is closed).
    GUI_Polyline& lastPolyline();

    // The outline: the polylines themselves under the odd rule, otherwise the
    // boundary contours the tessellator computes (once per change).
    const std::vector<GUI_Polyline>& getOutline() const;
    // Recomputes the contours when the shape changed. A shape whose polylines
    // are all empty, or whose tessellation fails, has no contours.
    void tessellate() const;
    // GUI_Polyline::simplify on every polyline, with a notice before and after.
    void simplify(float tolerance);

protected:
    PolyWindingMode polyWindingMode = WindingOdd;
    // Mutable: a GUI_Path regenerates them from its commands on a const query.
    mutable std::vector<GUI_Polyline> polylines;
    mutable std::vector<GUI_Polyline> contours;
    mutable Tessellator tessellator;
    bool commandsChanged = false;               // GUI_Path only
    mutable int generatedCurveResolution = 20;  // GUI_Path only
    int curveResolution = 20;                   // points per curve segment
    int circleResolution = 20;                  // points per full circle
    mutable bool shapeChanged = true;
    mutable bool polylinesStale = false;  // GUI_Path only
};
