#pragma once
// SmartFontPack: the run-long cache of stitch-glyph font packs, one per
// pack path, so that each font size is read from disk once. A pack whose
// file is missing or empty is cached empty too: later objects of that size
// find it at once and compose nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/lettering/StitchPack.h"

class PES;

// Folder number minus 1 of each stitch-glyph font: font i lives in folder i + 1.
extern const int __fontIndex[37];

// The pack path of a font and size, relative to the resource folder:
// "VORN_FONTS/VORNFONT_%03i/%02i/stitch.pack"; empty (logged) for a font or
// size index outside the tables.
std::string SmartFontPack_path(int fontIndex, int sizeIndex);

// The characters of text that the stitch-glyph font and size cannot sew
// (Lettering_unsewnCharacters); none when the pack cannot be read (logged:
// there is nothing to compare with).
std::vector<uint32_t> StitchGlyph_unsewnCharacters(const std::string& text, int fontIndex, int sizeIndex);

class SmartFontPack {
public:
    // The cached pack for path, or null.
    static std::shared_ptr<SmartFontPack> get(const std::string& path);
    // The cached pack, or a newly loaded and cached one; null when it holds no glyph.
    static std::shared_ptr<SmartFontPack> add(const std::string& path);
    // Logs the cache.
    static void list();

    PES* createPES(const std::string& text, int extraLetterSpace, int extraSpace);
    bool hasData() const { return mPack.hasData(); }
    const StitchPack& pack() const { return mPack; }
    std::string path() const { return mPath; }

protected:
    explicit SmartFontPack(const std::string& path);

private:
    std::string mPath;
    StitchPack mPack;
    static std::map<std::string, std::shared_ptr<SmartFontPack>> mPacks;
};
