// GUI_PolylineEdgeTree: the nearest vertex GUI_Polyline's own search gives,
// bit for bit, for zigzags, rings, points on a grid full of ties, repeated
// vertices and far coordinates; a point is said out of reach only when
// every float distance to the polyline is as far; and the work of a search
// near a long zigzag stays a small part of its edges.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/GUI_PolylineEdgeTree.h"

namespace {

// A satin column's zigzag: rungs `width` across, `spacing` apart, bent
// along a circle of `radius` (0: straight), with a little jitter.
GUI_Polyline zigzag(int rungs, float width, float spacing, float radius, std::mt19937& random) {
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    GUI_Polyline line;
    for (int i = 0; i < rungs; ++i) {
        const float along = i * spacing, across = i % 2 ? width : 0;
        if (radius > 0) {
            const float a = along / radius, r = radius + across;
            line.add(r * std::cos(a) + jitter(random), r * std::sin(a) + jitter(random));
        } else {
            line.add(along + jitter(random), across + jitter(random));
        }
    }
    return line;
}

struct Shape {
    std::string name;
    GUI_Polyline line;
};

std::vector<Shape> shapes() {
    std::mt19937 random(7);
    std::vector<Shape> all;
    all.push_back({"straight column", zigzag(600, 40, 2, 0, random)});
    all.push_back({"column about a circle", zigzag(900, 30, 2.5f, 300, random)});
    GUI_Polyline ring = zigzag(400, 20, 4, 250, random);
    ring.close();
    all.push_back({"closed ring", ring});
    // Whole-unit vertices in a small square: many edges at the same float
    // distance from a grid point, so the first of the nearest decides.
    GUI_Polyline grid;
    std::uniform_int_distribution<int> cell(0, 12);
    for (int i = 0; i < 300; ++i) grid.add(static_cast<float>(cell(random)), static_cast<float>(cell(random)));
    all.push_back({"vertices on a grid", grid});
    GUI_Polyline repeated;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i / 3 * 5), y = static_cast<float>((i / 3) % 2 * 7);
        repeated.add(x, y);  // each vertex three times: edges of no length
    }
    all.push_back({"repeated vertices", repeated});
    GUI_Polyline far = zigzag(500, 35, 3, 0, random);
    for (guiVec2f& v : far.getVertices()) v += guiVec2f(250000, -180000);
    far.flagHasChanged();
    all.push_back({"far from the origin", far});
    GUI_Polyline two;
    two.add(3, 4);
    two.add(9, 4);
    all.push_back({"one edge", two});
    GUI_Polyline one;
    one.add(3, 4);
    all.push_back({"one vertex", one});
    return all;
}

// Points around the shape's box and beyond it, and whole-unit points.
std::vector<ofVec3f> targets(const GUI_Polyline& line, std::mt19937& random) {
    const guiRectangle box = line.getBoundingBox();
    std::uniform_real_distribution<float> x(box.x - 50 - box.width / 2, box.x + 1.5f * box.width + 50);
    std::uniform_real_distribution<float> y(box.y - 50 - box.height / 2, box.y + 1.5f * box.height + 50);
    std::vector<ofVec3f> points;
    for (int i = 0; i < 400; ++i) points.emplace_back(x(random), y(random), 0);
    for (int i = 0; i < 200; ++i) points.emplace_back(std::round(x(random)), std::round(y(random)), 0);
    for (size_t i = 0; i < line.size(); i += 7) points.emplace_back(line[static_cast<int>(i)].x, line[static_cast<int>(i)].y, 0);
    return points;
}

TEST(GUI_PolylineEdgeTree, GivesTheVertexThePolylinesOwnSearchGives) {
    std::mt19937 random(11);
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const GUI_PolylineEdgeTree tree(shape.line);
        for (const ofVec3f& target : targets(shape.line, random)) {
            const ofVec3f expected = shape.line.getAccurateClosestPoint(target);
            const ofVec3f found = tree.getAccurateClosestPoint(target);
            ASSERT_TRUE(found.x == expected.x && found.y == expected.y)
                << "from " << target.x << ", " << target.y << ": " << found.x << ", " << found.y << " instead of "
                << expected.x << ", " << expected.y;
        }
    }
}

TEST(GUI_PolylineEdgeTree, SaysOutOfReachOnlyWhenEveryDistanceIsAsFar) {
    std::mt19937 random(13);
    std::uniform_real_distribution<float> reach(0, 60);
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const GUI_PolylineEdgeTree tree(shape.line);
        const int n = static_cast<int>(shape.line.size());
        const int edges = shape.line.isClosed() ? n : n - 1;
        int outOfReach = 0;
        for (const ofVec3f& target : targets(shape.line, random)) {
            const float nearest = target.distance(shape.line.getAccurateClosestPoint(target));
            EXPECT_TRUE(tree.reachesWithin(target, nearest)) << "from " << target.x << ", " << target.y;
            const float distance = reach(random);
            if (tree.reachesWithin(target, distance)) continue;
            ++outOfReach;
            EXPECT_GE(nearest, distance);
            for (int e = 0; e < edges; ++e) {
                float position = 0;
                ASSERT_GE(shape.line.getClosestPointOnEdge(e, target, &position).distance(target), distance)
                    << "edge " << e << " from " << target.x << ", " << target.y;
            }
        }
        if (n >= 2) {
            EXPECT_GT(outOfReach, 0) << "no point was out of reach: the test proves nothing";
        }
    }
}

// Near a column of thousands of rungs, a search opens a few dozen boxes and
// edges, not thousands: a tenth of the rungs bounds its average work.
TEST(GUI_PolylineEdgeTree, SearchesNearALongColumnLookAtFewEdges) {
    std::mt19937 random(17);
    for (const int rungs : {2000, 8000}) {
        const GUI_Polyline column = zigzag(rungs, 40, 2, 0, random);
        const GUI_Polyline beside = zigzag(rungs, 40, 2, 0, random);
        const GUI_PolylineEdgeTree tree(column);
        for (const guiVec2f& v : beside) tree.getAccurateClosestPoint(ofVec3f(v.x, v.y + 45, 0));
        EXPECT_LT(tree.getWork(), static_cast<long long>(beside.size()) * rungs / 10) << rungs << " rungs";
        EXPECT_LT(tree.getWork(), static_cast<long long>(beside.size()) * 200) << rungs << " rungs";
    }
}

}  // namespace
