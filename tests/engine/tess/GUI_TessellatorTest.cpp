// Tessellator front end: polylines to fill triangles and boundary contours,
// the output orientation the fill and satin code rely on, and the failure
// lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/tess/GUI_Tessellator.h"

namespace {

// Wraps the points in a closed polyline, the form every test input takes.
GUI_Polyline polyline(const std::vector<guiVec2f>& points) {
    GUI_Polyline p(points);
    p.close();
    return p;
}

// Signed area in (x, y), positive for counter-clockwise with y up.
double signedArea(const std::vector<guiVec2f>& v) {
    // Shoelace sum of cross products of consecutive points. For kOuter the terms are 0, 100, 100
    // and 0, which gives 100; the reversed square gives -100.
    double sum = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const guiVec2f& a = v[i];
        const guiVec2f& b = v[(i + 1) % v.size()];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return 0.5 * sum;
}

// Signed area of triangle t, built from indices 3t to 3t+2. It is positive when the corners turn
// counter-clockwise with y up.
double triangleArea(const guiMesh& mesh, int t) {
    const guiVec2f a = mesh.getVertex(mesh.getIndex(3 * t));
    const guiVec2f b = mesh.getVertex(mesh.getIndex(3 * t + 1));
    const guiVec2f c = mesh.getVertex(mesh.getIndex(3 * t + 2));
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y));
}

// Adds the absolute triangle areas, so the result is the covered area whatever way the triangles
// turn.
double meshArea(const guiMesh& mesh) {
    double sum = 0;
    for (int t = 0; t < mesh.getNumIndices() / 3; ++t) sum += std::fabs(triangleArea(mesh, t));
    return sum;
}

// kOuter runs counter-clockwise with area 100. kInnerSameWay is a counter-clockwise 4x4 square
// inside it, and kInnerOpposite is the same square run clockwise.
const std::vector<guiVec2f> kOuter = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<guiVec2f> kInnerSameWay = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
const std::vector<guiVec2f> kInnerOpposite = {{3, 3}, {3, 7}, {7, 7}, {7, 3}};

// A single square must give 4 vertices and 6 indices, set both change flags, cover an area of 100
// and index only its own 4 vertices.
TEST(GUI_TessellatorTest, SquareGivesTwoTrianglesAndOneContour) {
    Tessellator tessellator;
    guiMesh mesh;
    tessellator.tessellateToMesh({polyline(kOuter)}, WindingOdd, mesh, true);
    EXPECT_EQ(mesh.getNumVertices(), 4);
    EXPECT_EQ(mesh.getNumIndices(), 6);
    EXPECT_TRUE(mesh.haveVertsChanged());
    EXPECT_TRUE(mesh.haveIndicesChanged());
    EXPECT_NEAR(meshArea(mesh), 100, 1e-9);
    for (int index : mesh.getIndices()) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 4);
    }

    std::vector<GUI_Polyline> contours;
    tessellator.tessellateToPolylines({polyline(kOuter)}, WindingOdd, contours, true);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].size(), 4u);
    EXPECT_TRUE(contours[0].isClosed());
    // The contour keeps the counter-clockwise turn of the input: +100, not -100.
    EXPECT_NEAR(signedArea(contours[0].getVertices()), 100, 1e-9);
}

// Both squares turn the same way, so the inner square has winding 2 and the ring around it has
// winding 1. Odd keeps the ring (100 - 16 = 84). Nonzero and positive keep everything (100).
// Negative keeps nothing. AbsGeqTwo keeps the inner square (16).
TEST(GUI_TessellatorTest, NestedSquaresUnderEveryRule) {
    struct Case {
        PolyWindingMode mode;
        double area;
    } cases[] = {{WindingOdd, 84},
                 {WindingNonZero, 100},
                 {WindingPositive, 100},
                 {WindingNegative, 0},
                 {WindingAbsGeqTwo, 16}};
    Tessellator tessellator;
    for (const Case& c : cases) {
        guiMesh mesh;
        mesh.addTriangle(0, 0, 0);  // stale content must go, even for an empty result
        mesh.addVertex(guiVec2f(1, 1));
        tessellator.tessellateToMesh({polyline(kOuter), polyline(kInnerSameWay)}, c.mode, mesh, true);
        EXPECT_NEAR(meshArea(mesh), c.area, 1e-9) << c.mode;
        // Under the negative rule the result is empty, and the triangle and vertex added
        // beforehand must be gone.
        if (c.area == 0) {
            EXPECT_EQ(mesh.getNumVertices(), 0);
            EXPECT_EQ(mesh.getNumIndices(), 0);
        }
    }
}

TEST(GUI_TessellatorTest, OutputTurnsLikeTheInput) {
    // Outer boundaries keep the turn of the input's summed area, holes turn
    // the other way; triangles all turn like the outer boundary. Checked for
    // both directions of input, as drawn shapes come either way.
    for (bool reversed : {false, true}) {
        std::vector<guiVec2f> outer = kOuter;
        std::vector<guiVec2f> hole = kInnerOpposite;
        if (reversed) {
            outer.assign(kOuter.rbegin(), kOuter.rend());
            hole.assign(kInnerOpposite.rbegin(), kInnerOpposite.rend());
        }
        // +1 for the counter-clockwise kOuter, -1 once it is reversed.
        const double inputTurn = signedArea(outer) > 0 ? 1 : -1;
        Tessellator tessellator;
        std::vector<GUI_Polyline> contours;
        tessellator.tessellateToPolylines({polyline(outer), polyline(hole)}, WindingOdd, contours, true);
        ASSERT_EQ(contours.size(), 2u);
        double outerArea = 0, holeArea = 0;
        for (const GUI_Polyline& c : contours) {
            EXPECT_TRUE(c.isClosed());
            EXPECT_EQ(c.size(), 4u);
            // An area above 50 in size can only be the 10x10 outer square; the 4x4 hole has size
            // 16.
            const double a = signedArea(c.getVertices());
            (std::fabs(a) > 50 ? outerArea : holeArea) = a;
        }
        EXPECT_NEAR(outerArea, 100 * inputTurn, 1e-9);
        // The hole turns against the input: -16 for counter-clockwise input, +16 for reversed
        // input.
        EXPECT_NEAR(holeArea, -16 * inputTurn, 1e-9);

        guiMesh mesh;
        tessellator.tessellateToMesh({polyline(outer), polyline(hole)}, WindingOdd, mesh, true);
        ASSERT_GT(mesh.getNumIndices(), 0);
        // Every triangle's signed area must have the same sign as inputTurn.
        for (int t = 0; t < mesh.getNumIndices() / 3; ++t)
            EXPECT_GT(triangleArea(mesh, t) * inputTurn, 0) << t;
    }
}

// The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1). The tessellator must add that point as a
// fifth vertex, and the two lobes of area 1 each total 2.
TEST(GUI_TessellatorTest, FigureEightGainsTheCrossingVertex) {
    const GUI_Polyline eight = polyline({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // Compares exactly against (1,1), the crossing point of the two diagonals.
    auto hasCrossing = [](const std::vector<guiVec2f>& vertices) {
        for (const guiVec2f& v : vertices)
            if (v.x == 1.0f && v.y == 1.0f) return true;
        return false;
    };
    Tessellator tessellator;
    guiMesh mesh;
    tessellator.tessellateToMesh({eight}, WindingNonZero, mesh, true);
    EXPECT_EQ(mesh.getNumVertices(), 5);
    EXPECT_TRUE(hasCrossing(mesh.getVertices()));
    EXPECT_NEAR(meshArea(mesh), 2, 1e-6);

    std::vector<GUI_Polyline> contours;
    tessellator.tessellateToPolylines({eight}, WindingNonZero, contours, true);
    // Each lobe comes back as its own triangle, and both include the crossing vertex.
    ASSERT_EQ(contours.size(), 2u);
    for (const GUI_Polyline& lobe : contours) {
        EXPECT_EQ(lobe.size(), 3u);
        EXPECT_TRUE(hasCrossing(lobe.getVertices()));
    }
}

TEST(GUI_TessellatorTest, PolylinesOfOneOrTwoPointsContributeNothing) {
    Tessellator tessellator;
    guiMesh mesh;
    // The one-point and two-point polylines add no vertices, so only the square's four remain.
    tessellator.tessellateToMesh({polyline({{1, 1}}), polyline({{0, 0}, {5, 5}}), polyline(kOuter)},
                                 WindingNonZero, mesh, true);
    EXPECT_EQ(mesh.getNumVertices(), 4);
    EXPECT_NEAR(meshArea(mesh), 100, 1e-9);

    std::vector<GUI_Polyline> contours;
    // A lone two-point polyline encloses nothing, so no contour comes back.
    tessellator.tessellateToPolylines({polyline({{0, 0}, {5, 5}})}, WindingNonZero, contours, true);
    EXPECT_TRUE(contours.empty());
}

TEST(GUI_TessellatorTest, ContourListIsResizedAndRefilled) {
    // Three leftover contours, one of them opened, must be replaced: the list shrinks to one
    // closed copy of the square.
    std::vector<GUI_Polyline> contours(3, polyline({{9, 9}, {8, 8}, {7, 9}}));
    contours[0].setClosed(false);
    Tessellator tessellator;
    // This uses the overload that takes a single polyline.
    tessellator.tessellateToPolylines(polyline(kOuter), WindingOdd, contours, true);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].size(), 4u);
    EXPECT_TRUE(contours[0].isClosed());
    for (const guiVec2f& v : contours[0].getVertices()) {
        EXPECT_TRUE(v.x == 0 || v.x == 10);
        EXPECT_TRUE(v.y == 0 || v.y == 10);
    }
}

// Runs that succeed fill the mesh and the contours first, so the test can check that the failing
// runs leave both as they were.
TEST(GUI_TessellatorTest, FailuresLogTheirLineAndLeaveTheOutputAlone) {
    Tessellator tessellator;
    guiMesh mesh;
    tessellator.tessellateToMesh({polyline(kOuter)}, WindingOdd, mesh, true);
    std::vector<GUI_Polyline> contours;
    tessellator.tessellateToPolylines({polyline(kOuter)}, WindingOdd, contours, true);
    const std::vector<guiVec2f> meshVertices = mesh.getVertices();
    const std::vector<int> meshIndices = mesh.getIndices();

    // The logged text is compared word for word, including the winding mode printed as a number: 1
    // for WindingNonZero here, 4 and 2 below.
    testing::internal::CaptureStderr();
    // An empty list of polylines makes the mesh run fail, and the mesh keeps its earlier vertices
    // and indices.
    tessellator.tessellateToMesh(std::vector<GUI_Polyline>{}, WindingNonZero, mesh, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ofTessellator: performTessellation(): mesh polygon tessellation failed, "
              "winding mode 1\n");
    EXPECT_EQ(mesh.getVertices().size(), meshVertices.size());
    EXPECT_EQ(mesh.getIndices(), meshIndices);

    testing::internal::CaptureStderr();
    // Two empty polylines make the contour run fail, and contours keeps the earlier square.
    tessellator.tessellateToPolylines({GUI_Polyline(), GUI_Polyline()}, WindingAbsGeqTwo, contours, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tessellator: performTesselation(): polyline boundary contours tessellation failed, "
              "winding mode 4\n");
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].size(), 4u);

    // The single-polyline contour form skips an empty polyline and so fails;
    // the mesh form adds it, which adds nothing: an empty, successful run.
    testing::internal::CaptureStderr();
    // Only the contour call logs a line; the mesh call below logs nothing.
    tessellator.tessellateToPolylines(GUI_Polyline(), WindingPositive, contours, true);
    tessellator.tessellateToMesh(GUI_Polyline(), WindingOdd, mesh, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tessellator: performTesselation(): polyline boundary contours tessellation failed, "
              "winding mode 2\n");
    EXPECT_EQ(contours.size(), 1u);
    // The mesh run on an empty polyline succeeds with no triangles.
    EXPECT_EQ(mesh.getNumIndices(), 0);

    // A failed run leaves the tessellator ready for the next one.
    tessellator.tessellateToMesh({polyline(kInnerSameWay)}, WindingOdd, mesh, true);
    EXPECT_NEAR(meshArea(mesh), 16, 1e-9);
}

// A copy-constructed tessellator, an assigned one and the original each tessellate their own
// input, and no result depends on another's.
TEST(GUI_TessellatorTest, CopiesTessellateIndependently) {
    Tessellator original;
    Tessellator copy(original);
    Tessellator assigned;
    assigned = original;
    assigned = assigned;  // self-assignment is harmless

    guiMesh a, b, c;
    original.tessellateToMesh({polyline(kOuter)}, WindingOdd, a, true);
    copy.tessellateToMesh({polyline(kInnerSameWay)}, WindingOdd, b, true);
    assigned.tessellateToMesh({polyline(kOuter), polyline(kInnerSameWay)}, WindingOdd, c, true);
    EXPECT_NEAR(meshArea(a), 100, 1e-9);
    EXPECT_NEAR(meshArea(b), 16, 1e-9);
    EXPECT_NEAR(meshArea(c), 84, 1e-9);

    // Reused again and again, each run starts from an empty context.
    for (int i = 0; i < 3; ++i) {
        // Repeated runs on one object give the same 16 each time, with nothing carried over from
        // earlier runs.
        original.tessellateToMesh({polyline(kInnerSameWay)}, WindingOdd, a, true);
        EXPECT_NEAR(meshArea(a), 16, 1e-9);
    }
}

// Fill and outline from one sweep are, number for number, what the two
// separate calls give: the fill and stitch code see no difference.
TEST(GUI_TessellatorTest, MeshAndContoursTogetherMatchTheSeparateCalls) {
    // Point i sits at angle 2π·(4i mod 11)/11 on a circle of radius 20, so consecutive points jump
    // four steps and the edges cross many times. For example, i = 3 gives 12 mod 11 = 1.
    std::vector<guiVec2f> star;
    for (int i = 0; i < 11; ++i) {
        const double a = 2 * M_PI * (i * 4 % 11) / 11;
        star.push_back({float(20 * std::cos(a)), float(20 * std::sin(a))});
    }
    std::vector<guiVec2f> wobbly;
    for (int i = 0; i < 90; ++i) {
        const double a = 2 * M_PI * i / 90;
        // The radius swings 30% around 12 with five bumps, centred at (3.1, -2.7), so the
        // coordinates are not round numbers.
        const double r = 12 * (1 + 0.3 * std::sin(5 * a));
        wobbly.push_back({float(3.1 + r * std::cos(a)), float(-2.7 + r * std::sin(a))});
    }
    const std::vector<std::vector<GUI_Polyline>> inputs = {
        {polyline(kOuter), polyline(kInnerOpposite)},                            // hole
        {polyline(kOuter), polyline(kInnerSameWay)},                             // nested, same turn
        {polyline(kOuter), polyline({{5, 5}, {15, 5}, {15, 15}, {5, 15}})},      // overlapping
        {polyline({{0, 0}, {2, 2}, {2, 0}, {0, 2}})},                            // figure eight
        {polyline(star)},                                                        // many crossings
        {polyline(wobbly), polyline({{0, 0}, {4, 1}, {1, 4}}), GUI_Polyline()},  // curve, inner piece, empty
        {polyline({{0, 0}, {5, 0}, {10, 0}})},                                   // no area
    };
    for (size_t input = 0; input < inputs.size(); ++input) {
        for (PolyWindingMode mode :
             {WindingOdd, WindingNonZero, WindingPositive, WindingNegative, WindingAbsGeqTwo}) {
            // Each case gets a fresh tessellator. The two separate calls run first on it, and the
            // combined call comes third.
            Tessellator tessellator;
            guiMesh expectedMesh, mesh;
            std::vector<GUI_Polyline> expectedContours, contours;
            tessellator.tessellateToMesh(inputs[input], mode, expectedMesh, true);
            tessellator.tessellateToPolylines(inputs[input], mode, expectedContours, true);
            tessellator.tessellateToMeshAndPolylines(inputs[input], mode, mesh, contours);
            // The combined call must match the separate calls exactly: the same vertex values,
            // index order and contour vertices.
            EXPECT_EQ(mesh.getVertices(), expectedMesh.getVertices()) << input << " mode " << mode;
            EXPECT_EQ(mesh.getIndices(), expectedMesh.getIndices()) << input << " mode " << mode;
            ASSERT_EQ(contours.size(), expectedContours.size()) << input << " mode " << mode;
            for (size_t c = 0; c < contours.size(); ++c) {
                EXPECT_EQ(contours[c].getVertices(), expectedContours[c].getVertices()) << input << " " << c;
                EXPECT_TRUE(contours[c].isClosed());
            }
        }
    }
}

// The combined call must log both failure lines and leave both outputs untouched. A first
// successful run sets up the outputs to compare against.
TEST(GUI_TessellatorTest, MeshAndContoursTogetherFailLikeTheSeparateCalls) {
    Tessellator tessellator;
    guiMesh mesh;
    std::vector<GUI_Polyline> contours;
    tessellator.tessellateToMeshAndPolylines({polyline(kOuter)}, WindingNonZero, mesh, contours);
    const std::vector<guiVec2f> meshVertices = mesh.getVertices();
    ASSERT_EQ(contours.size(), 1u);

    // Nothing to sweep, or a coordinate the sweep refuses: both lines, in
    // the order the separate calls log them, and both outputs untouched.
    const std::vector<std::vector<GUI_Polyline>> failing = {{GUI_Polyline(), GUI_Polyline()},
                                                            {polyline({{0, 0}, {1e30f, 0}, {0, 1}})}};
    // Two failing inputs: two empty polylines, and a triangle with a coordinate of 1e30, which the
    // test expects the sweep to refuse.
    for (const std::vector<GUI_Polyline>& input : failing) {
        testing::internal::CaptureStderr();
        tessellator.tessellateToMeshAndPolylines(input, WindingNonZero, mesh, contours);
        // The mesh line comes first, then the contour line, each with mode 1.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "ofTessellator: performTessellation(): mesh polygon tessellation failed, winding mode 1\n"
                  "Tessellator: performTesselation(): polyline boundary contours tessellation failed, "
                  "winding mode 1\n");
        EXPECT_EQ(mesh.getVertices(), meshVertices);
        ASSERT_EQ(contours.size(), 1u);
        EXPECT_EQ(contours[0].size(), 4u);
    }
    // And the next call works.
    tessellator.tessellateToMeshAndPolylines({polyline(kOuter), polyline(kInnerOpposite)}, WindingNonZero,
                                             mesh, contours);
    // A 10x10 square with the clockwise 4x4 hole covers 100 - 16 = 84 and gives two contours.
    EXPECT_NEAR(meshArea(mesh), 84, 1e-9);
    EXPECT_EQ(contours.size(), 2u);
}

}  // namespace
