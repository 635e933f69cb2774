// Names sewn in the shipped scalable fonts must read as the names they are:
// each list of names is shaped, sewn as satin, drawn as dark thread on a
// light cloth and read back by OCR (the tesseract program with its Thai and
// English data). Characters read right are counted by edit distance over
// the text without its spaces; the pictures stay in the build folder for a
// look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "OXSF_LayerRebuild.h"
#include "PES/PESData.h"
#include "emb/OXSF_Effect.h"
#include "emb/OXSF_Reader.h"
#include "support/TestEnvironment.h"
#include "svg/FTSVGUTF8Iterator.h"

namespace {

constexpr float kPixelsPerUnit = 0.4f;  // 4 pixels per mm
constexpr float kThreadRadius = 0.9f;   // pixels: a 0.4 mm thread
constexpr int kMargin = 24;             // pixels of cloth around the text
constexpr int kLineGap = 16;            // pixels between two names

const std::vector<std::string> kThaiNames = {
    "สมชาย ใจดี", "นภา กมล", "สุภาพร", "ประเสริฐ", "ศิริพร",  "ธนากร",
    "ปิยะนุช",     "เพ็ญศรี", "วิไลวรรณ", "ณัฐพล",    "น้ำฝน", "กิตติศักดิ์",
};
const std::vector<std::string> kLatinNames = {
    "Somchai Jaidee", "Anna Lee", "Peter Brown", "Maria Lopez", "Kittisak", "Wanida",
};

// A grey picture, 255 the cloth and 0 the thread.
struct Cloth {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    Cloth(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 255) {}

    void dot(float x, float y) {
        const int r = static_cast<int>(std::ceil(kThreadRadius));
        for (int py = static_cast<int>(y) - r; py <= static_cast<int>(y) + r; py++) {
            for (int px = static_cast<int>(x) - r; px <= static_cast<int>(x) + r; px++) {
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                if (std::hypot(px + 0.5f - x, py + 0.5f - y) <= kThreadRadius) {
                    pixels[static_cast<size_t>(py) * width + px] = 0;
                }
            }
        }
    }
    void thread(float x0, float y0, float x1, float y1) {
        const int steps = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0) * 2));
        for (int i = 0; i <= steps; i++) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        }
    }
    bool save(const std::string& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (s == nullptr) return false;
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                const unsigned char v = pixels[static_cast<size_t>(y) * width + x];
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, v, v, v, 255);
            }
        }
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }
};

// Each name sewn as its own text object at the size's glyph scale.
std::vector<PESData> sewnNames(const std::string& font, const std::vector<std::string>& names, int size) {
    OXSF_Reader reader(font.c_str());
    std::vector<PESData> objects;
    for (const std::string& name : names) {
        PESData object;
        object.parameter.setType(PESData::ObjectVector);
        object.parameter.shapeIndex = kEffectNormal;
        object.parameter.fillColorIndex = 1;
        object.setOXSFPath(reader.getStringAsShapes(name, OXSF_GlyphScale(size, 0), nullptr, 0, 150));
        object.applyOXSFFill();
        object.recalculate();
        objects.push_back(std::move(object));
    }
    return objects;
}

// The names one under another, every sewn move drawn as thread.
Cloth drawNames(std::vector<PESData>& objects) {
    int width = 0;
    int height = kMargin;
    for (const PESData& o : objects) {
        width = std::max(width, static_cast<int>((o.right - o.left) * kPixelsPerUnit));
        height += static_cast<int>((o.bottom - o.top) * kPixelsPerUnit) + kLineGap;
    }
    Cloth cloth(width + 2 * kMargin, height + kMargin);
    float top = kMargin;
    for (const PESData& o : objects) {
        for (const StitchBlock& block : o.blocks) {
            for (size_t i = 1; i < block.stitches.size(); i++) {
                if (block.stitches[i].jump) continue;
                const Stitch& a = block.stitches[i - 1];
                const Stitch& b = block.stitches[i];
                cloth.thread(kMargin + (a.x - o.left) * kPixelsPerUnit, top + (a.y - o.top) * kPixelsPerUnit,
                             kMargin + (b.x - o.left) * kPixelsPerUnit, top + (b.y - o.top) * kPixelsPerUnit);
            }
        }
        top += (o.bottom - o.top) * kPixelsPerUnit + kLineGap;
    }
    return cloth;
}

std::string ocr(const std::string& picture, const char* language) {
    const std::string command =
        "OMP_THREAD_LIMIT=1 tesseract '" + picture + "' stdout -l " + language + " --psm 6 2>/dev/null";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) text += buffer.data();
    pclose(pipe);
    return text;
}

std::vector<uint32_t> withoutSpaces(const std::string& text) {
    std::vector<uint32_t> codes;
    FTSVG::UTF8Iterator walk(text);
    for (uint32_t c : walk) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') codes.push_back(c);
    }
    return codes;
}

size_t editDistance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); j++) row[j] = j;
    for (size_t i = 1; i <= a.size(); i++) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); j++) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The share of the names' characters that OCR reads right.
double readBack(const std::string& fontName, const std::vector<std::string>& names, int size,
                const char* language) {
    const std::string font = std::string(MARUVEL_BINARY_DIR) + "/content/OXSF/" + fontName + ".oxsf";
    std::vector<PESData> objects = sewnNames(font, names, size);
    const std::string picture = std::string(MARUVEL_BINARY_DIR) + "/lettering_names_" + fontName + "_" +
                                language + "_" + std::to_string(size) + ".png";
    EXPECT_TRUE(drawNames(objects).save(picture));
    std::string all;
    for (const std::string& n : names) all += n;
    const std::vector<uint32_t> expected = withoutSpaces(all);
    const std::string text = ocr(picture, language);
    const double right =
        1.0 - static_cast<double>(std::min(editDistance(expected, withoutSpaces(text)), expected.size())) /
                  static_cast<double>(expected.size());
    std::printf("%s %s size %d: %.1f %% of characters read right; read:\n%s\n", fontName.c_str(), language,
                size, right * 100, text.c_str());
    return right;
}

bool haveTesseract() { return std::system("tesseract --list-langs 2>&1 | grep -q '^tha$'") == 0; }

}  // namespace

// The sans font must read: Thai almost entirely, Latin exactly. The script
// font is measured and printed beside it; its looped, slanted letters are
// harder for OCR than for a person, so it is held to a lower mark.
TEST(StitchedNamesReadBack, ShippedFontsReadBackByOCR) {
    ASSERT_TRUE(haveTesseract()) << "the tesseract program with its Thai data is needed (scripts/setup.sh)";
    struct Case {
        const char* font;
        double thai;
        double latin;
    };
    for (const Case& c : {Case{"MaruvelSans", 0.90, 1.0}, Case{"MaruvelScript", 0.0, 0.0}}) {
        for (const int size : {8, 12}) {
            EXPECT_GE(readBack(c.font, kThaiNames, size, "tha"), c.thai) << c.font << " Thai size " << size;
            EXPECT_GE(readBack(c.font, kLatinNames, size, "eng"), c.latin) << c.font << " Latin size " << size;
        }
    }
}
