// Loaded drawings drawn with their fill: saved as PNG in the build folder
// for a look, and checked at pixels where a fill or a hole must be.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/geometry/GUI_Path.h"
#include "engine/design/PESData.h"
#include "toolkit/drawing/SoftwareCanvas.h"
#include "engine/geometry/guiRectangle.h"
#include "support/TestEnvironment.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"

namespace {

constexpr int kCanvasSize = 256;  // pixels
constexpr int kMargin = 8;        // pixels

struct Drawing {
    PESData object;
    float scale = 1;
    float left = 0, top = 0;

    // Canvas pixel of a document point.
    SDL_Point pixelOf(float x, float y) const {
        return {static_cast<int>((x - left) * scale) + kMargin,
                static_cast<int>((y - top) * scale) + kMargin};
    }
};

Drawing render(SoftwareCanvas& canvas, const std::string& file, const std::string& pngName) {
    Drawing drawing;
    drawing.object.parameter.setType(PESData::ObjectVector);
    drawing.object.loadSVGFromBuffer(wkBufferFromFile(file, true), false, false);
    const guiRectangle box = drawing.object.getSVGBoundingBox();
    drawing.scale = (kCanvasSize - 2 * kMargin) / std::max(box.width, box.height);
    drawing.left = box.x;
    drawing.top = box.y;
    for (GUI_Path* path : drawing.object.paths) {
        GUI_Path copy = *path;
        copy.translate(-box.x, -box.y);
        copy.scale(drawing.scale, drawing.scale);
        copy.translate(kMargin, kMargin);
        copy.drawMesh(canvas.get(), 0, 0);
    }
    SDL_RenderFlush(canvas.get());
    const std::string out = std::string(MARUVEL_BINARY_DIR) + "/svg-" + pngName + ".png";
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kCanvasSize, kCanvasSize, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_RenderReadPixels(canvas.get(), nullptr, SDL_PIXELFORMAT_RGBA8888, surface->pixels, surface->pitch);
    IMG_SavePNG(surface, out.c_str());
    SDL_FreeSurface(surface);
    return drawing;
}

uint32_t pixelAt(const SoftwareCanvas& canvas, const Drawing& drawing, float x, float y) {
    const SDL_Point p = drawing.pixelOf(x, y);
    return canvas.pixel(p.x, p.y);
}

TEST(SVGRender, IllustratorBadge) {
    SoftwareCanvas canvas(kCanvasSize, kCanvasSize);
    ASSERT_TRUE(canvas.ok());
    const Drawing drawing = render(
        canvas, testing_support::sourcePath("tests/engine/svg/fixtures/illustrator-badge.svg"), "illustrator-badge");
    EXPECT_EQ(pixelAt(canvas, drawing, 25, 25) >> 8, 0xE30613u);   // the red square
    EXPECT_EQ(pixelAt(canvas, drawing, 50, 50) >> 8, 0xFFFFFFu);   // the white circle on it
    EXPECT_EQ(pixelAt(canvas, drawing, 140, 60) >> 8, 0xFFFFFFu);  // inside the unfilled triangle
}

TEST(SVGRender, IconHolesStayOpen) {
    const std::string icon = "/usr/share/icons/Adwaita/scalable/ui/checkbox-mixed-symbolic.svg";
    if (wkBufferFromFile(icon, true).size() == 0) GTEST_SKIP() << "no Adwaita icons";
    SoftwareCanvas canvas(kCanvasSize, kCanvasSize);
    ASSERT_TRUE(canvas.ok());
    const Drawing drawing = render(canvas, icon, "checkbox-mixed");
    EXPECT_EQ(pixelAt(canvas, drawing, 1, 8) >> 8, 0x2E3436u);     // the frame
    EXPECT_EQ(pixelAt(canvas, drawing, 8, 3.5f) >> 8, 0xFFFFFFu);  // the hole inside it
    EXPECT_EQ(pixelAt(canvas, drawing, 8, 8) >> 8, 0x2E3436u);     // the bar across the hole
}

TEST(SVGRender, InkscapeDrawing) {
    SoftwareCanvas canvas(kCanvasSize, kCanvasSize);
    ASSERT_TRUE(canvas.ok());
    const Drawing drawing = render(
        canvas, testing_support::sourcePath("tests/engine/svg/fixtures/inkscape-drawing.svg"), "inkscape-drawing");
    // Ellipse centre (40, 32) in user units, moved by the layer's translation, in tenths of a millimetre.
    EXPECT_EQ(pixelAt(canvas, drawing, 300, 270) >> 8, 0xFFCC00u);
    // Circle inside the scaled group: (60 + 0.8 * 15 - 10, 40 + 0.8 * 10 - 5) user units.
    EXPECT_EQ(pixelAt(canvas, drawing, 620, 430) >> 8, 0x3366FFu);
}

}  // namespace
