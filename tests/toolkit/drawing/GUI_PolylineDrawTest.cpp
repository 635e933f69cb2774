// GUI_Polyline drawing and the line and circle primitives, read back from a
// software renderer.
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_PrimitivesDraw.h"

namespace {

// Unlike the pixel-buffer tests, the software canvas packs pixels as RGBA, so opaque red reads
// 0xFF0000FF.
const SDL_Color kRed{255, 0, 0, 255};
constexpr uint32_t kRedPixel = 0xFF0000FFu;

GUI_Polyline shortLine() {
    GUI_Polyline p;
    // Offset by 10, (0.5, 0.5) rounds to (11, 11) and (2.4, 1.6) to (12, 12): one diagonal step of
    // two pixels.
    p.add(0.5f, 0.5f);
    p.add(2.4f, 1.6f);
    return p;
}

}  // namespace

TEST(GUI_PolylineDrawTest, OpenLineRoundsVerticesHalvesAwayFromZero) {
    SoftwareCanvas canvas(32, 32);
    ASSERT_TRUE(canvas.ok());
    shortLine().draw(canvas.get(), 10, 10, kRed, false);
    EXPECT_EQ(canvas.pixel(11, 11), kRedPixel);
    EXPECT_EQ(canvas.pixel(12, 12), kRedPixel);
    EXPECT_EQ(canvas.countNot(0xFFFFFFFFu), 2);
}

TEST(GUI_PolylineDrawTest, ClosingLineTruncatesTowardZero) {
    SoftwareCanvas canvas(32, 32);
    ASSERT_TRUE(canvas.ok());
    GUI_Polyline p = shortLine();
    // Closing adds a segment from (12, 11) to (10, 10), because it truncates where the open
    // segments round.
    p.close();
    p.draw(canvas.get(), 10, 10, kRed, false);
    EXPECT_EQ(canvas.pixel(11, 11), kRedPixel);
    EXPECT_EQ(canvas.pixel(12, 12), kRedPixel);
    EXPECT_EQ(canvas.pixel(12, 11), kRedPixel);  // from (2.4, 1.6) truncated
    EXPECT_EQ(canvas.pixel(10, 10), kRedPixel);  // to (0.5, 0.5) truncated
}

TEST(GUI_PolylineDrawTest, PointsAndEmptyPolylines) {
    SoftwareCanvas canvas(32, 32);
    ASSERT_TRUE(canvas.ok());
    GUI_Polyline closedEmpty;
    closedEmpty.close();
    // A closed polyline with no points draws nothing even when points are asked for.
    closedEmpty.draw(canvas.get(), 5, 5, kRed, true);
    EXPECT_EQ(canvas.countNot(0xFFFFFFFFu), 0);

    // The canvas is not cleared because the empty polyline above left it white.
    shortLine().draw(canvas.get(), 10, 10, kRed, true);
    // A filled circle of radius GUI_scale (1) around each point.
    EXPECT_EQ(canvas.pixel(10, 11), kRedPixel);
    EXPECT_EQ(canvas.pixel(11, 10), kRedPixel);
    // The points are the rounded (11, 11) and (12, 12), so (13, 12) lies on the second circle.
    EXPECT_EQ(canvas.pixel(13, 12), kRedPixel);
    EXPECT_TRUE(canvas.isWhite(14, 14));

    // Huge and non-finite coordinates draw without undefined conversions.
    GUI_Polyline wild;
    wild.add(1e30f, -1e30f);
    wild.add(std::nanf(""), 3);
    wild.close();
    // No pixel is checked; the call only has to finish.
    wild.draw(canvas.get(), 0, 0, kRed, false);
}

TEST(GUI_PolylineDrawTest, SmoothAndNormals) {
    SoftwareCanvas canvas(64, 64);
    ASSERT_TRUE(canvas.ok());
    // A square with its edge midpoints: smoothing (5 points, shape 0) pulls the
    // midpoint (30, 10) to (30, 24.4).
    GUI_Polyline square({guiVec2f(10, 10), guiVec2f(30, 10), guiVec2f(50, 10), guiVec2f(50, 30),
                         guiVec2f(50, 50), guiVec2f(30, 50), guiVec2f(10, 50), guiVec2f(10, 30)});
    square.close();
    // The smoothed curve leaves the original corner midpoint (30, 10) unpainted.
    square.drawSmooth(canvas.get(), 0, 0, kRed);
    EXPECT_EQ(canvas.pixel(30, 24), kRedPixel);
    EXPECT_TRUE(canvas.isWhite(30, 10));

    canvas.clear();
    // Each normal is 5 long, so at (10, 10) it runs outward on the diagonal to 10 minus 5 over
    // root 2; at (30, 10) it runs up to (30, 5), through (30, 6).
    square.drawNormal(canvas.get(), 0, 0, kRed, 5);
    // The normal at (10, 10) points outward to (6.46, 6.46).
    EXPECT_EQ(canvas.pixel(8, 8), kRedPixel);
    EXPECT_EQ(canvas.pixel(30, 6), kRedPixel);
    EXPECT_TRUE(canvas.isWhite(12, 12));
}

TEST(GUI_PolylineDrawTest, LinePrimitiveBlendsOnlyTranslucentColours) {
    SoftwareCanvas canvas(16, 16);
    ASSERT_TRUE(canvas.ok());
    // An opaque colour switches the renderer to no blending, and that mode stays set for later
    // draws.
    GUI_DrawLine(canvas.get(), 1, 1, 5, 1, cBlack);
    EXPECT_EQ(canvas.pixel(1, 1), 0x000000FFu);
    EXPECT_EQ(canvas.pixel(5, 1), 0x000000FFu);  // both ends included
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(canvas.get(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    // Half alpha switches the renderer to blending, so the grey result lies between white and
    // black.
    GUI_DrawLine(canvas.get(), 1, 3, 5, 3, sdl_color(0x00000080));
    SDL_GetRenderDrawBlendMode(canvas.get(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    const uint32_t blended = canvas.pixel(3, 3);
    EXPECT_NE(blended, 0xFFFFFFFFu);
    EXPECT_NE(blended, 0x000000FFu);

    GUI_FillCircle(canvas.get(), 10, 10, 2, kRed);
    // (10, 12) is exactly radius 2 below the centre and is filled.
    EXPECT_EQ(canvas.pixel(10, 12), kRedPixel);
    EXPECT_TRUE(canvas.isWhite(13, 13));
    // In sdl_color's packing the second byte from the top is green, here 149.
    EXPECT_EQ(sdl_color(0x6495EDFF).g, 149);
}
