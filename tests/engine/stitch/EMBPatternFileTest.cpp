/*
 * Tests the pattern loader for tile files (".pas") and motif files (".pmf"). The helpers write
 * text into the test data folder and call LoadPattern with stderr captured. Each case can
 * therefore check both the polylines read and the error text. The cases cover field counts, line
 * continuation, number parsing, choosing a format by file ending, the name rules of
 * LoadNamedPattern, and the data files shipped with the source.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/wkFilePath.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/stitch/EMBPatternFile.h"
#include "support/TestEnvironment.h"

namespace {

// Writes `text` under the test's data folder and returns its absolute path.
std::string writeDataFile(const std::string& relative, const std::string& text) {
    const std::string path = testing_support::temporaryDataFolder() + relative;
    wkFilePath::createEnclosingDirectory(path, false, true);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

// The vertices are kept as plain vectors so whole results compare directly with the literal lists
// in the cases.
struct Loaded {
    std::vector<std::vector<guiVec2f>> polylines;
    std::string errors;
};

Loaded load(const std::string& path) {
    // Only what LoadPattern writes while loading ends up in errors.
    testing::internal::CaptureStderr();
    const GUI_Path pattern = LoadPattern(path);
    Loaded loaded;
    loaded.errors = testing::internal::GetCapturedStderr();
    for (const GUI_Polyline& polyline : pattern.getOutline()) {
        if (polyline.size() > 0) {  // an empty path still holds one empty polyline
            loaded.polylines.push_back(polyline.getVertices());
        }
    }
    return loaded;
}

using Points = std::vector<guiVec2f>;

// Counts the same way load does: empty polylines are left out.
size_t polylineCount(const GUI_Path& path) {
    size_t count = 0;
    for (const GUI_Polyline& polyline : path.getOutline()) {
        count += polyline.size() > 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(EMBPatternFile, FilesParseIntoOpenPolylines) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        std::vector<Points> polylines;
        const char* error;  // "" for none
    };
    // Tile lines read as a leading field, a point count and then x y pairs; a count with too few
    // pairs is an error. Four fields where three pairs are promised fail, while two fields alone
    // are dropped silently. With CRLF endings one bad line is skipped and its neighbours still
    // load. In the header case, only the line after "@TILE 7" is read, not the one after "@TILE
    // 0".
    const Case cases[] = {
        {"tile line",
         "a.pas",
         "@TILE 1\n@TILELINE 0 3 0 0 512 512 1024 0\n",
         {{{0, 0}, {512, 512}, {1024, 0}}},
         ""},
        {"tile field count",
         "b.pas",
         "@TILE 1\n@TILELINE 0 3 0 0 512 512\n",
         {},
         "LoadPattern: TileLine size miss match"},
        {"bad line keeps the others",
         "c.pas",
         "@TILE 2\r\n@TILELINE 0 2 1 1 2 2\r\n@TILELINE 0 2 5\r\n@TILELINE 0 2 3 3 4 4\r\n",
         {{{1, 1}, {2, 2}}, {{3, 3}, {4, 4}}},
         "TileLine size miss match"},
        {"two fields are silent", "d.pas", "@TILE 1\n@TILELINE 0 3\n", {}, ""},
        {"headers without a count are skipped",
         "e.pas",
         "junk\n@TILE\n@TILE x\n@TILE -1\n@TILE 0\n@TILELINE 0 2 9 9 8 8\n@TILE 3\n"
         "@TILE 7\n@TILELINE 0 2 1 2 3 4\n",
         {{{1, 2}, {3, 4}}},
         ""},
        {"motif version 9999", "f.pmf", "@VERSION 9999\n@LINE 2 0 0 100 100\n", {}, ""},
        {"motif version 10000", "g.pmf", "@VERSION 10000\n@LINE 2 0 0 100 100\n", {{{0, 0}, {100, 100}}}, ""},
        {"continued line", "h.pmf", "@VERSION 10000\n@LINE 2 0 0 \\\n100 100\n", {{{0, 0}, {100, 100}}}, ""},
        {"continuation without a blank merges fields",
         "i.pmf",
         "@VERSION 10000\n@LINE 2 0 0\\\n100 100\n",
         {},
         "Line size miss match"},
        {"backslash on the last line", "j.pmf", "@VERSION 10000\n@LINE 2 0 0 7 8\\", {{{0, 0}, {7, 8}}}, ""},
        {"motif field count",
         "k.pmf",
         "@VERSION 10000\n@LINE 3 0 0 1 1\n",
         {},
         "LoadPattern: Line size miss match"},
        {"numbers stop at other characters",
         "l.pmf",
         "@VERSION 10000\n@LINE 2 -5x 7.9 abc +3\n",
         {{{-5, 7}, {0, 3}}},
         ""},
        {"empty file", "m.pas", "", {}, ""},
    };
    // Each case writes its own file name, so one case's file never feeds another.
    for (const Case& c : cases) {
        const Loaded loaded = load(writeDataFile(std::string("patterns/") + c.file, c.text));
        EXPECT_EQ(loaded.polylines, c.polylines) << c.name;
        // An empty error string means stderr must be empty. Otherwise the given text only needs to
        // appear somewhere in it.
        if (c.error[0] == '\0') {
            EXPECT_EQ(loaded.errors, "") << c.name;
        } else {
            EXPECT_NE(loaded.errors.find(c.error), std::string::npos) << c.name << ": " << loaded.errors;
        }
    }
}

TEST(EMBPatternFile, EndingChoosesTheFormat) {
    const std::string text = "@TILE 1\n@TILELINE 0 2 0 0 9 9\n";
    // An all-uppercase ending is still taken as a tile file.
    EXPECT_EQ(load(writeDataFile("patterns/upper.PAS", text)).polylines.size(), 1u);
    // Mixed case, a motif ending on tile text and no ending: nothing read.
    EXPECT_TRUE(load(writeDataFile("patterns/mixed.Pas", text)).polylines.empty());
    EXPECT_TRUE(load(writeDataFile("patterns/tile.pmf", text)).polylines.empty());
    EXPECT_TRUE(load(writeDataFile("patterns/plain", text)).polylines.empty());
    EXPECT_TRUE(load(testing_support::temporaryDataFolder() + "patterns/missing.pas").polylines.empty());
}

TEST(EMBPatternFile, NamesArePlainFileNamesInThePatternFolder) {
    // Files exist for every refused name that would resolve to one. Refusing the name, not a
    // missing file, is what leaves the pattern empty.
    writeDataFile("Pattern/mine.pas", "@TILE 1\n@TILELINE 0 2 0 0 9 9\n");
    writeDataFile("Pattern/sub/deep.pas", "@TILE 1\n@TILELINE 0 2 0 0 9 9\n");
    writeDataFile("outside.pas", "@TILE 1\n@TILELINE 0 2 0 0 9 9\n");

    testing::internal::CaptureStderr();
    // LoadNamedPattern takes a bare name and the ending separately, and looks in the "Pattern/"
    // folder under the data root.
    EXPECT_EQ(polylineCount(LoadNamedPattern("mine", "pas")), 1u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Parent steps, subfolders, absolute paths, empty names, "." and backslashes are all refused,
    // and each refusal writes the message checked below.
    for (const std::string name : {"../outside", "sub/deep", "/etc/passwd", "", ".", "a\\b"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(polylineCount(LoadNamedPattern(name, "pas")), 0u) << name;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("LoadPattern: refused pattern name"), std::string::npos) << name;
    }
    // A plain name that does not exist is just an empty pattern.
    testing::internal::CaptureStderr();
    EXPECT_EQ(polylineCount(LoadNamedPattern("nothing", "pmf")), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(EMBPatternFile, ShippedPatternsAndMotifsLoad) {
    // Points the data root at the source tree to reach the shipped files, then sets it back to the
    // temporary folder that the other tests write into.
    wkSetDataPathRoot(testing_support::sourcePath("data/"));
    testing::internal::CaptureStderr();
    for (int i = 1; i <= 10; ++i) {
        char name[32];
        // Gives "pat01" to "pat10", and then "motif001" to "motif010" below.
        std::snprintf(name, sizeof name, "pat%02d", i);
        EXPECT_GT(polylineCount(LoadNamedPattern(name, "pas")), 0u) << name;
        std::snprintf(name, sizeof name, "motif%03d", i);
        const GUI_Path motif = LoadNamedPattern(name, "pmf");
        // Every shipped motif must be exactly one polyline.
        ASSERT_EQ(motif.getOutline().size(), 1u) << name;
        // A motif runs from (0, 512) to (1024, 512), so motifs join end to end.
        const std::vector<guiVec2f>& points = motif.getOutline()[0].getVertices();
        EXPECT_EQ(points.front(), guiVec2f(0, 512)) << name;
        EXPECT_EQ(points.back(), guiVec2f(1024, 512)) << name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    wkSetDataPathRoot(testing_support::temporaryDataFolder());
}
