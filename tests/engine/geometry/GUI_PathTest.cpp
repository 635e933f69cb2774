// GUI_Path: command lists, polyline generation, sub-paths, transformations,
// style, outline and tessellation caches, lists of paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"
#include "support/LogRecorder.h"
#include "support/TestPaths.h"

namespace {

using Type = GUI_Path::Command::Type;

// Reduces a path to its sequence of command types for comparison.
std::vector<Type> typesOf(const GUI_Path& path) {
    std::vector<Type> types;
    for (const GUI_Path::Command& c : path.getCommands()) {
        types.push_back(c.type);
    }
    return types;
}

using testing_support::squarePath;

}  // namespace

TEST(GUI_PathTest, CommandRecordLayoutMatchesGlyphRecords) {
    // int32 type, then point, control1, control2, radii and angles as floats.
    const float values[13] = {1, 2, 0, 3, 4, 0, 5, 6, 0, 7, 8, 9, 10};
    unsigned char record[kPathCommandRecordSize];
    // The type code 3 is read back as bezierTo below.
    const int32_t type = 3;
    std::memcpy(record, &type, 4);
    std::memcpy(record + 4, values, sizeof(values));

    GUI_Path::Command command(GUI_Path::Command::bezierTo);
    GUI_PathCommandRecord& base = command;
    // The record must sit at the start of Command so raw bytes can be copied straight over it.
    EXPECT_EQ(static_cast<void*>(&base), static_cast<void*>(&command));
    std::memcpy(&base, record, kPathCommandRecordSize);
    EXPECT_EQ(command.type, GUI_Path::Command::bezierTo);
    EXPECT_EQ(command.point.y, 2.0f);
    EXPECT_EQ(command.control1.x, 3.0f);
    EXPECT_EQ(command.control2.y, 6.0f);
    EXPECT_EQ(command.xRadius, 7.0f);
    EXPECT_EQ(command.endAngle, 10.0f);
    // The type-only constructor gives no typeName, and the record bytes do not carry one.
    EXPECT_TRUE(command.typeName.empty());
}

TEST(GUI_PathTest, CommandConstructorsNameTheirType) {
    const GUI_Path::Command line(GUI_Path::Command::lineTo, ofVec3f(1, 2, 0));
    EXPECT_EQ(line.typeName, "lineTo");
    EXPECT_EQ(line.control1, ofVec3f());
    const GUI_Path::Command arc(GUI_Path::Command::arcNegative, ofVec3f(1, 1, 0), 2, 3, 10, 20);
    EXPECT_EQ(arc.typeName, "arcNegative");
    EXPECT_EQ(arc.yRadius, 3.0f);
    EXPECT_EQ(arc.startAngle, 10.0f);
    const GUI_Path::Command quad(GUI_Path::Command::quadBezierTo, ofVec3f(9, 9, 0), ofVec3f(1, 1, 0),
                                 ofVec3f(2, 2, 0));
    EXPECT_EQ(quad.typeName, "quadBezierTo");
    // The name table is indexed by the enum value, so entry 7 is close.
    EXPECT_EQ(std::string(command_type_name[7]), "close");
}

TEST(GUI_PathTest, CommandSequences) {
    GUI_Path first;
    // lineTo on an empty path first adds a moveTo to the same point.
    first.lineTo(10, 0);
    ASSERT_EQ(typesOf(first), (std::vector<Type>{Type::moveTo, Type::lineTo}));
    EXPECT_EQ(first.getCommands()[0].point, ofVec3f(10, 0, 0));

    GUI_Path path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.close(true);
    // After a close, lineTo starts a new sub-path with a moveTo to its own point.
    path.lineTo(5, 5);
    ASSERT_EQ(typesOf(path),
              (std::vector<Type>{Type::moveTo, Type::lineTo, Type::close, Type::moveTo, Type::lineTo}));
    EXPECT_EQ(path.getCommands()[3].point, ofVec3f(5, 5, 0));
    EXPECT_EQ(path.getCommands()[2].typeName, "close");

    GUI_Path curves;
    curves.moveTo(0, 0);
    curves.bezierTo(guiVec2f(1, 2), guiVec2f(3, 4), guiVec2f(5, 6));
    curves.quadBezierTo(guiVec2f(5, 6), guiVec2f(7, 8), guiVec2f(9, 0));
    curves.arc(guiVec2f(0, 0), 3, 4, 0, 90);
    curves.curveTo(1, 1);
    const GUI_Path::Command& bezier = curves.getCommands()[1];
    EXPECT_EQ(bezier.point, ofVec3f(5, 6, 0));
    EXPECT_EQ(bezier.control1, ofVec3f(1, 2, 0));
    EXPECT_EQ(bezier.control2, ofVec3f(3, 4, 0));
    EXPECT_EQ(curves.getCommands()[3].xRadius, 3.0f);
    EXPECT_EQ(curves.getCommands()[3].endAngle, 90.0f);
}

TEST(GUI_PathTest, PolylinesGeneratedFromCommands) {
    GUI_Path path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.bezierTo(guiVec2f(10, 5), guiVec2f(5, 10), guiVec2f(0, 10));
    path.close(false);
    path.moveTo(20, 20);
    path.arc(guiVec2f(20, 20), 5, 5, 0, 90);
    const std::vector<GUI_Polyline>& outline = path.getOutline();
    ASSERT_EQ(outline.size(), 2u);
    // The move and line give 2 vertices and the cubic adds 20 more. close(false) still marks the
    // polyline closed.
    EXPECT_EQ(outline[0].size(), 22u);  // move, line, 20 curve points
    EXPECT_TRUE(outline[0].isClosed());
    // A second moveTo starts a new polyline, and a quarter arc of radius 5 adds 6 vertices.
    EXPECT_EQ(outline[1].size(), 7u);  // the move, then the arc's 6 vertices
    EXPECT_FALSE(outline[1].isClosed());
}

TEST(GUI_PathTest, CurveResolutionChangeRegenerates) {
    GUI_Path path;
    path.moveTo(0, 0);
    path.bezierTo(guiVec2f(0, 10), guiVec2f(10, 10), guiVec2f(10, 0));
    // The default resolution gives 21 vertices: the start plus 20 curve points.
    EXPECT_EQ(path.getOutline()[0].size(), 21u);
    path.setCurveResolution(5);
    // Changing the resolution rebuilds the outline: the start plus 5 points.
    EXPECT_EQ(path.getOutline()[0].size(), 6u);
}

TEST(GUI_PathTest, SubPaths) {
    GUI_Path two;
    two.moveTo(0, 0);
    two.lineTo(1, 0);
    two.close(false);
    two.moveTo(5, 5);
    two.lineTo(6, 5);
    // A close ends a sub-path, and the following moveTo starts the next.
    const std::vector<GUI_Path> split = two.getSubPath();
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(typesOf(split[0]), (std::vector<Type>{Type::moveTo, Type::lineTo, Type::close}));
    EXPECT_EQ(typesOf(split[1]), (std::vector<Type>{Type::moveTo, Type::lineTo}));

    GUI_Path moves;
    moves.addCommand(GUI_Path::Command(GUI_Path::Command::moveTo, ofVec3f(0, 0, 0)));
    moves.addCommand(GUI_Path::Command(GUI_Path::Command::moveTo, ofVec3f(1, 1, 0)));
    moves.addCommand(GUI_Path::Command(GUI_Path::Command::lineTo, ofVec3f(2, 2, 0)));
    // A moveTo right after the first command does not start a new sub-path.
    EXPECT_EQ(moves.getSubPath().size(), 1u);  // a move at position 1 does not split

    GUI_Path open;
    open.moveTo(0, 0);
    open.lineTo(1, 0);
    open.moveTo(2, 2);
    open.lineTo(3, 2);
    ASSERT_EQ(open.getSubPath().size(), 2u);
    // Without a close, a later moveTo still splits, and the second part begins at that move.
    EXPECT_EQ(open.getSubPath()[1].getCommands()[0].point, ofVec3f(2, 2, 0));

    // The count agrees with the split, closes in a row and a leading close included.
    GUI_Path closes;
    closes.addCommand(GUI_Path::Command(GUI_Path::Command::close));
    closes.moveTo(0, 0);
    closes.lineTo(1, 0);
    closes.close(false);
    closes.close(false);
    closes.moveTo(3, 3);
    for (const GUI_Path* path : {&two, &moves, &open, &closes}) {
        EXPECT_EQ(path->getSubPathCount(), path->getSubPath().size());
    }
    // The four sub-paths are the leading close, the first figure up to its close, the second close
    // on its own, and the final move.
    EXPECT_EQ(closes.getSubPathCount(), 4u);
    EXPECT_EQ(GUI_Path().getSubPathCount(), 0u);

    GUI_Path styled = squarePath(0, 0, 1);
    styled.setStrokeWidth(3);
    styled.setPolyWindingMode(WindingNonZero);
    const std::vector<GUI_Path> plain = styled.getSubPath();
    ASSERT_EQ(plain.size(), 1u);
    // Sub-paths carry only commands: stroke width and winding return to their defaults.
    EXPECT_EQ(plain[0].getStrokeWidth(), 0.0f);
    EXPECT_EQ(plain[0].getPolyWindingMode(), WindingOdd);
    EXPECT_TRUE(GUI_Path().getSubPath().empty());
}

TEST(GUI_PathTest, TransformationsOfCommands) {
    GUI_Path path;
    path.moveTo(1, 1);
    path.bezierTo(guiVec2f(2, 0), guiVec2f(3, 0), guiVec2f(4, 1));
    path.arc(guiVec2f(10, 10), 2, 3, 0, 90);
    path.translate(1, 2);
    // Translation moves control points too: (2, 0) + (1, 2) gives (3, 2).
    EXPECT_EQ(path.getCommands()[1].control1, ofVec3f(3, 2, 0));
    EXPECT_EQ(path.getCommands()[2].point, ofVec3f(11, 12, 0));

    path.scale(2, 1);
    const GUI_Path::Command& arc = path.getCommands()[2];
    // Scaling multiplies each radius by its own axis factor and leaves the arc angles alone.
    // control2 (4, 2) becomes (8, 2).
    EXPECT_EQ(arc.xRadius, 4.0f);
    EXPECT_EQ(arc.yRadius, 3.0f);
    EXPECT_EQ(arc.startAngle, 0.0f);
    EXPECT_EQ(arc.endAngle, 90.0f);
    EXPECT_EQ(path.getCommands()[1].control2, ofVec3f(8, 2, 0));

    path.rotate(90, ofVec3f(0, 0, 1));
    // The first point went (1, 1), then (2, 3) after translation, then (4, 3) after scaling.
    EXPECT_NEAR(path.getCommands()[0].point.x, -3, 1e-5f);  // (4, 3) turned a quarter
    EXPECT_NEAR(path.getCommands()[0].point.y, 4, 1e-5f);
    // A rotation about z adds its angle to the arc's start and end angles.
    EXPECT_EQ(path.getCommands()[2].startAngle, 90.0f);
    EXPECT_EQ(path.getCommands()[2].endAngle, 180.0f);

    GUI_Path around;
    around.moveTo(2, 0);
    // (2, 0) is one unit right of the pivot and turns to one unit above it.
    around.rotateAround(90, guiVec2f(1, 0));
    EXPECT_NEAR(around.getCommands()[0].point.x, 1, 1e-5f);
    EXPECT_NEAR(around.getCommands()[0].point.y, 1, 1e-5f);
}

// A moved or scaled path carries the outline it already made (flattened
// curves, nonzero contours, fill mesh) instead of making it again; what it
// carries must match an outline made afresh from the moved commands, and a
// mirror, which turns contours round, makes it afresh.
TEST(GUI_PathTest, MovedOutlineMatchesOneMadeFromTheMovedCommands) {
    auto shape = [] {
        GUI_Path path;
        path.setPolyWindingMode(WindingNonZero);
        path.moveTo(0, 0);
        path.bezierTo(guiVec2f(30, -20), guiVec2f(60, 20), guiVec2f(80, 0));
        path.lineTo(80, 50);
        path.quadBezierTo(guiVec2f(80, 50), guiVec2f(40, 90), guiVec2f(0, 50));
        path.close(false);
        // WindingNonZero makes the outline from merged contours rather than from the polylines
        // themselves, so both caches are tested.
        path.moveTo(50, 10);  // a second loop across the first: the contours differ from the polylines
        path.lineTo(120, 10);
        path.arc(guiVec2f(120, 30), 20, 20, 270, 450);
        path.lineTo(50, 50);
        path.close(false);
        return path;
    };
    struct Case {
        const char* name;
        void (*transform)(GUI_Path&);
    };
    const Case cases[] = {
        {"translate", [](GUI_Path& p) { p.translate(-37, 12.5f); }},
        {"scale", [](GUI_Path& p) { p.scale(3.5277777f, 0.5f); }},
        {"translate then scale", [](GUI_Path& p) {
             p.translate(-40, -25);
             p.scale(2, 2);
         }},
        {"mirror", [](GUI_Path& p) { p.scale(-1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUI_Path moved = shape();
        // Building the outline and mesh first gives the transform a cache to carry.
        ASSERT_FALSE(moved.getOutline().empty());  // outline and mesh made before the move
        ASSERT_GT(moved.getTessellation().getNumIndices(), 0);
        c.transform(moved);

        GUI_Path fresh;
        fresh.setPolyWindingMode(WindingNonZero);
        // The reference path is rebuilt from the moved commands, so it has no cache to carry.
        for (const GUI_Path::Command& command : static_cast<const GUI_Path&>(moved).getCommands())
            fresh.addCommand(command);

        const std::vector<GUI_Polyline>& carried = moved.getOutline();
        const std::vector<GUI_Polyline>& made = fresh.getOutline();
        ASSERT_EQ(carried.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_EQ(carried[i].size(), made[i].size());
            EXPECT_EQ(carried[i].isClosed(), made[i].isClosed());
            for (size_t k = 0; k < made[i].size(); ++k) {
                // Vertices are compared within 1e-3 to allow for float drift between moving points
                // and flattening moved curves.
                EXPECT_NEAR(carried[i][int(k)].x, made[i][int(k)].x, 1e-3f);
                EXPECT_NEAR(carried[i][int(k)].y, made[i][int(k)].y, 1e-3f);
            }
        }
        const guiMesh& carriedMesh = moved.getTessellation();
        const guiMesh& madeMesh = fresh.getTessellation();
        ASSERT_EQ(carriedMesh.getNumVertices(), madeMesh.getNumVertices());
        // Indices must match exactly: carrying the mesh keeps its triangulation.
        EXPECT_EQ(carriedMesh.getIndices(), madeMesh.getIndices());
        for (int k = 0; k < madeMesh.getNumVertices(); ++k) {
            EXPECT_NEAR(carriedMesh.getVertex(k).x, madeMesh.getVertex(k).x, 1e-3f);
            EXPECT_NEAR(carriedMesh.getVertex(k).y, madeMesh.getVertex(k).y, 1e-3f);
        }
        const guiRectangle carriedBox = moved.getBoundingBox(), madeBox = fresh.getBoundingBox();
        EXPECT_NEAR(carriedBox.x, madeBox.x, 1e-3f);
        EXPECT_NEAR(carriedBox.getMaxY(), madeBox.getMaxY(), 1e-3f);
    }
}

TEST(GUI_PathTest, PolylinesModeEditsPolylinesDirectly) {
    GUI_Path path;
    path.setMode(GUI_Path::Mode::Polylines);
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.lineTo(10, 10);
    path.close(false);
    path.moveTo(20, 0);
    path.lineTo(30, 0);
    EXPECT_TRUE(path.hasChanged());
    // In Polylines mode, reading hasChanged does not reset it.
    EXPECT_TRUE(path.hasChanged());  // not cleared in this mode

    testing_support::LogRecorder recorder;
    // There are no commands in this mode; asking for them logs and returns an empty list.
    EXPECT_TRUE(path.getCommands().empty());
    EXPECT_EQ(recorder.text(),
              "ofPath: getCommands(): trying to get path commands from shape with polylines "
              "only\n");

    path.translate(1, 1);
    path.rotate(90, ofVec3f(0, 0, 1));
    const std::vector<GUI_Polyline>& outline = path.getOutline();
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_TRUE(outline[0].isClosed());
    // (11, 1) turned a quarter about the origin.
    EXPECT_NEAR(outline[0][1].x, -1, 1e-5f);
    EXPECT_NEAR(outline[0][1].y, 11, 1e-5f);

    path.rotateAround(-90, guiVec2f(0, 0));
    path.scale(2, 1);
    // Rotating back by -90 returns (11, 1), and scaling x by 2 gives 22.
    EXPECT_NEAR(path.getOutline()[0][1].x, 22, 1e-4f);

    GUI_Path other = squarePath(100, 100, 5);
    path.append(other);
    // Append adds the other path's polyline, and newSubPath starts one more.
    EXPECT_EQ(path.getOutline().size(), 3u);
    path.newSubPath();
    EXPECT_EQ(path.getOutline().size(), 4u);
}

TEST(GUI_PathTest, AppendAndSimplifyInCommandsMode) {
    GUI_Path path = squarePath(0, 0, 10);
    path.append(squarePath(20, 0, 10));
    // Each square is five commands, so two squares make ten.
    EXPECT_EQ(path.getCommands().size(), 10u);
    EXPECT_EQ(path.getOutline().size(), 2u);
    path.append(path);  // appending itself doubles it
    EXPECT_EQ(path.getCommands().size(), 20u);

    GUI_Path line;
    line.moveTo(0, 0);
    line.lineTo(0.1f, 0);
    line.lineTo(5, 0.05f);
    line.lineTo(10, 0);
    line.simplify(0.2f);
    // Simplify works only on the current outline, dropping the two points within 0.2 of the
    // straight line.
    EXPECT_EQ(line.getOutline()[0].size(), 2u);  // lasts until the next regeneration
    line.translate(0, 0);
    // Any transform rebuilds the outline from the unchanged commands, bringing back all four
    // points.
    EXPECT_EQ(line.getOutline()[0].size(), 4u);
}

TEST(GUI_PathTest, BoundsAndInside) {
    GUI_Path empty;
    EXPECT_FALSE(empty.inside(0, 0));
    // An empty path has a zero-size bounding box and contains no point.
    const guiRectangle none = empty.getBoundingBox();
    EXPECT_EQ(none.width, 0.0f);

    GUI_Path path = squarePath(10, 10, 10);
    path.moveTo(40, 40);  // a stray move: one vertex, no bounds of its own
    path.moveTo(30, 15);
    path.lineTo(35, 25);
    const guiRectangle bounds = path.getBoundingBox();
    EXPECT_EQ(bounds.x, 10.0f);
    EXPECT_EQ(bounds.y, 10.0f);
    // Bounds span the square from (10, 10) to (20, 20) and the segment ending at (35, 25). The
    // stray move at (40, 40) does not extend them.
    EXPECT_EQ(bounds.getMaxX(), 35.0f);
    EXPECT_EQ(bounds.getMaxY(), 25.0f);

    GUI_Path ring = squarePath(0, 0, 30);
    ring.append(squarePath(10, 10, 10));
    EXPECT_TRUE(ring.inside(5, 2));
    EXPECT_FALSE(ring.inside(15, 15));  // the hole, even-odd
    EXPECT_FALSE(ring.inside(45, 5));
}

TEST(GUI_PathTest, StyleSettings) {
    GUI_Path path;
    // A new path fills, has no stroke, and starts with a fill colour whose red is 255.
    EXPECT_TRUE(path.isFill());
    EXPECT_FALSE(path.hasOutline());
    EXPECT_FALSE(path.isStroke());
    EXPECT_EQ(path.getFillColor().r, 255);

    path.setStrokeWidth(1);
    path.setStrokeColor(ofColor_<unsigned char>(10, 20, 30, 0));
    EXPECT_TRUE(path.hasOutline());
    // A stroke width gives an outline, but a zero-alpha colour does not count as stroking.
    EXPECT_FALSE(path.isStroke());  // transparent stroke
    path.setStrokeHexColor(0x102030);
    EXPECT_TRUE(path.isStroke());
    EXPECT_EQ(path.getStrokeColor().g, 0x20);
    // Hex colours set alpha to 255.
    EXPECT_EQ(path.getStrokeColor().a, 255);

    path.setUseShapeColor(false);
    path.setFillHexColor(0xFF8000);
    // Setting a fill colour turns shape colour use back on.
    EXPECT_TRUE(path.getUseShapeColor());
    EXPECT_EQ(path.getFillColor().g, 0x80);
    path.setHexColor(0x0000FF);
    EXPECT_EQ(path.getFillColor().b, 255);
    // setHexColor sets the stroke too: its red was 0x10 and is now 0.
    EXPECT_EQ(path.getStrokeColor().r, 0);
}

TEST(GUI_PathTest, FilledPathMeshAndNonZeroContours) {
    GUI_Path path = squarePath(0, 0, 10);
    const guiMesh& mesh = path.getTessellation();
    EXPECT_EQ(mesh.getNumVertices(), 4);
    // A square is two triangles over its four corners.
    EXPECT_EQ(mesh.getNumIndices(), 6);

    GUI_Path nonZero = squarePath(0, 0, 30);
    nonZero.append(squarePath(10, 10, 10));
    nonZero.setPolyWindingMode(WindingNonZero);
    ASSERT_EQ(nonZero.getOutline().size(), 1u);  // same direction: the hole fills
    // With both squares wound the same way, nonzero merges them into one 30 by 30 contour.
    EXPECT_NEAR(std::fabs(nonZero.getOutline()[0].getArea()), 900, 1e-2f);
    EXPECT_TRUE(nonZero.getOutline()[0].isClosed());
}

TEST(GUI_PathTest, EmptiedPathHasNoMeshOrContours) {
    GUI_Path path = squarePath(0, 0, 10);
    path.setPolyWindingMode(WindingNonZero);
    ASSERT_EQ(path.getTessellation().getNumIndices(), 6);
    ASSERT_EQ(path.getOutline().size(), 1u);

    // This clears the list through the non-const reference, without calling the path's own clear.
    path.getCommands().clear();  // every command removed by hand
    testing::internal::CaptureStderr();
    EXPECT_EQ(path.getTessellation().getNumIndices(), 0);
    EXPECT_EQ(path.getTessellation().getNumVertices(), 0);
    EXPECT_TRUE(path.getOutline().empty());
    // An empty path yields empty results without any warning.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    GUI_Path polylines;
    polylines.setMode(GUI_Path::Mode::Polylines);
    polylines.moveTo(0, 0);
    polylines.lineTo(10, 0);
    polylines.lineTo(10, 10);
    polylines.close(false);
    // One closed triangle tessellates to three indices.
    ASSERT_EQ(polylines.getTessellation().getNumIndices(), 3);
    polylines.clear();
    EXPECT_EQ(polylines.getTessellation().getNumIndices(), 0);
}

TEST(GUI_PathTest, FailedTessellationLeavesNoStaleGeometry) {
    GUI_Path path = squarePath(0, 0, 10);
    path.setPolyWindingMode(WindingNonZero);
    ASSERT_EQ(path.getTessellation().getNumIndices(), 6);
    ASSERT_EQ(path.getOutline().size(), 1u);

    // A figure with an infinite vertex makes the tessellator refuse the run.
    path.moveTo(20, 20);
    path.lineTo(std::numeric_limits<float>::infinity(), 20);
    path.lineTo(30, 30);
    path.close(false);
    testing::internal::CaptureStderr();
    // When tessellation fails, both the mesh and the contours come back empty, not stale from the
    // last run.
    EXPECT_EQ(path.getTessellation().getNumIndices(), 0);
    EXPECT_TRUE(path.getOutline().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ofTessellator: performTessellation(): mesh polygon tessellation failed, winding "
              "mode 1\n"
              "Tessellator: performTesselation(): polyline boundary contours tessellation failed, "
              "winding mode 1\n");
}

TEST(GUI_PathTest, PrintAndDebugLogLines) {
    GUI_Path path;
    path.moveTo(1, 2);
    path.bezierTo(guiVec2f(3, 4), guiVec2f(5, 6), guiVec2f(7, 8));
    path.lineTo(9, 9);
    testing_support::LogRecorder recorder;
    path.print();
    // print writes the moveTo and bezierTo commands only. The lineTo(9, 9) produces no line.
    EXPECT_EQ(recorder.text(),
              "path.moveTo( 1, 2);\n"
              "path.bezierTo( guiVec2f( 3, 4), guiVec2f( 5, 6), guiVec2f( 7, 8));\n");

    GUI_Path both = squarePath(0, 0, 10);
    GUI_Path reversed;
    reversed.moveTo(0, 30);
    reversed.lineTo(10, 30);
    reversed.lineTo(10, 20);
    reversed.lineTo(0, 20);
    reversed.close(false);
    both.append(reversed);
    recorder.clear();
    both.debug();
    // debug reports each outline's winding: the square is ccw and the reversed square is cw.
    EXPECT_EQ(recorder.text(), "Outline: 0 is ccw\nOutline: 1 is cw\n");
}

TEST(GUI_PathTest, ListsOfPaths) {
    std::vector<GUI_Path*> source{new GUI_Path(squarePath(0, 0, 1)), new GUI_Path(squarePath(5, 5, 2))};
    std::vector<GUI_Path*> copies{new GUI_Path()};
    vPathCopy(source, copies);  // the old path in copies is deleted (no leak)
    ASSERT_EQ(copies.size(), 2u);
    // The copies are new objects holding the same commands.
    EXPECT_NE(copies[0], source[0]);
    EXPECT_EQ(copies[1]->getCommands()[0].point, ofVec3f(5, 5, 0));
    vPathCopy(source, source);  // a list copied onto itself stays intact
    ASSERT_EQ(source.size(), 2u);
    // A square has five commands.
    EXPECT_EQ(source[0]->getCommands().size(), 5u);

    std::vector<GUI_Path> values = vPPath2vPath(source);
    ASSERT_EQ(values.size(), 2u);
    std::vector<GUI_Path*> pointers = vPath2vPPath(values);
    ASSERT_EQ(pointers.size(), 2u);
    // polyline_sum over a square's outline gives 4.
    EXPECT_EQ(polyline_sum(pointers[1]->getOutline()), 4);

    // vPathClear deletes each path and empties the list.
    vPathClear(source);
    vPathClear(copies);
    vPathClear(pointers);
    EXPECT_TRUE(source.empty());
}
