// Style editing of a loaded document.
#include <gtest/gtest.h>

#include "engine/geometry/GUI_Path.h"
#include "engine/svg/SVGTestSupport.h"
#include "engine/svg/pugiSVG.h"
#include "support/LogRecorder.h"

namespace {

using namespace svg_test;

// Three one-unit shapes of different node types: a path, a rect and a circle.
const std::string kThreeShapes =
    document("<path d=\"M0 0 L1 0 L1 1\"/><rect width=\"1\" height=\"1\"/><circle r=\"1\"/>");

TEST(Edit, AttributeKeysFollowTheNodeType) {
    pugiSVG svg;
    svg.parseXML(document("<path d=\"M0 0 L1 0 L1 1\"/>"));
    auto node = svg.info.root->children.at(0);
    // setSVGattribute matches keys by underscore field names, so the hyphenated form changes
    // nothing. A key that is not one of the node type's fields, such as r on a path, is ignored.
    // toString still writes the hyphenated attribute name.
    svg.setSVGattribute(node, "fill-opacity", "0.25");
    EXPECT_EQ(node->path.fill_opacity, "");
    svg.setSVGattribute(node, "fill_opacity", "0.25");
    svg.setSVGattribute(node, "r", "5");  // not a path key
    EXPECT_EQ(node->path.fill_opacity, "0.25");
    EXPECT_EQ(node->circle.r, "");
    EXPECT_NE(svg.toString().find("fill-opacity=\"0.25\""), std::string::npos);

    // A group node accepts a transform, while a root node ignores fill.
    auto group = std::make_shared<svgNode_>();
    group->type = kSVGNodeGroup;
    svg.setSVGattribute(group, "transform", "scale(2)");
    EXPECT_EQ(group->group.transform, "scale(2)");
    auto root = std::make_shared<svgNode_>();
    root->type = kSVGNodeRoot;
    svg.setSVGattribute(root, "fill", "#fff");
    EXPECT_EQ(root->path.fill, "");
}

TEST(Edit, SingleShapeFormsNeedAFlatListEntry) {
    pugiSVG svg;
    svg.parseXML(kThreeShapes);
    testing_support::LogRecorder recorder;
    // Indexed setters go through info.flatlist, which parseXML leaves empty here, so index 0 only
    // logs a warning and leaves the path filled.
    svg.setFilled(false, 0);
    EXPECT_TRUE(recorder.contains(
        "WARNING: Tried to modify ofxEditableSVG path out of index - 0 of info.flatlist.size() 0"));
    EXPECT_TRUE(svg.getPaths()[0]->isFill());

    // Once the node is listed, setting a fill colour writes "#ff0000" with opacity "1", and
    // unfilling writes opacity "0.0".
    svg.info.flatlist.push_back(svg.info.root->children[0]);
    svg.setFillColor(ofColor_<unsigned char>(255, 0, 0, 255), 0);
    EXPECT_EQ(svg.getPaths()[0]->getFillColor().getHex(), 0xFF0000);
    EXPECT_EQ(svg.info.root->children[0]->path.fill, "#ff0000");
    EXPECT_EQ(svg.info.root->children[0]->path.fill_opacity, "1");
    svg.setFilled(false, 0);
    EXPECT_FALSE(svg.getPaths()[0]->isFill());
    EXPECT_EQ(svg.info.root->children[0]->path.fill_opacity, "0.0");
}

// The forms without an index change every shape, and the document-wide getters then report the new
// values.
TEST(Edit, AllShapeFormsChangeEveryShape) {
    pugiSVG svg;
    svg.parseXML(kThreeShapes);
    ASSERT_EQ(svg.getPaths().size(), 3u);
    svg.setStrokeWidth(2.5f);
    svg.setStrokeColor(ofColor_<unsigned char>(0, 0, 255, 255));
    svg.setFilled(false);
    for (const GUI_Path* path : svg.getPaths()) {
        EXPECT_FLOAT_EQ(path->getStrokeWidth(), 2.5f);
        EXPECT_EQ(path->getStrokeColor().getHex(), 0x0000FF);
        EXPECT_FALSE(path->isFill());
    }
    EXPECT_FLOAT_EQ(svg.getStrokeWidth(), 2.5f);
    EXPECT_FALSE(svg.getFilled());
    EXPECT_EQ(svg.getStrokeColor().getHex(), 0x0000FF);
}

}  // namespace
