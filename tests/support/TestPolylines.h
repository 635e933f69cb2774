#pragma once
// Polylines the geometry and stitch tests build again and again.
#include <initializer_list>

#include "engine/geometry/GUI_Polyline.h"

namespace testing_support {

inline GUI_Polyline polylineOf(std::initializer_list<guiVec2f> vertices, bool closed) {
    GUI_Polyline p;
    for (const guiVec2f& v : vertices) {
        p.add(v);
    }
    p.setClosed(closed);
    return p;
}

// The square with its top-left corner at (x, y), corners in drawing order
// (right, then down): clockwise on screen, where y points down.
inline GUI_Polyline squarePolyline(float x, float y, float side, bool closed = true) {
    return polylineOf({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, closed);
}

}  // namespace testing_support
