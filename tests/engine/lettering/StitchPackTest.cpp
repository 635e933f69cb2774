// Stitch-glyph packs: loading with its checks and error lines, one glyph as
// a PES, and the composition of texts with the font metrics and the Thai
// placement rules. The packs come from the pack tool (StitchGlyphFixtures.h);
// damaged packs are written byte by byte here.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "StitchGlyphFixtures.h"
#include "engine/core/wkFile.h"
#include "engine/design/PES.h"
#include "engine/lettering/StitchPack.h"
#include "support/LogRecorder.h"

using lettering_test::PecPoint;
using lettering_test::pecPoints;
using lettering_test::StitchPackPrefs;

namespace {

// A glyph: long jump to (x, y), one short stitch (+5, 0), long jump to (end, 0), FF 00, bounds.
std::vector<uint8_t> glyph(int x, int y, int end) {
    // For example, glyph(0, -20, 30) gives a jump to (0, -20), a stitch to (5, -20), and a jump by
    // (25, 20) to (30, 0).
    std::vector<uint8_t> g;
    // Each of dx and dy takes two bytes in the long form, both with the jump flag set.
    auto longPair = [&g](int dx, int dy) {
        uint8_t b[2];
        PEC_longBytes(dx, kPecLongJumpFlag, b);
        g.insert(g.end(), b, b + 2);
        PEC_longBytes(dy, kPecLongJumpFlag, b);
        g.insert(g.end(), b, b + 2);
    };
    longPair(x, y);
    g.push_back(5);
    g.push_back(0);
    longPair(end - x - 5, -y);
    g.push_back(0xFF);
    g.push_back(0x00);
    // Values from 0 to 127 are stored as (v, 0). Any other value stores its low byte, then 0x80
    // with bits 8 to 11. For example, -20 is written as EC 8F.
    const int bounds[4] = {x, y, x + 5, y};
    for (int v : bounds) {
        g.push_back(static_cast<uint8_t>(v & 0xFF));
        g.push_back(v >= 0 && v <= 127 ? 0 : static_cast<uint8_t>(0x80 | ((v >> 8) & 0x0F)));
    }
    return g;
}

std::vector<uint8_t> record(uint32_t code, const std::vector<uint8_t>& data, int declared = -1) {
    std::vector<uint8_t> r(6);
    std::memcpy(r.data(), &code, 4);
    // declared can claim more bytes than follow, for a record that runs past the end of the pack.
    const uint16_t n = static_cast<uint16_t>(declared >= 0 ? declared : static_cast<int>(data.size()));
    std::memcpy(r.data() + 4, &n, 2);
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

std::string writePack(const std::string& name, const std::vector<std::vector<uint8_t>>& records) {
    const std::string relative = "VORN_FONTS/TEST_" + name + "/stitch.pack";
    // Packs go under the fixture's "_res/" folder. The relative path is returned because that is
    // what loadPack takes.
    const std::string full = lettering_test::stitchPackPrefs() + "_res/" + relative;
    boost::filesystem::create_directories(boost::filesystem::path(full).parent_path());
    std::string bytes;
    for (const auto& r : records) bytes.append(r.begin(), r.end());
    lettering_test::writeText(full, bytes);
    return relative;
}

}  // namespace

TEST(StitchPack, LoadsRecordsAndReportsDamage) {
    StitchPackPrefs prefs;
    std::vector<uint8_t> noEnd = glyph(0, -20, 30);
    // The glyph ends with FF 00 and then eight bound bytes, so size - 10 is the FF. Zeroing it
    // removes the end mark.
    noEnd[noEnd.size() - 10] = 0x00;  // FF 00 gone
    // A short stitch (05 05), a short move (03 00), the end mark, and zero bounds: the move just
    // before the end is not a long jump.
    std::vector<uint8_t> shortLast = {0x05, 0x05, 0x03, 0x00, 0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<std::vector<uint8_t>> records;
        std::vector<int> keys;
        const char* log;
    };
    // 0x141 has the low byte 0x41, the same as 'A', so only the low byte of a code is kept as the
    // key. A header with length 0 alone holds no glyph and logs nothing.
    const Case cases[] = {
        {"two glyphs", {record('A', glyph(0, -20, 30)), record('B', glyph(2, -30, 40))}, {'A', 'B'}, nullptr},
        {"record past the end keeps the ones before",
         {record('A', glyph(0, -20, 30)), record('B', glyph(2, -30, 40), 200)},
         {'A'},
         "StitchPack::loadPack: Error out of length!"},
        {"same low byte: the later wins",
         {record('A', glyph(0, -20, 30)), record(0x141, glyph(1, -25, 35))},
         {'A'},
         nullptr},
        {"glyph without its end mark is dropped",
         {record('A', noEnd), record('B', glyph(2, -30, 40))},
         {'B'},
         "glyph 65 is damaged"},
        {"glyph whose last move is short is dropped",
         {record('A', shortLast), record('B', glyph(2, -30, 40))},
         {'B'},
         "glyph 65 is damaged"},
        {"six bytes hold no record", {std::vector<uint8_t>{1, 0, 0, 0, 0, 0}}, {}, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives every case a pack path of its own. A path that was already loaded
        // would not be read again.
        const std::string path = writePack("load" + std::to_string(n++), c.records);
        testing_support::LogRecorder recorder;
        StitchPack pack;
        pack.loadPack(path);
        EXPECT_EQ(pack.glyphs.size(), c.keys.size()) << c.what;
        for (int key : c.keys) EXPECT_TRUE(pack.holds(key)) << c.what;
        EXPECT_EQ(pack.hasData(), !c.keys.empty()) << c.what;
        if (c.log != nullptr) {
            EXPECT_TRUE(recorder.contains(c.log)) << c.what << "\n" << recorder.text();
        } else {
            // Cases without an expected error must log nothing at all.
            EXPECT_TRUE(recorder.lines().empty()) << c.what << "\n" << recorder.text();
        }
    }
    // The later record of an equal key is the one kept.
    StitchPack pack;
    pack.loadPack(writePack("later", {record('A', glyph(0, -20, 30)), record(0x141, glyph(1, -25, 35))}));
    std::unique_ptr<PES> a(pack.createPES('A'));
    ASSERT_TRUE(a);
    // The first point x of 1 belongs to glyph(1, ...) from record 0x141, not to 'A's glyph at 0.
    EXPECT_EQ(pecPoints(*a)[0].x, 1);
}

TEST(StitchPack, SamePathLoadsOnceAndEmptyPackComposesNothing) {
    StitchPackPrefs prefs;
    StitchPack pack;
    pack.loadPack(lettering_test::kMainPack);
    EXPECT_TRUE(pack.hasData());
    // The folder is stored as the absolute folder of the pack under "_res/".
    EXPECT_EQ(pack.folder, lettering_test::stitchPackPrefs() + "_res/VORN_FONTS/VORNFONT_001/05/");
    // The repeat notice is only seen with the log level raised. The level is set back at once so
    // later tests log as usual.
    GUI_SetLogLevel(GUI_LOGLEVEL_VERBOSE);
    testing_support::LogRecorder recorder;
    pack.loadPack(lettering_test::kMainPack);
    GUI_SetLogLevel(GUI_LOGLEVEL_NOTICE);
    EXPECT_TRUE(recorder.contains("StitchPack::loadPack: this pack is already loaded!"));

    StitchPack empty;
    empty.loadPack("VORN_FONTS/NOWHERE/stitch.pack");
    EXPECT_FALSE(empty.hasData());
    testing_support::LogRecorder emptyLog;
    // An empty pack gives no PES, even for characters it might be expected to hold.
    EXPECT_EQ(empty.createPES("AB", 0, 0), nullptr);
    EXPECT_TRUE(emptyLog.contains("StitchPack::createPES: Pack have not load yet!"));
}

TEST(StitchPack, GlyphBecomesAPESWithPatchedHeaders) {
    StitchPackPrefs prefs;
    StitchPack pack;
    pack.loadPack(writePack("one", {record('A', glyph(-3, -20, 30))}));
    std::unique_ptr<PES> a(pack.createPES('A'));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isLoaded());
    const uint8_t* pec = PEC_bytes(a->pecHeader);
    // The length is three bytes, low byte first, at offsets 514 to 516. It equals the stitch byte
    // count plus 19.
    const int length = pec[514] | (pec[515] << 8) | (pec[516] << 16);
    EXPECT_EQ(length, static_cast<int>(a->stitches.size()) + 19);
    // The glyph's stitches span x from -3 to -3 + 5 = 2, a width of 5.
    EXPECT_EQ(pec[520] | (pec[521] << 8), 5);  // width
    EXPECT_EQ(pec[529], 3);                    // -minX
    EXPECT_EQ(pec[528], 0x90);
    EXPECT_FLOAT_EQ(a->minX, -3);
    EXPECT_FLOAT_EQ(a->maxX, 2);
    testing_support::LogRecorder recorder;
    EXPECT_EQ(pack.createPES('Z'), nullptr);
    EXPECT_TRUE(recorder.contains("StitchPack::createPES: Pack not contain a character Z"));
}

TEST(StitchPack, ComposesWithTheInterCharacterGapAndPatchedLength) {
    StitchPackPrefs prefs;
    StitchPack pack;
    // Two glyphs in a folder whose InterCharacter is 4: the advance is 2 x 4.
    const std::string path =
        writePack("ab", {record('A', glyph(0, -20, 30)), record('B', glyph(2, -30, 40))});
    // The config is written next to the pack before loading, so the composition reads
    // InterCharacter 4.
    lettering_test::writeText(
        lettering_test::stitchPackPrefs() + "_res/VORN_FONTS/TEST_ab/config.plist",
        lettering_test::plist({{"InterCharacter", 4}, {"SpaceGap", 30}, {"LineHeight", 1000}}));
    pack.loadPack(path);
    std::unique_ptr<PES> ab(pack.createPES("AB", 0, 0));
    ASSERT_TRUE(ab);
    const std::vector<PecPoint> p = pecPoints(*ab);
    // A: jump in, stitch, then one long jump to B's first point, stitch, end.
    ASSERT_EQ(p.size(), 5u);
    // A ends at x 30, the advance is 2 × 4 = 8, and B's first point is at x 2, giving 40 from A's
    // first point. In y, B starts at -30 and A at -20.
    EXPECT_EQ(p[2].x - p[0].x, 30 + 8 + 2);
    EXPECT_EQ(p[2].y - p[0].y, -30 + 20);
    const uint8_t* pec = PEC_bytes(ab->pecHeader);
    EXPECT_EQ(pec[514] | (pec[515] << 8) | (pec[516] << 16), static_cast<int>(ab->stitches.size()) + 19);

    std::unique_ptr<PES> spaced(pack.createPES("A B", 3, 7));
    const std::vector<PecPoint> q = pecPoints(*spaced);
    // The third argument adds 7 to SpaceGap for the space. The second adds 3 to the advance of the
    // next glyph.
    EXPECT_EQ(q[2].x - q[0].x, 30 + (30 + 7) + (8 + 3) + 2);  // space gap + extra space, then the advance

    std::unique_ptr<PES> leading(pack.createPES("  ?A", 0, 0));  // nothing before the first held glyph counts
    // The spaces and the "?" before the first held glyph add no move, so the result has the three
    // points of 'A' alone.
    EXPECT_EQ(pecPoints(*leading).size(), 3u);
    EXPECT_EQ(pack.createPES("", 0, 0), nullptr);
}

TEST(StitchPack, TextCodesDecodeUtf8AndSkipForeignCharacters) {
    StitchPackPrefs prefs;
    StitchPack pack;
    pack.loadPack(lettering_test::kMainPack);
    struct Case {
        const char* text;
        std::vector<int> codes;
        bool logged;
    };
    const Case cases[] = {
        {"AB", {0x41, 0x42}, false},
        {"\u0E01\u0E33", {0xA1, 0xED, 0xD2}, false},              // SARA AM alone
        {"\u0E01\u0E48\u0E33", {0xA1, 0xED, 0xE8, 0xD2}, false},  // after MAI EK
        {"\u0E0D\u0E38", {0x9E, 0xD8}, false},                    // YO YING before SARA U
        {"\u0E10\u0E39", {0x9F, 0xD9}, false},                    // THO THAN before SARA UU
        {"\u00E9A", {0x41}, true},                                // no wrong Thai glyph for e-acute
        {"A\U0001F600B", {0x41, 0x42}, true},                     // four-byte character skipped
        {"A\xFF"
         "B",
         {0x41, 0x42},
         true},  // invalid byte skipped
    };
    for (const Case& c : cases) {
        testing_support::LogRecorder recorder;
        EXPECT_EQ(pack.textCodes(c.text), c.codes) << c.text;
        // Only characters without a glyph are logged. Held ones, or ones that are mapped to
        // another form, are not.
        EXPECT_EQ(recorder.contains("has no stitch glyph; skipped"), c.logged) << c.text;
    }
    std::string longText(300, 'A');
    // A 300-character text is cut to its first 255 codes.
    EXPECT_EQ(pack.textCodes(longText).size(), 255u);
}

namespace {

// Compares two compositions point by point from their first point: every
// point is either where it was or moved by (dx, dy); returns how many moved.
int movedPoints(const std::vector<PecPoint>& a, const std::vector<PecPoint>& b, int dx, int dy) {
    // Uses EXPECT, not ASSERT, so a size mismatch is reported and the loop still compares as many
    // points as both vectors have.
    EXPECT_EQ(a.size(), b.size());
    int moved = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        // Both points are taken relative to their own first point, so a shift of the whole text
        // does not count as a move.
        const int ex = (a[i].x - a[0].x) - (b[i].x - b[0].x);
        const int ey = (a[i].y - a[0].y) - (b[i].y - b[0].y);
        if (ex == 0 && ey == 0) continue;
        EXPECT_EQ(ex, dx) << "point " << i;
        EXPECT_EQ(ey, dy) << "point " << i;
        moved++;
    }
    return moved;
}

}  // namespace

TEST(StitchPack, ThaiPlacementRulesMoveMarksOnly) {
    StitchPackPrefs prefs;
    StitchPack withMetrics;
    withMetrics.loadPack(lettering_test::kMetricsPack);
    StitchPack zero;
    zero.loadPack(lettering_test::kZeroPack);
    struct Case {
        const char* what;
        const char* text;
        int dx, dy;
    };
    // The offsets are the metrics in kMetricsPack. y grows downward, so KiteY 5 lifts by -5,
    // UpperVovelGap 15 lifts by -15, and BaseGap 12 lowers by 12.
    const Case cases[] = {
        {"SARA I by PO PLA: FishTail left", "\u0E1B\u0E34\u0E01", -7, 0},
        {"SARA I by CHO CHANG: ElephantTail left", "\u0E0A\u0E34\u0E01", -3, 0},
        {"SARA I by HO NOKHUK: OwlTail left", "\u0E2E\u0E34\u0E01", -2, 0},
        {"SARA I over LO CHULA: KiteY up", "\u0E2C\u0E34\u0E01", 0, -5},
        {"tone lifted over a vowel", "\u0E01\u0E34\u0E48\u0E01", 0, -15},
        {"tone over a lower vowel stays", "\u0E01\u0E38\u0E48\u0E01", 0, 0},
        {"lower vowel by RU: FishTail left", "\u0E24\u0E38\u0E01", -7, 0},
        {"lower vowel under DO CHADA: BaseGap down", "\u0E0E\u0E38\u0E01", 0, 12},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PES> a(withMetrics.createPES(c.text, 0, 0));
        std::unique_ptr<PES> b(zero.createPES(c.text, 0, 0));
        ASSERT_TRUE(a && b) << c.what;
        const std::vector<PecPoint> pa = pecPoints(*a), pb = pecPoints(*b);
        const int moved = movedPoints(pa, pb, c.dx, c.dy);
        // With an offset of zero, no point may differ. Otherwise at least one point must have
        // moved by exactly (dx, dy).
        if (c.dx == 0 && c.dy == 0) {
            EXPECT_EQ(moved, 0) << c.what;
        } else {
            EXPECT_GT(moved, 0) << c.what;
        }
        // The text after the mark stays where it was.
        EXPECT_EQ(pa.back().x - pa[0].x, pb.back().x - pb[0].x) << c.what;
        EXPECT_EQ(pa.back().y - pa[0].y, pb.back().y - pb[0].y) << c.what;
    }
    // LO CHULA, SARA I, MAI EK: the tone rises by KiteY + UpperVovelGap.
    std::unique_ptr<PES> a(withMetrics.createPES("\u0E2C\u0E34\u0E48", 0, 0));
    std::unique_ptr<PES> b(zero.createPES("\u0E2C\u0E34\u0E48", 0, 0));
    ASSERT_TRUE(a && b);
    const std::vector<PecPoint> pa = pecPoints(*a), pb = pecPoints(*b);
    int lifted = 0;
    for (size_t i = 0; i < pa.size(); i++) {
        // The tone rises by KiteY plus UpperVovelGap: -(5 + 15) = -20.
        if ((pa[i].y - pa[0].y) - (pb[i].y - pb[0].y) == -20) lifted++;
    }
    EXPECT_GT(lifted, 0);
}

TEST(StitchPack, YoYingTakesItsTaillessFormBeforeSaraU) {
    StitchPackPrefs prefs;
    StitchPack pack;
    pack.loadPack(lettering_test::kMainPack);
    ASSERT_TRUE(pack.holds(0x9E));
    std::unique_ptr<PES> tailless(pack.createPES(0x9E));
    std::unique_ptr<PES> full(pack.createPES(0xAD));
    std::unique_ptr<PES> vowel(pack.createPES(0xD8));
    std::unique_ptr<PES> word(pack.createPES("\u0E0D\u0E38", 0, 0));
    ASSERT_TRUE(tailless && full && vowel && word);
    // As in the two-glyph case, the first glyph's closing jump and the vowel's opening jump become
    // one point.
    const size_t expected = pecPoints(*tailless).size() + pecPoints(*vowel).size() - 1;  // joined by one jump
    EXPECT_EQ(pecPoints(*word).size(), expected);
    // The two forms differ in point count, so a match with the tailless count shows that the
    // tailless form was chosen.
    EXPECT_NE(pecPoints(*full).size(), pecPoints(*tailless).size());
}

TEST(StitchPack, GlyphListHoldsOneEntryPerBaseGlyph) {
    StitchPackPrefs prefs;
    StitchPack pack;
    pack.loadPack(lettering_test::kMetricsPack);
    std::vector<PES*> marks = pack.createPESList("\u0E01\u0E34\u0E48");
    // The vowel and the tone join their base consonant, so the three characters give one entry.
    EXPECT_EQ(marks.size(), 1u);
    std::vector<PES*> two = pack.createPESList("\u0E01\u0E02");
    ASSERT_EQ(two.size(), 2u);
    std::unique_ptr<PES> second(pack.createPES(0xA2));
    ASSERT_TRUE(second);
    // The second entry is moved right by twice InterCharacter from its own origin.
    EXPECT_EQ(pecPoints(*two[1])[0].x - pecPoints(*second)[0].x, 8);
    // The list hands back raw pointers that the caller owns and must delete.
    for (PES* p : marks) delete p;
    for (PES* p : two) delete p;
}

TEST(StitchGlyphFolder, ComposesFromOneFilePerGlyphLikeThePack) {
    StitchPackPrefs prefs;
    StitchPack pack;
    pack.loadPack(lettering_test::kMetricsPack);
    const std::string folder = lettering_test::stitchPackPrefs() + "glyph_folder/";
    boost::filesystem::create_directories(folder);
    // The config is copied so the folder composition reads the same metrics as the pack.
    boost::filesystem::copy_file(pack.folder + "config.plist", folder + "config.plist",
                                 boost::filesystem::copy_options::overwrite_existing);
    // KO KAI in lower case, the others in upper case.
    const std::pair<int, const char*> files[] = {
        {0xA1, "161.pes"}, {0xA2, "162.PES"}, {0xD4, "212.PES"}, {0xE8, "232.PES"}};
    for (const auto& [code, name] : files) {
        std::unique_ptr<PES> g(pack.createPES(code));
        ASSERT_TRUE(g);
        wkBufferToFile(folder + name, g->data, true);
    }
    const char* text = "\u0E01\u0E34\u0E48\u0E02";  // KO KAI, SARA I, MAI EK, KHO KHAI
    // Builds the text from the glyph files of the folder, one file per character code.
    PES fromFolder(folder, text);
    EXPECT_TRUE(fromFolder.isLoaded());
    std::unique_ptr<PES> fromPack(pack.createPES(text, 0, 0));
    ASSERT_TRUE(fromPack);
    const std::vector<PecPoint> a = pecPoints(fromFolder), b = pecPoints(*fromPack);
    ASSERT_EQ(a.size(), b.size());
    // Positions are compared relative to each first point, because the two sources may start at
    // different origins.
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(a[i].x - a[0].x, b[i].x - b[0].x) << i;
        EXPECT_EQ(a[i].y - a[0].y, b[i].y - b[0].y) << i;
    }

    testing_support::LogRecorder recorder;
    // The folder has no file for any of these characters, so nothing is loaded and the refusal is
    // logged.
    PES none(folder, "XYZ");
    EXPECT_FALSE(none.isLoaded());
    EXPECT_TRUE(recorder.contains("no glyph file of the text"));
}

// Packs are downloaded: a config.plist with extreme metrics, and a glyph of
// code 0 that an empty text must not reach, give a clear refusal or a text
// whose stitches stay near the glyphs.
TEST(StitchPack, HostileMetricsAreLimitedAndAnEmptyTextComposesNothing) {
    StitchPackPrefs prefs;
    // Besides code 0, the pack holds one glyph for each code of the text composed below.
    const std::string relative = writePack("hostile", {record(0, glyph(0, -20, 30)), record('A', glyph(0, -20, 30)),
                                                        record(0xBB, glyph(0, -20, 30)),
                                                        record(0xE8, glyph(0, -20, 30)),
                                                        record(0xD8, glyph(0, -20, 30)),
                                                        record(' ', glyph(0, -20, 30))});
    const std::string folder = lettering_test::stitchPackPrefs() + "_res/VORN_FONTS/TEST_hostile/";
    struct Case {
        const char* key;
        long long value;
    };
    // Extremes of int, and one value past the int range.
    const Case cases[] = {{"FishTail", INT_MIN},       {"InterCharacter", INT_MAX}, {"SpaceGap", INT_MAX},
                          {"UpperVovelGap", INT_MIN},  {"KiteY", INT_MAX},         {"BaseGap", INT_MAX},
                          {"InterCharacter", 1LL << 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        lettering_test::writeText(folder + "config.plist", "<dict>\n<key>" + std::string(c.key) + "</key>\n<integer>" +
                                                               std::to_string(c.value) + "</integer>\n</dict>\n");
        // Configs are kept once per run, so the cache is cleared for the rewritten file to be read
        // again.
        PES_ForgetGlyphConfigs();
        testing_support::LogRecorder recorder;
        StitchPack pack;
        pack.loadPack(relative);
        // Fish-tail consonant PO PLA with a tone mark and a lower vowel, spaces and letters.
        std::unique_ptr<PES> text(pack.createPES("A A\xE0\xB8\x9B\xE0\xB9\x88\xE0\xB8\xB8 A", 50, 50));
        ASSERT_TRUE(text);
        // The log line names the file and the key that was limited.
        EXPECT_TRUE(recorder.contains(folder + "config.plist: " + c.key)) << recorder.text();
        EXPECT_TRUE(recorder.contains("limited to")) << recorder.text();
        for (const PecPoint& p : pecPoints(*text)) {
            // Whatever the metric, every point stays within 20 times the limit on either axis.
            EXPECT_LE(std::abs(p.x), 20 * kGlyphMetricLimit);
            EXPECT_LE(std::abs(p.y), 20 * kGlyphMetricLimit);
        }
    }
    // The folder still holds the last case's config, and clearing the cache again makes this part
    // read it fresh.
    PES_ForgetGlyphConfigs();
    StitchPack pack;
    pack.loadPack(relative);
    ASSERT_TRUE(pack.holds(0));
    testing_support::LogRecorder recorder;
    // The empty text must yield nothing rather than reach the glyph of code 0.
    EXPECT_EQ(pack.createPES("", 0, 0), nullptr);
    EXPECT_TRUE(pack.createPESList("").empty());
    // A text whose only character is not in the pack is refused with the same log line.
    EXPECT_EQ(pack.createPES("\xE2\x82\xAC", 0, 0), nullptr);  // no character of the pack either
    EXPECT_TRUE(recorder.contains("text has no character of the pack")) << recorder.text();
}
