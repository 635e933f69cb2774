/*
 * Tests the toolkit's shape types and its draw routines on the fixture's window renderer. Each
 * drawing test first calls clearWindow, draws, then reads pixels back with pixelAt and compares
 * them with kBackground or kRed. The tests cover GUI_Rect's 16-bit fields, sdl_color's byte order
 * and named colours, and the blend mode chosen for opaque and translucent fills. They also cover
 * how rounded rectangles limit their radius, turned fills centred on their point, icon-glyph
 * shapes with per-corner radii, and the midpoint outline routines.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "../ToolkitWindow.h"
#include "engine/geometry/GUI_Primitives.h"
#include "support/LogRecorder.h"
#include "toolkit/drawing/GUI_Shapes.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {
// The same colour as sdl_color(0x6495EDFF), so untouched pixels are easy to tell from red.
const SDL_Color kBackground = {100, 149, 237, 255};
const SDL_Color kRed = {255, 0, 0, 255};

// Clears the whole window to the frame colour.
void clearWindow() {
    // The viewport and clip are reset so the clear reaches the whole window, and blending is
    // turned off so the colour is written exactly.
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_RenderSetClipRect(GUI_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(GUI_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(GUI_renderer, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderClear(GUI_renderer);
}
}  // namespace

TEST(GUI_Rect, CutsEveryValueToSixteenBits) {
    const GUI_Rect negative(-1, 10, static_cast<unsigned short>(-1), 20);
    EXPECT_EQ(negative.x, -1);
    EXPECT_EQ(negative.y, 10);
    EXPECT_EQ(negative.w, 65535);
    EXPECT_EQ(negative.h, 20);
    const GUI_Rect large(static_cast<short>(40000), 0, static_cast<unsigned short>(70000), 5);
    // As a short, 40000 wraps to 40000 minus 65536; as an unsigned short, 70000 wraps to 70000
    // minus 65536, which is 4464.
    EXPECT_EQ(large.x, -25536);
    EXPECT_EQ(large.w, 4464);
    const GUI_Point point(3, -4);
    EXPECT_TRUE(point == GUI_Point(3, -4));
    EXPECT_TRUE(point != GUI_Point(3, 4));
}

TEST(sdl_color, SplitsRedGreenBlueAlpha) {
    const SDL_Color cornflower = sdl_color(0x6495EDFF);
    // Bytes read from the top: red, green, blue, then alpha in the lowest byte.
    EXPECT_EQ(cornflower.r, 100);
    EXPECT_EQ(cornflower.g, 149);
    EXPECT_EQ(cornflower.b, 237);
    EXPECT_EQ(cornflower.a, 255);
    const SDL_Color none = sdl_color(0);
    EXPECT_TRUE(none == cClear);
    EXPECT_TRUE(sdl_color(0x9CC7E6FF) == cTextSelected);
    EXPECT_TRUE(sdl_color(0x338DFBFF) == cHightLightSelected);
    EXPECT_TRUE(sdl_color(0xE0E0E0FF) == cLightGrey);
}

TEST_F(ToolkitTest, OpaqueFillsDrawWithoutBlendingAndTranslucentOnesBlend) {
    // Starts as ADD so the reading shows what each fill set.
    SDL_BlendMode mode = SDL_BLENDMODE_ADD;
    GUI_FillRect(GUI_renderer, 0, 0, 4, 4, cBlack);
    SDL_GetRenderDrawBlendMode(GUI_renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    GUI_FillRect(GUI_renderer, 0, 0, 4, 4, sdl_color(0x00000080));
    SDL_GetRenderDrawBlendMode(GUI_renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST_F(ToolkitTest, RoundedRectanglesLimitTheirRadiusAndRoundTheirCorners) {
    clearWindow();
    // Radius 30 on a 40-wide box becomes 20: the corner pixel stays free, the middle is filled.
    GUI_FillRoundRect(GUI_renderer, 10, 10, 40, 100, 30, kRed);
    // This box is only 30 high, so its corner (60, 10) stays free while its middle is filled.
    GUI_FillRoundRect(GUI_renderer, 60, 10, 100, 30, 30, kRed);
    GUI_DrawRoundRect(GUI_renderer, 60, 60, 100, 40, 8, kRed);
    saveFrame("renderer-round-rects");
    EXPECT_EQ(pixelAt(10, 10), kBackground);
    EXPECT_EQ(pixelAt(30, 60), kRed);
    EXPECT_EQ(pixelAt(10, 60), kRed);   // the straight left side below the corner
    EXPECT_EQ(pixelAt(14, 14), kBackground);  // inside the radius-20 corner's cut
    EXPECT_EQ(pixelAt(60, 10), kBackground);
    EXPECT_EQ(pixelAt(110, 25), kRed);
    EXPECT_EQ(pixelAt(61, 61), kBackground);  // outline corner cut
    EXPECT_EQ(pixelAt(110, 60), kRed);        // top edge of the outline
    EXPECT_EQ(pixelAt(110, 80), kBackground);  // an outline, not a fill
}

TEST_F(ToolkitTest, TurnedFillsLandOnTheirCentre) {
    clearWindow();
    // The point is the centre: integer 5 / 2 is 2, so the copy starts at 10 - 2 = 8 and ends at 8
    // + 5 - 1 = 12.
    GUI_FillRect(GUI_renderer, 10, 10, 5, 5, 90, kRed);
    saveFrame("turned-fill");
    // Integer halving: the 5 x 5 square is copied to x = 8 .. 12.
    EXPECT_EQ(pixelAt(8, 8), kRed);
    EXPECT_EQ(pixelAt(12, 12), kRed);
    EXPECT_EQ(pixelAt(7, 10), kBackground);
    EXPECT_EQ(pixelAt(13, 10), kBackground);
}

TEST_F(ToolkitTest, GlyphRoundedRectanglesCoverBandsAndCorners) {
    // These shapes are drawn from the icon font's glyphs, so nothing can be checked without that
    // texture.
    ASSERT_TRUE(GUI_HasFontAwesomeTexture());
    clearWindow();
    GUI_FillRoundRect(20, 20, 100, 40, 8, kRed);
    const int radii[4] = {6, 0, 0, 6};
    GUI_FillRoundRect(150, 20, 60, 40, radii, kRed);
    GUI_DrawRoundRect(20, 100, 100, 40, 8, kRed);
    GUI_FillCircle(250, 150, 20, kRed);
    GUI_DrawCircle(250, 200, 15, kRed);
    saveFrame("glyph-shapes");
    EXPECT_EQ(pixelAt(20, 20), kBackground);  // the corner itself is cut
    EXPECT_EQ(pixelAt(70, 20), kRed);         // the top band
    EXPECT_EQ(pixelAt(20, 40), kRed);         // the middle band
    EXPECT_EQ(pixelAt(70, 59), kRed);         // the bottom band
    // The box's last pixel, (20 + 100 - 1, 20 + 40 - 1), is cut by the bottom-right corner.
    EXPECT_EQ(pixelAt(119, 59), kBackground);
    // Per-corner: round on the left, square on the right.
    EXPECT_EQ(pixelAt(150, 20), kBackground);
    EXPECT_EQ(pixelAt(209, 20), kRed);
    EXPECT_EQ(pixelAt(209, 59), kRed);
    EXPECT_EQ(pixelAt(150, 59), kBackground);
    EXPECT_EQ(pixelAt(250, 150), kRed);
    EXPECT_EQ(pixelAt(250, 200), kBackground);  // outline circle: empty inside
}

TEST_F(ToolkitTest, MidpointOutlinesPlotTheirPoints) {
    clearWindow();
    GUI_DrawRoundRectHW(10, 10, 30, 20, 5, kRed);
    GUI_DrawRoundRectSW(50, 10, 30, 20, 5, kRed);
    GUI_FillRoundRectSW(90, 10, 30, 20, 5, kRed);
    GUI_DrawCircleSW(150, 20, 8, kRed);
    saveFrame("midpoint-outlines");
    // For both outlines, the top and left edge midpoints are drawn, while the corner and the
    // centre stay empty.
    for (int x : {10, 50}) {
        EXPECT_EQ(pixelAt(x + 15, 10), kRed);
        EXPECT_EQ(pixelAt(x, 20), kRed);
        EXPECT_EQ(pixelAt(x, 10), kBackground);
        EXPECT_EQ(pixelAt(x + 15, 20), kBackground);
    }
    // The filled version also covers its centre.
    EXPECT_EQ(pixelAt(105, 20), kRed);
    EXPECT_EQ(pixelAt(90, 10), kBackground);
    // The top of the radius-8 circle, 20 - 8 = 12.
    EXPECT_EQ(pixelAt(150, 12), kRed);
}
