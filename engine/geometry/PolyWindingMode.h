#pragma once

#include <cstdint>

// Winding rule deciding which regions of a set of contours are inside.
// The numbers are shared by shapes, the tessellator and the clipper, and
// are written into project files: never renumber.
enum PolyWindingMode : int32_t {
    WindingOdd = 0,       // inside where the winding number is odd
    WindingNonZero = 1,   // inside where the winding number is not 0
    WindingPositive = 2,  // inside where the winding number is > 0
    WindingNegative = 3,  // inside where the winding number is < 0
    WindingAbsGeqTwo = 4  // inside where |winding number| >= 2
};
