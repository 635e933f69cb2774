// Path data and the simple shapes as path codes.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/svg/SVGTestSupport.h"
#include "support/LogRecorder.h"

namespace {

using namespace svg_test;

// A PathCase pairs d text with the expected flat list of codes and coordinates.
struct PathCase {
    const char* d;
    std::vector<float> codes;  // empty: no shape
};
// Test listings show the case's text rather than its bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.d; }

// From (0, 0) to (10, 0) clockwise on screen (y down): through (5, -5).
const std::vector<float> kHalfCircleOverTheTop = {M,  0, 0,        C,  0,  -2.76142f, 2.23858f, -5, 5,
                                                  -5, C, 7.76142f, -5, 10, -2.76142f, 10,       0};

class PathDataTable : public ::testing::TestWithParam<PathCase> {};

// Every case must parse with OK, including the ones expected to produce no shape.
TEST_P(PathDataTable, GivesTheCodes) {
    const PathCase& c = GetParam();
    Parsed p = parse(document(std::string("<path d=\"") + c.d + "\"/>"));
    ASSERT_EQ(p.code, pugisvg_OK);
    if (c.codes.empty()) {
        EXPECT_TRUE(p.diagram.shape.empty()) << c.d;
        return;
    }
    ASSERT_EQ(p.diagram.shape.size(), 1u) << c.d;
    const std::vector<float>& got = p.diagram.shape[0].path;
    ASSERT_EQ(got.size(), c.codes.size()) << c.d;
    // The tolerance of 1e-4 covers the rounded constants in the expected lists.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.codes[i], 1e-4) << c.d << " at " << i;
}

// Worked examples: "m10 10 20 0 0 20z" accumulates to (10,10), (30,10), (30,30). Q10 10 from (0,0)
// to (20,0) gets the cubic controls 0+⅔·10 ≈ 6.667 and 20−⅔·10 ≈ 13.333. T and S reflect the
// previous control, so (10,10) about (20,0) gives (30,-10). An arc radius of 1 that is too short
// for the 10-unit chord grows to 5. An arc ending at the current point adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, PathDataTable,
    ::testing::Values(PathCase{"M10,10 L20,10 L20,20 Z", {M, 10, 10, L, 20, 10, L, 20, 20, Z}},
                      // Relative move: the further pairs are relative lines.
                      PathCase{"m10 10 20 0 0 20z", {M, 10, 10, L, 30, 10, L, 30, 30, Z}},
                      PathCase{"M0 0 h10 v10 h-10 z", {M, 0, 0, L, 10, 0, L, 10, 10, L, 0, 10, Z}},
                      PathCase{"M0 0 V10 20", {M, 0, 0, L, 0, 10, L, 0, 20}},
                      // Quadratic curves become cubic ones with the 2/3 control points.
                      PathCase{"M0 0 Q10 10 20 0",
                               {M, 0, 0, C, 6.66667f, 6.66667f, 13.3333f, 6.66667f, 20, 0}},
                      PathCase{"M0 0 Q10 10 20 0 T40 0",
                               {M, 0, 0, C, 6.66667f, 6.66667f, 13.3333f, 6.66667f, 20, 0, C, 26.6667f,
                                -6.66667f, 33.3333f, -6.66667f, 40, 0}},
                      PathCase{"M0 0 Q10 10 20 0 t20 0",
                               {M, 0, 0, C, 6.66667f, 6.66667f, 13.3333f, 6.66667f, 20, 0, C, 26.6667f,
                                -6.66667f, 33.3333f, -6.66667f, 40, 0}},
                      PathCase{"M0 0 C0 10 10 10 10 0 S20 -10 20 0",
                               {M, 0, 0, C, 0, 10, 10, 10, 10, 0, C, 10, -10, 20, -10, 20, 0}},
                      PathCase{"M5 5 c1 1 2 2 3 3", {M, 5, 5, C, 6, 6, 7, 7, 8, 8}},
                      // Arcs become cubic curves of at most a quarter turn; flags may be
                      // written without separators; a zero radius draws a line.
                      PathCase{"M0 0 A5 5 0 0 1 10 0", kHalfCircleOverTheTop},
                      PathCase{"M0 0 a5 5 0 0 1 10 0", kHalfCircleOverTheTop},
                      PathCase{"M0 0 a5 5 0 0110 0", kHalfCircleOverTheTop},
                      PathCase{"M0 0 A1 1 0 0 1 10 0", kHalfCircleOverTheTop},
                      PathCase{"M0 0 A0 5 0 0 1 10 0", {M, 0, 0, L, 10, 0}},
                      PathCase{"M0 0 L5 5 A3 3 0 1 1 5 5", {M, 0, 0, L, 5, 5}},
                      PathCase{"M0 0 Z M5 5", {M, 0, 0, Z, M, 5, 5}}, PathCase{"M5 5", {}},
                      PathCase{"M5 5 Z", {}},
                      // After Z a relative command goes on from the sub-path's start.
                      PathCase{"M0 0 L10 0 Z l5 5", {M, 0, 0, L, 10, 0, Z, M, 0, 0, L, 5, 5}},
                      PathCase{"M2 2 L10 2 L10 10 z m 1 1 h 2 v 2 z",
                               {M, 2, 2, L, 10, 2, L, 10, 10, Z, M, 3, 3, L, 5, 3, L, 5, 5, Z}},
                      // Numbers run together the way editors compress them.
                      PathCase{"M1-2L3.5.5", {M, 1, -2, L, 3.5f, 0.5f}}));

TEST(PathData, UnreadableDataKeepsWhatWasReadAndLogsWhere) {
    testing_support::LogRecorder recorder;
    // The unknown command X stops the data, but the document still reports OK. The two commands
    // read before it stay, and the log quotes the unread rest.
    Parsed p = parse(document("<path d=\"M0 0 L10 0 X5 5\"/>"));
    EXPECT_EQ(p.code, pugisvg_OK);
    ASSERT_EQ(p.diagram.shape.size(), 1u);
    EXPECT_EQ(p.diagram.shape[0].path, (std::vector<float>{M, 0, 0, L, 10, 0}));
    EXPECT_TRUE(recorder.contains("parse failed at \"X5 5\""));
}

TEST(PathData, NonFiniteNumbersStopTheData) {
    testing_support::LogRecorder recorder;
    // "nan" and 1e999, which overflows a float, both end the data. Only the move and the first
    // line survive.
    Parsed p = parse(document("<path d=\"M0 0 L10 0 L nan 5 L1e999 3\"/>"));
    ASSERT_EQ(p.diagram.shape.size(), 1u);
    EXPECT_EQ(p.diagram.shape[0].path, (std::vector<float>{M, 0, 0, L, 10, 0}));
    EXPECT_TRUE(recorder.contains("parse failed at"));
}

TEST(PathData, LongDataIsQuotedShortInTheLog) {
    testing_support::LogRecorder recorder;
    // The 10000 unreadable characters are quoted only in part, so the whole log stays under 500
    // characters.
    const std::string junk(10000, 'X');
    parse(document("<path d=\"M0 0 L1 1 L2 2 " + junk + "\"/>"));
    ASSERT_TRUE(recorder.contains("parse failed at"));
    EXPECT_LT(recorder.text().size(), 500u);
}

TEST(PathData, MissingDFailsTheWalk) {
    // A path without d fails the whole walk with that message. The rectangle before it is kept;
    // the one after it is not read.
    Parsed p = parse(document("<rect width=\"1\" height=\"1\"/><path/><rect width=\"2\" height=\"2\"/>"));
    EXPECT_EQ(p.code, pugisvg_SVG_ERROR);
    EXPECT_STREQ(p.diagram.error_message, "path: missing d attribute");
    EXPECT_EQ(p.diagram.shape.size(), 1u);
}

TEST(PathData, HiddenPathGivesNoShape) {
    // display="none" skips the path without any error.
    Parsed p = parse(document("<path display=\"none\" d=\"M0 0 L10 0 L10 10\"/>"));
    EXPECT_EQ(p.code, pugisvg_OK);
    EXPECT_TRUE(p.diagram.shape.empty());
}

struct ShapeCase {
    const char* element;
    std::vector<float> codes;
};
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.element; }

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, GivesTheCodes) {
    Parsed p = parse(document(GetParam().element));
    ASSERT_EQ(p.code, pugisvg_OK);
    ASSERT_EQ(p.diagram.shape.size(), 1u) << GetParam().element;
    const std::vector<float>& got = p.diagram.shape[0].path;
    ASSERT_EQ(got.size(), GetParam().codes.size()) << GetParam().element;
    // The tolerance is looser here, 1e-3, because the curve constants in the table are rounded.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], GetParam().codes[i], 1e-3) << i;
}

// Worked examples: the rectangle's transform doubles it to 20×10, and rx is ignored, so the
// corners stay square. The circle starts at (cx+r, cy) = (20,10) and uses four cubics with offset
// 10×0.552285 ≈ 5.5228. The ellipse offsets are 2×0.552285 ≈ 1.10457 and 0.552285. The line and
// the polygon get a close; the polyline does not, and its unpaired 7 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Elements, ShapeTable,
    ::testing::Values(ShapeCase{"<rect width=\"10\" height=\"5\" transform=\"scale(2)\"/>",
                                {M, 0, 0, L, 20, 0, L, 20, 10, L, 0, 10, Z}},
                      ShapeCase{"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" rx=\"1\"/>",
                                {M, 1, 2, L, 4, 2, L, 4, 6, L, 1, 6, Z}},
                      ShapeCase{"<circle cx=\"10\" cy=\"10\" r=\"10\"/>",
                                {M,        20, 10, C, 20, 15.5228f, 15.5228f, 20, 10, 20, C, 4.47715f, 20, 0,
                                 15.5228f, 0,  10, C, 0,  4.47715f, 4.47715f, 0,  10, 0,  C, 15.5228f, 0,  20,
                                 4.47715f, 20, 10, Z}},
                      ShapeCase{
                          "<ellipse rx=\"2\" ry=\"1\"/>",
                          {M,          2,  0, C, 2,  0.552285f,  1.10457f,  1,  0, 1,  C, -1.10457f, 1,  -2,
                           0.552285f,  -2, 0, C, -2, -0.552285f, -1.10457f, -1, 0, -1, C, 1.10457f,  -1, 2,
                           -0.552285f, 2,  0, Z}},
                      ShapeCase{"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>", {M, 1, 2, L, 3, 4, Z}},
                      ShapeCase{"<polygon points=\"0,0 10,0 10,10\"/>", {M, 0, 0, L, 10, 0, L, 10, 10, Z}},
                      ShapeCase{"<polyline points=\"0 0,10 0 10 10 7\"/>", {M, 0, 0, L, 10, 0, L, 10, 10}}));

struct FailureCase {
    const char* element;
    const char* message;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.element; }

class ShapeFailures : public ::testing::TestWithParam<FailureCase> {};

// Each bad element stops the walk with the exact message and produces no shape.
TEST_P(ShapeFailures, StopWithTheSVGError) {
    Parsed p = parse(document(GetParam().element));
    EXPECT_EQ(p.code, pugisvg_SVG_ERROR);
    EXPECT_STREQ(p.diagram.error_message, GetParam().message);
    EXPECT_TRUE(p.diagram.shape.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ShapeFailures,
    ::testing::Values(FailureCase{"<circle cx=\"1\"/>", "circle: r missing or negative"},
                      FailureCase{"<circle r=\"-1\"/>", "circle: r missing or negative"},
                      FailureCase{"<ellipse rx=\"1\"/>", "ellipse: rx or ry missing or negative"},
                      FailureCase{"<polyline/>", "polyline/polygon: missing points attribute"},
                      FailureCase{"<polygon/>", "polyline/polygon: missing points attribute"}));

TEST(Shapes, ZeroRadiusDrawsNothingWithoutError) {
    // A radius of zero draws nothing and is not an error, unlike the negative radius in the
    // failure table.
    Parsed p = parse(document("<circle r=\"0\"/><ellipse rx=\"0\" ry=\"3\"/>"));
    EXPECT_EQ(p.code, pugisvg_OK);
    EXPECT_TRUE(p.diagram.shape.empty());
}

TEST(Shapes, StrokeWidthRoundsWithTheMatrixScale) {
    struct Case {
        const char* attributes;
        int width;
    } cases[] = {{"stroke-width=\"0.4\"", 1},
                 {"stroke-width=\"2.5\"", 3},
                 {"stroke-width=\"2.5\" transform=\"scale(2)\"", 5},
                 {"stroke-width=\"0\"", 0}};
    for (const Case& c : cases) {
        Parsed p = parse(
            document(std::string("<rect width=\"1\" height=\"1\" stroke=\"#000\" ") + c.attributes + "/>"));
        ASSERT_EQ(p.diagram.shape.size(), 1u);
        EXPECT_EQ(p.diagram.shape[0].stroke_width, c.width) << c.attributes;
    }
}

}  // namespace
