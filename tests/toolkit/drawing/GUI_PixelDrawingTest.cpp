/*
 * Tests the software pixel routines that write straight into a 32-bit pixel buffer. Picture owns a
 * zeroed buffer and a GUI_PixelPicture view of it, whose scale and origin map shape units to
 * pixels. The tests check that triangles sharing an edge never paint a pixel twice, and that huge
 * or off-picture shapes and lines are clipped. They also check that bad mesh indices are skipped
 * and that a closed polyline draws its closing segment. Pixels are packed with alpha in the top
 * byte, as the >> 24 check shows, so 0xffff0000 is opaque red.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/geometry/GUI_Mesh.h"
#include "engine/geometry/GUI_Polyline.h"
#include "toolkit/drawing/GUI_PixelDrawing.h"

namespace {

constexpr SDL_Color kRed = {255, 0, 0, 255};
constexpr uint32_t kRedPixel = 0xffff0000u;

struct Picture {
    std::vector<uint32_t> pixels;
    GUI_PixelPicture view;

    // The view points into pixels, so the vector must not be resized while the view is used.
    Picture(int w, int h, float scale = 1, float ox = 0, float oy = 0) : pixels(size_t(w) * size_t(h), 0u) {
        view.pixels = pixels.data();
        view.width = w;
        view.height = h;
        view.scale = scale;
        view.originX = ox;
        view.originY = oy;
    }
    int count(uint32_t value) const {
        int n = 0;
        for (uint32_t p : pixels) n += p == value;
        return n;
    }
    // Row-major: pixel (x, y) is at y times the width plus x.
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(view.width) + size_t(x)]; }
};

guiMesh squareOfTwoTriangles(float x0, float y0, float x1, float y1, bool reversed) {
    guiMesh mesh;
    mesh.addVertex(guiVec2f(x0, y0));
    mesh.addVertex(guiVec2f(x1, y0));
    mesh.addVertex(guiVec2f(x1, y1));
    mesh.addVertex(guiVec2f(x0, y1));
    // The reversed order gives the same two triangles the opposite winding, so the fill must not
    // depend on vertex order.
    if (reversed) {
        mesh.addTriangle(0, 2, 1);
        mesh.addTriangle(0, 3, 2);
    } else {
        mesh.addTriangle(0, 1, 2);
        mesh.addTriangle(0, 2, 3);
    }
    return mesh;
}

}  // namespace

TEST(GUI_PixelDrawing, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // A square of 8 x 6 units at scale 2 and origin (1, 1) covers the 16 x 12
    // pixels from (2, 2); translucent red shows a pixel painted twice.
    for (bool reversed : {false, true}) {
        // Shape units map to pixels as (unit + origin) times scale: 0 goes to 2, 8 to 18 and 6 to
        // 14, so pixels 2 to 17 by 2 to 13 are covered.
        Picture picture(24, 20, 2, 1, 1);
        const SDL_Color halfRed = {255, 0, 0, 128};
        GUI_FillMeshPixels(picture.view, squareOfTwoTriangles(0, 0, 8, 6, reversed), halfRed);
        int painted = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 24; ++x) {
                const uint32_t p = picture.at(x, y);
                const bool inside = x >= 2 && x < 18 && y >= 2 && y < 14;
                EXPECT_EQ(p != 0, inside) << x << "," << y;
                if (inside) {
                    // Every covered pixel has the same value, so no pixel along the shared
                    // diagonal got a second coat.
                    EXPECT_EQ(p, picture.at(2, 2)) << x << "," << y;
                }
                painted += p != 0;
            }
        }
        EXPECT_EQ(painted, 16 * 12);
        EXPECT_EQ(picture.at(2, 2) >> 24, 128u);  // once, not twice
    }
}

TEST(GUI_PixelDrawing, ShapesBeyondThePictureAndBrokenMeshesDrawOnlyWhatIsInside) {
    Picture picture(10, 10);
    // The square spans y -5 to 5 at scale 1, so only rows 0 to 4 of the 10 columns are inside: 50
    // pixels. The million-unit x ends must be clipped, not walked.
    GUI_FillMeshPixels(picture.view, squareOfTwoTriangles(-1e6f, -5, 1e6f, 5, false), kRed);
    EXPECT_EQ(picture.count(kRedPixel), 10 * 5);
    guiMesh broken;
    broken.addVertex(guiVec2f(0, 0));
    // Vertex 1 is added after this triangle, but index 7 still has no vertex when drawing, so the
    // whole triangle is skipped.
    broken.addTriangle(0, 1, 7);  // indices past the vertices
    broken.addVertex(guiVec2f(1, 1));
    GUI_FillMeshPixels(picture.view, broken, SDL_Color{0, 0, 255, 255});
    // With alpha on top, 0xff0000ff is opaque blue, the broken mesh's colour.
    EXPECT_EQ(picture.count(0xff0000ffu), 0);
}

TEST(GUI_PixelDrawing, LinesAreClippedToThePictureWithoutGaps) {
    struct Case {
        float x0, y0, x1, y1;
        int pixels;
    };
    const Case cases[] = {
        {0.5f, 2.5f, 9.5f, 2.5f, 10},   // across, both ends included
        {2.5f, -1e7f, 2.5f, 1e7f, 10},  // far past both edges: every row once
        {-50, -50, -10, -10, 0},        // all outside
        {4.5f, 4.5f, 4.5f, 4.5f, 1},    // a point
        {0.5f, 0.5f, 9.5f, 9.5f, 10},   // the diagonal
    };
    for (const Case& c : cases) {
        Picture picture(10, 10);
        GUI_DrawLinePixels(picture.view, c.x0, c.y0, c.x1, c.y1, kRed);
        EXPECT_EQ(picture.count(kRedPixel), c.pixels) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
}

TEST(GUI_PixelDrawing, AClosedPolylineReturnsToItsStart) {
    GUI_Polyline outline;
    outline.add(guiVec2f(1.5f, 1.5f));
    outline.add(guiVec2f(7.5f, 1.5f));
    outline.add(guiVec2f(7.5f, 7.5f));
    for (bool closed : {false, true}) {
        outline.setClosed(closed);
        Picture picture(10, 10);
        GUI_DrawPolylinePixels(picture.view, outline, kRed);
        // The closing segment runs from (7.5, 7.5) back to (1.5, 1.5) and passes pixel (4, 4).
        EXPECT_EQ(picture.at(4, 4) == kRedPixel, closed);  // on the closing diagonal
        EXPECT_EQ(picture.at(4, 1), kRedPixel);
        EXPECT_EQ(picture.at(7, 4), kRedPixel);
    }
}
