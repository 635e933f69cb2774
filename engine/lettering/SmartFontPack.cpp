/*
 * Caches stitch-glyph font packs by path for the whole run and builds the pack path for a font and
 * size. add loads each path once and keeps the pack even when it holds no glyph; get only looks
 * up. Composing and the unsewn-character check both go through the cached pack.
 */
#include "engine/lettering/SmartFontPack.h"

#include <cstdio>

#include "engine/core/GUI_Log.h"
#include "engine/design/PES.h"
#include "engine/lettering/StitchGlyphFontSizes.h"

// An identity table: font i maps to folder i + 1, so font 0 lives in VORNFONT_001.
const int __fontIndex[37] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                             19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};

std::map<std::string, std::shared_ptr<SmartFontPack>> SmartFontPack::mPacks;

namespace {
constexpr char kListRule[] = "----------------------------------";
}

std::string SmartFontPack_path(int fontIndex, int sizeIndex) {
    // Both indices are checked before either table is read.
    if (fontIndex < 0 || fontIndex >= kStitchGlyphFontCount || sizeIndex < 0 ||
        sizeIndex >= kStitchGlyphSizeCount) {
        GUI_LogError("SmartFontPack")
            << "font " << fontIndex << " size " << sizeIndex << " outside the font tables";
        return std::string();
    }
    // With a size value of 12, font 0 gives "VORN_FONTS/VORNFONT_001/12/stitch.pack".
    char path[64];
    std::snprintf(path, sizeof(path), "VORN_FONTS/VORNFONT_%03i/%02i/stitch.pack", __fontIndex[fontIndex] + 1,
                  fontSize[fontIndex][sizeIndex]);
    return path;
}

SmartFontPack::SmartFontPack(const std::string& path) : mPath(path) {
    mPack.loadPack(path);
    if (!mPack.hasData()) GUI_LogError("SmartFontPack") << "load pack " << path << " fail";
}

std::shared_ptr<SmartFontPack> SmartFontPack::get(const std::string& path) {
    const auto found = mPacks.find(path);
    return found == mPacks.end() ? nullptr : found->second;
}

std::shared_ptr<SmartFontPack> SmartFontPack::add(const std::string& path) {
    // A path already cached is returned as it is, without reading the file again.
    if (auto cached = get(path)) return cached;
    // The constructor is not public: a local subtype lets make_shared build it.
    struct make_shared_sf : public SmartFontPack {
        explicit make_shared_sf(const std::string& p) : SmartFontPack(p) {}
    };
    std::shared_ptr<SmartFontPack> pack = std::make_shared<make_shared_sf>(path);
    // The pack is cached before the data check. This add returns null for an empty pack, but later
    // get or add calls for the same path return that empty pack.
    mPacks[path] = pack;
    if (!pack->hasData()) return nullptr;
    // The whole cache is logged after each new pack that holds data.
    list();
    return pack;
}

void SmartFontPack::list() {
    GUI_LogNotice{kListRule};
    GUI_LogNotice("total # of fonts cached") << mPacks.size();
    for (const auto& [path, pack] : mPacks) GUI_LogNotice("") << path << " at " << pack.get();
    GUI_LogNotice{kListRule};
}

PES* SmartFontPack::createPES(const std::string& text, int extraLetterSpace, int extraSpace) {
    return mPack.createPES(text, extraLetterSpace, extraSpace);
}

std::vector<uint32_t> StitchGlyph_unsewnCharacters(const std::string& text, int fontIndex, int sizeIndex) {
    const std::string path = SmartFontPack_path(fontIndex, sizeIndex);
    if (path.empty()) return {};
    const std::shared_ptr<SmartFontPack> pack = SmartFontPack::add(path);
    // A null pack gives no characters, and so does an out-of-range index through the empty path.
    return pack ? pack->pack().unsewnCharacters(text) : std::vector<uint32_t>();
}
