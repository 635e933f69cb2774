#pragma once
// The pen: knots placed on the canvas (corner or smooth) shown as a smooth
// Bezier path through them, the base of the satin-column tool. The knots
// and the path are those of the engine's spline builder (PES_ShapeTool),
// which the sine-wave text effect uses without a window; the pen adds the
// drawing and the clicks.
//
// Knots hold physical pixels relative to the canvas's top-left corner.
#include <vector>

#include "app/canvas/PESTool.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/PES_ShapeTool.h"
#include "engine/geometry/ofVec3f.h"

class PES_PenTool : public PES_Tool {
public:
    PES_ShapeTool shape;  // the knots and the preview path rebuilt from them
    std::vector<PES_ShapeTool::Knot>& knots = shape.knots;
    GUI_Path& path = shape.path;
    bool showRubberBand = true;  // segment from the last knot to the pointer
    bool showCloseMark = true;   // circle around the first knot where a click closes
    bool changed = true;         // path must be rebuilt before the next draw

    PES_PenTool();
    PES_PenTool(const PES_PenTool&) = delete;
    PES_PenTool& operator=(const PES_PenTool&) = delete;
    virtual ~PES_PenTool();

    void reset() override;
    void enable() override;
    void disable() override;
    void draw() override;

    void addCornerPoint(ofVec3f p);
    void addCurvePoint(ofVec3f p);
    void flagShapeChanged() { changed = true; }
    // Returns whether the knots changed since the last call and clears it.
    bool hasChanged();
    // Rebuilds path from the knots: a corner ends one smooth run and starts the next.
    void cubicBezier() { shape.cubicBezier(); }
    void drawPath();
    void drawKnots();

    // The pen's own click (x physical from the canvas's left, y from the
    // window's top) and key handling.
    void mousePressed(int x, int y);
    void keyPressed(int key);
};

// Turns every point of path (end points, and the control points of Bezier
// commands) from canvas pixels into design units.
void PES_ToolConvertPathToDesign(GUI_Path& path);
