// The hoop picture: sizes by the caller's request, the file endings, the
// refusals, transparent ground, JPG quality, and the PES-to-PNG converter.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "CanvasFixture.h"
#include "app/canvas/PESDataHoopPicture.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/PES.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

using canvas_testing::CanvasTest;

namespace {

std::string outputFolder() {
    const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames";
    boost::filesystem::create_directories(folder);
    return folder + "/";
}

struct Picture {
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        w = surface->w;
        h = surface->h;
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Color at(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

class HoopPictureTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Merged as the export merges the visible layers: as plain stitches,
        // each keeping its thread.
        design = canvas_testing::sewnShape(stitch_shapes::starWithHole(), 5);
        design.parameter.type = PESData::ObjectStitch;
        PESData ring = canvas_testing::sewnShape(stitch_shapes::ring(), 29);
        ring.parameter.type = PESData::ObjectStitch;
        ring.translate(-250, 200);
        ring.recalculate();
        design.merge(ring);
        savedBackground = {PESBackgroundWidth, PESBackgroundHeight};
        PESBackgroundWidth = PESBackgroundHeight = 100;
    }
    void TearDown() override {
        PESBackgroundWidth = savedBackground.first;
        PESBackgroundHeight = savedBackground.second;
        CanvasTest::TearDown();
    }
    PESData design;
    std::pair<int, int> savedBackground;
};

}  // namespace

TEST_F(HoopPictureTest, SizesFollowTheRequest) {
    const struct {
        int hoopW, hoopH, backgroundW, backgroundH, width, height;
        int expectW, expectH;
    } cases[] = {
        {100, 100, 100, 100, 0, 0, 1000, 1000},    // the hoop
        {100, 100, 100, 100, 500, 500, 500, 500},  // scaled from the background size
        {130, 180, 100, 100, 0, 7, 1300, 1800},    // either 0: the hoop
        {100, 100, 120, 80, -1, -1, 1200, 800},    // the background picture size
        {130, 180, 0, 0, -1, -1, 1300, 1800},      // no background size: the hoop
        {130, 180, 0, 0, 400, 300, 400, 300},      // no background size: drawn at the hoop, then scaled
    };
    for (const auto& c : cases) {
        PESData::setHoopSize(c.hoopW, c.hoopH);
        PESBackgroundWidth = c.backgroundW;
        PESBackgroundHeight = c.backgroundH;
        const std::string path = outputFolder() + "hoop_size.png";
        boost::filesystem::remove(path);
        ASSERT_TRUE(design.saveAsHoopPNG(path, c.width, c.height, nullptr, false));
        const Picture picture(path);
        EXPECT_EQ(picture.w, c.expectW) << c.width << " x " << c.height;
        EXPECT_EQ(picture.h, c.expectH) << c.width << " x " << c.height;
    }
}

TEST_F(HoopPictureTest, EndingsAreAddedCaseSensitively) {
    const std::string base = outputFolder() + "hoop_ending";
    for (const char* name : {"", ".JPG"}) boost::filesystem::remove(base + name + ".png");
    ASSERT_TRUE(design.saveAsHoopPNG(base, 0, 0, nullptr, true));
    EXPECT_TRUE(boost::filesystem::exists(base + ".png"));
    ASSERT_TRUE(design.saveAsHoopPNG(base + ".JPG", 0, 0, nullptr, true));
    EXPECT_TRUE(boost::filesystem::exists(base + ".JPG.png"));
}

TEST_F(HoopPictureTest, RefusedSizesWriteNothing) {
    const struct {
        int backgroundW, width, height;
        const char* message;
    } cases[] = {{100, -2, 5, "Invalid PNG size."}, {500, -1, -1, "Too big PNG size."}, {500, 10, 10, "Too big PNG size."}};
    for (const auto& c : cases) {
        PESBackgroundWidth = PESBackgroundHeight = c.backgroundW;
        const std::string path = outputFolder() + "hoop_refused.png";
        boost::filesystem::remove(path);
        testing_support::LogRecorder recorder;
        EXPECT_FALSE(design.saveAsHoopPNG(path, c.width, c.height, nullptr, true));
        EXPECT_TRUE(recorder.contains(c.message)) << c.message;
        EXPECT_TRUE(recorder.contains("saveAsHoopPNG()"));
        EXPECT_FALSE(boost::filesystem::exists(path));
    }
}

TEST_F(HoopPictureTest, TransparentGroundHasNoAlphaOutsideStitches) {
    const std::string path = outputFolder() + "hoop_picture.png";
    ASSERT_TRUE(design.saveAsHoopPNG(path, 0, 0, nullptr, true));
    const Picture picture(path);
    ASSERT_EQ(picture.w, 1000);
    EXPECT_EQ(picture.at(5, 5).a, 0);
    EXPECT_EQ(picture.at(995, 995).a, 0);
    // The star's upper arm, above its hole, is sewn over opaquely.
    int opaque = 0;
    for (int x = 480; x < 520; ++x) opaque += picture.at(x, 400).a > 200 ? 1 : 0;
    EXPECT_GT(opaque, 20);

    const std::string white = outputFolder() + "hoop_picture_white.png";
    ASSERT_TRUE(design.saveAsHoopPNG(white, 0, 0, nullptr, false));
    const Picture opaqueGround(white);
    EXPECT_EQ(opaqueGround.at(5, 5), cWhite);
}

// A stitch sewn back and forth over itself looks like one stitch where the
// thread is opaque (its soft edges darken, as thread does): each pass covers
// the light of the one beneath, so a dense fill does not wash out to white.
TEST_F(HoopPictureTest, StitchSewnOverItselfLooksLikeOnce) {
    auto pictureOf = [](int passes, const std::string& name) {
        PESData line;
        line.parameter.setType(PESData::ObjectStitch);
        StitchBlock block;
        block.setColorFromIndex(5);
        for (int k = 0; k <= passes; ++k) block.addStitch(Stitch(k % 2 ? 40 : -40, 0, false));
        line.addStitchBlock(block);
        line.recalculate();
        const std::string path = outputFolder() + name;
        EXPECT_TRUE(line.saveAsHoopPNG(path, 0, 0, nullptr, false));
        return path;
    };
    const Picture once(pictureOf(1, "stitch_once.png"));
    const Picture many(pictureOf(9, "stitch_nine_times.png"));
    ASSERT_EQ(once.w, 1000);
    ASSERT_EQ(many.w, 1000);
    // The strip is 5 pixels high about row 500, its light along the upper rows.
    for (int y = 499; y <= 501; ++y) {
        for (int x : {470, 500, 530}) {
            const SDL_Color a = once.at(x, y), b = many.at(x, y);
            EXPECT_NEAR(a.r, b.r, 2) << x << "," << y;
            EXPECT_NEAR(a.g, b.g, 2) << x << "," << y;
            EXPECT_NEAR(a.b, b.b, 2) << x << "," << y;
        }
    }
    EXPECT_NE(once.at(500, 500), cWhite);
}

TEST_F(HoopPictureTest, JpgIsWrittenAtQualitySeventy) {
    const std::string path = outputFolder() + "hoop_picture.jpg";
    boost::filesystem::remove(path);
    ASSERT_TRUE(design.saveAsHoopPNG(path, 0, 0, nullptr, false));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    // The first quantisation table's DC entry: 16 scaled by (200 - 2 x 70) %
    // is 10 at quality 70 (3 at 90, 16 at 50).
    int dc = -1;
    for (size_t i = 0; i + 5 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDB) {
            dc = bytes[i + 5];
            break;
        }
    }
    EXPECT_EQ(dc, 10);
    const Picture picture(path);
    EXPECT_EQ(picture.w, 1000);
}

TEST_F(HoopPictureTest, Pes2pngWritesTheDesignCentred) {
    PESData plain = canvas_testing::zigzagLayer(300, 200, 200, 100, 5);
    wkBuffer bytes = PES_CreatePES5Buffer(&plain, 1);
    const std::string pesPath = testing_support::temporaryHome() + "/zigzag.pes";
    ASSERT_TRUE(wkBufferToFile(pesPath, bytes, true));
    const std::string pngPath = outputFolder() + "pes2png";
    ASSERT_TRUE(pes2png(pesPath, pngPath, 256, 256, false));
    const Picture picture(pngPath + ".png");
    ASSERT_EQ(picture.w, 256);
    EXPECT_GT(picture.at(128, 128).a, 200);  // the design sits in the middle
    EXPECT_EQ(picture.at(2, 2).a, 0);

    testing_support::LogRecorder recorder;
    EXPECT_FALSE(pes2png(testing_support::temporaryHome() + "/missing.pes", pngPath, 64, 64, false));
}

TEST_F(HoopPictureTest, PesFileDrawsItsLinesInsideItsRectangle) {
    // Stitches of 6 mm: plain moves, none long.
    PESData plain = canvas_testing::zigzagLayer(0, 0, 60, 200, 5);
    PES pes(PES_CreatePES5Buffer(&plain, 0));
    ASSERT_TRUE(pes.isLoaded());
    pes.showRect = true;
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    SDL_RenderSetViewport(GUI_renderer, nullptr);
    SDL_SetRenderDrawColor(GUI_renderer, 255, 255, 255, 255);
    SDL_RenderClear(GUI_renderer);
    pes.draw(1.0f, 0, 0);
    const SDL_Rect r = pes.getRect(1.0f, 0, 0);
    saveFrame("pes_line_list");
    EXPECT_EQ(r.w, 60);
    EXPECT_EQ(r.h, 202);  // the zigzag's last swing ends 2 units below
    EXPECT_EQ(r.x, canvas_testing::kCanvasWindowWidth / 2 - 30);
    // The outline in green, a plain stitch in blue inside it.
    EXPECT_EQ(pixelAt(r.x + r.w / 2, r.y), cGreen);
    int blue = 0;
    for (int x = r.x + 1; x < r.x + r.w; ++x) blue += pixelAt(x, r.y + r.h / 2).b == 255 ? 1 : 0;
    EXPECT_GT(blue, 0);
}
