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
#include <fstream>
#include <string>
#include <vector>

#include "engine/design/PESData.h"
#include "engine/lettering/FTSVGUTF8Iterator.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/lettering/OXSF_Reader.h"
#include "support/TestEnvironment.h"

namespace {

constexpr float kPixelsPerUnit = 0.4f;  // 4 pixels per mm
constexpr float kThreadRadius = 0.9f;   // pixels: a 0.4 mm thread
constexpr int kMargin = 24;             // pixels of cloth around the text
constexpr int kLineGap = 16;            // pixels between two names

const std::vector<std::string> kThaiNames = {
    "สมชาย ใจดี", "นภา กมล", "สุภาพร",   "ประเสริฐ", "ศิริพร", "ธนากร",
    "ปิยะนุช",     "เพ็ญศรี",   "วิไลวรรณ", "ณัฐพล",    "น้ำฝน", "กิตติศักดิ์",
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
                const float dx = px + 0.5f - x;
                const float dy = py + 0.5f - y;
                if (dx * dx + dy * dy <= kThreadRadius * kThreadRadius) {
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

// The text of every picture in the list file, read as one line each in one
// run of the program; pages are split by form feeds.
std::vector<std::string> ocr(const std::string& listFile, const char* language) {
    const std::string command =
        "OMP_THREAD_LIMIT=1 tesseract '" + listFile + "' stdout -l " + language + " --psm 7 2>/dev/null";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe != nullptr) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
            text += buffer.data();
        pclose(pipe);
    }
    std::vector<std::string> pages(1);
    for (char c : text) {
        if (c == '\f') {
            pages.emplace_back();
        } else {
            pages.back() += c;
        }
    }
    return pages;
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

// One font at one size: its names and the share of their characters read right.
struct Sample {
    const char* font;
    int size;
    double mark;  // the least share that passes
    double right = 0;
};

// Sews the names in every sample, draws each name alone (as a person reads
// one sewn name) and all of a sample's names in one picture for a look, and
// reads every name picture in one run of the OCR program.
void readBack(std::vector<Sample>& samples, const std::vector<std::string>& names, const char* language) {
    const std::string listFile = std::string(MARUVEL_BINARY_DIR) + "/lettering_names_" + language + ".txt";
    std::ofstream list(listFile);
    for (const Sample& sample : samples) {
        const std::string font = std::string(MARUVEL_BINARY_DIR) + "/content/OXSF/" + sample.font + ".oxsf";
        const std::string stem = std::string(MARUVEL_BINARY_DIR) + "/lettering_names_" + sample.font + "_" +
                                 language + "_" + std::to_string(sample.size);
        std::vector<PESData> objects = sewnNames(font, names, sample.size);
        EXPECT_TRUE(drawNames(objects).save(stem + ".png"));
        for (size_t i = 0; i < objects.size(); i++) {
            std::vector<PESData> one;
            one.push_back(std::move(objects[i]));
            const std::string picture = stem + "_" + std::to_string(i) + ".png";
            EXPECT_TRUE(drawNames(one).save(picture));
            list << picture << "\n";
        }
    }
    list.close();
    const std::vector<std::string> read = ocr(listFile, language);
    size_t page = 0;
    for (Sample& sample : samples) {
        size_t wrong = 0;
        size_t total = 0;
        for (const std::string& name : names) {
            const std::vector<uint32_t> expected = withoutSpaces(name);
            const std::string got = page < read.size() ? read[page] : std::string();
            page++;
            wrong += std::min(editDistance(expected, withoutSpaces(got)), expected.size());
            total += expected.size();
            std::printf("  %s -> %s", name.c_str(), got.c_str());
        }
        sample.right = 1.0 - static_cast<double>(wrong) / static_cast<double>(total);
        std::printf("%s %s size %d: %.1f %% of characters read right\n", sample.font, language, sample.size,
                    sample.right * 100);
    }
}

bool haveTesseract() { return std::system("tesseract --list-langs 2>&1 | grep -q '^tha$'") == 0; }

}  // namespace

// The sans font must read: Thai almost entirely, Latin exactly. The script
// font is measured and printed beside it; its looped, slanted letters (and
// the joined Hershey cursive of its Latin) are harder for OCR than for a
// person, so it is held to lower marks that still catch a broken font.
TEST(StitchedNamesReadBack, ShippedFontsReadBackByOCR) {
    ASSERT_TRUE(haveTesseract()) << "the tesseract program with its Thai data is needed (scripts/setup.sh)";
    std::vector<Sample> thai = {{"MaruvelSans", 8, 0.90},
                                {"MaruvelSans", 12, 0.90},
                                {"MaruvelScript", 8, 0.85},
                                {"MaruvelScript", 12, 0.85}};
    std::vector<Sample> latin = {{"MaruvelSans", 8, 1.0},
                                 {"MaruvelSans", 12, 1.0},
                                 {"MaruvelScript", 8, 0.5},
                                 {"MaruvelScript", 12, 0.5}};
    readBack(thai, kThaiNames, "tha");
    readBack(latin, kLatinNames, "eng");
    for (const std::vector<Sample>* samples : {&thai, &latin}) {
        for (const Sample& s : *samples) {
            EXPECT_GE(s.right, s.mark)
                << s.font << (samples == &thai ? " Thai" : " Latin") << " size " << s.size;
        }
    }
}
