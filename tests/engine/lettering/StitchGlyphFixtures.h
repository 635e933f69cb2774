/*
 * Builds, once per process, a folder of stitch-glyph packs and points the preference path at it
 * for the life of a guard object. The first call to stitchPackPrefs runs the pack tool into the
 * main folder, copies its pack into two variant folders, and gives each variant its own
 * config.plist, so that the same glyphs can be composed with and without the Thai metrics.
 * StitchPackPrefs must be alive while packs are loaded, because resource paths are resolved from
 * pref_path. pecPoints turns a PES stitch stream back into absolute points, and tests compare
 * compositions with it.
 */
#pragma once
// Stitch-glyph fixtures: packs written by the pack tool (make_stitch_packs)
// from the Thai TLWG font Garuda at 100 pixels per em, in a resource folder
// of their own, and a guard that points the preference folder at it.
//   VORN_FONTS/VORNFONT_001/05/  the tool's pack and config (font 0, size index 0)
//   VORN_FONTS/VORNFONT_090/01/  the same pack, every Thai metric set (kMetrics)
//   VORN_FONTS/VORNFONT_090/02/  the same pack, Thai metrics 0
#include <boost/filesystem.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/design/PECStitchCodec.h"
#include "engine/design/PES.h"
#include "engine/net/PESResourcePath.h"
#include "support/TestEnvironment.h"

namespace lettering_test {

constexpr char kGaruda[] = "/usr/share/fonts/truetype/tlwg/Garuda.ttf";
constexpr char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// This text is passed to the tool, and the packs hold glyphs only for these characters.
constexpr char kPackCharacters[] =
    "ABHVeloT \u0E01\u0E02\u0E04\u0E0A\u0E0D\u0E0E\u0E10\u0E1B\u0E24\u0E2C\u0E25"
    "\u0E2E\u0E31\u0E32\u0E34\u0E35\u0E38\u0E39\u0E48\u0E49\u0E4D";
// These paths are relative to the "_res/" folder, which is the form loadPack takes.
constexpr char kMainPack[] = "VORN_FONTS/VORNFONT_001/05/stitch.pack";
// This pack is byte-for-byte the same as the one in the next line. Only their config.plist differ,
// so any difference in composition comes from the metrics.
constexpr char kMetricsPack[] = "VORN_FONTS/VORNFONT_090/01/stitch.pack";
constexpr char kZeroPack[] = "VORN_FONTS/VORNFONT_090/02/stitch.pack";

// Writes only the given integer pairs, in the given order, with no XML header.
inline std::string plist(const std::vector<std::pair<std::string, int>>& entries) {
    std::string text = "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        text += "\t<key>" + key + "</key>\n\t<integer>" + std::to_string(value) + "</integer>\n";
    }
    return text + "</dict>\n</plist>\n";
}

inline void writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps CR bytes as written. If the file cannot be opened, nothing is written.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// The preference folder whose "_res/" holds the packs.
inline const std::string& stitchPackPrefs() {
    // A static initialised from a lambda, so the tool and the copies run only on the first call in
    // the process.
    static const std::string prefs = [] {
        const std::string p = testing_support::temporaryHome() + "/stitch_prefs/";
        const std::string res = p + "_res/";
        const std::string main = res + "VORN_FONTS/VORNFONT_001/05/";
        // The folder and the character list are single-quoted for the shell, and the tool's output
        // is discarded.
        const std::string command = std::string(MARUVEL_BINARY_DIR) + "/make_stitch_packs " + kGaruda +
                                    " 100 '" + main + "' '" + kPackCharacters + "' > /dev/null";
        // If the tool fails, the path is empty, and later loads find no pack.
        if (std::system(command.c_str()) != 0) return std::string();
        for (const char* variant : {"VORN_FONTS/VORNFONT_090/01/", "VORN_FONTS/VORNFONT_090/02/"}) {
            boost::filesystem::create_directories(res + variant);
            boost::filesystem::copy_file(main + "stitch.pack", res + variant + "stitch.pack",
                                         boost::filesystem::copy_options::overwrite_existing);
        }
        // Each metric has a distinct value so a test can tell which one moved a mark: FishTail 7,
        // ElephantTail 3, OwlTail 2, KiteY 5, UpperVovelGap 15, BaseGap 12.
        writeText(res + "VORN_FONTS/VORNFONT_090/01/config.plist", plist({{"InterCharacter", 4},
                                                                          {"SpaceGap", 30},
                                                                          {"LineHeight", 1000},
                                                                          {"FishTail", 7},
                                                                          {"ElephantTail", 3},
                                                                          {"OwlTail", 2},
                                                                          {"KiteY", 5},
                                                                          {"UpperVovelGap", 15},
                                                                          {"BaseGap", 12}}));
        // Only the three common metrics are set here. Absent keys read as 0, so this pack places
        // Thai marks with no offsets.
        writeText(res + "VORN_FONTS/VORNFONT_090/02/config.plist",
                  plist({{"InterCharacter", 4}, {"SpaceGap", 30}, {"LineHeight", 1000}}));
        return p;
    }();
    return prefs;
}

// Points the preference folder at the packs while it lives.
class StitchPackPrefs {
public:
    StitchPackPrefs() {
        // The old path is saved before it is overwritten. The destructor copies it back and
        // resolves the resource paths again.
        std::memcpy(saved, pref_path, sizeof(saved));
        // snprintf cuts the path to the buffer size and always ends it with a terminating zero.
        std::snprintf(pref_path, sizeof(pref_path), "%s", stitchPackPrefs().c_str());
        __pes_resource_path_init();
    }
    ~StitchPackPrefs() {
        std::memcpy(pref_path, saved, sizeof(saved));
        __pes_resource_path_init();
    }
    // Copying is deleted so the saved path is restored exactly once.
    StitchPackPrefs(const StitchPackPrefs&) = delete;
    StitchPackPrefs& operator=(const StitchPackPrefs&) = delete;

private:
    // Sized by kPrefPathCapacity. Both memcpy calls move that many bytes to and from pref_path.
    char saved[kPrefPathCapacity];
};

struct PecPoint {
    int x, y;
    bool jump;
};

// The absolute points of a PES's stitch stream, from its origin.
inline std::vector<PecPoint> pecPoints(const PES& pes) {
    // Positions accumulate each move's dx and dy from (0, 0). Only Move records add a point, and
    // other record kinds are stepped over by their length.
    std::vector<PecPoint> points;
    const uint8_t* s = PEC_bytes(pes.stitches);
    const size_t n = pes.stitches.size();
    size_t pos = 0;
    int x = 0, y = 0;
    while (true) {
        const PECRecord r = PEC_readRecord(s, n, pos);
        // A truncated stream ends the walk like an end mark. The points read so far are still
        // returned.
        if (r.kind == PECRecord::End || r.kind == PECRecord::Truncated) break;
        if (r.kind == PECRecord::Move) {
            x += r.dx;
            y += r.dy;
            points.push_back({x, y, r.hasJumpOrTrimFlag()});
        }
        pos += r.length;
    }
    return points;
}

}  // namespace lettering_test
