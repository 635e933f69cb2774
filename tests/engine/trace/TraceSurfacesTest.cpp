// Pixel maps and their conversions from and to SDL surfaces.
#include <gtest/gtest.h>

#include <SDL_surface.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "support/LogRecorder.h"
#include "engine/trace/GrayMap.h"
#include "engine/trace/IndexedMap.h"
#include "engine/trace/PackedPixelMap.h"
#include "engine/trace/RgbMap.h"
#include "engine/trace/TraceSurfaces.h"
#include "engine/trace/TracePictures.h"

using namespace trace_test;

namespace {

// One RGBA fill colour, with the gray (0..765) and the RGB each conversion must produce after
// compositing over white.
struct CompositeCase {
    const char* name;
    uint8_t r, g, b, a;
    uint64_t gray;
    RGB rgb;
};

// Red, green, blue and alpha of a pixel of a preview surface.
void readPreview(SDL_Surface* surface, int x, int y, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
    Uint32 value = 0;
    // Copies the four bytes of pixel (x, y) from row y, which starts at y*pitch. memcpy reads them
    // whatever their alignment. The preview must be 32 bits per pixel.
    std::memcpy(&value, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes. A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(TraceSurfacesTest, PixelsAreCompositedOverWhite) {
    // Fully transparent gives pure white, 255 per channel or 765 gray. Opaque white is expected as
    // 254 per channel (762 gray). For orange, 200x128/256 = 100 and 100 + 127 = 227; green gives
    // 50 + 127 = 177; blue gives 0 + 127 = 127.
    const CompositeCase cases[] = {
        {"transparent red", 255, 0, 0, 0, 765, {255, 255, 255}},
        {"opaque white", 255, 255, 255, 255, 762, {254, 254, 254}},
        {"opaque black", 0, 0, 0, 255, 0, {0, 0, 0}},
        // 3 x 127 + ((200 + 100 + 0) x 128 >> 8); each channel c x 128 / 256 + 127.
        {"half-transparent orange", 200, 100, 0, 128, 3 * 127 + 150, {227, 177, 127}},
    };
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr picture = makePicture(2, 1, c.r, c.g, c.b, c.a);
        GrayMap* gray = sdlSurfaceToGrayMap(picture.get());
        RgbMap* rgb = sdlSurfaceToRgbMap(picture.get());
        PackedPixelMap* packed = sdlSurfaceToPackedPixelMap(picture.get());
        ASSERT_TRUE(gray && rgb && packed);
        EXPECT_EQ(gray->gGetPixel(1, 0), c.gray);
        EXPECT_EQ(rgb->rGetPixel(1, 0), c.rgb);
        // The packed pixel is 0xRRGGBB, for example 254,254,254 gives 0xFEFEFE.
        EXPECT_EQ(packed->ppGetPixel(1, 0), uint64_t(c.rgb.r) << 16 | uint64_t(c.rgb.g) << 8 | c.rgb.b);
        gray->gDestroy();
        rgb->rDestroy();
        packed->ppDestroy();
    }
}

// A surface with no alpha channel counts as opaque, so its white becomes 762, like opaque white
// above.
TEST(TraceSurfacesTest, PicturesWithoutAlphaAreOpaque) {
    // A 24-bit picture (JPEG, BMP) and a palettised one, both white.
    SurfacePtr rgb24(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(rgb24);
    SDL_FillRect(rgb24.get(), nullptr, SDL_MapRGB(rgb24->format, 255, 255, 255));

    SurfacePtr indexed(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8));
    ASSERT_TRUE(indexed);
    const SDL_Color palette[2] = {{255, 255, 255, 255}, {0, 0, 0, 255}};
    SDL_SetPaletteColors(indexed->format->palette, palette, 0, 2);
    SDL_FillRect(indexed.get(), nullptr, 0);
    // INDEX8 holds one byte per pixel, so byte 1 of row 0 is pixel (1,0), set to palette entry 1,
    // black.
    static_cast<uint8_t*>(indexed->pixels)[1] = 1;  // (1, 0) black

    for (SDL_Surface* surface : {rgb24.get(), indexed.get()}) {
        GrayMap* gray = sdlSurfaceToGrayMap(surface);
        ASSERT_TRUE(gray);
        EXPECT_EQ(gray->width, 3);
        EXPECT_EQ(gray->height, 2);
        EXPECT_EQ(gray->gGetPixel(0, 1), 762u);
        gray->gDestroy();
    }
    GrayMap* gray = sdlSurfaceToGrayMap(indexed.get());
    // The palettised picture's black pixel must become gray 0.
    EXPECT_EQ(gray->gGetPixel(1, 0), 0u);
    gray->gDestroy();
}

// Each preview channel is the gray value divided by 3: 765 gives 255 and 762 gives 254.
TEST(TraceSurfacesTest, GrayPreviewShowsAThirdOfTheValue) {
    GrayMap* map = GrayMapCreate(3, 1);
    ASSERT_TRUE(map);
    map->gSetPixel(0, 0, 765);
    map->gSetPixel(1, 0, 762);
    map->gSetPixel(2, 0, 9999);  // stored as 765
    EXPECT_EQ(map->gGetPixel(2, 0), 765u);
    SDL_Surface* preview = grayMapToSDLSurface(map);
    ASSERT_TRUE(preview);
    uint8_t r, g, b, a;
    readPreview(preview, 0, 0, r, g, b, a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(a, 255);
    readPreview(preview, 1, 0, r, g, b, a);
    EXPECT_EQ(r, 254);
    EXPECT_EQ(g, 254);
    EXPECT_EQ(b, 254);
    SDL_FreeSurface(preview);
    map->gDestroy();
}

// The preview draws each palette colour, except that the highest index (nrColors - 1) comes out
// black.
TEST(TraceSurfacesTest, IndexedPreviewShowsTheLastColourBlack) {
    IndexedMap* map = IndexedMapCreate(3, 1);
    ASSERT_TRUE(map);
    map->nrColors = 2;
    map->clut[0] = RGB{10, 20, 30};
    map->clut[1] = RGB{200, 210, 220};
    map->iSetPixel(0, 0, 0);
    map->iSetPixel(1, 0, 1);
    map->iSetPixel(2, 0, 0x100);  // only the low byte picks the colour
    EXPECT_EQ(map->iGetPixelValue(2, 0), (RGB{10, 20, 30}));
    SDL_Surface* preview = indexedMapTosdlSurface(map);
    ASSERT_TRUE(preview);
    uint8_t r, g, b, a;
    readPreview(preview, 0, 0, r, g, b, a);
    EXPECT_EQ((RGB{r, g, b}), (RGB{10, 20, 30}));
    readPreview(preview, 1, 0, r, g, b, a);
    EXPECT_EQ((RGB{r, g, b}), (RGB{0, 0, 0}));
    EXPECT_EQ(a, 255);
    SDL_FreeSurface(preview);

    // With one colour, index 0 is the last one, so pixel (0,0) turns black.
    map->nrColors = 1;  // one colour: everything is background
    preview = indexedMapTosdlSurface(map);
    readPreview(preview, 0, 0, r, g, b, a);
    EXPECT_EQ((RGB{r, g, b}), (RGB{0, 0, 0}));
    SDL_FreeSurface(preview);
    map->iDestroy();
}

TEST(TraceSurfacesTest, NullAndOversizedPicturesGiveNull) {
    EXPECT_EQ(sdlSurfaceToGrayMap(nullptr), nullptr);
    EXPECT_EQ(sdlSurfaceToRgbMap(nullptr), nullptr);
    EXPECT_EQ(grayMapToSDLSurface(nullptr), nullptr);
    EXPECT_EQ(indexedMapTosdlSurface(nullptr), nullptr);

    testing_support::LogRecorder recorder;
    SurfacePtr wide = makePicture(20000, 20);
    ASSERT_TRUE(wide);
    // The picture is refused although it has only 400,000 pixels, fewer than the 4096 x 4096 =
    // 16,777,216 that IndexedMapCreate accepts below.
    EXPECT_EQ(sdlSurfaceToGrayMap(wide.get()), nullptr);
    EXPECT_TRUE(recorder.contains("sdlSurfaceToGrayMap: picture of 20000x20 pixels refused"));
    EXPECT_EQ(GrayMapCreate(5000, 5000), nullptr);  // 25 megapixels
    EXPECT_EQ(RgbMapCreate(-1, 4), nullptr);
    IndexedMap* largest = IndexedMapCreate(4096, 4096);  // the largest square fits
    EXPECT_NE(largest, nullptr);
    if (largest) largest->iDestroy();
}

TEST(TraceSurfacesTest, DumpsAreRawPPM) {
    RgbMap* map = RgbMapCreate(2, 1);
    map->rSetPixel(0, 0, 0x1FF, 2, 3);  // low byte only
    map->rSetPixel(1, 0, 4, 5, 6);
    const std::string path = std::string(MARUVEL_BINARY_DIR) + "/trace_dump.ppm";
    ASSERT_TRUE(map->rWritePPM(path.c_str()));
    // A binary P6 file: the 11-byte header "P6 2 1 255\n" followed by 3 bytes per pixel, 17 bytes
    // in all.
    EXPECT_EQ(readFile(path), std::string("P6 2 1 255\n\xff\x02\x03\x04\x05\x06", 17));
    // A null path, or a folder that cannot be opened, makes rWritePPM return false.
    EXPECT_FALSE(map->rWritePPM(nullptr));
    EXPECT_FALSE(map->rWritePPM("/nonexistent-folder/x.ppm"));
    map->rDestroy();
    // The dump is deleted so that a later run starts without it.
    std::remove(path.c_str());
}
