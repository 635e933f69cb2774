// The scalable-font list and the rebuild of a scalable-text layer, on a
// resource folder made for each test. The tables are process-wide: every
// test restores them.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstring>
#include <fstream>

#include "LetteringFixtures.h"
#include "engine/core/AppState.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/net/PESResourcePath.h"
#include "support/LogRecorder.h"

namespace fs = boost::filesystem;

namespace {

// Records what the list is asked to do.
class RecordingList : public OXSF_FontListView {
public:
    int getSize() const override { return static_cast<int>(rows.size()); }
    void deleteAll() override {
        rows.clear();
        deletes++;
    }
    void addFontRow(const std::string& baseName, const std::string& iconPath) override {
        rows.push_back(baseName);
        icons.push_back(iconPath);
    }
    void setSelectedIndex(int index) override { selected = index; }

    // Base names in the order addFontRow received them; icons holds the matching icon path at the
    // same position.
    std::vector<std::string> rows;
    std::vector<std::string> icons;
    // Counts deleteAll calls, so a test can tell a rebuilt list from one that was left alone.
    int deletes = 0;
    // Stays -1 until setSelectedIndex is called; the missing-folder test expects it to stay -1.
    int selected = -1;
};

// Saves the process-wide font tables and pref_path before each test and puts them back afterwards,
// then points pref_path at a fresh folder for that test alone.
class FontTables : public ::testing::Test {
protected:
    void SetUp() override {
        // pref_path is a fixed char array, so it is saved byte for byte, and TearDown copies the
        // same sizeof back.
        std::memcpy(savedPrefPath, pref_path, sizeof(pref_path));
        savedList = listScalableFontName;
        savedFiles = oxsf_files;
        savedIndexNum = oxsf_index_num;
        std::memcpy(savedIndex, oxsf_index, sizeof(oxsf_index));
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name keeps the folders of different tests apart, and remove_all clears
        // whatever an earlier run of the same test left there.
        prefs = testing_support::temporaryHome() + "/prefs_" + info->name() + "/";
        fs::remove_all(prefs);
        // snprintf with "%s" cuts the path at the array's capacity and still ends it with a
        // terminator.
        std::snprintf(pref_path, sizeof(pref_path), "%s", prefs.c_str());
        // updateOXSFList scans this subfolder of pref_path; the tests expect icon paths in
        // _res/OXSFIcon beside it.
        fontFolder = prefs + "_res/OXSF/";
        fs::create_directories(fontFolder);
        // Each test starts with an empty id table, so every id seen afterwards comes from
        // PES_HandleFontIdEntry calls or a bundled id file within that test.
        oxsf_index_num = 0;
    }
    void TearDown() override {
        std::memcpy(pref_path, savedPrefPath, sizeof(pref_path));
        listScalableFontName = savedList;
        oxsf_files = savedFiles;
        oxsf_index_num = savedIndexNum;
        std::memcpy(oxsf_index, savedIndex, sizeof(oxsf_index));
        // listScalableFontNameIndex is not saved but cleared, and __pes_resource_path_init is
        // called only after pref_path holds its saved value again.
        listScalableFontNameIndex.clear();
        __pes_resource_path_init();
    }
    // Copies a font into the scanned folder as <name>.oxsf and replaces any file of that name; the
    // damage test relies on this to repair the font after each case.
    void install(const std::string& source, const std::string& name) {
        fs::copy_file(source, fontFolder + name + ".oxsf", fs::copy_options::overwrite_existing);
    }

    std::string prefs;
    std::string fontFolder;

private:
    char savedPrefPath[kPrefPathCapacity];
    OXSF_FontListView* savedList = nullptr;
    std::vector<wkFile> savedFiles;
    int32_t savedIndexNum = 0;
    int32_t savedIndex[kOXSFSlotCount];
};

// A scalable-text layer at the origin, not turned.
PESData textLayer(const std::string& text) {
    PESData layer;
    layer.parameter.setType(PESData::ObjectVector);
    layer.parameter.isOXSFPath = true;
    layer.parameter.text = text;
    layer.parameter.fontIndex = 0;
    // Row 4 is the size row that the rebuild test's expected widths are worked from.
    layer.parameter.fontSizeIndex = 4;
    layer.parameter.shapeIndex = 5;  // no effect
    layer.parameter.rotateValue = 0;
    return layer;
}

// Starts from the first path's box and grows it over every path, so the width runs from the
// leftmost glyph to the rightmost.
float pathsWidth(const PESData& layer) {
    guiRectangle box = layer.paths[0]->getBoundingBox();
    for (GUI_Path* p : layer.paths) box.growToInclude(p->getBoundingBox());
    return box.width;
}

}  // namespace

TEST_F(FontTables, ReservedFontIsListedLastAndRowsMapToSlots) {
    // The reserved name sorts into slot 0 of oxsf, yet the list view shows it as the last row.
    install(lettering_test::defaultFont(), kReservedOXSFName);
    install(lettering_test::defaultFont(), "Nara");
    install(lettering_test::defaultFont(), "Pim");
    RecordingList list;
    listScalableFontName = &list;
    updateOXSFList();
    EXPECT_EQ(numOXSFFile, 3);
    EXPECT_STREQ(oxsf[0], kReservedOXSFName);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"Nara", "Pim", kReservedOXSFName}));
    // Each row maps back to its oxsf slot: rows 0 and 1 are slots 1 and 2, and the last row is the
    // reserved font in slot 0.
    EXPECT_EQ(listScalableFontNameIndex, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(list.icons[0], prefs + "_res/OXSFIcon/Nara.png");
    // After a rebuild the first row is selected.
    EXPECT_EQ(list.selected, 0);

    updateOXSFList();  // same names: nothing rebuilt
    // deleteAll ran only on the first scan; the second scan found the same names and left the rows
    // alone.
    EXPECT_EQ(list.deletes, 1);
    install(lettering_test::defaultFont(), "Ria");
    updateOXSFList();
    // A new file changes the names, so the list is cleared and filled again with four rows.
    EXPECT_EQ(list.deletes, 2);
    EXPECT_EQ(list.rows.size(), 4u);
}

TEST_F(FontTables, WithoutTheTabNamesAreStillEntered) {
    // With no list view the scan still fills oxsf, numOXSFFile and oxsf_files.
    listScalableFontName = nullptr;
    install(lettering_test::defaultFont(), "Nara");
    updateOXSFList();
    EXPECT_EQ(numOXSFFile, 1);
    EXPECT_STREQ(oxsf[0], "Nara");
    ASSERT_EQ(oxsf_files.size(), 1u);
}

TEST_F(FontTables, MissingFolderEmptiesTheList) {
    RecordingList list;
    list.rows = {"Old"};
    listScalableFontName = &list;
    // The folder is removed after SetUp made it, so the scan must clear the row left over from
    // before and leave no row selected.
    fs::remove_all(fontFolder);
    updateOXSFList();
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.selected, -1);
    EXPECT_TRUE(oxsf_files.empty());
}

TEST_F(FontTables, FontIdSectionFillsTheIdTable) {
    // ids sets how many slots are used; key idN writes slot N-1 with the number minus one, so id1
    // = 5 stores 4 in slot 0 and id2 = 1 stores 0 in slot 1.
    PES_HandleFontIdEntry("FONTID", "ids", "2");
    PES_HandleFontIdEntry("FONTID", "id1", "5");
    PES_HandleFontIdEntry("FONTID", "id2", "1");
    PES_HandleFontIdEntry("OTHER", "id3", "9");  // another section
    // The recorder is made here, so it holds only what the following entries log.
    testing_support::LogRecorder recorder;
    PES_HandleFontIdEntry("FONTID", "id65", "3");  // no slot 65
    // id0 names no slot, and slot 0 still holds 4 afterwards.
    PES_HandleFontIdEntry("FONTID", "id0", "3");
    EXPECT_TRUE(recorder.contains("FONTID key id65 outside the font table"));
    EXPECT_EQ(oxsf_index_num, 2);
    EXPECT_EQ(oxsf_index[0], 4);
    EXPECT_EQ(oxsf_index[1], 0);
    // Lookups go both ways: id 0 is found in slot 1, and id 7, which no slot holds, gives slot 0.
    EXPECT_EQ(oxsf_id_2_index(0), 1);
    EXPECT_EQ(oxsf_id_2_index(4), 0);
    EXPECT_EQ(oxsf_id_2_index(7), 0);
    EXPECT_EQ(oxsf_idex_2_id(0), 4);
    // A slot past the used ones gives id 0.
    EXPECT_EQ(oxsf_idex_2_id(64), 0);
    PES_HandleFontIdEntry("FONTID", "ids", "1000");
    // A count larger than the table is capped at kOXSFSlotCount rather than refused.
    EXPECT_EQ(oxsf_index_num, kOXSFSlotCount);
}

// The content server's numbers reach the tables only as ids a layer can hold.
TEST_F(FontTables, FontIdNumbersOutsideTheirRangeAreRefused) {
    struct Case {
        const char* key;
        const char* value;
        int32_t entry0;  // slot 0 afterwards (7 before)
        int32_t count;   // oxsf_index_num afterwards (5 before)
    };
    // A value must read as an int32 of at least 1: 0, the empty string and anything past the int32
    // range leave slot 0 at 7, while 2147483647 is stored as 2147483646. " +12abc" is read as 12,
    // with the leading space and sign accepted and the trailing letters ignored, so 11 is stored.
    // A key index that would overflow 32 or 64 bits names no slot. For ids, counts past the table
    // are capped at kOXSFSlotCount, and the most negative int32 gives 0.
    const Case cases[] = {
        {"id1", "-2147483648", 7, 5},
        {"id1", "-99999999999999999999999", 7, 5},
        {"id1", "0", 7, 5},
        {"id1", "", 7, 5},
        {"id1", "2147483648", 7, 5},
        {"id1", "99999999999999999999999", 7, 5},
        {"id1", "2147483647", 2147483646, 5},
        {"id1", " +12abc", 11, 5},
        {"id18446744073709551617", "3", 7, 5},
        {"id4294967297", "3", 7, 5},
        {"ids", "99999999999999999999999", 7, kOXSFSlotCount},
        {"ids", "-2147483648", 7, 0},
        {"ids", "4294967297", 7, kOXSFSlotCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Reset before each case, because an accepted case changes slot 0 and the next case
        // expects to start from 7 and 5 again.
        oxsf_index[0] = 7;
        oxsf_index_num = 5;
        PES_HandleFontIdEntry("FONTID", c.key, c.value);
        EXPECT_EQ(oxsf_index[0], c.entry0);
        EXPECT_EQ(oxsf_index_num, c.count);
    }
}

TEST_F(FontTables, BundledIdsFollowTheirFontsOverTheServersTable) {
    install(lettering_test::defaultFont(), "MaruvelSans");
    install(lettering_test::defaultFont(), "MaruvelScript");
    // The bundled file maps font names to ids in its FONTID section; the Broken line is logged and
    // skipped, and Nara under OTHER is not read as an id.
    std::ofstream(prefs + "_res/" + kBundledFontIdFile) << "; bundled\n[FONTID]\nMaruvelSans = 1001\n"
                                                        << "MaruvelScript = 1002\nBroken = x\n[OTHER]\nNara = 7\n";
    {
        testing_support::LogRecorder recorder;
        updateOXSFList();
        EXPECT_TRUE(recorder.contains("id x of Broken is not a number"));
    }
    // Offline: no server table, yet each font has its own id both ways.
    EXPECT_EQ(oxsf_index_num, 2);
    // The fonts sort MaruvelSans before MaruvelScript, so slot 0 gets 1001 and slot 1 gets 1002,
    // stored as written with no minus one.
    EXPECT_EQ(oxsf_idex_2_id(0), 1001);
    EXPECT_EQ(oxsf_idex_2_id(1), 1002);
    EXPECT_EQ(oxsf_id_2_index(1002), 1);

    // The server's table names its own fonts by slot; a later scan puts the
    // bundled ids back on the bundled fonts.
    PES_HandleFontIdEntry("FONTID", "ids", "1");
    // On its own this would store 4 in slot 0; the scan that follows writes the bundled id back
    // over it.
    PES_HandleFontIdEntry("FONTID", "id1", "5");
    updateOXSFList();
    EXPECT_EQ(oxsf_idex_2_id(0), 1001);
    EXPECT_EQ(oxsf_idex_2_id(1), 1002);

    // A downloaded font sorts first: the ids move with their fonts, and the
    // new font's slot keeps none of theirs.
    install(lettering_test::defaultFont(), "Angsana");
    // Angsana sorts before both bundled fonts and pushes them to slots 1 and 2; slot 0 gets id 0,
    // and the count grows to three.
    updateOXSFList();
    EXPECT_EQ(oxsf_idex_2_id(0), 0);
    EXPECT_EQ(oxsf_id_2_index(1001), 1);
    EXPECT_EQ(oxsf_id_2_index(1002), 2);
    EXPECT_EQ(oxsf_index_num, 3);
}

TEST_F(FontTables, RebuildScalesTheTextAndKeepsTheCentre) {
    install(lettering_test::defaultFont(), "Nara");
    updateOXSFList();
    // "AB": columns at 0..20 and 200..220 glyph units.
    struct Case {
        const char* what;
        int fontId;
        int sizeRow;
        int lastRow;
        float freeScale;
        float width;  // of the sewn text, design units
    };
    // Widths are the glyphs' 220-unit span times the scale. Row 4 of font 0 gives 8 / 0.82 / 30 ≈
    // 0.3252, so the width is about 71.5. With free size (row -1) and no last row, row 4 is
    // multiplied by the free scale: 2 × 71.5 ≈ 143.1. With last row 19 the size is 30, so 220 × 30
    // / 0.82 / 30 ≈ 268.3. An id past the scale table uses 0.8 in place of 0.82, and a row of 20
    // or more falls back to row 4.
    const Case cases[] = {
        {"row 4 of font 0: 8 x 1/0.82 / 30", 0, 4, 0, 3, 220 * 0.3252033f},
        {"free size keeps the free scale, row 4 by default", 0, -1, -1, 2, 2 * 220 * 0.3252033f},
        {"free size uses the last row", 0, -1, 19, 1, 220 * 30 / 0.82f / 30},
        {"font id outside the scale table: default factor", 40, 4, 0, 1, 220 * 8 / 0.8f / 30},
        {"size row outside the list: row 4", 0, 25, 0, 1, 220 * 0.3252033f},
    };
    for (const Case& c : cases) {
        PESData layer = textLayer("AB");
        layer.parameter.fontIndex = c.fontId;
        layer.parameter.fontSizeIndex = c.sizeRow;
        layer.parameter.lastFontSizeIndex = c.lastRow;
        layer.parameter.oxsfScaleX = c.freeScale;
        layer.parameter.oxsfScaleY = c.freeScale;
        // recalculate sets the centre that the rebuild must keep.
        layer.recalculate();
        const int cx = layer.centerX, cy = layer.centerY;
        // An empty string lays out the layer's stored text, here two glyphs.
        recalcOXFPath(layer, "");
        ASSERT_EQ(layer.paths.size(), 2u) << c.what;
        EXPECT_NEAR(pathsWidth(layer), c.width, 0.05) << c.what;
        EXPECT_EQ(layer.centerX, cx) << c.what;
        EXPECT_EQ(layer.centerY, cy) << c.what;
        EXPECT_FALSE(layer.blocks.empty()) << c.what;
        // A fixed row is stored as the last row, with 20 or more becoming 4, and the free scale
        // goes back to 1; free size leaves the free scale as it was.
        if (c.sizeRow >= 0) {
            EXPECT_EQ(layer.parameter.lastFontSizeIndex, c.sizeRow < 20 ? c.sizeRow : 4) << c.what;
            EXPECT_FLOAT_EQ(layer.parameter.oxsfScaleX, 1) << c.what;
        } else {
            EXPECT_FLOAT_EQ(layer.parameter.oxsfScaleX, c.freeScale) << c.what;
        }
    }
}

TEST_F(FontTables, RebuildKeepsTheCentreOfAMovedTurnedLayerAndTheStoredText) {
    install(lettering_test::defaultFont(), "Nara");
    updateOXSFList();
    PESData layer = textLayer("AB");
    // The arch effect with angle and radius of -1, the border and the 30-degree turn, followed by
    // the move, check that the centre kept is that of the moved, turned shape.
    layer.parameter.shapeIndex = kEffectArchTop;
    layer.parameter.angleValue = -1;
    layer.parameter.radiusValue = -1;
    layer.parameter.border = true;
    layer.parameter.rotateValue = 30;
    recalcOXFPath(layer, "");
    layer.translate(300, -120);
    layer.recalculate();
    const int cx = layer.centerX, cy = layer.centerY;
    // A non-empty string is laid out in place of the stored text, which stays "AB": four glyph
    // paths plus the border, with the centre allowed to drift by 1.
    recalcOXFPath(layer, "ABAB");
    EXPECT_EQ(layer.parameter.text, "AB");
    EXPECT_NEAR(layer.centerX, cx, 1);
    EXPECT_NEAR(layer.centerY, cy, 1);
    EXPECT_EQ(layer.blocks.size(), 2u);
    EXPECT_EQ(layer.paths.size(), 5u);  // four glyphs and the border
}

TEST_F(FontTables, FontIdWithoutScaleCollapsesAndUnknownIdUsesSlotZero) {
    install(lettering_test::defaultFont(), "Nara");
    updateOXSFList();
    PESData collapsed = textLayer("AB");
    // Font id 30 lays the text out with a width of 0, unlike id 40 in the rebuild test, which
    // falls back to the default factor.
    collapsed.parameter.fontIndex = 30;
    recalcOXFPath(collapsed, "");
    EXPECT_FLOAT_EQ(pathsWidth(collapsed), 0);

    PES_HandleFontIdEntry("FONTID", "ids", "1");
    PES_HandleFontIdEntry("FONTID", "id1", "3");  // slot 0 is font id 2
    PESData unknown = textLayer("AB");
    // Id 7 is in no slot, so the lookup gives slot 0 and the text is still laid out.
    unknown.parameter.fontIndex = 7;
    recalcOXFPath(unknown, "");
    EXPECT_EQ(unknown.paths.size(), 2u);
}

TEST_F(FontTables, MissingOrDamagedFontLeavesTheLayerAsItWas) {
    PESData layer = textLayer("AB");
    layer.parameter.fontSizeIndex = 6;
    {
        testing_support::LogRecorder recorder;
        // With no fonts in oxsf_files the rebuild logs the fact and leaves the layer without
        // paths.
        oxsf_files.clear();
        recalcOXFPath(layer, "");
        EXPECT_TRUE(recorder.contains("recalcOXFPath(): no scalable fonts installed"));
        EXPECT_TRUE(layer.paths.empty());
    }
    install(lettering_test::defaultFont(), "Nara");
    updateOXSFList();
    recalcOXFPath(layer, "");
    // Stitch count of the good rebuild; each damaged rebuild must leave the copy at exactly this
    // count.
    const size_t stitches = layer.blocks[0].stitches.size();
    ASSERT_GT(stitches, 0u);

    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        const char* log;
    };
    // The first two kinds of damage fail when the font is opened, and the last, which has Config
    // but no glyph table, fails when it is queried.
    const Case cases[] = {
        {"file removed", [](const std::string& p) { fs::remove(p); }, "recalcOXFPath(): cannot read font"},
        {"no tables", [](const std::string& p) { lettering_test::writeDatabase(p, {}); },
         "recalcOXFPath(): cannot read font"},
        {"no glyph table",
         [](const std::string& p) {
             lettering_test::writeDatabase(p, {"CREATE TABLE Config (name TEXT, value INTEGER)"});
         },
         "Query DB: SQLite exception"},
    };
    for (const Case& c : cases) {
        PESData copy = layer;
        // Damages the file of the only installed font in place.
        c.damage(oxsf_files[0].path());
        testing_support::LogRecorder recorder;
        recalcOXFPath(copy, "");
        EXPECT_TRUE(recorder.contains(c.log)) << c.what << "\n" << recorder.text();
        EXPECT_EQ(copy.paths.size(), 2u) << c.what;
        EXPECT_EQ(copy.blocks[0].stitches.size(), stitches) << c.what;
        // Puts a good font back, so each case starts from a readable one.
        install(lettering_test::defaultFont(), "Nara");
    }
}

// A layer sewn again in its own text after its density changed: in an
// installed font it is laid out again exactly as the rebuild lays it out; in
// a font not installed here (another id, or no font at all) its own outline
// is kept and sewn at the new density, not another font's letters; without
// an outline of its own it is laid out in the first font as before.
TEST_F(FontTables, ResewLaysOutAnInstalledFontAndOtherwiseSewsTheOwnOutline) {
    install(lettering_test::defaultFont(), "Nara");
    // Gives Nara the id 1001, so OXSF_FontInstalled(1001) holds in every case.
    std::ofstream(prefs + "_res/" + kBundledFontIdFile) << "[FONTID]\nNara = 1001\n";
    struct Case {
        const char* what;
        int fontId;
        bool fontsInstalled;
        bool ownOutline;
        bool kept;
    };
    // kept marks the cases where the layer's own outline is sewn again: an id that no installed
    // font has, or no fonts at all. The installed font, and an unknown id with no outline, are
    // both laid out afresh.
    const Case cases[] = {
        {"installed font", 1001, true, true, false},
        {"font id from another computer", 7, true, true, true},
        {"no font installed at all", 1001, false, true, true},
        {"font id from another computer, no outline", 7, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scanned in each case because the no-font case clears oxsf_files after the expected layer
        // is built.
        updateOXSFList();
        ASSERT_TRUE(OXSF_FontInstalled(1001));
        // "AB" as another font drew it: two wide columns, unlike this font's.
        PESData layer = textLayer("AB");
        layer.parameter.fontIndex = c.fontId;
        // An outline unlike the fixture font's glyphs, so a box that stays the same shows the
        // outline was kept.
        layer.setOXSFPath({lettering_test::columnPath(0, 60, 0, 300), lettering_test::columnPath(150, 60, 0, 300)});
        layer.applyOXSFFill();
        layer.translate(400, 250);
        layer.recalculate();
        const guiRectangle ownBox = layer.getSVGBoundingBox();
        const size_t sewnBefore = layer.blocks[0].stitches.size();
        // With the outline gone, resewing has only the text to go on.
        if (!c.ownOutline) layer.paths.deleteAll();
        // The new density means a kept outline must give a different stitch count.
        layer.parameter.fill.density = 4.5f;

        // The expected layer is built the way each outcome should come about: refilled from its
        // own outline, or rebuilt from the font.
        PESData expected = layer;
        if (c.kept) {
            expected.blocks.clear();
            expected.applyOXSFFill();
            expected.recalculate();
        } else {
            recalcOXFPath(expected, "");
        }
        if (!c.fontsInstalled) oxsf_files.clear();
        OXSF_ResewText(layer);

        ASSERT_EQ(layer.blocks.size(), expected.blocks.size());
        for (size_t b = 0; b < layer.blocks.size(); ++b) {
            EXPECT_EQ(layer.blocks[b].stitches, expected.blocks[b].stitches) << "block " << b;
            EXPECT_EQ(layer.blocks[b].colorIndex, expected.blocks[b].colorIndex) << "block " << b;
        }
        const guiRectangle box = layer.getSVGBoundingBox();
        // The box matches the old one exactly when the outline was kept.
        EXPECT_EQ(box.x == ownBox.x && box.y == ownBox.y && box.width == ownBox.width &&
                      box.height == ownBox.height,
                  c.kept)
            << "the outline " << (c.kept ? "changed" : "was not laid out again");
        if (c.kept) {
            // Density 4.5 must give more stitches than the layer had before.
            EXPECT_GT(layer.blocks[0].stitches.size(), sewnBefore) << "not sewn at the new density";
        }
    }
}
