#pragma once
// Fixture fonts of the lettering tests, written once per test process by the
// font tool (make_oxsf_fonts fixture): every glyph is one column 20 units wide
// from the line to 100 above it, base glyphs advance 200, marks 0, the space
// 100 without outline, 'X' is missing and 'T' advances 99.9.
//   fixture_default.oxsf  empty Config table: every metric at its default
//   fixture_metrics.oxsf  LetterSpace 10, BaseGap 110, UpperVovelGap 130,
//                         FishTail 60, ElephantTail 21, OwlTail 22, KiteY 44
#include <SDL.h>
#include <SDL_image.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "support/TestEnvironment.h"

namespace lettering_test {

inline const std::string& fixtureFolder() {
    static const std::string folder = [] {
        const std::string f = testing_support::temporaryHome() + "/fixture_fonts";
        const std::string command = std::string(MARUVEL_BINARY_DIR) + "/make_oxsf_fonts fixture '" + f + "'";
        if (std::system(command.c_str()) != 0) return std::string();
        return f;
    }();
    return folder;
}

inline std::string defaultFont() { return fixtureFolder() + "/fixture_default.oxsf"; }
inline std::string metricsFont() { return fixtureFolder() + "/fixture_metrics.oxsf"; }
// The shipped font the build writes.
inline std::string contentFont() {
    return std::string(MARUVEL_BINARY_DIR) + "/content/OXSF/MaruvelSans.oxsf";
}

// Owns a list of paths for the length of a test.
struct PathList {
    std::vector<GUI_Path*> paths;
    PathList() = default;
    explicit PathList(std::vector<GUI_Path*> p) : paths(std::move(p)) {}
    ~PathList() { vPathClear(paths); }
    PathList(const PathList&) = delete;
    PathList& operator=(const PathList&) = delete;
    GUI_Path& operator[](size_t i) { return *paths[i]; }
    size_t size() const { return paths.size(); }
};

// A glyph-like path: one rail pair, a column between x and x + w from y0 up to y1.
inline GUI_Path* columnPath(float x, float w, float y0, float y1) {
    GUI_Path* p = new GUI_Path();
    p->moveTo(x, y0);
    p->lineTo(x, y1);
    p->moveTo(x + w, y0);
    p->lineTo(x + w, y1);
    return p;
}

// A database at path with the given tables' SQL and glyph rows.
inline void writeDatabase(const std::string& path, const std::vector<std::string>& statements,
                          const std::vector<std::pair<int, std::vector<unsigned char>>>& glyphs = {}) {
    std::remove(path.c_str());
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const std::string& s : statements) db.exec(s);
    for (const auto& [code, blob] : glyphs) {
        SQLite::Statement insert(db, "INSERT INTO Data VALUES (?, ?)");
        insert.bind(1, code);
        insert.bind(2, blob.data(), static_cast<int>(blob.size()));
        insert.exec();
    }
}

// Draws the object's stitches (jumps left out), block 0 blue and later
// blocks red, scaled into width x height with a 20-pixel margin, and saves
// the picture as a PNG in the build folder for a look; true when saved.
inline bool saveStitchesPNG(PESData& object, const std::string& name, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    object.recalculate();
    const float scale = std::min((width - 40) / std::max<float>(object.right - object.left, 1),
                                 (height - 40) / std::max<float>(object.bottom - object.top, 1));
    for (size_t b = 0; b < object.blocks.size(); b++) {
        const StitchBlock& block = object.blocks[b];
        SDL_SetRenderDrawColor(renderer, b == 0 ? 20 : 200, 40, b == 0 ? 200 : 30, 255);
        for (size_t i = 1; i < block.stitches.size(); i++) {
            if (block.stitches[i].jump) continue;
            SDL_RenderDrawLineF(renderer, 20 + (block.stitches[i - 1].x - object.left) * scale,
                                20 + (block.stitches[i - 1].y - object.top) * scale,
                                20 + (block.stitches[i].x - object.left) * scale,
                                20 + (block.stitches[i].y - object.top) * scale);
        }
    }
    SDL_RenderPresent(renderer);
    const bool saved = IMG_SavePNG(surface, (std::string(MARUVEL_BINARY_DIR) + "/" + name).c_str()) == 0;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace lettering_test
