// Whole runs of the tessellation context: winding rules, crossings,
// boundary contours and their orientation, triangulation and recovery.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "TessTestSupport.h"
#include "engine/tess/tess.h"

using namespace tess2;
using namespace tess_test;

namespace {

const Contour kSquareCCW = {0, 0, 10, 0, 10, 10, 0, 10};  // positive area in (x, y)
const Contour kSquareCW = {0, 0, 0, 10, 10, 10, 10, 0};
const Contour kInnerSameWay = {3, 3, 7, 3, 7, 7, 3, 7};
const Contour kInnerOpposite = {3, 3, 3, 7, 7, 7, 7, 3};

TEST(TessTest, SingleSquareUnderEveryRule) {
    struct Case {
        int rule;
        double area;
    } cases[] = {{0, 100}, {1, 100}, {2, 100}, {3, 0}, {4, 0}};
    for (const Case& c : cases) {
        RunResult r = run({kSquareCCW}, c.rule, ElementPolygons);
        ASSERT_TRUE(r.ok) << c.rule;
        EXPECT_NEAR(totalTriangleArea(r), c.area, 1e-9) << c.rule;
        if (c.area > 0) {
            EXPECT_EQ(r.vertices.size(), 8u);
            EXPECT_EQ(r.elementCount, 2);
        } else {
            // An empty interior is a successful run with nothing in it.
            EXPECT_EQ(r.vertices.size(), 0u);
            EXPECT_EQ(r.elementCount, 0);
        }
    }
}

TEST(TessTest, SquareFillsTheSameInEitherDirection) {
    // The plane is oriented so the summed area is positive: a lone contour
    // always counts +1, whichever way it runs.
    for (const Contour& square : {kSquareCCW, kSquareCW}) {
        EXPECT_NEAR(totalTriangleArea(run({square}, 2, ElementPolygons)), 100, 1e-9);
        EXPECT_NEAR(totalTriangleArea(run({square}, 3, ElementPolygons)), 0, 1e-9);
    }
}

TEST(TessTest, NestedSquaresUnderEveryRule) {
    struct Case {
        int rule;
        double sameWay;
        double opposite;
    } cases[] = {
        {0, 84, 84},   // odd: the ring only
        {1, 100, 84},  // non-zero
        {2, 100, 84},  // positive
        {3, 0, 0},     // negative
        {4, 16, 0},    // |n| >= 2: the inner square where both count
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(totalTriangleArea(run({kSquareCCW, kInnerSameWay}, c.rule, ElementPolygons)), c.sameWay,
                    1e-9)
            << c.rule;
        EXPECT_NEAR(totalTriangleArea(run({kSquareCCW, kInnerOpposite}, c.rule, ElementPolygons)), c.opposite,
                    1e-9)
            << c.rule;
    }
}

TEST(TessTest, TrianglesTurnLikeTheInputsSummedArea) {
    // Positive summed area: every triangle turns positively; negative: every
    // triangle turns negatively. The fill code relies on this.
    for (const Contour& square : {kSquareCCW, kSquareCW}) {
        RunResult r =
            run({square, square == kSquareCCW ? kInnerOpposite : kInnerSameWay}, 0, ElementPolygons);
        ASSERT_TRUE(r.ok);
        const double sign = signedArea(square) > 0 ? 1 : -1;
        ASSERT_GT(r.elementCount, 0);
        for (int i = 0; i < r.elementCount; ++i) EXPECT_GT(sign * triangleArea(r, i), 0) << i;
    }
}

TEST(TessTest, FigureEightGainsItsCrossingVertex) {
    const Contour eight = {0, 0, 2, 2, 2, 0, 0, 2};  // crosses itself at (1, 1)
    for (int elementType : {ElementPolygons, ElementBoundaryContours}) {
        RunResult r = run({eight}, 0, elementType);
        ASSERT_TRUE(r.ok);
        int crossings = 0;
        for (size_t i = 0; i < r.inputIndices.size(); ++i) {
            if (r.inputIndices[i] != NoIndex) {
                EXPECT_GE(r.inputIndices[i], 0);
                EXPECT_LT(r.inputIndices[i], 4);
                continue;
            }
            ++crossings;
            EXPECT_FLOAT_EQ(r.vertices[2 * i], 1.0f);
            EXPECT_FLOAT_EQ(r.vertices[2 * i + 1], 1.0f);
        }
        EXPECT_GE(crossings, 1);
        if (elementType == ElementPolygons) {
            EXPECT_EQ(r.elementCount, 2);
            EXPECT_NEAR(totalTriangleArea(r), 2.0, 1e-6);
        } else {
            EXPECT_EQ(r.elementCount, 2);  // one loop per lobe, both through (1, 1)
        }
    }
}

TEST(TessTest, SquareWithHoleGivesTwoContoursOfOppositeTurn) {
    for (const Contour& outer : {kSquareCCW, kSquareCW}) {
        const Contour& hole = outer == kSquareCCW ? kInnerOpposite : kInnerSameWay;
        RunResult r = run({outer, hole}, 0, ElementBoundaryContours);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.elementCount, 2);
        EXPECT_EQ(r.elements[1], 4);
        EXPECT_EQ(r.elements[3], 4);
        EXPECT_EQ(r.elements[0], 0);
        EXPECT_EQ(r.elements[2], 4);
        const double a0 = contourArea(r, 0);
        const double a1 = contourArea(r, 1);
        EXPECT_LT(a0 * a1, 0);  // opposite turns
        // The outer boundary keeps the input's turn, the hole the other.
        const double outerArea = std::fabs(a0) > std::fabs(a1) ? a0 : a1;
        const double holeArea = std::fabs(a0) > std::fabs(a1) ? a1 : a0;
        EXPECT_NEAR(outerArea, signedArea(outer), 1e-9);
        EXPECT_NEAR(holeArea, -signedArea(outer) * 16 / 100, 1e-9);
    }
}

TEST(TessTest, ConvexPolygonsBecomeNMinusTwoTriangles) {
    for (int n = 3; n <= 40; ++n) {
        Contour polygon;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            polygon.push_back(float(100 * std::cos(a)));
            polygon.push_back(float(100 * std::sin(a)));
        }
        RunResult r = run({polygon}, 1, ElementPolygons);
        ASSERT_TRUE(r.ok) << n;
        EXPECT_EQ(r.elementCount, n - 2) << n;
        EXPECT_EQ(r.vertices.size(), size_t(2 * n)) << n;
        EXPECT_NEAR(totalTriangleArea(r), std::fabs(signedArea(polygon)), 1e-3) << n;
    }
}

TEST(TessTest, DelaunayOptionFlipsTheThinDiagonal) {
    // A tall kite: the sweep joins the two middle vertices with the long
    // diagonal (0.6,-10)-(0.4,10), which fails the empty-circle test; the
    // refinement swaps it for the short one.
    const Contour kite = {0, 0, 0.6f, -10, 1, 0, 0.4f, 10};
    auto hasEdge = [](const RunResult& r, float ax, float ay, float bx, float by) {
        for (int i = 0; i < r.elementCount; ++i) {
            for (int k = 0; k < 3; ++k) {
                const int p = r.elements[3 * i + k], q = r.elements[3 * i + (k + 1) % 3];
                const float px = r.vertices[2 * p], py = r.vertices[2 * p + 1];
                const float qx = r.vertices[2 * q], qy = r.vertices[2 * q + 1];
                if ((px == ax && py == ay && qx == bx && qy == by) ||
                    (px == bx && py == by && qx == ax && qy == ay))
                    return true;
            }
        }
        return false;
    };
    RunResult plain = run({kite}, 0, ElementPolygons);
    ASSERT_EQ(plain.elementCount, 2);
    EXPECT_TRUE(hasEdge(plain, 0.6f, -10, 0.4f, 10));

    TessContext* tess = tessNewTess(nullptr);
    tessSetOption(tess, OptionDelaunay, 1);
    RunResult refined = run(tess, {kite}, 0, ElementPolygons);
    tessDeleteTess(tess);
    ASSERT_EQ(refined.elementCount, 2);
    EXPECT_TRUE(hasEdge(refined, 0, 0, 1, 0));
    EXPECT_FALSE(hasEdge(refined, 0.6f, -10, 0.4f, 10));
    EXPECT_NEAR(totalTriangleArea(refined), 10.0, 1e-6);
    for (int i = 0; i < refined.elementCount; ++i) EXPECT_GT(triangleArea(refined, i), 0);
}

TEST(TessTest, GivenNormalFixesThePlaneAndReverseNegatesWindings) {
    // With a normal given there is no orientation check: a counter-clockwise
    // square counts +1, a clockwise one -1, and reversal swaps them.
    const float normal[3] = {0, 0, 1};
    auto areaUnder = [&](TessContext* tess, const Contour& c, int rule) {
        tessAddContour(tess, 2, c.data(), 8, 4);
        EXPECT_EQ(tessTesselate(tess, rule, ElementPolygons, 3, 2, normal), 1);
        double area = 0;
        for (int i = 0; i < tessGetElementCount(tess); ++i) {
            const int* t = tessGetElements(tess) + 3 * i;
            const float* v = tessGetVertices(tess);
            area += 0.5 * ((v[2 * t[1]] - v[2 * t[0]]) * (v[2 * t[2] + 1] - v[2 * t[0] + 1]) -
                           (v[2 * t[2]] - v[2 * t[0]]) * (v[2 * t[1] + 1] - v[2 * t[0] + 1]));
        }
        return area;
    };
    TessContext* tess = tessNewTess(nullptr);
    EXPECT_NEAR(areaUnder(tess, kSquareCCW, 2), 100, 1e-9);
    EXPECT_NEAR(areaUnder(tess, kSquareCW, 2), 0, 1e-9);
    EXPECT_NEAR(areaUnder(tess, kSquareCW, 3), 100, 1e-9);  // inside turns positively
    tessSetOption(tess, OptionReverseContours, 1);
    EXPECT_NEAR(areaUnder(tess, kSquareCCW, 3), 100, 1e-9);
    EXPECT_NEAR(areaUnder(tess, kSquareCCW, 2), 0, 1e-9);

    // Without a normal the orientation check undoes the reversal.
    TessContext* computed = tessNewTess(nullptr);
    tessSetOption(computed, OptionReverseContours, 1);
    EXPECT_NEAR(totalTriangleArea(run(computed, {kSquareCCW}, 2, ElementPolygons)), 100, 1e-9);
    tessDeleteTess(computed);
    tessDeleteTess(tess);
}

TEST(TessTest, SharedEdgesMergeAndCoincidentVerticesJoin) {
    // Two squares touching along x = 1: one rectangle under the odd rule.
    const Contour left = {0, 0, 1, 0, 1, 1, 0, 1};
    const Contour right = {1, 0, 2, 0, 2, 1, 1, 1};
    RunResult r = run({left, right}, 0, ElementBoundaryContours);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.elementCount, 1);
    EXPECT_NEAR(std::fabs(contourArea(r, 0)), 2.0, 1e-9);

    // A square drawn twice exactly: odd rule empties it, non-zero fills it.
    EXPECT_NEAR(totalTriangleArea(run({kSquareCCW, kSquareCCW}, 0, ElementPolygons)), 0, 1e-9);
    EXPECT_NEAR(totalTriangleArea(run({kSquareCCW, kSquareCCW}, 1, ElementPolygons)), 100, 1e-9);
    EXPECT_NEAR(totalTriangleArea(run({kSquareCCW, kSquareCCW}, 4, ElementPolygons)), 100, 1e-9);

    // A vertex exactly on another contour's edge splits it, no new vertex.
    const Contour tee = {5, 10, 8, 14, 2, 14};
    RunResult t = run({kSquareCCW, tee}, 1, ElementPolygons);
    ASSERT_TRUE(t.ok);
    EXPECT_NEAR(totalTriangleArea(t), 100 + 12, 1e-6);
    for (int index : t.inputIndices) EXPECT_NE(index, NoIndex);
}

TEST(TessTest, CollinearEdgesFromOneVertexMergeWhicheverIsLonger) {
    // (0,2)->(2,2) and (1,2)->(0,2) overlap on [0, 1] in opposite directions
    // and cancel; what is left is the triangle (1,2), (2,2), (1,4). Both
    // orders of the overlapping edges at (0, 2) must merge them.
    const Contour a = {0, 2, 2, 2, 1, 4, 1, 2};
    const Contour b = {0, 2, 1, 2, 1, 4, 2, 2};  // the other edge is the longer one
    for (const Contour& c : {a, b}) {
        for (int rule = 0; rule <= 1; ++rule) {
            RunResult r = run({c}, rule, ElementPolygons);
            ASSERT_TRUE(r.ok);
            EXPECT_NEAR(totalTriangleArea(r), 1.0, 1e-9) << rule;
        }
    }
}

TEST(TessTest, CoincidentVerticesFarFromTheOriginYieldNothing) {
    // The sentinels' margin of 0.01 vanishes in float at this magnitude;
    // they must still lie apart from the vertices.
    for (float at : {0.0f, 1e7f, -3e9f}) {
        RunResult r = run({{at, at, at, at, at, at}}, 1, ElementPolygons);
        ASSERT_TRUE(r.ok) << at;
        EXPECT_EQ(r.elementCount, 0);
        // A flat contour: no extent in t, so only the margin separates it
        // from the sentinels.
        RunResult flat = run({{at, at, at + 1024, at, at + 4096, at}}, 1, ElementBoundaryContours);
        ASSERT_TRUE(flat.ok) << at;
        EXPECT_EQ(flat.elementCount, 0);
        RunResult square =
            run({{at, at, at + 1024, at, at + 1024, at + 1024, at, at + 1024}}, 1, ElementPolygons);
        ASSERT_TRUE(square.ok) << at;
        EXPECT_EQ(square.elementCount, 2) << at;
    }
}

TEST(TessTest, DegenerateInputContributesNothing) {
    // Repeated vertices vanish; contours of one or two points vanish.
    const Contour repeated = {0, 0, 10, 0, 10, 0, 10, 10, 0, 10, 0, 0};
    RunResult r = run({repeated}, 0, ElementPolygons);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(totalTriangleArea(r), 100, 1e-9);
    EXPECT_EQ(r.vertices.size(), 8u);

    RunResult pointAndSegment = run({{3, 3}, {1, 1, 5, 5}}, 1, ElementPolygons);
    ASSERT_TRUE(pointAndSegment.ok);
    EXPECT_EQ(pointAndSegment.elementCount, 0);

    RunResult coincident = run({{4, 4, 4, 4, 4, 4}}, 1, ElementBoundaryContours);
    ASSERT_TRUE(coincident.ok);
    EXPECT_EQ(coincident.elementCount, 0);
}

TEST(TessTest, RunWithoutContourFailsAndReleasesPreviousOutput) {
    TessContext* tess = tessNewTess(nullptr);
    EXPECT_EQ(tessTesselate(tess, 0, ElementPolygons, 3, 2, nullptr), 0);
    RunResult r = run(tess, {kSquareCCW}, 0, ElementPolygons);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(tessTesselate(tess, 0, ElementPolygons, 3, 2, nullptr), 0);
    EXPECT_EQ(tessGetVertexCount(tess), 0);
    EXPECT_EQ(tessGetElementCount(tess), 0);
    EXPECT_EQ(tessGetVertices(tess), nullptr);
    tessDeleteTess(tess);
}

TEST(TessTest, InputIndicesCountPerRun) {
    TessContext* tess = tessNewTess(nullptr);
    RunResult first = run(tess, {kSquareCCW}, 0, ElementBoundaryContours);
    RunResult second = run(tess, {kSquareCCW, kInnerOpposite}, 0, ElementBoundaryContours);
    tessDeleteTess(tess);
    ASSERT_TRUE(first.ok && second.ok);
    std::vector<int> seen(8, 0);
    for (int index : second.inputIndices) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 8);
        ++seen[index];
        const int vertex = index < 4 ? index : index - 4;
        (void)vertex;
    }
    for (int count : seen) EXPECT_EQ(count, 1);
    // Every output vertex sits where its input vertex was.
    const Contour all[2] = {kSquareCCW, kInnerOpposite};
    for (size_t i = 0; i < second.inputIndices.size(); ++i) {
        const int index = second.inputIndices[i];
        const Contour& c = all[index / 4];
        EXPECT_EQ(second.vertices[2 * i], c[2 * (index % 4)]);
        EXPECT_EQ(second.vertices[2 * i + 1], c[2 * (index % 4) + 1]);
    }
}

TEST(TessTest, VertexSizeIsClampedToTwoOrThree) {
    TessContext* tess = tessNewTess(nullptr);
    const float square3d[] = {0, 0, 7, 10, 0, 7, 10, 10, 7, 0, 10, 7};
    tessAddContour(tess, 3, square3d, 3 * sizeof(float), 4);
    ASSERT_EQ(tessTesselate(tess, 0, ElementPolygons, 3, 5, nullptr), 1);
    ASSERT_EQ(tessGetVertexCount(tess), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tessGetVertices(tess)[3 * i + 2], 7.0f);

    tessAddContour(tess, 2, kSquareCCW.data(), 2 * sizeof(float), 4);
    ASSERT_EQ(tessTesselate(tess, 0, ElementPolygons, 3, 1, nullptr), 1);
    for (int i = 0; i < 4; ++i) {
        const float* v = tessGetVertices(tess) + 2 * i;
        EXPECT_TRUE((v[0] == 0 || v[0] == 10) && (v[1] == 0 || v[1] == 10));
    }
    tessDeleteTess(tess);
}

TEST(TessTest, LargerPolygonsAndConnectedOutput) {
    // Polygon size 4 merges the square's two triangles into one quad.
    RunResult quad = run({kSquareCCW}, 0, ElementPolygons, 4);
    ASSERT_TRUE(quad.ok);
    EXPECT_EQ(quad.elementCount, 1);

    // Connected triangles name each other across the diagonal.
    RunResult connected = run({kSquareCCW}, 0, ElementConnectedPolygons, 3);
    ASSERT_TRUE(connected.ok);
    ASSERT_EQ(connected.elementCount, 2);
    int neighbours[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 3; ++k) {
            const int n = connected.elements[6 * t + 3 + k];
            if (n != NoIndex) {
                EXPECT_EQ(n, 1 - t);
                ++neighbours[t];
            }
        }
    }
    EXPECT_EQ(neighbours[0], 1);
    EXPECT_EQ(neighbours[1], 1);
}

TEST(TessTest, InvalidRequestsFailCleanly) {
    TessContext* tess = tessNewTess(nullptr);
    tessAddContour(tess, 2, kSquareCCW.data(), 8, 4);
    EXPECT_EQ(tessTesselate(tess, 5, ElementPolygons, 3, 2, nullptr), 0);  // no such rule
    tessAddContour(tess, 2, kSquareCCW.data(), 8, 4);
    EXPECT_EQ(tessTesselate(tess, 0, ElementPolygons, 2, 2, nullptr), 0);  // polygons need 3
    const float bad[] = {0, 0, NAN, 1, 1, 1};
    tessAddContour(tess, 2, bad, 8, 3);
    EXPECT_EQ(tessTesselate(tess, 0, ElementPolygons, 3, 2, nullptr), 0);
    // The context is fine afterwards.
    RunResult r = run(tess, {kSquareCCW}, 0, ElementPolygons);
    EXPECT_TRUE(r.ok);
    EXPECT_NEAR(totalTriangleArea(r), 100, 1e-9);
    tessDeleteTess(tess);
}

// An allocator that fails once a budget of allocations is used up.
struct Budget {
    long remaining = -1;  // -1: unlimited
    long used = 0;
};

TessAllocator budgetAllocator(Budget* budget) {
    TessAllocator a{};
    a.allocate = [](void* user, unsigned int size) -> void* {
        Budget* b = static_cast<Budget*>(user);
        if (b->remaining == 0) return nullptr;
        if (b->remaining > 0) --b->remaining;
        ++b->used;
        return std::malloc(size);
    };
    a.reallocate = [](void* user, void* p, unsigned int size) -> void* {
        Budget* b = static_cast<Budget*>(user);
        if (b->remaining == 0) return nullptr;
        if (b->remaining > 0) --b->remaining;
        return std::realloc(p, size);
    };
    a.release = [](void*, void* p) { std::free(p); };
    a.userData = budget;
    // Small buckets make the pools allocate often during a run.
    a.edgesPerBucket = a.verticesPerBucket = a.facesPerBucket = 16;
    a.dictEntriesPerBucket = a.regionsPerBucket = 16;
    return a;
}

TEST(TessTest, AllocationFailureAtAnyPointLeavesTheContextUsable) {
    // A star with many crossings needs many pool buckets.
    Contour star;
    for (int i = 0; i < 17; ++i) {
        const double a = 2 * M_PI * (i * 7 % 17) / 17;
        star.push_back(float(50 * std::cos(a)));
        star.push_back(float(50 * std::sin(a)));
    }
    for (int elementType : {ElementPolygons, ElementBoundaryContours}) {
        // How many allocations one whole run takes.
        Budget unlimited;
        TessAllocator probe = budgetAllocator(&unlimited);
        TessContext* reference = tessNewTess(&probe);
        const long before = unlimited.used;
        RunResult expected = run(reference, {star}, 1, elementType);
        const long needed = unlimited.used - before;
        tessDeleteTess(reference);
        ASSERT_TRUE(expected.ok);
        ASSERT_GT(needed, 10);

        for (long limit = 0; limit < needed; ++limit) {
            // A fresh context each time: the region pool of a used one has
            // grown already and would need fewer allocations.
            Budget budget;
            TessAllocator a = budgetAllocator(&budget);
            TessContext* tess = tessNewTess(&a);
            ASSERT_NE(tess, nullptr);
            // Fails wherever the allocation runs out: adding, sweeping,
            // triangulating or writing the output.
            budget.remaining = limit;
            RunResult failed = run(tess, {star}, 1, elementType);
            EXPECT_FALSE(failed.ok) << limit;
            EXPECT_EQ(tessGetVertexCount(tess), 0);
            // Memory is back: the very next run gives the full result.
            budget.remaining = -1;
            RunResult again = run(tess, {star}, 1, elementType);
            ASSERT_TRUE(again.ok) << limit;
            EXPECT_EQ(again.elementCount, expected.elementCount) << limit;
            EXPECT_EQ(again.vertices, expected.vertices) << limit;
            tessDeleteTess(tess);
        }
    }
}

TEST(TessTest, ContextCreationFailureReturnsNone) {
    Budget budget;
    budget.remaining = 0;
    TessAllocator a = budgetAllocator(&budget);
    EXPECT_EQ(tessNewTess(&a), nullptr);
    budget.remaining = 1;  // the record but not the region pool
    EXPECT_EQ(tessNewTess(&a), nullptr);
}

// A star polygon drawn in one stroke: crossings everywhere.
Contour crossingStar(int points, float radius) {
    Contour star;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * M_PI * (i * 3 % points) / points;
        star.push_back(float(radius * std::cos(a)));
        star.push_back(float(radius * std::sin(a)));
    }
    return star;
}

// The interior a run keeps gives any output exactly as a second run over
// the same contours would: one sweep can serve the fill and the outline.
TEST(TessTest, KeptInteriorGivesWhatASecondRunGives) {
    const Contour eight = {0, 0, 10, 10, 10, 0, 0, 10};
    const Contour overlapping = {5, 5, 15, 5, 15, 15, 5, 15};
    const std::vector<std::vector<Contour>> inputs = {{kSquareCCW, kInnerOpposite},
                                                      {kSquareCCW, kInnerSameWay, overlapping},
                                                      {eight},
                                                      {crossingStar(7, 40)}};
    const int kinds[] = {ElementPolygons, ElementConnectedPolygons, ElementBoundaryContours};
    for (size_t input = 0; input < inputs.size(); ++input) {
        for (int rule = 0; rule <= 4; ++rule) {
            for (int first : kinds) {
                for (int second : kinds) {
                    TessContext* tess = tessNewTess(nullptr);
                    ASSERT_NE(tess, nullptr);
                    tessSetOption(tess, OptionKeepInterior, 1);
                    const RunResult firstResult = run(tess, inputs[input], rule, first);
                    const RunResult secondResult = runKept(tess, second);
                    tessDeleteTess(tess);
                    const RunResult expectedFirst = run(inputs[input], rule, first);
                    const RunResult expectedSecond = run(inputs[input], rule, second);
                    ASSERT_TRUE(expectedSecond.ok);
                    EXPECT_TRUE(firstResult == expectedFirst) << input << " rule " << rule << " " << first;
                    EXPECT_TRUE(secondResult == expectedSecond)
                        << input << " rule " << rule << " " << first << " then " << second;
                }
            }
        }
    }
}

TEST(TessTest, KeptInteriorServesOnceAndOnlyTheRunThatKeptIt) {
    TessContext* tess = tessNewTess(nullptr);
    ASSERT_NE(tess, nullptr);
    const RunResult ring = run({kSquareCCW, kInnerOpposite}, 1, ElementBoundaryContours);

    // Off by default: nothing is kept.
    ASSERT_TRUE(run(tess, {kSquareCCW, kInnerOpposite}, 1, ElementPolygons).ok);
    EXPECT_EQ(tessTesselateKeptInterior(tess, ElementBoundaryContours, 0, 2), 0);

    // Used up by the first call.
    tessSetOption(tess, OptionKeepInterior, 1);
    ASSERT_TRUE(run(tess, {kSquareCCW, kInnerOpposite}, 1, ElementPolygons).ok);
    EXPECT_TRUE(runKept(tess, ElementBoundaryContours) == ring);
    EXPECT_EQ(tessTesselateKeptInterior(tess, ElementBoundaryContours, 0, 2), 0);

    // Dropped by the next run, which keeps nothing with the option off.
    ASSERT_TRUE(run(tess, {kSquareCCW}, 1, ElementPolygons).ok);
    tessSetOption(tess, OptionKeepInterior, 0);
    ASSERT_TRUE(run(tess, {kSquareCCW}, 1, ElementPolygons).ok);
    EXPECT_EQ(tessTesselateKeptInterior(tess, ElementBoundaryContours, 0, 2), 0);

    // Contours added since wait for their own run; the kept interior waits too.
    tessSetOption(tess, OptionKeepInterior, 1);
    ASSERT_TRUE(run(tess, {kSquareCCW, kInnerOpposite}, 1, ElementPolygons).ok);
    tessAddContour(tess, 2, kSquareCW.data(), 2 * sizeof(float), 4);
    EXPECT_EQ(tessTesselateKeptInterior(tess, ElementBoundaryContours, 0, 2), 0);
    EXPECT_TRUE(run(tess, {}, 1, ElementBoundaryContours) == run({kSquareCW}, 1, ElementBoundaryContours));

    // A request no run accepts uses it up without output.
    ASSERT_TRUE(run(tess, {kSquareCCW}, 1, ElementPolygons).ok);
    EXPECT_EQ(tessTesselateKeptInterior(tess, ElementPolygons, 2, 2), 0);
    EXPECT_EQ(tessGetVertexCount(tess), 0);
    EXPECT_EQ(tessTesselateKeptInterior(tess, ElementBoundaryContours, 0, 2), 0);

    // A run that fails keeps nothing.
    const Contour infinite = {0, 0, 1e30f, 0, 0, 1};
    EXPECT_FALSE(run(tess, {infinite}, 1, ElementPolygons).ok);
    EXPECT_EQ(tessTesselateKeptInterior(tess, ElementBoundaryContours, 0, 2), 0);
    tessDeleteTess(tess);  // a kept interior left behind is released with the context
}

TEST(TessTest, AllocationFailureWhileKeepingTheInteriorLeavesTheContextUsable) {
    const Contour star = crossingStar(17, 50);
    const RunResult triangles = run({star}, 1, ElementPolygons);
    const RunResult outline = run({star}, 1, ElementBoundaryContours);
    ASSERT_TRUE(triangles.ok && outline.ok);
    Budget unlimited;
    TessAllocator probe = budgetAllocator(&unlimited);
    TessContext* reference = tessNewTess(&probe);
    tessSetOption(reference, OptionKeepInterior, 1);
    const long before = unlimited.used;
    run(reference, {star}, 1, ElementPolygons);
    runKept(reference, ElementBoundaryContours);
    const long needed = unlimited.used - before;
    tessDeleteTess(reference);

    for (long limit = 0; limit < needed; ++limit) {
        Budget budget;
        TessAllocator a = budgetAllocator(&budget);
        TessContext* tess = tessNewTess(&a);
        ASSERT_NE(tess, nullptr);
        tessSetOption(tess, OptionKeepInterior, 1);
        budget.remaining = limit;
        // Each output is either whole and right or missing.
        const RunResult first = run(tess, {star}, 1, ElementPolygons);
        const RunResult second = runKept(tess, ElementBoundaryContours);
        if (first.ok) {
            EXPECT_TRUE(first == triangles) << limit;
        }
        if (second.ok) {
            EXPECT_TRUE(second == outline) << limit;
        }
        EXPECT_FALSE(first.ok && second.ok) << limit;
        budget.remaining = -1;
        EXPECT_TRUE(run(tess, {star}, 1, ElementPolygons) == triangles) << limit;
        EXPECT_TRUE(runKept(tess, ElementBoundaryContours) == outline) << limit;
        tessDeleteTess(tess);
    }
}

}  // namespace

namespace {

// n points of a circle, each joined to one almost opposite: a polygon whose
// edges cross each other about n * n / 4 times.
Contour selfCrossingStar(int n) {
    Contour c;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k * (n / 2 - 1) / n;
        c.push_back(static_cast<float>(100 * std::cos(a)));
        c.push_back(static_cast<float>(100 * std::sin(a)));
    }
    return c;
}

// A run that would sweep past its step limit fails at the limit and leaves
// the context as a failed run does: the next run, limited or not, gives what
// a fresh context gives.
TEST(TessTest, ARunPastItsStepLimitFailsAndTheContextRunsOn) {
    const Contour star = selfCrossingStar(41);
    TessContext* tess = tessNewTess(nullptr);
    const RunResult whole = run(tess, {star}, 2, ElementPolygons);
    ASSERT_TRUE(whole.ok);
    EXPECT_FALSE(tessReachedStepLimit(tess));
    const long long steps = tessGetSteps(tess);
    EXPECT_GT(steps, 41 * 41 / 4);  // every crossing is a step

    struct Case {
        long long limit;
        bool ok;
    } cases[] = {{steps / 2, false}, {steps, true}, {1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        tessSetStepLimit(tess, c.limit);
        const RunResult limited = run(tess, {star}, 2, ElementPolygons);
        EXPECT_EQ(limited.ok, c.ok);
        EXPECT_EQ(tessReachedStepLimit(tess), !c.ok);
        if (c.ok) {
            EXPECT_TRUE(limited == whole);
        }
        tessSetStepLimit(tess, 0);
        EXPECT_TRUE(run(tess, {kSquareCCW}, 2, ElementPolygons) == run({kSquareCCW}, 2, ElementPolygons));
    }
    tessDeleteTess(tess);
}

}  // namespace
