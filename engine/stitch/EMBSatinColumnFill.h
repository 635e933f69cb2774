#pragma once
// Satin column fill: an object's paths taken in rail pairs (paths 0 and 1,
// 2 and 3, ...), each pair sewn as a satin column, in the given order. A
// rail is entered where the previous one was left, travelled back to its
// start along the column's middle, sewn to its exit, travelled out to its
// end and sewn back to the exit, where the next rail is nearest.
#include <vector>

#include "engine/design/Stitch.h"

class GUI_Path;

// Sews the rail pairs of `paths` into block (a lone last path is ignored).
// density in lines per mm and pullCompensation in mm are clamped to the
// ranges the editor offers.
void EMBSatinColumnFill(const std::vector<GUI_Path*>& paths, float density, float pullCompensation,
                        StitchBlock& block);
