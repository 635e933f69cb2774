// GUI_Polyline resampling, simplification, smoothing and moving vertices
// along their normals.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/geometry/GUI_Polyline.h"

// --- Resampling ---

GUI_Polyline GUI_Polyline::getResampledBySpacing(float spacing) const {
    // A spacing that does not move forward (zero, negative, NaN) would never
    // end the walk: such a request gives back a copy.
    if (!(spacing > 0) || vertices.empty()) {
        return *this;
    }
    // Samples fall at lengths 0, spacing, 2 × spacing and so on, strictly below the perimeter: a
    // perimeter of 10 with spacing 3 gives points at 0, 3, 6 and 9.
    GUI_Polyline result;
    const float total = getPerimeter();
    for (float f = 0; f < total;) {
        const ofVec3f point = getPointAtLength(f);
        result.lineTo(point.x, point.y);
        const float next = f + spacing;
        if (next == f) {  // the step vanished in float precision
            break;
        }
        f = next;
    }
    // For an open polyline the last sample is overwritten with the final vertex, not added after
    // it, so the result ends exactly where the input does: in the example above the point at 9
    // becomes the end at 10.
    if (!closed) {
        if (result.size() > 0) {
            result.getVertices().back() = vertices.back();
        }
        result.setClosed(false);
    } else {
        result.setClosed(true);
    }
    return result;
}

// Count is raised to at least 2 and the perimeter split into count - 1 gaps; a zero perimeter
// gives spacing 0, which getResampledBySpacing answers with an unchanged copy.
GUI_Polyline GUI_Polyline::getResampledByCount(int count) const {
    if (count < 2) {
        count = 2;
    }
    return getResampledBySpacing(getPerimeter() / static_cast<float>(count - 1));
}

// This one places count + 1 points at the fractions i / count of the length, both ends included:
// count 4 gives 0, 0.25, 0.5, 0.75 and 1.
GUI_Polyline GUI_Polyline::getResampledByCount2(int count) const {
    if (vertices.empty()) {
        return *this;
    }
    if (count < 2) {
        count = 2;
    }
    const float step = 1.0f / static_cast<float>(count);
    GUI_Polyline result;
    result.getVertices().reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        // The product is compared in double: 1/3 × 3 lands above 1 there, and
        // the last point must be the end of the polyline.
        const double exact = static_cast<double>(step) * i;
        const float fraction = exact > 1.0 ? 1.0f : static_cast<float>(exact);
        const ofVec3f point = getPointAtPercent(fraction);
        result.lineTo(point.x, point.y);
    }
    result.setClosed(closed);
    return result;
}

// --- Simplification ---

void simplifyDP(float tolerance, const std::vector<guiVec2f>& points, int first, int last,
                std::vector<int>& marks) {
    // Squared distances are compared throughout, so no square root is taken; first and last must
    // index points, and marks must be as long as points.
    const double tolerance2 = static_cast<double>(tolerance) * tolerance;
    // Ranges still to split, worked off last-in first-out in the order the
    // recursive form would visit them.
    std::vector<std::pair<int, int>> ranges;
    ranges.emplace_back(first, last);
    while (!ranges.empty()) {
        const auto [j, k] = ranges.back();
        ranges.pop_back();
        // A range with no point between its ends has nothing to drop.
        if (k <= j + 1) {
            continue;
        }
        // The distance is to the segment j-k, not its whole line: a point whose projection falls
        // before j or past k is measured to that end. When j and k coincide, cu and every cw are
        // 0, so the first branch runs and nothing is divided by zero.
        const double ux = static_cast<double>(points[k].x) - points[j].x;
        const double uy = static_cast<double>(points[k].y) - points[j].y;
        const double cu = ux * ux + uy * uy;
        int best = j;
        double bestDistance2 = 0;
        for (int i = j + 1; i < k; ++i) {
            const double wx = static_cast<double>(points[i].x) - points[j].x;
            const double wy = static_cast<double>(points[i].y) - points[j].y;
            const double cw = wx * ux + wy * uy;
            double dx = 0;
            double dy = 0;
            if (cw <= 0) {
                dx = wx;
                dy = wy;
            } else if (cw >= cu) {
                dx = static_cast<double>(points[i].x) - points[k].x;
                dy = static_cast<double>(points[i].y) - points[k].y;
            } else {
                const double b = cw / cu;
                dx = points[i].x - (points[j].x + ux * b);
                dy = points[i].y - (points[j].y + uy * b);
            }
            const double distance2 = dx * dx + dy * dy;
            // Strictly greater keeps the first of equally far points, and as the best starts at 0,
            // a range whose points all lie on the segment marks none.
            if (distance2 > bestDistance2) {
                best = i;
                bestDistance2 = distance2;
            }
        }
        // At or below the tolerance, every interior point of the range stays unmarked and simplify
        // drops it.
        if (bestDistance2 > tolerance2) {
            marks[best] = 1;
            ranges.emplace_back(best, k);  // popped second
            ranges.emplace_back(j, best);  // popped first
        }
    }
}

void GUI_Polyline::simplify(float tolerance) {
    const size_t n = vertices.size();
    if (n < 2) {
        return;
    }
    const float tolerance2 = tolerance * tolerance;

    // Distance pass: drop vertices nearer than the tolerance to the last kept.
    std::vector<guiVec2f> kept;
    kept.reserve(n);
    kept.push_back(vertices[0]);
    for (size_t i = 1; i < n; ++i) {
        // The last vertex is kept even when nearer than the tolerance to the one before: with
        // tolerance 1 and x at 0, 0.5, 2 and 2.3, the points 0, 2 and 2.3 survive.
        if (i == n - 1 || vertices[i].squareDistance(kept.back()) >= tolerance2) {
            kept.push_back(vertices[i]);
        }
    }

    // Douglas-Peucker pass over what is left; the ends always stay.
    std::vector<int> marks(kept.size(), 0);
    marks.front() = 1;
    marks.back() = 1;
    simplifyDP(tolerance, kept, 0, static_cast<int>(kept.size()) - 1, marks);

    std::vector<guiVec2f> result;
    result.reserve(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        if (marks[i] != 0) {
            result.push_back(kept[i]);
        }
    }
    vertices.swap(result);
    markChanged();
}

// --- Smoothing ---

GUI_Polyline GUI_Polyline::getSmoothed(int smoothingSize, float smoothingShape) const {
    // The window reaches size - 1 neighbours on each side, with size held between 0 and the vertex
    // count; a size of 0 or 1 leaves every vertex where it is.
    const int n = static_cast<int>(vertices.size());
    const int size = static_cast<int>(guiClamp(static_cast<float>(smoothingSize), 0, n));
    const float shape = guiClamp(smoothingShape, 0, 1);

    std::vector<float> weights(static_cast<size_t>(std::max(size, 1)), 1.0f);
    // Weights fall linearly from 1 toward shape as neighbours get farther: size 3 with shape 0
    // gives 1, 2/3 and 1/3.
    for (int j = 1; j < size; ++j) {
        weights[j] = 1 + (shape - 1) * static_cast<float>(j) / static_cast<float>(size);
    }

    // The copy keeps the closed flag; each new vertex is computed from the original vertices, so
    // earlier results never feed later ones.
    GUI_Polyline result(*this);
    std::vector<guiVec2f>& out = result.getVertices();
    for (int i = 0; i < n; ++i) {
        float sum = 1;
        guiVec2f c = vertices[i];
        for (int j = 1; j < size; ++j) {
            int left = i - j;
            // Closed polylines wrap around; on an open one a neighbour past an end is left out and
            // the divisor shrinks with it, so end vertices still get a weighted mean.
            if (left < 0 && closed) {
                left += n;
            }
            if (left >= 0) {
                c += vertices[left] * weights[j];
                sum += weights[j];
            }
            int right = i + j;
            if (right >= n && closed) {
                right -= n;
            }
            if (right < n) {
                c += vertices[right] * weights[j];
                sum += weights[j];
            }
        }
        out[i] = c / sum;
    }
    return result;
}

// --- Moving along normals ---

GUI_Polyline GUI_Polyline::getExpand(float distance) const {
    // Each vertex moves by distance along its normal from getNormalAtIndex, taken on this
    // unchanged polyline; a negative distance moves the other way.
    GUI_Polyline result;
    const int n = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        const ofVec3f normal = getNormalAtIndex(i);
        result.add(guiVec2f(vertices[i].x + normal.x * distance, vertices[i].y + normal.y * distance));
    }
    result.setClosed(closed);
    return result;
}

GUI_Polyline GUI_Polyline::getContract(float distance) const { return getExpand(-distance); }

GUI_Polyline GUI_Polyline::getGrow(float distance) const {
    // The sign is flipped for a counter-clockwise polyline so growing moves to the same side of
    // the winding for either orientation.
    return getExpand(isCounterClockWise() ? -distance : distance);
}

GUI_Polyline GUI_Polyline::getShrink(float distance) const { return getGrow(-distance); }

void GUI_Polyline::grow(float distance) {
    if (isCounterClockWise()) {
        distance = -distance;
    }
    // With fewer than two vertices nothing moves, though markChanged still runs.
    if (vertices.size() >= 2) {
        updateCache();
        // The normals table is not touched while the vertices move, so every
        // vertex moves along the normal the polyline had when the call began.
        for (size_t i = 0; i < vertices.size(); ++i) {
            vertices[i].x += normals[i].x * distance;
            vertices[i].y += normals[i].y * distance;
        }
    }
    markChanged();
}

void GUI_Polyline::shrink(float distance) { grow(-distance); }

// Two polylines offset by half the width to either side of every vertex, sorted by absolute area
// with the larger first; the stable sort keeps outer first on equal areas, and no vertices give an
// empty vector.
std::vector<GUI_Polyline> GUI_Polyline::getBorder(float width) const {
    std::vector<GUI_Polyline> border;
    if (vertices.empty()) {
        return border;
    }
    GUI_Polyline outer;
    GUI_Polyline inner;
    const float half = width / 2;
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
        const ofVec3f normal = getNormalAtIndex(i);
        outer.add(guiVec2f(vertices[i].x + normal.x * half, vertices[i].y + normal.y * half));
        inner.add(guiVec2f(vertices[i].x - normal.x * half, vertices[i].y - normal.y * half));
    }
    outer.setClosed(closed);
    inner.setClosed(closed);
    border.push_back(std::move(outer));
    border.push_back(std::move(inner));
    std::stable_sort(border.begin(), border.end(), [](const GUI_Polyline& a, const GUI_Polyline& b) {
        return std::fabs(a.getArea()) > std::fabs(b.getArea());
    });
    return border;
}
