#pragma once
// The pen: knots placed on the canvas (corner or smooth) shown as a smooth
// Bezier path through them. It is also the base of the satin-column tool and
// serves the sine-wave text effect as a spline builder.
//
// Knots hold physical pixels relative to the canvas's top-left corner.
#include <vector>

#include "GUI_Path.h"
#include "PESTool.h"
#include "ofVec3f.h"

class PES_ShapeTool : public PES_Tool {
public:
    enum KnotType { SMOOTH = 0, CORNER = 1 };
    struct Knot {
        KnotType type = CORNER;
        ofVec3f point;
    };

    GUI_Path path;  // preview, rebuilt from the knots
    std::vector<Knot> knots;
    bool showRubberBand = true;  // segment from the last knot to the pointer
    bool showCloseMark = true;   // circle around the first knot where a click closes
    bool changed = true;         // path must be rebuilt before the next draw

    PES_ShapeTool();
    virtual ~PES_ShapeTool();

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
    void cubicBezier();
    void drawPath();
    void drawKnots();

    // The pen's own click (x physical from the canvas's left, y from the
    // window's top) and key handling.
    void mousePressed(int x, int y);
    void keyPressed(int key);

private:
    void appendSmoothRun(const std::vector<ofVec3f>& run);
};

// Turns every point of path (end points, and the control points of Bezier
// commands) from canvas pixels into design units.
void PES_ToolConvertPathToDesign(GUI_Path& path);
