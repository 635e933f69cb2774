// Vector objects to SVG and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/wkBuffer.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/svg/SVGTestSupport.h"
#include "engine/svg/StoredOutline.h"
#include "engine/tess/GUI_Tessellator.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

namespace {

using namespace svg_test;

// Each test starts from a PESData typed as a vector object, so the SVG reading and writing below
// run on that object type.
PESData vectorObject() {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    return object;
}

// Returns a new heap path that the caller pushes into a PESData's paths: top-left, top-right,
// bottom-right, bottom-left, then closed.
GUI_Path* rectanglePath(float left, float top, float right, float bottom) {
    auto* path = new GUI_Path();
    path->moveTo(left, top);
    path->lineTo(right, top);
    path->lineTo(right, bottom);
    path->lineTo(left, bottom);
    path->close(false);
    return path;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Project text leaves out the XML declaration and writes a fixed 100px header whatever the shape's
// size, while the path data keeps the design coordinates as they are.
TEST(PESDataSVG, ProjectTextOfASquare) {
    PESData object = vectorObject();
    object.paths.push_back(rectanglePath(-100, -50, 100, 50));
    object.paths[0]->setFillColor(ofColor_<unsigned char>(0, 0, 255, 255));
    // rfind from position 0 matches only at the start, so this checks that the text begins with
    // the header.
    const std::string text = object.toSVG(false).getText();
    EXPECT_EQ(
        text.rfind("<svg x=\"0px\" y=\"0px\" width=\"100px\" height=\"100px\" viewBox=\"0 0 100 100\" ", 0),
        0u)
        << text;
    EXPECT_NE(text.find("d=\" M-100,-50 L100,-50 L100,50 L-100,50 Z \""), std::string::npos) << text;
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
}

// A traced photo's colour is one outline of thousands of ragged points. A
// drawing read from elsewhere has such a shape simplified; a project's
// stored outline is the one the window sewed and reads back point for point.
TEST(PESDataSVG, AStoredOutlineOfManyCommandsReadsBackExactly) {
    // 6000 line commands, far more than the simplifier would keep, so the two readers below give
    // different counts.
    constexpr int kPoints = 6000;  // past the commands a drawing keeps unsimplified
    PESData object = vectorObject();
    auto* ragged = new GUI_Path();
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2 * 3.14159265358979 * i / kPoints;
        // Each radius is 1000 plus (i * 7919 mod 13) * 0.05, so it strays at most 0.6 from a
        // circle.
        const float r = 1000.0f + ((i * 7919) % 13) * 0.05f;  // wobbling well under the simplifier's tolerance
        const float x = r * static_cast<float>(std::cos(a)), y = r * static_cast<float>(std::sin(a));
        if (i == 0) ragged->moveTo(x, y); else ragged->lineTo(x, y);
    }
    ragged->close(false);
    object.paths.push_back(ragged);
    // The same buffer is read two ways: as a drawing, which is simplified and has fewer commands,
    // and as a stored outline, which must give back every command unchanged.
    const wkBuffer stored = object.toSVG(false);

    PESData drawing = vectorObject();
    drawing.loadSVGFromBuffer(stored, false, false);
    ASSERT_EQ(drawing.paths.size(), 1u);
    EXPECT_LT(drawing.paths[0]->getCommands().size(), ragged->getCommands().size());

    PESData reopened = vectorObject();
    ASSERT_TRUE(PES_ReadStoredOutline(reopened, stored));
    ASSERT_EQ(reopened.paths.size(), 1u);
    const auto& before = ragged->getCommands();
    const auto& after = reopened.paths[0]->getCommands();
    // Stored outlines are compared for exact float equality, with no tolerance.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].type, before[i].type) << i;
        EXPECT_EQ(after[i].point.x, before[i].point.x) << i;
        EXPECT_EQ(after[i].point.y, before[i].point.y) << i;
    }
}

// Two subpaths in one path, one with a cubic curve and awkward decimals, plus an unfilled
// rectangle, so the round trip covers command types, precision and paint.
TEST(PESDataSVG, ProjectTextRoundTripsCommandsAndCoordinates) {
    PESData object = vectorObject();
    auto* curvy = new GUI_Path();
    curvy->moveTo(-123.456789f, 45.678912f);
    curvy->bezierTo(guiVec2f(-100.5f, 60.25f), guiVec2f(-80.125f, 70.0625f), guiVec2f(-60.000061f, 40));
    curvy->lineTo(1234.5678f, -0.00123456f);
    curvy->close(false);
    curvy->moveTo(10, 10);
    curvy->lineTo(20, 10);
    curvy->lineTo(20, 20);
    curvy->close(false);
    curvy->setFillColor(ofColor_<unsigned char>(12, 34, 56, 255));
    object.paths.push_back(curvy);
    object.paths.push_back(rectanglePath(-5, -5, 5, 5));
    object.paths[1]->setFilled(false);

    PESData loaded = vectorObject();
    loaded.loadSVGFromBuffer(object.toSVG(false), false, false);
    ASSERT_EQ(loaded.paths.size(), 2u);
    for (size_t p = 0; p < 2; ++p) {
        const auto& before = object.paths[p]->getCommands();
        const auto& after = loaded.paths[p]->getCommands();
        ASSERT_EQ(after.size(), before.size()) << p;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].type, before[i].type) << p << ":" << i;
            const ofVec3f* points[][2] = {{&before[i].point, &after[i].point},
                                          {&before[i].control1, &after[i].control1},
                                          {&before[i].control2, &after[i].control2}};
            // A cubic curve compares its end point and both control points; a close command has no
            // coordinates, so the loop skips it.
            const int count = before[i].type == GUI_Path::Command::bezierTo ? 3 : 1;
            for (int k = 0; k < count && before[i].type != GUI_Path::Command::close; ++k) {
                for (float difference :
                     {points[k][0]->x - points[k][1]->x, points[k][0]->y - points[k][1]->y}) {
                    // The tolerance is relative: the larger coordinate, floored at 1e-3, times
                    // 1e-5; for x = 1234.5678 an error up to about 0.0123 passes.
                    const float scale =
                        std::max({1e-3f, std::fabs(points[k][0]->x), std::fabs(points[k][0]->y)});
                    EXPECT_LE(std::fabs(difference), scale * 1e-5f) << p << ":" << i << ":" << k;
                }
            }
        }
    }
    // The fill colour 12, 34, 56 is 0x0C, 0x22, 0x38 in hex.
    EXPECT_EQ(loaded.paths[0]->getFillColor().getHex(), 0x0C2238);
    // An unfilled shape comes back with a white outline of width 1.
    EXPECT_FALSE(loaded.paths[1]->isFill());
    EXPECT_EQ(loaded.paths[1]->getStrokeColor().getHex(), 0xFFFFFF);
    EXPECT_EQ(loaded.paths[1]->getStrokeWidth(), 1);
}

// saveAsSVG writes a full document whose view box is the shapes' bounds; 200 units across become
// 20mm, so one unit is 0.1 mm.
TEST(PESDataSVG, ExportHeaderIsSizedInMillimetres) {
    PESData object = vectorObject();
    object.paths.push_back(rectanglePath(-100, -50, 100, 50));
    const std::string path = testing_support::temporaryHome() + "/export-square.svg";
    object.saveAsSVG(path);
    const std::string text = readFile(path);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n", 0), 0u) << text;
    EXPECT_NE(
        text.find("<svg x=\"-100px\" y=\"-50px\" width=\"20mm\" height=\"10mm\" viewBox=\"-100 -50 200 100\" "
                  "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("d=\" M-100,-50 L100,-50 L100,50 L-100,50 Z \""), std::string::npos) << text;

    // Read back, the millimetre header maps every user unit onto 0.1 mm
    // again, with the view box's corner at the origin.
    PESData loaded = vectorObject();
    // Loading maps the view box's corner at -100, -50 onto the origin, so the box starts at 0, 0
    // with the same 200 by 100 size.
    loaded.loadSVG(path, false);
    const guiRectangle box = loaded.getSVGBoundingBox();
    EXPECT_NEAR(box.x, 0, 1e-3);
    EXPECT_NEAR(box.y, 0, 1e-3);
    EXPECT_NEAR(box.width, 200, 1e-3);
    EXPECT_NEAR(box.height, 100, 1e-3);
}

// One 100 by 50 rectangle loaded three ways: as is, with units read as points, and centred.
TEST(PESDataSVG, LoadFromBufferScalesAndCentres) {
    const wkBuffer text(std::string(
        "<svg width=\"100\" height=\"50\"><rect x=\"0\" y=\"0\" width=\"100\" height=\"50\"/></svg>"));
    // With fromPoints, each unit is a point of 1/72 inch at 0.1 mm per design unit, so 100 becomes
    // 100 × 254 / 72 = 352.78; centring moves the box to -50, -25 and leaves the centre fields at
    // zero.
    struct Case {
        bool centre, fromPoints;
        float x, y, w, h;
    } cases[] = {{false, false, 0, 0, 100, 50},
                 {false, true, 0, 0, 352.77777f, 176.38889f},
                 {true, false, -50, -25, 100, 50}};
    for (const Case& c : cases) {
        PESData object = vectorObject();
        object.loadSVGFromBuffer(text, c.centre, c.fromPoints);
        ASSERT_EQ(object.paths.size(), 1u);
        const guiRectangle box = object.getSVGBoundingBox();
        EXPECT_NEAR(box.x, c.x, 1e-3);
        EXPECT_NEAR(box.y, c.y, 1e-3);
        EXPECT_NEAR(box.width, c.w, 1e-3);
        EXPECT_NEAR(box.height, c.h, 1e-3);
        if (c.centre) {
            EXPECT_EQ(object.centerX, 0);
            EXPECT_EQ(object.centerY, 0);
        }
    }
}

// Outlines far out or under an extreme transform cannot be held by the
// integer bounds and the centring move: refused whole, with one line.
TEST(PESDataSVG, OutlinesBeyondTheOutlineRangeAreRefused) {
    // The last case, 10000 units out, shows that the limit lies far beyond ordinary drawing sizes.
    struct Case {
        const char* name;
        const char* svg;
        bool loads;
    } cases[] = {
        {"far left", "<svg><path d=\"M-3e9 0 L-3e9 10 L0 10 Z\"/></svg>", false},
        {"huge transform", "<svg><g transform=\"translate(-1e30 0)\"><rect width=\"10\" height=\"10\"/></g></svg>",
         false},
        {"huge scale", "<svg><g transform=\"scale(1e30)\"><rect width=\"10\" height=\"10\"/></g></svg>", false},
        {"a metre out is still a drawing", "<svg><rect x=\"10000\" y=\"-10000\" width=\"10\" height=\"10\"/></svg>",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PESData object = vectorObject();
        testing_support::LogRecorder recorder;
        // Centring is on, so a refused outline must also leave the object's paths empty.
        EXPECT_EQ(object.loadSVGFromBuffer(wkBuffer(std::string(c.svg)), true, false), c.loads);
        EXPECT_EQ(object.paths.empty(), !c.loads);
        // Only a refusal logs the "units from the origin" line, so a loaded case must log nothing
        // like it.
        EXPECT_EQ(recorder.contains("units from the origin"), !c.loads) << recorder.text();
        if (c.loads) {
            EXPECT_EQ(object.centerX, 0);
            EXPECT_EQ(object.centerY, 0);
        }
    }
}

// Neither an empty buffer nor a missing file may touch the paths already held; both only log that
// the file was not found.
TEST(PESDataSVG, EmptyBufferChangesNothing) {
    PESData object = vectorObject();
    object.paths.push_back(rectanglePath(0, 0, 1, 1));
    testing_support::LogRecorder recorder;
    object.loadSVGFromBuffer(wkBuffer(), true, true);
    EXPECT_TRUE(recorder.contains("PESData::loadSVG(): Error file not found"));
    EXPECT_EQ(object.paths.size(), 1u);

    recorder.clear();
    object.loadSVG(testing_support::temporaryHome() + "/no-such.svg", true);
    EXPECT_TRUE(recorder.contains("Error file not found"));
    EXPECT_EQ(object.paths.size(), 1u);
}

// An empty path has no bounds and must not drag the box to the origin; the other two span x from
// -5 to 30 and y from 20 to 60, so the box is 35 by 40.
TEST(PESDataSVG, BoundingBoxSkipsEmptyShapes) {
    PESData object = vectorObject();
    EXPECT_TRUE(object.getSVGBoundingBox().isEmpty());
    object.paths.push_back(new GUI_Path());
    object.paths.push_back(rectanglePath(10, 20, 30, 60));
    object.paths.push_back(rectanglePath(-5, 25, 0, 30));
    const guiRectangle box = object.getSVGBoundingBox();
    EXPECT_FLOAT_EQ(box.x, -5);
    EXPECT_FLOAT_EQ(box.y, 20);
    EXPECT_FLOAT_EQ(box.width, 35);
    EXPECT_FLOAT_EQ(box.height, 40);
}

// Each imported shape's fill and outline, made from one sweep, are number
// for number what a fill run and an outline run over its polylines give:
// holes under either rule, strokes, transforms, curves, and the drawings
// of the real-world fixtures.
TEST(PESDataSVG, ImportedFillsAndOutlinesMatchSeparateRuns) {
    // The shapes cover a nonzero hole, an even-odd hole, an overlapping triangle, a stroke-only
    // curve, nested transforms, a skewed ellipse, a rounded rectangle and an arc.
    const std::string shapes = document(
        "<path d='M10,10 H90 V90 H10 Z M30,30 V70 H70 V30 Z' fill='#f00'/>"
        "<path d='M10,10 H90 V90 H10 Z M30,30 H70 V70 H30 Z' fill-rule='evenodd'/>"
        "<path d='M10,10 H90 V90 H10 Z M30,30 H70 V70 H30 Z M50,5 L95,50 L50,95 Z'/>"
        "<path d='M20,60 C40,20 80,100 99,60 S60,20 20,60' fill='none' stroke='#000' stroke-width='3'/>"
        "<g transform='translate(50,20) rotate(30) scale(1.5,0.8)'>"
        "<path d='M0,0 L40,0 L0,40 L40,40 Z' fill='#0f0' stroke='#00f'/></g>"
        "<circle cx='70' cy='30' r='20'/><ellipse cx='30' cy='70' rx='15' ry='8' transform='skewX(20)'/>"
        "<rect x='5' y='5' width='50' height='30' rx='6'/>"
        "<path d='M10,50 A30,20 0 1,0 70,50 Z M20,50 L60,50 L40,60 Z'/>");
    std::vector<std::string> texts = {shapes};
    for (const char* name : {"inkscape-drawing.svg", "illustrator-badge.svg", "corel-grouped.svg"}) {
        texts.push_back(
            readFile(testing_support::sourcePath(std::string("tests/engine/svg/fixtures/") + name)));
    }
    int sweptOnce = 0;
    for (size_t t = 0; t < texts.size(); ++t) {
        PESData object = vectorObject();
        object.loadSVGFromBuffer(wkBuffer(texts[t]), false, false);
        ASSERT_FALSE(object.paths.empty()) << t;
        for (size_t i = 0; i < object.paths.size(); ++i) {
            const GUI_Path& shape = *object.paths[i];
            // A copy switched to the odd rule gives the raw contours that both reference runs
            // start from.
            GUI_Path odd = shape;
            odd.setPolyWindingMode(WindingOdd);
            const std::vector<GUI_Polyline> polylines = odd.getOutline();
            const PolyWindingMode mode = shape.getPolyWindingMode();
            Tessellator separate;
            guiMesh mesh;
            std::vector<GUI_Polyline> contours = polylines;
            // The reference fill is tessellated only for filled shapes. Under the odd rule the raw
            // contours already are the outline, so only the other rules run a second pass over
            // them.
            if (shape.isFill()) separate.tessellateToMesh(polylines, mode, mesh, true);
            if (mode != WindingOdd) separate.tessellateToPolylines(polylines, mode, contours, true);
            // Counts shapes where a fill and a non-odd outline both had to come from the single
            // sweep; the check below needs more than 10 such shapes, so that case is well covered.
            if (shape.isFill() && mode != WindingOdd) ++sweptOnce;

            // Vertices and indices must match exactly, not within a tolerance.
            EXPECT_EQ(shape.getTessellation().getVertices(), mesh.getVertices()) << t << " shape " << i;
            EXPECT_EQ(shape.getTessellation().getIndices(), mesh.getIndices()) << t << " shape " << i;
            const std::vector<GUI_Polyline>& outline = shape.getOutline();
            ASSERT_EQ(outline.size(), contours.size()) << t << " shape " << i;
            for (size_t c = 0; c < outline.size(); ++c) {
                EXPECT_EQ(outline[c].getVertices(), contours[c].getVertices()) << t << " shape " << i;
            }
        }
    }
    EXPECT_GT(sweptOnce, 10);
}

}  // namespace
