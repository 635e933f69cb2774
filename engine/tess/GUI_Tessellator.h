#pragma once

#include <vector>

#include "engine/geometry/PolyWindingMode.h"
#include "engine/tess/tess.h"

class GUI_Polyline;
class guiMesh;

// Bridge between the shape classes and the polygon tessellator: turns outline
// polylines into fill triangles or boundary contours under a winding rule.
// Every call is one whole run: all Tessellators of a thread share that
// thread's tessellation context and its kept memory, so a Tessellator holds
// nothing and copies cost nothing.
//
// Outputs: vertices are input positions (coinciding vertices merged) plus
// new vertices where edges cross. Triangles and contours run with the inside
// on their left in a plane chosen so that the contours' summed signed area is
// not negative: outer boundaries turn like the input's summed area, holes the
// other way. On failure an error line is logged and the output is untouched.
//
// The last bool argument asks for two coordinates per vertex; polylines have
// only two, so every caller passes true (false is treated like true).
class Tessellator {
public:
    void tessellateToMesh(const std::vector<GUI_Polyline>& polylines, PolyWindingMode mode, guiMesh& mesh,
                          bool useTwoCoordinates);
    void tessellateToMesh(const GUI_Polyline& polyline, PolyWindingMode mode, guiMesh& mesh,
                          bool useTwoCoordinates);
    void tessellateToPolylines(const std::vector<GUI_Polyline>& polylines, PolyWindingMode mode,
                               std::vector<GUI_Polyline>& out, bool useTwoCoordinates);
    void tessellateToPolylines(const GUI_Polyline& polyline, PolyWindingMode mode,
                               std::vector<GUI_Polyline>& out, bool useTwoCoordinates);

    // Both outputs of one interior: the fill triangles into mesh and the
    // boundary contours into contours, exactly as the two calls above give
    // them, from one sweep over the polylines.
    void tessellateToMeshAndPolylines(const std::vector<GUI_Polyline>& polylines, PolyWindingMode mode,
                                      guiMesh& mesh, std::vector<GUI_Polyline>& contours);
};
