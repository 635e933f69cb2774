// Drawings as vector editors save them and icons shipped by Debian packages
// load into vector objects with sensible bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/svg/pugiSVG.h"
#include "support/TestEnvironment.h"

namespace {

// Scalable icons of the Adwaita theme (scripts/setup.sh installs it).
const char kIconFolder[] = "/usr/share/icons/Adwaita/scalable";

PESData loadVector(const std::string& path) {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.loadSVGFromBuffer(wkBufferFromFile(path, true), false, false);
    return object;
}

std::string fixture(const std::string& name) {
    return testing_support::sourcePath("tests/engine/svg/fixtures/" + name);
}

struct DrawingCase {
    const char* file;
    size_t shapes;
    guiRectangle bounds;  // design units
    float tolerance;
};

TEST(RealWorld, VectorEditorDrawings) {
    const DrawingCase cases[] = {
        // Inkscape: millimetre page, layer group with a translation, a
        // matrix group, style attributes beside presentation attributes,
        // metadata, gradients and text that are left out.
        {"inkscape-drawing.svg", 4, guiRectangle(184, 125, 556, 385), 2},
        // Illustrator: no width or height, classes in a style element.
        {"illustrator-badge.svg", 4, guiRectangle(20, 20, 160, 70), 0.01f},
        // CorelDRAW: tiny user units, rotation about a point, classes hidden in defs.
        {"corel-grouped.svg", 3, guiRectangle(25.4f, 25.4f, 427.44f, 203.2f), 0.5f},
    };
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.file);
        PESData object = loadVector(fixture(c.file));
        ASSERT_EQ(object.paths.size(), c.shapes);
        const guiRectangle box = object.getSVGBoundingBox();
        EXPECT_NEAR(box.x, c.bounds.x, c.tolerance);
        EXPECT_NEAR(box.y, c.bounds.y, c.tolerance);
        EXPECT_NEAR(box.width, c.bounds.width, c.tolerance);
        EXPECT_NEAR(box.height, c.bounds.height, c.tolerance);
    }
}

TEST(RealWorld, IllustratorClassesGivePaint) {
    pugiSVG svg;
    svg.load(wkBufferFromFile(fixture("illustrator-badge.svg"), true));
    ASSERT_EQ(svg.getPaths().size(), 4u);
    EXPECT_EQ(svg.getPaths()[0]->getFillColor().getHex(), 0xE30613);
    EXPECT_FALSE(svg.getPaths()[1]->isFill());
    EXPECT_EQ(svg.getPaths()[1]->getStrokeColor().getHex(), 0x1D1D1B);
    EXPECT_EQ(svg.getPaths()[1]->getStrokeWidth(), 2);
    EXPECT_EQ(svg.getPaths()[2]->getFillColor().getHex(), 0xFFFFFF);
}

TEST(RealWorld, DrawingsSurviveTheProjectRoundTrip) {
    for (const char* file : {"inkscape-drawing.svg", "illustrator-badge.svg", "corel-grouped.svg"}) {
        SCOPED_TRACE(file);
        PESData object = loadVector(fixture(file));
        PESData again;
        again.parameter.setType(PESData::ObjectVector);
        again.loadSVGFromBuffer(object.toSVG(false), false, false);
        ASSERT_EQ(again.paths.size(), object.paths.size());
        const guiRectangle a = object.getSVGBoundingBox(), b = again.getSVGBoundingBox();
        EXPECT_NEAR(a.x, b.x, 1e-2);
        EXPECT_NEAR(a.y, b.y, 1e-2);
        EXPECT_NEAR(a.width, b.width, 1e-2);
        EXPECT_NEAR(a.height, b.height, 1e-2);
    }
}

TEST(RealWorld, DebianIcons) {
    std::vector<std::string> files;
    std::error_code error;
    if (std::filesystem::is_directory(kIconFolder, error)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kIconFolder, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
        }
    }
    if (files.empty()) GTEST_SKIP() << "no scalable icons in " << kIconFolder;

    size_t loaded = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        pugiSVG svg;
        svg.load(wkBufferFromFile(file, true));
        // Icons are drawn on a 16-unit square; shapes stay on it (a little
        // overhang for outlines and curve control points).
        EXPECT_GT(svg.width, 0);
        EXPECT_GT(svg.height, 0);
        PESData object = loadVector(file);
        if (object.paths.empty()) continue;
        ++loaded;
        // Clipping and masks are outside what the reader understands: such
        // icons draw their masked parts unclipped.
        const std::string text = wkBufferFromFile(file, true).getText();
        if (text.find("clip-path=") != std::string::npos || text.find("mask=") != std::string::npos) continue;
        const guiRectangle box = object.getSVGBoundingBox();
        EXPECT_GT(box.width * box.height, 0);
        EXPECT_GE(box.x, -2);
        EXPECT_GE(box.y, -2);
        EXPECT_LE(box.x + box.width, svg.width + 2);
        EXPECT_LE(box.y + box.height, svg.height + 2);
    }
    // Nearly every icon draws something with the elements the reader knows.
    EXPECT_GE(loaded * 10, files.size() * 9) << loaded << " of " << files.size();
}

}  // namespace
