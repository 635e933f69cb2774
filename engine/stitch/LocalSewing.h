#pragma once
// An object's outline sewn where it lies, but worked out around a
// whole-unit corner of it: the outline is kept on a fine grid and moved to
// that corner for the generators, then the outline and every stitch are
// moved back by whole units. An object moved by whole units, or saved and
// opened where it now stands, sews the same stitches there, not ones that
// absolute coordinates round otherwise.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"

// The outline grid: 1/256 design unit (well under a thousandth of a
// millimetre), on which floats move by whole units exactly.
constexpr float kOutlineGrid = 1.0f / 256;

class LocalSewing {
public:
    explicit LocalSewing(PESData& sewn) : object(sewn) {
        for (GUI_Path* path : object.paths) {
            if (path != nullptr) path->snapToGrid(kOutlineGrid);
        }
        findCorner();
        object.translate(-cornerX, -cornerY);
    }
    ~LocalSewing() { object.translate(cornerX, cornerY); }
    LocalSewing(const LocalSewing&) = delete;
    LocalSewing& operator=(const LocalSewing&) = delete;

private:
    // The whole unit at or below the least of the outline's own points (the
    // commands' points, or the vertices of an outline edited as polylines).
    // Those points lie on the grid and move by whole units exactly, so the
    // corner moves with the object; the bounds of the curves flattened where
    // they lie would not, by a rounding now and then.
    void findCorner() {
        float least[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        const auto take = [&least](float x, float y) {
            if (!std::isfinite(x) || !std::isfinite(y)) return;
            least[0] = std::min(least[0], x);
            least[1] = std::min(least[1], y);
        };
        for (const GUI_Path* path : object.paths) {
            if (path == nullptr) continue;
            if (path->getMode() == GUI_Path::Mode::Polylines) {
                for (const GUI_Polyline& polyline : path->getOutline()) {
                    for (const guiVec2f& v : polyline.getVertices()) take(v.x, v.y);
                }
                continue;
            }
            for (const GUI_Path::Command& command : path->getCommands()) {
                if (command.type != GUI_Path::Command::close) take(command.point.x, command.point.y);
            }
        }
        const auto whole = [](float v) {
            return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int>(std::floor(v)) : 0;
        };
        cornerX = whole(least[0]);
        cornerY = whole(least[1]);
    }

    PESData& object;
    int cornerX = 0;
    int cornerY = 0;
};
