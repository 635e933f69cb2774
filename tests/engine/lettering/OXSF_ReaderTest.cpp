// Text into glyph rails: the code list with the Thai substitutions, the
// placement of every glyph by the pen, the gaps and the Thai mark rules, and
// damaged fonts. The fixture glyphs are columns 20 wide and 100 high, so a
// glyph's box tells where it was put: x = pen - originX + dx, y from
// -250 + dy to -150 + dy.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cstring>

#include "LetteringFixtures.h"
#include "engine/core/wkFile.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_Reader.h"
#include "support/LogRecorder.h"

using lettering_test::PathList;

namespace {

// Opens the font again on every call and runs no effect; tests wrap the returned paths in
// PathList.
std::vector<GUI_Path*> shape(const std::string& font, const std::string& text, int letterGap = 0,
                             int spaceGap = 0, float scale = 1.0f) {
    OXSF_Reader reader(font.c_str());
    return reader.getStringAsShapes(text, scale, nullptr, letterGap, spaceGap);
}

}  // namespace

TEST(OXSF_Reader, CodeListSplitsSaraAmAndDropsTails) {
    struct Case {
        const char* text;
        std::vector<uint32_t> codes;
    };
    // SARA AM splits into 0x0E4D and 0x0E32, with a tone mark moved between them. YO YING and THO
    // THAN followed by a lower vowel become 0xF70F and 0xF700, but an upper vowel keeps the plain
    // letter. A byte that is not UTF-8 becomes U+FFFD.
    const Case cases[] = {
        {"\u0E01\u0E33", {0x0E01, 0x0E4D, 0x0E32}},                // KO KAI, SARA AM
        {"\u0E01\u0E48\u0E33", {0x0E01, 0x0E4D, 0x0E48, 0x0E32}},  // with MAI EK
        {"\u0E0D\u0E38", {0xF70F, 0x0E38}},                        // YO YING, SARA U
        {"\u0E10\u0E39", {0xF700, 0x0E39}},                        // THO THAN, SARA UU
        {"\u0E0D\u0E34", {0x0E0D, 0x0E34}},                        // an upper vowel keeps the tail
        {"AB", {0x41, 0x42}},
        {"A\xFF"
         "B",
         {0x41, 0xFFFD, 0x42}},  // invalid UTF-8 replaced
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OXSF_Reader::shapingCodes(c.text), c.codes) << c.text;
    }
}

TEST(OXSF_Reader, ReadsConfigKeysExactlyAndKeepsDefaults) {
    OXSF_Reader defaults(lettering_test::defaultFont().c_str());
    const OXSF_Reader::Metrics d = defaults.getMetrics();
    // The default font sets none of these keys, so the values checked here are the reader's
    // defaults.
    EXPECT_EQ(d.LetterSpace, 0);
    EXPECT_EQ(d.LineHeight, 764);
    EXPECT_EQ(d.BaseGap, 120);
    EXPECT_EQ(d.UpperVovelGap, 145);
    EXPECT_EQ(d.FishTail, 65);
    EXPECT_EQ(d.KiteY, 50);

    // Config names are matched exactly, so a key that differs only in case is a separate key.
    OXSF_Reader set(lettering_test::metricsFont().c_str());
    const OXSF_Reader::Metrics m = set.getMetrics();
    EXPECT_EQ(m.LetterSpace, 10);  // "letterspace" = 999 is another key
    EXPECT_EQ(m.LineHeight, 700);
    EXPECT_EQ(m.SpaceGap, 140);
    EXPECT_EQ(m.LowerGap, 20);
    EXPECT_EQ(m.BaseGap, 110);
    EXPECT_EQ(m.UpperGap, 12);
    EXPECT_EQ(m.UpperVovelGap, 130);
    EXPECT_EQ(m.FishTail, 60);
    EXPECT_EQ(m.ElephantTail, 21);
    EXPECT_EQ(m.OwlTail, 22);
    EXPECT_EQ(m.KiteY, 44);
}

TEST(OXSF_Reader, PlacesThaiMarksByTheRules) {
    struct Case {
        const char* what;
        bool metricsFont;
        const char* text;
        size_t path;
        float minX;
        float minY;
    };
    // Positions follow x = pen - originX + dx and y from -250 + dy. 135 = 200 - 65 (FishTail),
    // -395 = -250 - 145 (UpperVovelGap), -130 = -250 + 120 (BaseGap) and -300 = -250 - 50 (KiteY).
    // The elephant and owl tails shift the vowel 25 left. The metrics font gives 140, -380, -140
    // and -294 from its own values. Its marks stay at 200 despite gap 5, and the next letter lands
    // at 215 = 200 + 10 LetterSpace + 5.
    const Case cases[] = {
        {"upper vowel over a plain consonant", false, "\u0E01\u0E34", 1, 200, -250},
        {"SARA II by PO PLA's tail", false, "\u0E1B\u0E35", 1, 135, -250},
        {"MAI EK over that SARA II", false, "\u0E1B\u0E35\u0E48", 2, 135, -395},
        {"MAI EK over SARA U under PO PLA", false, "\u0E1B\u0E38\u0E48", 2, 135, -250},
        {"SARA U under PO PLA stays", false, "\u0E1B\u0E38\u0E48", 1, 200, -250},
        {"tone over an upper vowel", false, "\u0E01\u0E35\u0E48", 2, 200, -395},
        {"elephant tail", false, "\u0E0A\u0E34", 1, 175, -250},
        {"kite", false, "\u0E2C\u0E34", 1, 200, -300},
        {"owl tail", false, "\u0E2E\u0E34", 1, 175, -250},
        {"lower vowel under DO CHADA", false, "\u0E0E\u0E38", 1, 200, -130},
        {"lower vowel under TO PATAK", false, "\u0E0F\u0E39", 1, 200, -130},
        {"lower vowel by RU", false, "\u0E24\u0E38", 1, 135, -250},
        {"lower vowel by LU", false, "\u0E26\u0E38", 1, 135, -250},
        {"marks take back letter space and gap", true, "\u0E01\u0E34", 1, 200, -250},
        {"set fish tail", true, "\u0E1B\u0E35", 1, 140, -250},
        {"set upper vowel gap", true, "\u0E1B\u0E35\u0E48", 2, 140, -380},
        {"set base gap", true, "\u0E0E\u0E38", 1, 200, -140},
        {"set kite", true, "\u0E2C\u0E34", 1, 200, -294},
        {"mark adds no spacing", true, "\u0E01\u0E34\u0E01", 2, 215, -250},
    };
    for (const Case& c : cases) {
        const std::string font =
            c.metricsFont ? lettering_test::metricsFont() : lettering_test::defaultFont();
        // The metrics font gets a letter gap of 5, so its cases show marks taking that gap back.
        PathList paths(shape(font, c.text, c.metricsFont ? 5 : 0));
        ASSERT_GT(paths.size(), c.path) << c.what;
        const guiRectangle box = paths[c.path].getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.minX, 0.01) << c.what;
        EXPECT_NEAR(box.getMinY(), c.minY, 0.01) << c.what;
    }
}

TEST(OXSF_Reader, PenAdvancesByAdvanceAndGaps) {
    struct Case {
        const char* what;
        bool metricsFont;
        const char* text;
        int letterGap;
        int spaceGap;
        size_t paths;
        float lastMinX;
    };
    // The metrics font lands 20 further than the plain one on the same text and gaps: LetterSpace
    // 10 is added after A and again after the space. A missing X adds neither advance nor gap, so
    // the second A lands at 200.
    const Case cases[] = {
        {"space takes the space gap and adds no path", false, "A B", 7, 30, 2, 337},
        {"letter space after glyph and space", true, "A B", 7, 30, 2, 357},
        {"advance truncated before letter space", false, "TA", 0, 0, 2, 99},
        {"missing code point leaves no gap", false, "AXA", 0, 0, 2, 200},
        {"latin text gets no mark rule", false, "AB", 0, 0, 2, 200},
    };
    for (const Case& c : cases) {
        const std::string font =
            c.metricsFont ? lettering_test::metricsFont() : lettering_test::defaultFont();
        PathList paths(shape(font, c.text, c.letterGap, c.spaceGap));
        ASSERT_EQ(paths.size(), c.paths) << c.what;
        EXPECT_NEAR(paths[c.paths - 1].getBoundingBox().getMinX(), c.lastMinX, 0.01) << c.what;
    }
}

TEST(OXSF_Reader, GlyphPathsAreStrokeOnlyRailPairsScaledAtTheEnd) {
    PathList plain(shape(lettering_test::defaultFont(), "A"));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0].isFill());
    EXPECT_FLOAT_EQ(plain[0].getStrokeWidth(), 2);
    EXPECT_EQ(plain[0].getStrokeColor().getHex(), 0x0000FF);
    // Each glyph is a single stroke-only path with two outlines, the rail pair.
    EXPECT_EQ(plain[0].getOutline().size(), 2u);

    // The 0.5 scale is applied after placement, so the column at x 0..20, y -250..-150 becomes x
    // 0..10, y -125..-75.
    PathList half(shape(lettering_test::defaultFont(), "A", 0, 0, 0.5f));
    const guiRectangle box = half[0].getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 0.01);
    EXPECT_NEAR(box.getMaxX(), 10, 0.01);
    EXPECT_NEAR(box.getMinY(), -125, 0.01);
    EXPECT_NEAR(box.getMaxY(), -75, 0.01);
}

TEST(OXSF_Reader, EmptyTextStillRunsEffectAndScale) {
    OXSF_Reader reader(lettering_test::defaultFont().c_str());
    OXSF_Effect counting;
    int calls = 0;
    counting.body = [&calls](std::vector<GUI_Path*>&) { calls++; };
    PathList paths(reader.getStringAsShapes("", 2.0f, &counting, 0, 0));
    EXPECT_EQ(paths.size(), 0u);
    // Even with no text the effect's body runs once on the empty path list.
    EXPECT_EQ(calls, 1);
}

TEST(OXSF_Reader, FileThatIsNoFontRaisesFromTheConstructor) {
    const std::string folder = testing_support::temporaryHome();
    testing_support::LogRecorder recorder;
    // The file is opened read-only, so a missing path throws and no file is created.
    EXPECT_THROW(OXSF_Reader((folder + "/missing.oxsf").c_str()), std::exception);
    EXPECT_FALSE(wkFile::doesFileExist(folder + "/missing.oxsf", false));  // read-only: nothing created

    lettering_test::writeDatabase(folder + "/noconfig.oxsf",
                                  {"CREATE TABLE Data (unicode INTEGER, data BLOB)"});
    // A database without a Config table fails in the constructor.
    EXPECT_THROW(OXSF_Reader((folder + "/noconfig.oxsf").c_str()), std::exception);

    std::FILE* f = std::fopen((folder + "/text.oxsf").c_str(), "wb");
    std::fputs("this is no database, only text long enough to be read as a header", f);
    std::fclose(f);
    EXPECT_THROW(OXSF_Reader((folder + "/text.oxsf").c_str()), std::exception);
}

TEST(OXSF_Reader, DatabaseWithoutGlyphTableLogsAndKeepsGoing) {
    const std::string path = testing_support::temporaryHome() + "/nodata.oxsf";
    lettering_test::writeDatabase(path, {"CREATE TABLE Config (name TEXT, value INTEGER)"});
    // With Config present but no Data table the constructor succeeds, and the failure only shows
    // when glyphs are queried.
    OXSF_Reader reader(path.c_str());
    OXSF_Effect counting;
    int calls = 0;
    counting.body = [&calls](std::vector<GUI_Path*>&) { calls++; };
    testing_support::LogRecorder recorder;
    PathList paths(reader.getStringAsShapes("AB", 1.0f, &counting, 0, 0));
    // The query failure is logged and gives no paths, while the effect still runs once.
    EXPECT_EQ(paths.size(), 0u);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(recorder.contains("Query DB: SQLite exception: "));
}

namespace {

// Builds a glyph blob: a 12-byte header of origin x, advance and the byte offset of the first
// record, then the raw records, then tail filler bytes of 0xAB.
std::vector<unsigned char> blob(float originX, float advance, int32_t firstRecord,
                                const std::vector<GUI_PathCommandRecord>& records, size_t tail = 0) {
    std::vector<unsigned char> b(12);
    std::memcpy(b.data(), &originX, 4);
    std::memcpy(b.data() + 4, &advance, 4);
    std::memcpy(b.data() + 8, &firstRecord, 4);
    for (const GUI_PathCommandRecord& r : records) {
        const size_t at = b.size();
        b.resize(at + kPathCommandRecordSize);
        std::memcpy(b.data() + at, &r, kPathCommandRecordSize);
    }
    b.resize(b.size() + tail, 0xAB);
    return b;
}

GUI_PathCommandRecord record(int type, float x, float y) {
    GUI_PathCommandRecord r;
    r.type = static_cast<GUI_PathCommandRecord::Type>(type);
    r.point = ofVec3f(x, y, 0);
    return r;
}

}  // namespace

TEST(OXSF_Reader, DamagedGlyphBlobsAreBoundsChecked) {
    const std::vector<GUI_PathCommandRecord> line = {record(0, 0, 0), record(1, 0, -10)};
    GUI_PathCommandRecord huge = record(1, 0, 0);
    huge.point.x = 1e30f;
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        size_t commands;  // of glyph 'A'; 0: no path
        float nextMinX;   // where 'B' (a good glyph) lands
        const char* log;
    };
    // 12 points just past the header, while 4000 and -56 fall outside the blob. A tail shorter
    // than a record is ignored. A blob under 12 bytes gives A no path and no advance, so B lands
    // at 0. A bad first record drops the path but keeps the 50 advance. A bad record ends the
    // outline after the records before it, leaving one command. An advance out of range drops both
    // glyph and advance.
    const Case cases[] = {
        {"good glyph", blob(0, 50, 12, line), 2, 50, nullptr},
        {"tail shorter than a record", blob(0, 50, 12, line, 30), 2, 50, nullptr},
        {"short blob", std::vector<unsigned char>(8, 1), 0, 0, nullptr},
        {"first record outside", blob(0, 50, 4000, line), 0, 50, nullptr},
        {"negative first record", blob(0, 50, -56, line), 0, 50, nullptr},
        {"unknown command type", blob(0, 50, 12, {record(0, 0, 0), record(99, 1, 1), record(1, 5, 5)}), 1, 50,
         "damaged outline record"},
        {"coordinate out of range", blob(0, 50, 12, {record(0, 0, 0), huge}), 1, 50,
         "damaged outline record"},
        {"advance out of range", blob(0, 1e20f, 12, line), 0, 0, "unusable origin or advance"},
    };
    const std::string path = testing_support::temporaryHome() + "/damaged.oxsf";
    for (const Case& c : cases) {
        lettering_test::writeDatabase(path,
                                      {"CREATE TABLE Config (name TEXT, value INTEGER)",
                                       "CREATE TABLE Data (unicode INTEGER, data BLOB)"},
                                      {{'A', c.data}, {'B', blob(0, 50, 12, line)}});
        testing_support::LogRecorder recorder;
        PathList paths(shape(path, "AB"));
        // When A is dropped, only B's path remains.
        ASSERT_EQ(paths.size(), c.commands > 0 ? 2u : 1u) << c.what;
        if (c.commands > 0) {
            EXPECT_EQ(paths[0].getCommands().size(), c.commands) << c.what;
        }
        EXPECT_NEAR(paths[paths.size() - 1].getBoundingBox().getMinX(), c.nextMinX, 0.01) << c.what;
        if (c.log != nullptr) {
            EXPECT_TRUE(recorder.contains(c.log)) << c.what;
        }
    }
}

// The shipped fonts' Thai letters are drawn from real faces: a mark must
// land clear of its letter and of the mark under it, a lower vowel under
// its consonant, and the forms without tail or base must really drop them.
TEST(OXSF_Reader, ShippedFontsKeepThaiMarksClearOfTheirLetters) {
    // Box fields copied out of each glyph path's bounding box, so the checks below compare plain
    // numbers.
    struct Box {
        float minX, maxX, minY, maxY;  // y grows downwards
        float midY() const { return (minY + maxY) / 2; }
    };
    for (const char* name : {"MaruvelSans", "MaruvelScript"}) {
        // These are the fonts from the build's content folder, not the test fixtures.
        const std::string font = std::string(MARUVEL_BINARY_DIR) + "/content/OXSF/" + name + ".oxsf";
        auto boxes = [&font](const char* text) {
            PathList paths(shape(font, text));
            std::vector<Box> out;
            for (size_t i = 0; i < paths.size(); i++) {
                const guiRectangle r = paths[i].getBoundingBox();
                out.push_back({r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY()});
            }
            return out;
        };
        const std::vector<Box> koKai = boxes("\u0E01");
        const std::vector<Box> koIiEk = boxes("\u0E01\u0E35\u0E48");  // KO KAI, SARA II, MAI EK
        const std::vector<Box> koEk = boxes("\u0E01\u0E48");
        const std::vector<Box> koU = boxes("\u0E01\u0E38");
        const std::vector<Box> poI = boxes("\u0E1B\u0E34");
        const std::vector<Box> koKo = boxes("\u0E01\u0E01");
        ASSERT_EQ(koIiEk.size(), 3u) << name;
        ASSERT_EQ(koEk.size(), 2u) << name;
        ASSERT_EQ(koU.size(), 2u) << name;
        ASSERT_EQ(poI.size(), 2u) << name;
        ASSERT_EQ(koKo.size(), 2u) << name;
        // Height of a lone KO KAI, the scale for the relative checks below.
        const float height = koKai[0].maxY - koKai[0].minY;
        EXPECT_GT(height, 250) << name;  // a consonant stands as tall as a Latin capital
        EXPECT_LT(koIiEk[1].maxY, koIiEk[0].minY) << name << ": upper vowel over the consonant";
        EXPECT_LT(koIiEk[2].maxY, koIiEk[1].minY) << name << ": tone over the upper vowel";
        EXPECT_LT(koEk[1].maxY, koEk[0].minY) << name << ": tone over the consonant";
        // A tone with no upper vowel must sit less than 30% of that height above the consonant.
        EXPECT_LT(koEk[0].minY - koEk[1].maxY, 0.3f * height) << name << ": a tone alone sits low";
        EXPECT_GT(koU[1].midY(), koU[0].maxY) << name << ": lower vowel under the consonant";
        EXPECT_GT((koU[1].minX + koU[1].maxX) / 2, koU[0].minX) << name;
        EXPECT_LT((koU[1].minX + koU[1].maxX) / 2, koU[0].maxX) << name;
        // The upper vowel must end at least 30 units left of PO PLA's right edge.
        EXPECT_LT(poI[1].maxX, poI[0].maxX - 30) << name << ": upper vowel clear of PO PLA's tail";
        EXPECT_GT(koKo[1].minX, koKo[0].maxX) << name << ": letters advance apart";
        for (const char* tailed : {"\u0E10", "\u0E0D"}) {  // THO THAN and YO YING drop base and tail
            const std::vector<Box> alone = boxes(tailed);
            const std::vector<Box> withU = boxes((std::string(tailed) + "\u0E38").c_str());
            ASSERT_EQ(withU.size(), 2u) << name;
            // With SARA U, the form without base or tail must end at least 30 units higher than
            // the plain letter and above the vowel's middle.
            EXPECT_LT(withU[0].maxY, alone[0].maxY - 30) << name << " " << tailed;
            EXPECT_LT(withU[0].maxY, withU[1].midY()) << name << " " << tailed;
        }
    }
}
