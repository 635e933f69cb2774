#pragma once
// An object's outline sewn where it lies, but worked out around a
// whole-unit corner of it: the outline is kept on a fine grid and moved to
// that corner for the generators, then the outline and every stitch are
// moved back by whole units. An object moved by whole units, or saved and
// opened where it now stands, sews the same stitches there, not ones that
// absolute coordinates round otherwise.
#include <cmath>

#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"

// The outline grid: 1/256 design unit (well under a thousandth of a
// millimetre), on which floats move by whole units exactly.
constexpr float kOutlineGrid = 1.0f / 256;

class LocalSewing {
public:
    explicit LocalSewing(PESData& sewn) : object(sewn) {
        for (GUI_Path* path : object.paths) {
            if (path != nullptr) path->snapToGrid(kOutlineGrid);
        }
        const guiRectangle box = object.getSVGBoundingBox();
        cornerX = static_cast<int>(std::floor(box.x));
        cornerY = static_cast<int>(std::floor(box.y));
        object.translate(-cornerX, -cornerY);
    }
    ~LocalSewing() { object.translate(cornerX, cornerY); }
    LocalSewing(const LocalSewing&) = delete;
    LocalSewing& operator=(const LocalSewing&) = delete;

private:
    PESData& object;
    int cornerX = 0;
    int cornerY = 0;
};
