#pragma once
// Paths the geometry, drawing and design-object tests build again and again.
#include "engine/geometry/GUI_Path.h"

namespace testing_support {

// The closed square with its top-left corner at (x, y), in drawing order
// (right, then down), recorded as commands.
inline GUI_Path squarePath(float x, float y, float side) {
    GUI_Path path;
    path.moveTo(x, y);
    path.lineTo(x + side, y);
    path.lineTo(x + side, y + side);
    path.lineTo(x, y + side);
    path.close(false);
    return path;
}

}  // namespace testing_support
