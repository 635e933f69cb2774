// Layer operations on the document and the rows they keep in step.
#include <gtest/gtest.h>

#include "ProjectTestSupport.h"

namespace {

using namespace project_test;

// A layer list without a window: rows, selection and the calls made.
class LayerRows : public DocumentGuard {
protected:
    // The base SetUp runs first, and then each hook is replaced by a lambda that captures `this`.
    // The document's calls therefore read and change this fixture's members.
    void SetUp() override {
        DocumentGuard::SetUp();
        // Document code sees whatever the test last put in `selected`. Setting it by hand, as
        // several tests do, chooses where inserts and duplicates land.
        pesDocumentHooks.selectedLayer = [this] { return selected; };
        pesDocumentHooks.selectLayer = [this](int row) {
            selected = row;
            calls.push_back("select" + std::to_string(row));
        };
        // Row inserts and deletes are not logged in `calls`. Tests see them only through `rows`.
        pesDocumentHooks.insertLayerRow = [this](int row, const std::string& title) {
            rows.insert(rows.begin() + row, title);
        };
        pesDocumentHooks.deleteLayerRow = [this](int row) {
            rows.erase(rows.begin() + row);
            // The list selects the row that took the deleted one's place.
            selected = rows.empty() ? -1 : std::min<int>(row, static_cast<int>(rows.size()) - 1);
        };
        // Render, select and relink are logged as text with their row, so a test can compare the
        // exact ordered sequence.
        pesDocumentHooks.renderLayer = [this](int row) { calls.push_back("render" + std::to_string(row)); };
        pesDocumentHooks.relinkLayerThumbnails = [this](int from) {
            calls.push_back("relink" + std::to_string(from));
        };
    }

    // The layers are named L0, L1, ... so their order can be read back through texts(). `calls` is
    // cleared so that expectations see only the operation under test.
    void addLayers(int count) {
        for (int i = 0; i < count; ++i) {
            PESData layer = stitchLayer();
            layer.parameter.text = "L" + std::to_string(i);
            insertLayer(layer);
        }
        calls.clear();
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const PESData& layer : pesdataList) result.push_back(layer.parameter.text);
        return result;
    }

    // -1 stands for no selection, the list's state before any layer exists.
    int selected = -1;
    std::vector<std::string> rows;
    std::vector<std::string> calls;
};

TEST_F(LayerRows, InsertionGoesAfterTheSelectedLayer) {
    insertLayer(stitchLayer());
    EXPECT_EQ(pesdataList.size(), 1u);
    // The first layer in an empty document is rendered and then selected at row 0.
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"render0", "select0"}));
    calls.clear();
    addLayers(2);
    // With row 0 selected, the new layer goes to index 1 and pushes L1 down to index 2.
    selected = 0;
    PESData extra = stitchLayer();
    extra.parameter.text = "new";
    EXPECT_EQ(insertLayer(extra), 1);
    EXPECT_EQ(texts()[1], "new");
    EXPECT_EQ(rows[1], "new");
    // Only the new row is drawn: the later rows moved up with their thumbnails.
    EXPECT_EQ(calls, (std::vector<std::string>{"render1", "select1"}));
}

TEST_F(LayerRows, AppendingGoesLastWhateverIsSelected) {
    addLayers(3);
    selected = 0;
    PESData extra = stitchLayer();
    extra.parameter.text = "last";
    // appendLayer returns the new last index, which equals the old size, 3.
    EXPECT_EQ(appendLayer(extra), 3);
    EXPECT_EQ(texts().back(), "last");
    EXPECT_EQ(rows.back(), "last");
    EXPECT_EQ(calls, (std::vector<std::string>{"render3", "select3"}));
}

TEST_F(LayerRows, DeleteKeepsRowsAndObjectsTogether) {
    addLayers(3);
    deleteLayer(1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L2"}));
    EXPECT_EQ(rows.size(), 2u);
    // Row 1 now holds L2. Only a relink from row 1 is logged, with no render.
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(hasChange);
    EXPECT_EQ(calls, (std::vector<std::string>{"relink1"}));

    deleteLayer(0);
    deleteLayer(0);
    EXPECT_TRUE(pesdataList.empty());
    // The deleteLayerRow hook set -1 once the last row was gone.
    EXPECT_EQ(selected, -1);
}

TEST_F(LayerRows, LockedLayersStay) {
    addLayers(2);
    pesdataList[1].parameter.locked = true;
    // hasChange is reset so that the refused delete can be seen to change nothing.
    hasChange = false;
    deleteLayer(1);
    EXPECT_EQ(pesdataList.size(), 2u);
    EXPECT_FALSE(hasChange);

    // Cutting a locked layer still fills the clipboard and marks a change, yet the layer stays in
    // the list.
    cutLayer(1);
    EXPECT_EQ(pesdataList.size(), 2u);
    EXPECT_TRUE(hasClipboard);
    EXPECT_EQ(clipboardData.parameter.text, "L1");
    EXPECT_TRUE(hasChange);

    // Merging into the layer below leaves the locked upper layer in place.
    const size_t lowerBlocks = pesdataList[0].blocks.size();
    mergeDownLayer(0);
    EXPECT_EQ(pesdataList.size(), 2u);
    // The block count grows, so layer 1's blocks were copied into layer 0.
    EXPECT_GT(pesdataList[0].blocks.size(), lowerBlocks);
}

TEST_F(LayerRows, CutAndMerge) {
    addLayers(3);
    cutLayer(2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L1"}));
    EXPECT_EQ(clipboardData.parameter.text, "L2");
    const int lowerStitches = pesdataList[0].stitchCount;
    mergeDownLayer(0);
    EXPECT_EQ(pesdataList.size(), 1u);
    // Every stitchLayer() has the same stitch count, so the merged layer holds twice as many.
    EXPECT_EQ(pesdataList[0].stitchCount, 2 * lowerStitches);
    EXPECT_EQ(selected, 0);
    mergeDownLayer(0);  // nothing above: nothing happens
    EXPECT_EQ(pesdataList.size(), 1u);
}

TEST_F(LayerRows, OrderChanges) {
    addLayers(3);
    // Moving row 2 back swaps it with row 1. Both rows are redrawn, then the selection passes from
    // 2 to 1.
    sendBackward(2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L2", "L1"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"render2", "render1", "select2", "select1"}));
    EXPECT_EQ(selected, 1);
    calls.clear();
    // Moving row 0 forward swaps it with row 1. The selection follows the moved layer to 1.
    bringForward(0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"L2", "L0", "L1"}));
    EXPECT_EQ(selected, 1);
    // Row 0 cannot go further back and row 2, the last, cannot go further forward. The order stays
    // L2, L0, L1.
    sendBackward(0);
    bringForward(2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"L2", "L0", "L1"}));
}

TEST_F(LayerRows, DuplicateGivesAnUnlockedVisibleUntaggedCopy) {
    addLayers(2);
    PESData& source = pesdataList[0];
    source.parameter.locked = true;
    source.parameter.visible = false;
    const int left = source.left, top = source.top;
    // The copy goes right after its source at index 1, shifted by 25 in left and top, and with its
    // flags reset. The source keeps its lock.
    duplicateLayer(0);
    ASSERT_EQ(pesdataList.size(), 3u);
    const PESData& copy = pesdataList[1];
    EXPECT_FALSE(copy.parameter.locked);
    EXPECT_TRUE(copy.parameter.visible);
    EXPECT_EQ(copy.parameter.Tag, "");
    EXPECT_EQ(copy.left, left + 25);
    EXPECT_EQ(copy.top, top + 25);
    EXPECT_EQ(rows[1], "L0");
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(pesdataList[0].parameter.locked);
}

TEST_F(LayerRows, HintAndCopyOutOfRange) {
    // setApplicationHint stores its text in pes_app_hint.
    setApplicationHint("hello");
    EXPECT_EQ(pes_app_hint, "hello");
    // Index 5 in an empty list is out of range, so the clipboard stays empty. Index -1 likewise
    // adds no layer.
    copyLayer(5);
    EXPECT_FALSE(hasClipboard);
    duplicateLayer(-1);
    EXPECT_TRUE(pesdataList.empty());
}

}  // namespace
