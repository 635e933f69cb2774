// The settings tab: the density and pull steppers, the preset list read
// from the resource folder "Preset", and applying a preset to every
// scalable-stitch layer.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>

#include "TabsFixture.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/gui_Digit.h"
#include "toolkit/widgets/gui_ThemedButton.h"

using tabs_test::TabsTest;

namespace {

namespace fs = boost::filesystem;

// The resource path is joined to "Preset" with no separator added.
std::string presetFolder() { return getPESResourcePath() + "Preset"; }

// A preset row: density d and pull p for every font id, except font id 3
// which gets d3 and p3, and two instruction lines.
std::string row(const std::string& name, const std::string& d, const std::string& p, const std::string& d3,
                const std::string& p3) {
    // The line holds the name, 11 densities (columns 1 to 11) and 11 pulls (columns 12 to 22),
    // then two instruction lines (columns 23 and 24), for 25 fields. Font id 3's density lands in
    // column 4 and its pull in column 15. For example, row("Cap","3","0.2","4","0.5") gives
    // "Cap,3,3,3,4,3,...".
    std::string line = name;
    for (int id = 0; id < 11; ++id) line += "," + (id == 3 ? d3 : d);
    for (int id = 0; id < 11; ++id) line += "," + (id == 3 ? p3 : p);
    return line + "," + name + " line one," + name + " line two\n";
}

std::string header() {
    // The header gives the same 25 columns as a row. It never shows as a preset title.
    std::string line = "name";
    for (int i = 1; i < 25; ++i) line += ",c" + std::to_string(i);
    return line + "\n";
}

void writePresets(const std::string& file, const std::string& body) {
    fs::create_directories(presetFolder());
    // The ofstream truncates the file, so rewriting "a.csv" replaces its rows instead of adding to
    // them.
    std::ofstream(presetFolder() + "/" + file) << header() << body;
}

std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (GUI_ListCell* cell : listPresetParameters->cells) out.push_back(cell->title);
    return out;
}

}  // namespace

class ParameterBoxTest : public TabsTest {
protected:
    void SetUp() override {
        // The folder is removed after the base setup and again before the base teardown, so each
        // test starts with no presets and leaves none behind.
        TabsTest::SetUp();
        fs::remove_all(presetFolder());
    }
    void TearDown() override {
        fs::remove_all(presetFolder());
        TabsTest::TearDown();
    }
};

TEST_F(ParameterBoxTest, StartsHiddenWithTheDefaultSettings) {
    EXPECT_TRUE(viewParameterTab->hidden);
    EXPECT_FLOAT_EQ(dgScalableFontDensity->getValue(), 2.25f);
    EXPECT_FLOAT_EQ(dgScalableFontPullCompensate->getValue(), 0);
    EXPECT_FALSE(btnUpdateScalableFont2->hidden);
    EXPECT_FALSE(btnUpdateScalableFont2->isActive());
    EXPECT_TRUE(btnUpdateScalableFontAll->hidden);
    EXPECT_FALSE(btnUpdateScalableFontAll->isActive());
}

TEST_F(ParameterBoxTest, SteppersStepWithinTheirRanges) {
    PES_HideScalableFontBox();
    PES_ShowParameterBox();
    stepFrame(2);
    gui::Digit* density = dgScalableFontDensity;
    density->setValue(1);
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        click(density->plusButton);
        shown.push_back(density->valueLabel->title);
    }
    // Starting from 1, the first click shows 1.25, a step of 0.25. The sixteenth click, shown[15],
    // reaches 1 + 16 × 0.25 = 5.00, and later clicks stay there. Density shows two decimals.
    EXPECT_EQ(shown.front(), "1.25");
    EXPECT_EQ(shown[15], "5.00");
    EXPECT_EQ(shown.back(), "5.00");

    gui::Digit* pull = dgScalableFontPullCompensate;
    pull->setValue(0);
    for (int i = 0; i < 10; ++i) click(pull->minusButton);
    // Ten minus clicks from 0 stop at -0.5, and forty plus clicks then stop at 2.0. Pull shows one
    // decimal.
    EXPECT_FLOAT_EQ(pull->getValue(), -0.5f);
    EXPECT_EQ(pull->valueLabel->title, "-0.5");
    for (int i = 0; i < 40; ++i) click(pull->plusButton);
    EXPECT_FLOAT_EQ(pull->getValue(), 2.0f);
    EXPECT_EQ(pull->valueLabel->title, "2.0");
}

TEST_F(ParameterBoxTest, DensityAndPullGoIntoAddedText) {
    // The stepper values at the moment of adding are copied into the new layer's fill density and
    // pull.
    dgScalableFontDensity->setValue(4);
    dgScalableFontPullCompensate->setValue(0.3f);
    PESData& layer = addText("DENSE");
    EXPECT_FLOAT_EQ(layer.parameter.fill.density, 4);
    EXPECT_NEAR(layer.parameter.pullCompensate, 0.3f, 1e-5);
}

TEST_F(ParameterBoxTest, RefreshKeepsAnUnchangedListAndRebuildsAChangedOne) {
    updatePresetList();  // no folder: nothing
    EXPECT_TRUE(titles().empty());
    writePresets("a.csv", row("Cap", "3", "0.2", "4", "0.5") + row("Towel", "2", "0", "2", "0") +
                              row("Shirt", "2", "0", "2", "0"));
    updatePresetList();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Cap", "Towel", "Shirt"}));
    ASSERT_EQ(presetData.size(), 3u);
    listPresetParameters->selectChanged(1);
    // The rows are unchanged, so the refresh keeps the selection on row 1. Replacing "Towel" with
    // "Bag" below changes the list, and the selection falls to -1.
    updatePresetList();
    EXPECT_EQ(listPresetParameters->selectedIndex, 1);

    writePresets("a.csv", row("Cap", "3", "0.2", "4", "0.5") + row("Bag", "2", "0", "2", "0") +
                              row("Shirt", "2", "0", "2", "0"));
    updatePresetList();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Cap", "Bag", "Shirt"}));
    EXPECT_EQ(listPresetParameters->selectedIndex, -1);

    // Only the first CSV file of the folder counts; other files are ignored.
    writePresets("b.csv", row("Other", "1", "0", "1", "0"));
    std::ofstream(presetFolder() + "/0.txt") << "not a preset";
    updatePresetList();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Cap", "Bag", "Shirt"}));
}

TEST_F(ParameterBoxTest, ChoosingAPresetShowsItsLinesAndApplyingItSetsEveryFontsValues) {
    writePresets("p.csv", row("Cap", "3", "0.2", "4.5", "0.7") + row("Towel", "2", "0", "2", "0"));
    updatePresetList();
    addText("FONT3");
    addText("FONT0");
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    appendLayer(shape);
    // Layer 0 gets font id 3, so applying the preset gives it d3/p3 (4.5/0.7). Layer 1 gets d/p
    // (3/0.2). The shape layer is left as it is.
    pesdataList[0].parameter.fontIndex = 3;
    pesDocumentHooks.selectLayer(0);
    // With a layer selected, the apply-to-all button shows, but it stays inactive until a preset
    // row is chosen.
    EXPECT_FALSE(btnUpdateScalableFontAll->hidden);
    EXPECT_FALSE(btnUpdateScalableFontAll->isActive());

    listPresetParameters->selectChanged(0);
    EXPECT_EQ(labelInstruction[0]->title, "Cap line one");
    EXPECT_EQ(labelInstruction[1]->title, "Cap line two");
    EXPECT_TRUE(btnUpdateScalableFontAll->isActive());

    list.rendered.clear();
    PES_HideScalableFontBox();
    PES_ShowParameterBox();
    stepFrame(2);
    saveFrame("settings-tab", tabs_test::kToolBoxWidth);
    click(btnUpdateScalableFontAll);
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.fill.density, 4.5f);
    EXPECT_NEAR(pesdataList[0].parameter.pullCompensate, 0.7f, 1e-5);
    EXPECT_FLOAT_EQ(pesdataList[1].parameter.fill.density, 3);
    EXPECT_NEAR(pesdataList[1].parameter.pullCompensate, 0.2f, 1e-5);
    EXPECT_EQ(pesdataList[2].parameter.type, PESData::ObjectShape);
    // The selected layer's values show on the steppers.
    EXPECT_FLOAT_EQ(dgScalableFontDensity->getValue(), 4.5f);
    EXPECT_NEAR(dgScalableFontPullCompensate->getValue(), 0.7f, 1e-5);
    // Only the two text layers are drawn again. The shape layer is not.
    EXPECT_EQ(list.rendered, (std::vector<int>{0, 1}));

    // Deselecting, with index -1, makes the apply button inactive again.
    listPresetParameters->onSelect(listPresetParameters, nullptr, -1);
    EXPECT_FALSE(btnUpdateScalableFontAll->isActive());
}

TEST_F(ParameterBoxTest, FontIdsWithoutPresetColumnsKeepTheirSettings) {
    writePresets("p.csv", row("Cap", "3", "0.2", "3", "0.2"));
    updatePresetList();
    addText("FAR");
    // A preset row has columns only for font ids 0 to 10, so font id 12 keeps its own density of
    // 2.25.
    pesdataList[0].parameter.fontIndex = 12;
    pesdataList[0].parameter.fill.density = 2.25f;
    listPresetParameters->selectChanged(0);
    PES_ApplyPresetToAll();
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.fill.density, 2.25f);
}

TEST_F(ParameterBoxTest, ShippedPresetsReadAsAPresetList) {
    fs::create_directories(presetFolder());
    fs::copy_file(tabs_test::buildFolder() + "/content/Preset/presets.csv", presetFolder() + "/presets.csv");
    updatePresetList();
    ASSERT_GE(presetData.size(), 3u);
    // Each preset is read as 25 pairs whose second item is the cell text. The density and pull
    // columns are checked against the steppers' ranges of 1 to 5 and -0.5 to 2.
    for (const auto& preset : presetData) {
        ASSERT_EQ(preset.size(), 25u);
        for (int c = 1; c <= 11; ++c) {
            const float density = std::stof(preset[c].second);
            EXPECT_GE(density, 1);
            EXPECT_LE(density, 5);
        }
        for (int c = 12; c <= 22; ++c) {
            const float pull = std::stof(preset[c].second);
            EXPECT_GE(pull, -0.5f);
            EXPECT_LE(pull, 2);
        }
    }
    listPresetParameters->selectChanged(2);
    PES_HideScalableFontBox();
    PES_ShowParameterBox();
    stepFrame(2);
    saveFrame("settings-tab-shipped", tabs_test::kToolBoxWidth);
}

TEST_F(ParameterBoxTest, UnreadableOrOutOfRangeValuesStayWithinTheSteppers) {
    writePresets("p.csv", row("Broken", "lots", "9", "lots", "9"));
    updatePresetList();
    addText("SAFE");
    listPresetParameters->selectChanged(0);
    PES_ApplyPresetToAll();
    // The unreadable density "lots" ends at the stepper minimum of 1, and the pull of 9 is held at
    // the maximum of 2. The layer is still sewn, with more than 50 stitches.
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.fill.density, 1);
    EXPECT_FLOAT_EQ(pesdataList[0].parameter.pullCompensate, 2);
    EXPECT_GT(pesdataList[0].stitchCount, 50);
}
