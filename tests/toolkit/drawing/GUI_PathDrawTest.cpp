// GUI_Path drawing: outline lines, fill meshes and their colours.
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"
#include "support/TestPaths.h"

namespace {

// The checks below treat the square as running from 4 to 20 on both axes, so that its top edge is
// at y 4, its left edge at x 4 and its right edge at x 20.
GUI_Path squarePath() { return testing_support::squarePath(4, 4, 16); }

}  // namespace

TEST(GUI_PathDrawTest, DrawUsesStrokeColourOrTheGivenColour) {
    SoftwareCanvas canvas(32, 32);
    ASSERT_TRUE(canvas.ok());
    GUI_Path path = squarePath();
    path.setStrokeColor(ofColor_<unsigned char>(0, 0, 255, 255));
    // While the path uses its shape colour, the stroke colour wins over the red that is passed.
    path.draw(canvas.get(), 0, 0, SDL_Color{255, 0, 0, 255});
    EXPECT_EQ(canvas.pixel(12, 4), 0x0000FFFFu);
    EXPECT_EQ(canvas.pixel(4, 12), 0x0000FFFFu);  // the closing line
    EXPECT_TRUE(canvas.isWhite(12, 12));          // lines only

    canvas.clear();
    path.setUseShapeColor(false);
    path.draw(canvas.get(), 2, 0, SDL_Color{255, 0, 0, 255});
    // The given red is now used, and the offset of 2 moves the right edge from x 20 to x 22.
    EXPECT_EQ(canvas.pixel(22, 12), 0xFF0000FFu);
}

TEST(GUI_PathDrawTest, DrawMeshFillsThenOutlines) {
    SoftwareCanvas canvas(32, 32);
    ASSERT_TRUE(canvas.ok());
    GUI_Path path = squarePath();
    path.setFillColor(ofColor_<unsigned char>(0, 255, 0, 255));
    path.setStrokeColor(ofColor_<unsigned char>(0, 0, 255, 255));
    // The fill takes the path's fill colour; with stroke width still zero, the blue stroke colour
    // is not drawn.
    path.drawMesh(canvas.get(), 0, 0);
    EXPECT_EQ(canvas.pixel(12, 12), 0x00FF00FFu);
    EXPECT_TRUE(canvas.isWhite(25, 25));
    EXPECT_NE(canvas.pixel(12, 4), 0x0000FFFFu);  // no outline without a stroke width

    path.setStrokeWidth(1);
    // Draws over the earlier fill without clearing, so only the outline is new.
    path.drawMesh(canvas.get(), 0, 0);
    EXPECT_EQ(canvas.pixel(12, 4), 0x0000FFFFu);

    canvas.clear();
    // Without shape colours, drawMesh uses fixed colours instead of the path's.
    path.setUseShapeColor(false);
    path.drawMesh(canvas.get(), 0, 0);
    EXPECT_EQ(canvas.pixel(12, 12), 0xC0C0C0FFu);  // grey fill
    EXPECT_EQ(canvas.pixel(12, 4), 0x000000FFu);   // black outline
}

TEST(GUI_PathDrawTest, DrawMeshColorOutlinesInBlack) {
    SoftwareCanvas canvas(32, 32);
    ASSERT_TRUE(canvas.ok());
    GUI_Path path = squarePath();
    path.setStrokeWidth(2);
    path.setStrokeColor(ofColor_<unsigned char>(255, 0, 255, 255));
    // The fill uses the passed red, but the outline is black even though the stroke colour is
    // magenta.
    path.drawMeshColor(canvas.get(), 0, 0, SDL_Color{255, 0, 0, 255});
    EXPECT_EQ(canvas.pixel(12, 12), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(12, 4), 0x000000FFu);

    canvas.clear();
    path.setFilled(false);
    // An unfilled path still gets its black outline.
    path.drawMeshColor(canvas.get(), 0, 0, SDL_Color{255, 0, 0, 255});
    EXPECT_TRUE(canvas.isWhite(12, 12));
    EXPECT_EQ(canvas.pixel(12, 4), 0x000000FFu);
}

TEST(GUI_PathDrawTest, DeletedShapeIsNotDrawn) {
    SoftwareCanvas canvas(32, 32);
    ASSERT_TRUE(canvas.ok());
    GUI_Path path = squarePath();
    path.setStrokeWidth(1);
    path.drawMeshColor(canvas.get(), 0, 0, SDL_Color{255, 0, 0, 255});
    ASSERT_GT(canvas.countNot(0xFFFFFFFFu), 0);
    // getCommands returns the path's own list, so emptying it leaves both draw methods nothing to
    // draw.
    path.getCommands().clear();
    canvas.clear();
    path.drawMeshColor(canvas.get(), 0, 0, SDL_Color{255, 0, 0, 255});
    path.draw(canvas.get(), 0, 0, SDL_Color{255, 0, 0, 255});
    EXPECT_EQ(canvas.countNot(0xFFFFFFFFu), 0);
}
