#pragma once
// EMBBoxGrid: boxes filed in a grid of cells over their union, each box in
// every cell it covers, so that a search looks only at the boxes near a
// point or a box. About a cell a box, at most maxSide cells a side.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

class EMBBoxGrid {
public:
    struct Box {
        float minX, minY, maxX, maxY;
    };

    EMBBoxGrid() = default;
    // Box i is filed as number i; one with a bound that is not finite is not.
    EMBBoxGrid(const std::vector<Box>& boxes, int maxSide) : seen(boxes.size(), 0) {
        size_t count = 0;
        Box all = {0, 0, 0, 0};
        for (const Box& box : boxes) {
            if (!filed(box)) continue;
            all = count++ == 0 ? box
                               : Box{std::min(all.minX, box.minX), std::min(all.minY, box.minY),
                                     std::max(all.maxX, box.maxX), std::max(all.maxY, box.maxY)};
        }
        if (count == 0) return;
        side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(count))), 1, maxSide);
        originX = all.minX;
        originY = all.minY;
        cellWidth = std::max((all.maxX - all.minX) / static_cast<float>(side), 1e-3f);
        cellHeight = std::max((all.maxY - all.minY) / static_cast<float>(side), 1e-3f);
        if (!std::isfinite(cellWidth) || !std::isfinite(cellHeight)) side = 1;  // every box in the one cell
        cells.resize(static_cast<size_t>(side) * static_cast<size_t>(side));
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!filed(boxes[i])) continue;
            forCells(boxes[i], [&](size_t cell) { cells[cell].push_back(i); });
        }
    }

    // The boxes filed in the cells that the box meets, each once, by number.
    void meeting(const Box& box, std::vector<size_t>& out) const {
        out.clear();
        if (side == 0) return;
        ++stamp;
        forCells(box, [&](size_t cell) {
            for (size_t i : cells[cell]) {
                if (seen[i] != stamp) {
                    seen[i] = stamp;
                    out.push_back(i);
                }
            }
        });
        std::sort(out.begin(), out.end());
    }

private:
    static bool filed(const Box& box) {
        return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
               std::isfinite(box.maxY);
    }
    int cellOf(float value, float origin, float size) const {
        const float at = std::floor((value - origin) / size);
        return !(at > 0) ? 0 : at >= static_cast<float>(side) ? side - 1 : static_cast<int>(at);
    }
    // Calls visit with the number of every cell the box meets.
    template <class Visit>
    void forCells(const Box& box, Visit visit) const {
        const int lastColumn = cellOf(box.maxX, originX, cellWidth), lastRow = cellOf(box.maxY, originY, cellHeight);
        for (int r = cellOf(box.minY, originY, cellHeight); r <= lastRow; ++r) {
            for (int c = cellOf(box.minX, originX, cellWidth); c <= lastColumn; ++c) {
                visit(static_cast<size_t>(r) * static_cast<size_t>(side) + static_cast<size_t>(c));
            }
        }
    }

    float originX = 0, originY = 0, cellWidth = 1, cellHeight = 1;
    int side = 0;
    std::vector<std::vector<size_t>> cells;
    mutable std::vector<unsigned> seen;  // per box: the search that last listed it
    mutable unsigned stamp = 0;
};
