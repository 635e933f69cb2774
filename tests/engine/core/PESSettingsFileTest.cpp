// The machine and hoop table and the binary settings file.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AppState.h"
#include "engine/core/PESSettingsFile.h"
#include "engine/design/PESData.h"
#include "engine/design/PESMachineTable.h"
#include "support/LogRecorder.h"
#include "support/wkScratchFolder.h"

namespace {

// Points the preference folder at a scratch folder and sets every settings global to a known
// state; TearDown puts back the saved path and the PESData display state that loading changes.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // pref_path is a fixed buffer of kPrefPathCapacity bytes, saved whole so TearDown can copy
        // it back.
        std::memcpy(savedPrefPath, pref_path, sizeof savedPrefPath);
        const std::string pref = scratch.makeFolder("pref") + "/";
        std::snprintf(pref_path, sizeof pref_path, "%s", pref.c_str());
        // Sets up the machine table, then derives the settings file path from the new pref_path.
        __pes_setting_init();
        __pes_setting_initPrefPath();
        // -1 is a value no load leaves behind; the wrong-version test expects it unchanged.
        machineSelectedIndex = hoopsSelectedIndex = measureUnitSelectedIndex = languageSelectedIndex = -1;
        dispmode = 0;
        showjump = showDesignCenter = false;
        showGrid = showRulers = true;
        PESData::setHoopSize(100, 100);
        PESData::setDisplayMode(0);
    }
    void TearDown() override {
        std::memcpy(pref_path, savedPrefPath, sizeof savedPrefPath);
        __pes_setting_initPrefPath();
        PESData::setHoopSize(100, 100);
        PESData::setDisplayMode(0);
        PESData::setShowJump(false);
        PESData::setShowGrid(true);
        PESData::setShowRulers(true);
        PESData::setShowDesignCenter(false);
    }
    std::string file() const { return scratch.path("pref/.setting_v_103"); }
    void writeFile(std::string bytes) const { scratch.write("pref/.setting_v_103", bytes); }
    // Builds a file of the full settings size with the given leading bytes and zeros after them.
    static std::string settingsBytes(std::initializer_list<int> head) {
        std::string bytes(kSettingsFileBytes, '\0');
        size_t i = 0;
        for (int value : head) bytes[i++] = static_cast<char>(value);
        return bytes;
    }

    wkScratchFolder scratch;
    char savedPrefPath[kPrefPathCapacity];
};

}  // namespace

TEST(PESMachineTableTest, TableHoldsNineteenModelsWithTheirHoopsAndLabels) {
    // Called twice to show that setting up again does not add models.
    __pes_setting_init();
    __pes_setting_init();
    ASSERT_EQ(machines.size(), 19u);
    ASSERT_EQ(machinesHoop.size(), 19u);
    EXPECT_STREQ(machines[0], "NV-18E");
    EXPECT_STREQ(machines[18], "XV");
    EXPECT_EQ(machinesHoop[0][1].x, 100);
    EXPECT_EQ(machinesHoop[0][1].y, 100);
    EXPECT_STREQ(cz_hoops[0][1], "10.0 x 10.0");
    EXPECT_STREQ(cz_hoops[12][0], "3.3 x 7.5");
    EXPECT_STREQ(cz_hoops[18][9], "36.0 x 24.0");
    EXPECT_STREQ(cz_hoops[8][2], "13.0 x 18.0");
    // A null label ends a model's row, and the row after the last model is all null.
    EXPECT_EQ(cz_hoops[18][10], nullptr);
    EXPECT_EQ(machinesHoop[12].size(), 12u);
    EXPECT_EQ(machinesHoop[9][2].x, 20);  // hoops are not sorted by size
    for (int slot = 0; slot < kMachineLabelSlots; ++slot) EXPECT_EQ(cz_hoops[19][slot], nullptr);
}

TEST_F(SettingsFixture, SaveWritesTheStateAsOneHundredTwentySixBytes) {
    machineSelectedIndex = 12;
    hoopsSelectedIndex = 11;
    dispmode = 1;
    languageSelectedIndex = 2;
    showjump = true;
    showRulers = false;
    ASSERT_TRUE(PES_SaveSettings());
    const std::string bytes = wkScratchFolder::read(file());
    ASSERT_EQ(bytes.size(), 126u);
    // Byte 0 is the version 103, then model 12, hoop 11, the unit's -1 as 0xFF, display mode 1,
    // language 2, and the jump, grid, rulers and design-centre flags as 1 or 0.
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x67\x0C\x0B\xFF\x01\x02\x01\x01\x00\x00", 10));
    EXPECT_EQ(bytes.substr(10), std::string(116, '\0'));
    // The save goes through a .tmp file, which must not be left behind.
    EXPECT_FALSE(wkScratchFolder::exists(file() + ".tmp"));
}

TEST_F(SettingsFixture, LoadClampsAndAppliesWhatItReads) {
    struct Case {
        std::string bytes;
        int model, hoop, unit, display, language;
        std::pair<int, int> hoopSize;
    };
    // Bytes 1 to 5 are model, hoop, unit, display mode and language. 0x7F gives the last model,
    // 18, whose hoop 9 is 360 x 240 mm, and 0x80 gives model 0. On model 0, hoop 5 becomes 1, unit
    // and language 0xFF become 0, and display 7 becomes 2.
    const std::vector<Case> cases = {
        {settingsBytes({103, 12, 11, 0, 1, 1, 1, 2, 0, 1}), 12, 11, 0, 1, 1, {45, 24}},
        {settingsBytes({103, 0x7F, 9, 0, 0, 0, 0, 1, 1, 0}), 18, 9, 0, 0, 0, {360, 240}},
        {settingsBytes({103, 0x80, 1, 0, 0, 0, 0, 1, 1, 0}), 0, 1, 0, 0, 0, {100, 100}},
        {settingsBytes({103, 0, 5, 0xFF, 7, 0xFF, 0, 1, 1, 0}), 0, 1, 0, 2, 0, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        writeFile(c.bytes);
        // The hoop size is spoiled first so each case shows that the load set it from the model
        // and hoop.
        PESData::setHoopSize(1, 1);
        ASSERT_TRUE(PES_LoadSettings());
        EXPECT_EQ(machineSelectedIndex, c.model);
        EXPECT_EQ(hoopsSelectedIndex, c.hoop);
        EXPECT_EQ(measureUnitSelectedIndex, c.unit);
        EXPECT_EQ(dispmode, c.display);
        EXPECT_EQ(PESData::getDisplayMode(), c.display);
        EXPECT_EQ(languageSelectedIndex, c.language);
        EXPECT_EQ(PESData::getHoopSizeInMM(), c.hoopSize);
    }
    // Flags: any non-zero byte is on, and is written back as 1.
    writeFile(settingsBytes({103, 0, 0, 0, 0, 0, 2, 0, 0, 9}));
    ASSERT_TRUE(PES_LoadSettings());
    EXPECT_TRUE(PESData::isShowJump());
    EXPECT_FALSE(PESData::isShowGrid());
    EXPECT_FALSE(PESData::isShowRulers());
    EXPECT_TRUE(PESData::isShowDesignCenter());
    ASSERT_TRUE(PES_SaveSettings());
    EXPECT_EQ(wkScratchFolder::read(file()), settingsBytes({103, 0, 0, 0, 0, 0, 1, 0, 0, 1}));
}

TEST_F(SettingsFixture, WrongSizeOrVersionChangesNothing) {
    testing_support::LogRecorder recorder;
    // A file one byte short or one byte long is refused without a log line.
    for (int size : {125, 127}) {
        std::string bytes = settingsBytes({103, 12, 11});
        bytes.resize(static_cast<size_t>(size), '\0');
        writeFile(bytes);
        EXPECT_FALSE(PES_LoadSettings());
    }
    EXPECT_TRUE(recorder.lines().empty());
    writeFile(settingsBytes({102, 12, 11}));
    EXPECT_FALSE(PES_LoadSettings());
    // A wrong version is logged and leaves the SetUp values in place.
    EXPECT_TRUE(recorder.contains("Skip setting version: 102 current ver=103"));
    EXPECT_EQ(machineSelectedIndex, -1);
    EXPECT_EQ(PESData::getHoopSizeInMM(), std::make_pair(100, 100));
}

TEST_F(SettingsFixture, FailedSaveKeepsTheOldFile) {
    const std::string old = settingsBytes({103, 1, 1});
    writeFile(old);
    // A folder in place of the temporary file makes the save fail before the real file is touched.
    scratch.makeFolder("pref/.setting_v_103.tmp");  // the temporary file cannot be made
    machineSelectedIndex = 5;
    EXPECT_FALSE(PES_SaveSettings());
    EXPECT_EQ(wkScratchFolder::read(file()), old);
}

TEST_F(SettingsFixture, TooLongPreferencePathIsRefused) {
    // The slash plus kPrefPathCapacity - 2 characters fills the buffer; once the file name is
    // added the path no longer fits, so the path is empty and both save and load fail.
    std::snprintf(pref_path, sizeof pref_path, "/%s", std::string(kPrefPathCapacity - 2, 'p').c_str());
    __pes_setting_initPrefPath();
    EXPECT_EQ(PES_SettingsFilePath(), "");
    EXPECT_FALSE(PES_SaveSettings());
    EXPECT_FALSE(PES_LoadSettings());
}
