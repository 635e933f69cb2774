// The name-list tab: the rows of the imported merge data, the preview of a
// row in the tagged text layers and the return to their own texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "TabsFixture.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"

using tabs_test::TabsTest;

namespace {

int textWidth(const PESData& layer) { return layer.right - layer.left; }

}  // namespace

class CSVBoxTest : public TabsTest {
protected:
    // The fonts with their ids, as the program installs them: a list's
    // value is laid only into a text whose font is installed.
    void SetUp() override {
        std::copy(std::begin(oxsf_index), std::end(oxsf_index), std::begin(keptIds));
        keptIdCount = oxsf_index_num;
        tabs_test::installResources();
        boost::filesystem::copy_file(tabs_test::buildFolder() + "/content/fontid.ini", fontIds(),
                                     boost::filesystem::copy_option::overwrite_if_exists);
        TabsTest::SetUp();
    }

    // The other tabs' tests find the fonts without ids again.
    void TearDown() override {
        TabsTest::TearDown();
        boost::filesystem::remove(fontIds());
        std::copy(std::begin(keptIds), std::end(keptIds), std::begin(oxsf_index));
        oxsf_index_num = keptIdCount;
    }

    static std::string fontIds() { return getPESResourcePath() + "fontid.ini"; }

    int32_t keptIds[kOXSFSlotCount] = {};
    int32_t keptIdCount = 0;

    // Imports the CSV text through the importer, as "Import CSV..." does.
    void import(const std::string& csv) {
        const std::string path = testing_support::temporaryHome() + "/names.csv";
        std::ofstream(path) << csv;
        ASSERT_TRUE(importCSV(path));
    }

    // A scalable text tagged `tag`, with its width when showing `shown`.
    int addTagged(const std::string& text, const std::string& tag) {
        list.selected = -1;
        PESData& layer = addText(text);
        layer.parameter.Tag = tag;
        return textWidth(layer);
    }

    int widthOf(const std::string& text) {
        list.selected = -1;
        const int w = textWidth(addText(text));
        pesdataList.pop_back();
        list.titles.pop_back();
        return w;
    }

    void showPage() {
        PES_HideScalableFontBox();
        PES_ShowCSVBox();
        stepFrame(2);
    }
};

TEST_F(CSVBoxTest, ImportFillsTheListWithTheFirstColumn) {
    import("name,team\nAnna,Red\nสมชาย,Blue\nJo,Green\n");
    ASSERT_EQ(listCSV->getSize(), 3);
    EXPECT_EQ(listCSV->getCellAtIndex(0)->title, "Anna");
    EXPECT_EQ(listCSV->getCellAtIndex(1)->title, "สมชาย");
    showPage();
    saveFrame("name-list-tab", tabs_test::kToolBoxWidth);
}

TEST_F(CSVBoxTest, ChosenRowShowsInTheTaggedLayersAndHidingRestoresThem) {
    const int annaWidth = widthOf("Anna");
    const int redWidth = widthOf("Red");
    const int nameWidth = addTagged("PLACEHOLDER NAME", "name");
    const int teamWidth = addTagged("PLACEHOLDER TEAM", "team");
    const int otherWidth = addTagged("UNTAGGED", "other");
    import("name,team\nAnna,Red\nBob,Blue\n");
    showPage();

    list.rendered.clear();
    listCSV->selectChanged(0);
    EXPECT_EQ(textWidth(pesdataList[0]), annaWidth);
    EXPECT_EQ(textWidth(pesdataList[1]), redWidth);
    EXPECT_EQ(textWidth(pesdataList[2]), otherWidth);
    EXPECT_EQ(pesdataList[0].parameter.text, "PLACEHOLDER NAME");
    EXPECT_EQ(pesdataList[1].parameter.text, "PLACEHOLDER TEAM");
    EXPECT_EQ(list.rendered, (std::vector<int>{0, 1}));
    stepFrame(2);
    saveFrame("name-list-chosen", tabs_test::kToolBoxWidth);

    PES_HideCSVBox();
    EXPECT_TRUE(viewCSVTab->hidden);
    EXPECT_EQ(listCSV->selectedIndex, -1);
    EXPECT_EQ(textWidth(pesdataList[0]), nameWidth);
    EXPECT_EQ(textWidth(pesdataList[1]), teamWidth);
}

TEST_F(CSVBoxTest, RepeatedHeaderShowsTheLastColumn) {
    const int lastWidth = widthOf("SECOND VALUE");
    addTagged("OWN", "name");
    import("name,name\nfirst,SECOND VALUE\n");
    listCSV->selectChanged(0);
    EXPECT_EQ(textWidth(pesdataList[0]), lastWidth);
}

TEST_F(CSVBoxTest, EmptyHeaderMatchesUntaggedLayers) {
    const int valueWidth = widthOf("FROM THE EMPTY COLUMN");
    addTagged("OWN", "");
    import("name,\nAnna,FROM THE EMPTY COLUMN\n");
    listCSV->selectChanged(0);
    EXPECT_EQ(textWidth(pesdataList[0]), valueWidth);
}

TEST_F(CSVBoxTest, ClearKeepsThePreviewUntilThePageHides) {
    const int annaWidth = widthOf("Anna");
    const int ownWidth = addTagged("OWN TEXT", "name");
    import("name\nAnna\n");
    showPage();
    listCSV->selectChanged(0);
    click(clearListCSV);
    EXPECT_TRUE(mergeData.empty());
    EXPECT_EQ(listCSV->getSize(), 0);
    EXPECT_EQ(textWidth(pesdataList[0]), annaWidth);
    PES_HideCSVBox();
    EXPECT_EQ(textWidth(pesdataList[0]), ownWidth);
}

// A layer no value was laid into keeps the outline it shows, even when its
// own text would lay out otherwise (a project from elsewhere): leaving the
// page builds nothing for it, and every scalable layer is drawn again.
TEST_F(CSVBoxTest, HidingWithAnEmptyListKeepsEveryLayerAsItShows) {
    const int oneWidth = addTagged("ONE", "");
    addTagged("TWO", "x");
    pesdataList[0].parameter.text = "A MUCH LONGER TEXT THAN ONE";
    list.rendered.clear();
    PES_HideCSVBox();
    EXPECT_EQ(list.rendered, (std::vector<int>{0, 1}));
    EXPECT_EQ(textWidth(pesdataList[0]), oneWidth);
}
