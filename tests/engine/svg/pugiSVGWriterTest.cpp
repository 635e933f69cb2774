// Printing documents and adding shapes; the header operations of the model.
#include <gtest/gtest.h>

#include "engine/geometry/GUI_Path.h"
#include "engine/svg/SVGTestSupport.h"
#include "engine/svg/pugiSVG.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

#include <fstream>

namespace {

using namespace svg_test;

// The exact text a default-constructed pugiSVG prints: a 100px square at the origin with a
// matching viewBox, self-closing because it has no children, and ending in a newline.
const char kNewDocument[] =
    "<svg x=\"0px\" y=\"0px\" width=\"100px\" height=\"100px\" viewBox=\"0 0 100 100\" "
    "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" />\n";

// Returns a new heap path that the caller owns: the corners (0,0), (size,0), (size,size) and
// (0,size) in that order, closed. It gives the move, three lines and close that the command-type
// checks below expect.
GUI_Path* square(float size) {
    auto* path = new GUI_Path();
    path->moveTo(0, 0);
    path->lineTo(size, 0);
    path->lineTo(size, size);
    path->lineTo(0, size);
    path->close(false);
    return path;
}

TEST(Writer, NewDocument) {
    pugiSVG svg;
    EXPECT_EQ(svg.toString(), kNewDocument);
}

// setViewbox fills all five header texts from its four numbers. The origin and size copy the
// viewBox values with a "px" suffix, so -12 becomes "-12px".
TEST(Writer, HeaderOperations) {
    pugiSVG svg;
    svg.setViewbox(-12, 5, 300, 40);
    EXPECT_EQ(svg.info.viewBox, "-12 5 300 40");
    EXPECT_EQ(svg.info.x, "-12px");
    EXPECT_EQ(svg.info.y, "5px");
    EXPECT_EQ(svg.info.width, "300px");
    EXPECT_EQ(svg.info.height, "40px");
    // setSize replaces only the width and height texts, with the unit given and no trailing zeros
    // (12.5 gives "12.5mm"). The x, y and viewBox texts set above stay as they were.
    svg.setSize(12.5f, 0.1f, "mm");
    EXPECT_EQ(svg.info.width, "12.5mm");
    EXPECT_EQ(svg.info.height, "0.1mm");
    // getWidth is expected to give the whole number 12 for the width text "12.5mm".
    EXPECT_EQ(svg.getWidth(), 12);
}

TEST(Writer, RedSquare) {
    pugiSVG svg;
    std::vector<GUI_Path*> shapes{square(10)};
    shapes[0]->setFillColor(ofColor_<unsigned char>(255, 0, 0, 255));
    // With false the path element sits directly under the svg root; compare the
    // StrokeAndUnfilledShapes test, where true adds a group. The path data starts and ends with a
    // space. Full opacity prints as "1", and this filled path prints fill-rule evenodd.
    svg.addPaths(shapes, false);
    EXPECT_EQ(svg.toString(),
              "<svg x=\"0px\" y=\"0px\" width=\"100px\" height=\"100px\" viewBox=\"0 0 100 100\" "
              "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
              "\t<path d=\" M0,0 L10,0 L10,10 L0,10 Z \" fill=\"#ff0000\" fill-opacity=\"1\" fill-rule=\"evenodd\" />\n"
              "</svg>\n");
    // The document's shapes are read back from the printed text, with the
    // path's own fill rule.
    ASSERT_EQ(svg.getPaths().size(), 1u);
    const GUI_Path& path = *svg.getPaths()[0];
    // The codes 0, 1, 1, 1, 7 match the move, the three lines and the close that square() issues.
    EXPECT_EQ(commandTypes(path), (std::vector<int>{0, 1, 1, 1, 7}));
    EXPECT_TRUE(path.isFill());
    EXPECT_EQ(path.getFillColor().getHex(), 0xFF0000);
    // The shape read back keeps the same winding mode as the path it was written from.
    EXPECT_EQ(path.getPolyWindingMode(), shapes[0]->getPolyWindingMode());
    vPathClear(shapes);
}

TEST(Writer, StrokeAndUnfilledShapes) {
    pugiSVG svg;
    std::vector<GUI_Path*> shapes{square(2), square(3)};
    // An alpha of 128 prints as fill-opacity 0.501961, which is 128/255.
    shapes[0]->setFillColor(ofColor_<unsigned char>(0, 128, 255, 128));
    shapes[0]->setStrokeColor(ofColor_<unsigned char>(1, 2, 3, 255));
    shapes[0]->setStrokeWidth(2.5f);
    shapes[1]->setFilled(false);
    shapes[1]->setStrokeColor(ofColor_<unsigned char>(0, 0, 255, 255));
    shapes[1]->setStrokeWidth(3);
    svg.addPaths(shapes, true);
    const std::string text = svg.toString();
    // Printed in the order of the element records.
    EXPECT_NE(text.find("fill=\"#0080ff\" stroke=\"#010203\" stroke-width=\"2.5\" fill-opacity=\"0.501961\" "
                        "stroke-opacity=\"1\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1.0\" stroke-opacity=\"1.0\""),
              std::string::npos)
        << text;
    // Passing true to addPaths wraps the shapes in a tab-indented group element.
    EXPECT_NE(text.find("\t<g>\n"), std::string::npos) << text;
    vPathClear(shapes);
}

TEST(Writer, CommandsAsPathData) {
    auto* path = new GUI_Path();
    // These coordinates print at float precision: 0.0001f is stored as 9.99999975e-05 and
    // 12.345678f as 12.3456783.
    path->moveTo(0.0001f, 12.345678f);
    path->bezierTo(guiVec2f(1, 2), guiVec2f(3, 4), guiVec2f(5, 6));
    // The first point given equals the current end (5,6), and only the control and end points, 7,8
    // and 9,10, appear after Q.
    path->quadBezierTo(guiVec2f(5, 6), guiVec2f(7, 8), guiVec2f(9, 10));
    // A full 360-degree arc is written as a single A command ending at 20,20 and logs no warning;
    // the check after the block confirms this.
    path->arc(guiVec2f(20, 20), 5, 5, 0, 360);
    std::vector<GUI_Path*> shapes{path};
    testing_support::LogRecorder recorder;
    {
        pugiSVG svg;
        svg.addPaths(shapes, false);
        const std::string text = svg.toString();
        EXPECT_NE(text.find("d=\" M9.99999975e-05,12.3456783 C1,2 3,4 5,6 Q7,8 9,10 A5,5 0 1,0 20,20\""),
                  std::string::npos)
            << text;
    }
    EXPECT_FALSE(recorder.contains("arc to SVG not properly implemented"));
    // The quarter arc is appended to the same path, so the second document holds both arcs. Only
    // this partial arc makes addPaths log the warning.
    path->arc(guiVec2f(20, 20), 5, 5, 0, 90);
    pugiSVG svg;
    svg.addPaths(shapes, false);
    EXPECT_TRUE(recorder.contains("arc to SVG not properly implemented"));
    vPathClear(shapes);
}

TEST(Writer, SaveWritesTheDeclarationAndReportsFailure) {
    pugiSVG svg;
    // The file goes under the test's temporary home, so nothing outside the test environment is
    // written.
    const std::string path = testing_support::temporaryHome() + "/writer-save.svg";
    testing_support::LogRecorder recorder;
    svg.save(path);
    EXPECT_TRUE(recorder.contains("Saved " + path));
    std::ifstream file(path);
    std::string first;
    std::getline(file, first);
    // The saved file starts with the XML declaration, which toString does not print (see
    // kNewDocument).
    EXPECT_EQ(first, "<?xml version=\"1.0\"?>");

    recorder.clear();
    // The folder does not exist, so the write fails. save logs the cannot-write message instead of
    // the Saved line; the recorder was cleared first so the earlier Saved line does not count.
    svg.save(testing_support::temporaryHome() + "/missing-folder/writer-save.svg");
    EXPECT_FALSE(recorder.contains("Saved "));
    EXPECT_TRUE(recorder.contains("pugiSVG::save: cannot write"));
}

}  // namespace
