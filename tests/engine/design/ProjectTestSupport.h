#pragma once
// A clean document for the project and layer tests, and the layers of a
// mixed project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PESFileTestSupport.h"
#include "engine/core/AppState.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/geometry/GUI_Path.h"

namespace project_test {

// Saves and restores the document globals and the hook table.
class DocumentGuard : public ::testing::Test {
protected:
    void SetUp() override {
        savedHooks = pesDocumentHooks;
        pesDocumentHooks = PESDocumentHooks();
        pesdataList.clear();
        undoRedo.clear();
        hasChange = false;
        hasClipboard = false;
        PESData::setHoopSize(100, 100);
    }
    void TearDown() override {
        pesdataList.clear();
        undoRedo.clear();
        pesDocumentHooks = savedHooks;
    }

private:
    PESDocumentHooks savedHooks;
};

inline GUI_Path* closedPath(const std::vector<guiVec2f>& points) {
    auto* path = new GUI_Path();
    path->moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) path->lineTo(points[i].x, points[i].y);
    path->close(false);
    return path;
}

// A plain-stitch layer of two colours, as a loaded project holds it.
inline PESData stitchLayer() {
    using namespace pes_test;
    // As a read-back design starts: the travel from the centre, then its needle drop.
    PESData layer = makeDesign({{5, {jumpTo(-100, -50), plain(-100, -50), plain(-80, -40), plain(-60, -50), plain(-40, -40)}},
                                {12, {jumpTo(20, 10), plain(30, 20), plain(45, 25), plain(60, 20)}}});
    layer.parameter.text = defaultText;  // what every reloaded stitch layer holds
    layer.parameter.colorIndex = 4;
    layer.parameter.rotateValue = 12;
    layer.parameter.Tag = "logo";
    return layer;
}

// A vector object with a filled square and a curved outline.
inline PESData vectorLayer() {
    PESData layer;
    layer.parameter.setType(PESData::ObjectVector);
    layer.parameter.radiusValue = -1;
    layer.parameter.angleValue = -1;
    layer.parameter.colorIndex = 3;
    layer.parameter.motifFill.size = 4.5f;
    layer.parameter.motifFill.spacing = 1.25f;
    layer.parameter.motifFill.rowSpacing = 0.75f;
    layer.parameter.motifFill.patternIndex = 7;
    layer.parameter.motifFill.patternName = "motif007";
    layer.paths.push_back(closedPath({{-200, -150}, {-50, -150}, {-50, 0}, {-200, 0}}));
    layer.paths[0]->setFillColor(ofColor_<unsigned char>(200, 30, 40, 255));
    auto* curve = new GUI_Path();
    curve->moveTo(10, 10);
    curve->bezierTo(guiVec2f(40, -30), guiVec2f(80, 50), guiVec2f(120, 10));
    curve->lineTo(120, 60);
    curve->close(false);
    curve->setFillColor(ofColor_<unsigned char>(10, 90, 200, 255));
    layer.paths.push_back(curve);
    layer.recalculate();
    return layer;
}

// Scalable-font text: glyph outlines as paths.
inline PESData scalableTextLayer() {
    PESData layer = vectorLayer();
    layer.paths.deleteAll();
    layer.paths.push_back(closedPath({{300, 100}, {340, 100}, {320, 160}}));
    layer.paths.push_back(closedPath({{350, 100}, {390, 100}, {390, 160}, {350, 160}}));
    layer.parameter.isOXSFPath = true;
    layer.parameter.text = "Hello";
    layer.parameter.fontIndex = 2;
    layer.parameter.fontSizeIndex = 6;
    layer.parameter.shapeIndex = 4;
    layer.parameter.border = true;
    layer.recalculate();
    return layer;
}

// Stitch-glyph text: settings only, rebuilt by the lettering code.
inline PESData stitchGlyphTextLayer() {
    PESData layer;
    layer.parameter.setType(PESData::ObjectStitchText);
    layer.parameter.text = "ABC\xE0\xB8\x81";
    layer.parameter.fontIndex = 1;
    layer.parameter.extraLetterSpace = 3;
    layer.centerX = 120;
    layer.centerY = -40;
    return layer;
}

inline PESData pictureLayer() {
    PESData layer;
    layer.parameter.setType(PESData::ObjectPicture);
    // Not decoded without the editor; its header declares 16 x 16 pixels.
    const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10<fake picture bytes>#";
    layer.parameter.picture.set(png, sizeof png - 1);
    layer.parameter.visible = false;
    return layer;
}

// A stitch layer of one block in thread 5: a zigzag of that many stitches.
inline PESData zigzagLayer(size_t stitches) {
    PESData layer;
    layer.parameter.setType(PESData::ObjectStitch);
    StitchBlock block;
    block.stitches.reserve(stitches);
    for (size_t i = 0; i < stitches; ++i) block.stitches.push_back(Stitch(i % 2 == 0 ? 0 : 10, 0, false));
    block.setColorFromIndex(5);
    layer.blocks.push_back(std::move(block));
    layer.recalculate();
    return layer;
}

}  // namespace project_test
