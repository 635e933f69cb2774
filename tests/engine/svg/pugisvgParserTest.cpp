// The document walk: header, size repair, inherited paint, style classes,
// failures and nesting.
#include <gtest/gtest.h>

#include "engine/geometry/GUI_Path.h"
#include "engine/design/PESData.h"
#include "support/LogRecorder.h"
#include "engine/svg/SVGTestSupport.h"
#include "engine/svg/pugiSVG.h"
#include "support/TestEnvironment.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"

#include <random>

namespace {

using namespace svg_test;

// These are an empty text, an unclosed tag, svg that is not the root, an upper-case root name and
// plain text. Each one gives NOT_SVG and no shapes, so the root name is matched exactly.
TEST(Parser, NotXMLOrNotSVGIsRefused) {
    for (const char* text : {"", "<svg", "<html><svg/></html>", "<SVG/>", "plain text"}) {
        Parsed p = parse(text);
        EXPECT_EQ(p.code, pugisvg_NOT_SVG) << text;
        EXPECT_TRUE(p.diagram.shape.empty());
    }
}

// Reading a text in place gives what reading a copy gives: the header, the
// size, every shape, and the refusals; a NUL ends the text for both.
TEST(Parser, ReadingInPlaceMatchesReadingACopy) {
    // Adding '\0' as a char keeps the NUL inside the std::string. The parse therefore sees a
    // complete svg element followed by a path after the NUL, and that path must not be read.
    const std::string texts[] = {
        document("<g transform='rotate(20)' fill='#123456'><path d='M1,2 C3,4 5,6 7,8 Z'/>"
                 "<rect x='3' y='4' width='20' height='10' stroke='red' fill-rule='evenodd'/></g>"),
        std::string("<svg width='4mm' height='3mm' viewBox='0 0 40 30'><circle cx='5' cy='5' r='4'/></svg>") +
            '\0' + "<path d='M0,0 L9,9'/>",
        "<notsvg/>",
        "not xml at all <",
    };
    for (const std::string& text : texts) {
        Parsed copied = parse(text);
        Parsed inPlace;
        std::string writable = text;
        // The in-place parser works on the caller's buffer, so it gets a writable copy and the
        // original text stays unchanged for the comparison.
        inPlace.code = pugisvg_parse_in_place(inPlace.info, &inPlace.diagram, writable.data(), 0, 0);
        EXPECT_EQ(inPlace.code, copied.code) << text;
        EXPECT_EQ(inPlace.info.width, copied.info.width);
        EXPECT_EQ(inPlace.info.viewBox, copied.info.viewBox);
        EXPECT_EQ(inPlace.diagram.width, copied.diagram.width);
        EXPECT_EQ(inPlace.diagram.height, copied.diagram.height);
        ASSERT_EQ(inPlace.diagram.shape.size(), copied.diagram.shape.size()) << text;
        // Shapes are compared field by field in order, so the in-place parse must also produce
        // them in the same sequence.
        for (size_t i = 0; i < copied.diagram.shape.size(); ++i) {
            EXPECT_EQ(inPlace.diagram.shape[i].path, copied.diagram.shape[i].path);
            EXPECT_EQ(inPlace.diagram.shape[i].fill, copied.diagram.shape[i].fill);
            EXPECT_EQ(inPlace.diagram.shape[i].stroke, copied.diagram.shape[i].stroke);
            EXPECT_EQ(inPlace.diagram.shape[i].fill_evenodd, copied.diagram.shape[i].fill_evenodd);
        }
    }
}

TEST(Parser, HeaderTextsAreKeptAsWritten) {
    Parsed p = parse(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "version=\"1.1\" "
        "id=\"Layer_1\" x=\"0px\" y=\"0px\" width=\"100mm\" height=\"50mm\" viewBox=\"0 0 100 50\" "
        "preserveAspectRatio=\"none\"/>");
    // The header texts are copied exactly as written, units included. The numeric size below is
    // derived separately from those texts.
    ASSERT_EQ(p.code, pugisvg_OK);
    EXPECT_EQ(p.info.width, "100mm");
    EXPECT_EQ(p.info.height, "50mm");
    EXPECT_EQ(p.info.viewBox, "0 0 100 50");
    EXPECT_EQ(p.info.version, "1.1");
    EXPECT_EQ(p.info.id, "Layer_1");
    EXPECT_EQ(p.info.xmlnsXlink, "http://www.w3.org/1999/xlink");
    EXPECT_EQ(p.info.preserveAspectRatio, "none");
    // 100 mm is 1000 design units: one user unit becomes 0.1 mm.
    EXPECT_EQ(p.diagram.width, 1000);
    EXPECT_EQ(p.diagram.height, 500);
}

TEST(Parser, MillimetreDocumentScalesUserUnitsToTenths) {
    Parsed p = parse(
        "<svg width=\"100mm\" height=\"50mm\" viewBox=\"0 0 100 50\"><rect x=\"1\" y=\"2\" "
        "width=\"3\" height=\"4\"/></svg>");
    ASSERT_EQ(p.diagram.shape.size(), 1u);
    // Here 100 mm spread over 100 user units gives 1 mm, or 10 tenths, per unit. The rectangle at
    // (1,2) with size 3×4 therefore runs from (10,20) to (40,60).
    EXPECT_EQ(p.diagram.shape[0].path, (std::vector<float>{M, 10, 20, L, 40, 20, L, 40, 60, L, 10, 60, Z}));
}

TEST(Parser, IllustratorMissingSizeIsTakenFromTheViewBox) {
    testing_support::LogRecorder recorder;
    // With no width or height, the header texts are filled from the viewBox "0 0 200 100" without
    // units. The scale stays 1, so the rectangle's corner remains at (10,10).
    Parsed p = parse("<svg viewBox=\"0 0 200 100\"><rect x=\"10\" y=\"10\" width=\"1\" height=\"1\"/></svg>");
    ASSERT_EQ(p.code, pugisvg_OK);
    EXPECT_EQ(p.info.x, "0");
    EXPECT_EQ(p.info.y, "0");
    EXPECT_EQ(p.info.width, "200");
    EXPECT_EQ(p.info.height, "100");
    EXPECT_EQ(p.diagram.width, 200);
    EXPECT_EQ(p.diagram.height, 100);
    EXPECT_TRUE(recorder.contains("Fixing Illustrator missing width/height 200 100"));
    ASSERT_EQ(p.diagram.shape.size(), 1u);
    EXPECT_FLOAT_EQ(p.diagram.shape[0].path[1], 10);
    EXPECT_FLOAT_EQ(p.diagram.shape[0].path[2], 10);
}

TEST(Parser, OneMissingSideFollowsTheViewBoxAspect) {
    // Each case gives the root attributes, the expected design size, and the scale from user units
    // to design units.
    struct Case {
        const char* root;
        int width, height;
        float scale;  // document units per user unit
    } cases[] = {
        {"width=\"100\" viewBox=\"0,0,100,100\"", 100, 100, 1},
        {"width=\"50mm\" viewBox=\"0 0 100 50\"", 500, 250, 5},
        {"height=\"40\" viewBox=\"0 0 20 10\"", 80, 40, 4},
        {"width=\"100%\" height=\"100%\" viewBox=\"0 0 30 20\"", 30, 20, 1},
    };
    // With width 50mm (500 tenths) over a viewBox 100 wide, the scale is 5 and the height becomes
    // 50×5 = 250. With height 40 over a viewBox 10 high, the scale is 4 and the width becomes 20×4
    // = 80. Percent sizes fall back to the viewBox size at scale 1.
    for (const Case& c : cases) {
        Parsed p =
            parse(std::string("<svg ") + c.root + "><rect x=\"2\" y=\"2\" width=\"2\" height=\"2\"/></svg>");
        ASSERT_EQ(p.code, pugisvg_OK) << c.root;
        EXPECT_EQ(p.diagram.width, c.width) << c.root;
        EXPECT_EQ(p.diagram.height, c.height) << c.root;
        ASSERT_EQ(p.diagram.shape.size(), 1u);
        // The shape keeps its proportions: the far corner is not squashed.
        EXPECT_NEAR(p.diagram.shape[0].path[7], 4 * c.scale, 1e-4) << c.root;
        EXPECT_NEAR(p.diagram.shape[0].path[8], 4 * c.scale, 1e-4) << c.root;
    }
}

// Fill and stroke set on the group pass to its children, and a child's own fill="none" overrides
// the group and gives TRANSPARENT. The rectangle after the group gets the defaults: black fill and
// no stroke.
TEST(Parser, GroupPaintIsInheritedAndStaysInside) {
    Parsed p =
        parse(document("<g fill=\"#f00\" stroke=\"#00f\"><rect width=\"1\" height=\"1\"/>"
                       "<rect width=\"1\" height=\"1\" fill=\"none\"/></g><rect width=\"1\" height=\"1\"/>"));
    ASSERT_EQ(p.diagram.shape.size(), 3u);
    EXPECT_EQ(p.diagram.shape[0].fill, 0xFF0000u);
    EXPECT_EQ(p.diagram.shape[0].stroke, 0x0000FFu);
    EXPECT_EQ(p.diagram.shape[1].fill, pugisvg_TRANSPARENT);
    EXPECT_EQ(p.diagram.shape[2].fill, 0x000000u);
    EXPECT_EQ(p.diagram.shape[2].stroke, pugisvg_TRANSPARENT);
}

TEST(Parser, GroupTransformsNest) {
    Parsed p =
        parse(document("<g transform=\"translate(10,0)\"><g transform=\"scale(2)\">"
                       "<line x1=\"1\" y1=\"1\" x2=\"2\" y2=\"2\"/></g></g>"));
    ASSERT_EQ(p.diagram.shape.size(), 1u);
    // The inner scale applies first and the outer translate last. So (1,1) becomes (2,2) and then
    // (12,2), and (2,2) becomes (14,4). A line still ends with a close code.
    EXPECT_EQ(p.diagram.shape[0].path, (std::vector<float>{M, 12, 2, L, 14, 4, Z}));
}

TEST(Parser, StyleRuleVersusAttributes) {
    pugiSVG byClass;
    byClass.parseXML(
        document("<style>.st0{fill:#FF0000;stroke:#000000;stroke-width:2.7}</style>"
                 "<path class=\"st0\" d=\"M0 0 L10 0 L10 10 Z\"/>"));
    pugiSVG byAttributes;
    byAttributes.parseXML(document(
        "<path fill=\"#FF0000\" stroke=\"#000000\" stroke-width=\"2.7\" d=\"M0 0 L10 0 L10 10 Z\"/>"));
    ASSERT_EQ(byClass.getPaths().size(), 1u);
    ASSERT_EQ(byAttributes.getPaths().size(), 1u);
    // Both documents must give the same fill, stroke and non-zero winding. The only difference
    // checked afterwards is the stroke width.
    for (const pugiSVG* svg : {&byClass, &byAttributes}) {
        const GUI_Path& path = *svg->getPaths()[0];
        EXPECT_TRUE(path.isFill());
        EXPECT_EQ(path.getFillColor().getHex(), 0xFF0000);
        EXPECT_EQ(path.getStrokeColor().getHex(), 0x000000);
        EXPECT_EQ(path.getPolyWindingMode(), WindingNonZero);
    }
    // The class value is cut to a whole number before rounding; the attribute keeps its fraction.
    EXPECT_EQ(byClass.getPaths()[0]->getStrokeWidth(), 2);
    EXPECT_EQ(byAttributes.getPaths()[0]->getStrokeWidth(), 3);
    // Classes are stored by name without the leading dot, and the value is the rule body exactly
    // as written.
    EXPECT_EQ(byClass.info.classes.at("st0"), "fill:#FF0000;stroke:#000000;stroke-width:2.7");
}

TEST(Parser, StyleClassesFirstRuleWinsAndAreKnownOnlyAfterwards) {
    pugiSVG svg;
    // The first path comes before the style element, so no class is known yet and it gets the
    // default black fill. The second path takes the first .a rule (green), not the later blue one.
    // A grouped selector is stored as the single key "b, .c".
    svg.parseXML(
        document("<path class=\"a\" d=\"M0 0 L1 0 L1 1\"/>"
                 "<style>.a{fill:#00ff00} .a{fill:#0000ff} .b, .c{fill:#111111}</style>"
                 "<path class=\"a\" d=\"M0 0 L1 0 L1 1\"/>"));
    ASSERT_EQ(svg.getPaths().size(), 2u);
    EXPECT_EQ(svg.getPaths()[0]->getFillColor().getHex(), 0x000000);
    EXPECT_EQ(svg.getPaths()[1]->getFillColor().getHex(), 0x00FF00);
    EXPECT_EQ(svg.info.classes.count("b, .c"), 1u);
}

TEST(Parser, UnfilledStrokedShape) {
    pugiSVG svg;
    // The rectangle has no fill and a stroke with no width given. It is expected to be unfilled,
    // with stroke width 1 and odd winding, unlike the filled paths above, which get non-zero
    // winding.
    svg.parseXML(document("<rect width=\"5\" height=\"5\" fill=\"none\" stroke=\"#000\"/>"));
    ASSERT_EQ(svg.getPaths().size(), 1u);
    const GUI_Path& path = *svg.getPaths()[0];
    EXPECT_FALSE(path.isFill());
    EXPECT_EQ(path.getStrokeWidth(), 1);
    EXPECT_EQ(path.getStrokeColor().getHex(), 0x000000);
    EXPECT_EQ(path.getPolyWindingMode(), WindingOdd);
    EXPECT_EQ(commandTypes(path), (std::vector<int>{0, 1, 1, 1, 7}));
}

TEST(Parser, MissingCircleRadiusStopsAndKeepsEarlierShapes) {
    testing_support::LogRecorder recorder;
    pugiSVG svg;
    // The circle without r fails inside the group, and the walk stops there. Only the first
    // rectangle is kept; the one after the group is never read. Both the shape error and the
    // processChildren failure are logged.
    svg.parseXML(document(
        "<rect width=\"1\" height=\"1\"/><g><circle cx=\"5\"/></g><rect width=\"2\" height=\"2\"/>"));
    EXPECT_EQ(svg.getPaths().size(), 1u);
    EXPECT_TRUE(recorder.contains(
        "guiSVG: load(wkBuffer): couldn't parse svgtiny_SVG_ERROR: line 0: circle: r missing or negative"));
    EXPECT_TRUE(recorder.contains("pugisvg_parse_svg: processChildren fail"));
}

TEST(Parser, NotSVGIsLogged) {
    testing_support::LogRecorder recorder;
    pugiSVG svg;
    // Loading through a wkBuffer reports a non-SVG document in the log and leaves no paths.
    svg.load(wkBuffer(std::string("<html/>")));
    EXPECT_TRUE(svg.getPaths().empty());
    EXPECT_TRUE(recorder.contains("couldn't parse svgtiny_NOT_SVG"));
}

TEST(Parser, ElementTreeKeepsTheUnderstoodElements) {
    pugiSVG svg;
    // The root's tree keeps two children: the group and the circle. The group keeps only the path,
    // which holds its fill-opacity text unchanged. The rectangle inside the link still becomes a
    // path, but the link is not stored in the group's children.
    svg.parseXML(
        document("<g fill=\"#123456\"><path d=\"M0 0 L1 1 L2 0\" fill-opacity=\"0.5\"/><a><rect "
                 "width=\"1\" height=\"1\"/></a></g><circle r=\"2\"/><ellipse rx=\"1\" ry=\"1\"/>"
                 "<unknown><rect width=\"1\" height=\"1\"/></unknown>"));
    ASSERT_EQ(svg.info.root->type, kSVGNodeRoot);
    ASSERT_EQ(svg.info.root->children.size(), 2u);
    const auto& group = svg.info.root->children[0];
    EXPECT_EQ(group->type, kSVGNodeGroup);
    EXPECT_EQ(group->group.fill, "#123456");
    ASSERT_EQ(group->children.size(), 1u);
    EXPECT_EQ(group->children[0]->path.fill_opacity, "0.5");
    EXPECT_EQ(svg.info.root->children[1]->type, kSVGNodeCircle);
    // Path, the rectangle inside the link, circle and ellipse; nothing from the unknown element.
    EXPECT_EQ(svg.getPaths().size(), 4u);
    EXPECT_TRUE(svg.info.flatlist.empty());
}

// Builds a 10×10 document with one rectangle, then depth nested groups around inner. The reserve
// allows 7 characters per level, three for "<g>" and four for "</g>", plus room for the rest.
std::string nestedGroups(int depth, const std::string& inner) {
    std::string text = "<svg width=\"10\" height=\"10\"><rect width=\"1\" height=\"1\"/>";
    text.reserve(text.size() + static_cast<size_t>(depth) * 7 + inner.size() + 16);
    for (int i = 0; i < depth; ++i) text += "<g>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</g>";
    return text + "</svg>";
}

TEST(Parser, DeepNestingStopsWithTheErrorAndKeepsWhatWasBuilt) {
    testing_support::LogRecorder recorder;
    pugiSVG svg;
    // At 100000 levels the nesting limit is passed, so the parse stops with an SVG error. Only the
    // rectangle before the groups becomes a path.
    svg.parseXML(nestedGroups(100000, "<rect width=\"2\" height=\"2\"/>"));
    ASSERT_EQ(svg.getPaths().size(), 1u);
    EXPECT_TRUE(recorder.contains("couldn't parse svgtiny_SVG_ERROR"));
    // The document prints without running out of stack either.
    EXPECT_FALSE(svg.toString().empty());
}

TEST(Parser, NestingWithinTheLimitIsRead) {
    pugiSVG svg;
    // One level below the limit, the inner rectangle is still read, giving the outer rectangle
    // plus this one.
    svg.parseXML(nestedGroups(kSVGMaxNesting - 1, "<rect width=\"2\" height=\"2\"/>"));
    EXPECT_EQ(svg.getPaths().size(), 2u);
}

TEST(Parser, ComplexShapesAreSimplifiedWithAWarning) {
    std::string d = "M0 0";
    // The data is one move plus 60 lines, 61 commands in all. That is above the threshold of 50
    // set below, so the warning reports "Cmd size: 61".
    for (int i = 1; i <= 60; ++i) d += " L" + std::to_string(i) + " " + std::to_string(i % 2);
    testing_support::LogRecorder recorder;
    pugiSVG svg;
    svg.setComplexityThreshold(50);
    svg.parseXML(document("<path d=\"" + d + "\"/>"));
    ASSERT_EQ(svg.getPaths().size(), 1u);
    EXPECT_TRUE(
        recorder.contains("ofxEditableSVG too complex for tesselator, it was simplified. Cmd size: 61"));
}

// The tessellator is given the simplified outline, also after the path
// moves or is scaled and its outline is made again from its commands.
TEST(Parser, AComplexShapeStaysSimplifiedWhenMovedOrScaled) {
    // Points 1..60 on y=0 all lie on one edge. With the final (60,60) and the close, the shape
    // simplifies to a triangle of at most 4 commands.
    std::string d = "M0 0";
    for (int i = 1; i <= 60; ++i) d += " L" + std::to_string(i) + " 0";  // one straight edge
    d += " L60 60 Z";
    pugiSVG svg;
    svg.setComplexityThreshold(50);
    svg.parseXML(document("<path d=\"" + d + "\" fill=\"#000000\"/>"));
    ASSERT_EQ(svg.getPaths().size(), 1u);
    GUI_Path& path = *svg.getPaths()[0];
    EXPECT_LE(path.getCommands().size(), 4u);
    // After moving by 5 and doubling, the 60-unit-wide triangle is expected to be 120 wide. Its
    // outline, rebuilt from the commands, still has only 3 or 4 points.
    path.translate(5, 5);
    path.scale(2, 2);
    size_t points = 0;
    for (const GUI_Polyline& contour : path.getOutline()) points += contour.size();
    EXPECT_GE(points, 3u);
    EXPECT_LE(points, 4u);  // not the 62 drawn
    EXPECT_EQ(path.getBoundingBox().width, 120);
}

TEST(Parser, EmptyPolylineWarns) {
    testing_support::LogRecorder recorder;
    pugiSVG svg;
    // A single number forms no coordinate pair, so the polyline produces no path and setupShape
    // logs that the path is empty.
    svg.parseXML(document("<polyline points=\"5\"/>"));
    EXPECT_TRUE(svg.getPaths().empty());
    EXPECT_TRUE(recorder.contains("pugiSVG::setupShape: SVG parse path is empty"));
}

}  // namespace

namespace {

TEST(Parser, MutatedDrawingsNeverCrash) {
    const std::string good =
        wkBufferFromFile(testing_support::sourcePath("tests/engine/svg/fixtures/inkscape-drawing.svg"), true)
            .getText();
    ASSERT_FALSE(good.empty());
    // The fixed seed 99 makes every run apply the same 300 rounds of damage.
    std::mt19937 random(99);
    testing_support::LogRecorder recorder;  // damaged drawings log a great deal
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        // Each round makes 1 to 6 edits. An edit either replaces one character with one of the 18
        // in the set, erases 1 to 8 characters, or inserts 1 to 3 copies of one of 13 number
        // characters.
        for (int i = 0, changes = 1 + static_cast<int>(random() % 6); i < changes; ++i) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = "<>/\"=-.e9 ,zZaA#%("[random() % 18];
                    break;
                case 1:
                    text.erase(at, 1 + random() % 8);
                    break;
                default:
                    text.insert(at, std::string(1 + random() % 3, "0123456789e-."[random() % 13]));
                    break;
            }
            // Resetting an emptied text to "<" keeps text.size() above zero for the next modulo.
            if (text.empty()) text = "<";
        }
        pugiSVG svg;
        svg.parseXML(text);
        // Nothing is asserted. Reading every bounding box exercises the parsed paths, and the log
        // is cleared each round so it does not keep growing.
        for (const GUI_Path* path : svg.getPaths()) path->getBoundingBox();
        recorder.clear();
    }
}

}  // namespace

namespace {

TEST(Parser, ExtremeNumbersStayUsable) {
    // The numbers here are near or beyond float range, with an almost-zero arc radius and a
    // 90-degree skew whose tangent has no finite value.
    const char* bodies[] = {
        "<path d=\"M0 0 L1e30 0 L0 1e30 Z\"/>",
        "<rect width=\"3e38\" height=\"3e38\" transform=\"scale(1e10)\"/>",
        "<circle r=\"1e38\" transform=\"matrix(1e30 0 0 1e30 1e30 1e30)\"/>",
        "<path d=\"M0 0 A1e-30 1e30 45 1 1 1e30 -1e30\"/>",
        "<g transform=\"rotate(1e30) skewX(90)\"><rect width=\"5\" height=\"5\"/></g>",
    };
    // Each body goes through the full load, bounding box and export. SCOPED_TRACE names the body
    // if anything fails, and the test passes if all three steps finish.
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        object.loadSVGFromBuffer(wkBuffer(svg_test::document(body)), true, true);
        object.getSVGBoundingBox();
        object.toSVG(false);
    }
}

}  // namespace
