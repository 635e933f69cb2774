// The layer commands through the document's hooks: execute, undo and redo
// leave the same layers (by their PES bytes), the same rows, and every row
// showing its own object's thumbnail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeLayerList.h"
#include "app/commands/LayerCommands.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_MessageBox.h"

namespace {

using namespace editing_test;

// Fixture over FakeLayerList, which provides the document list, the rows, the undo stack and
// helpers such as addLayers, designBytes, texts and expectRowsMatchDocument that the tests below
// share.
class LayerCommands : public FakeLayerList {
protected:
    // Runs the user-level operation, then checks undo and redo against the
    // states before and after it.
    template <typename Operation>
    void expectUndoRedo(Operation operation) {
        // The state before is kept as each layer's PES bytes, so the comparison after undo covers
        // stitches and parameters, not only the layer count.
        const std::vector<std::string> before = designBytes();
        const size_t recorded = undoRedo.undoCount();
        operation();
        expectRowsMatchDocument();
        // Exactly one new step is required, so an operation that is refused, or that records two
        // steps, fails here before undo is tried.
        ASSERT_EQ(undoRedo.undoCount(), recorded + 1);
        const std::vector<std::string> after = designBytes();
        // Undo and redo are asserted to succeed, so a missing step stops the test instead of
        // comparing unchanged states.
        ASSERT_TRUE(undoRedo.undo());
        EXPECT_EQ(designBytes(), before);
        expectRowsMatchDocument();
        ASSERT_TRUE(undoRedo.redo());
        EXPECT_EQ(designBytes(), after);
        expectRowsMatchDocument();
    }
};

// Deleting the middle of five layers and undoing it puts L2 back at row 2, both in the document
// and in the rows, and selects it again.
TEST_F(LayerCommands, DeleteAndItsUndoKeepEveryRowsThumbnail) {
    addLayers(5);
    selected = 2;
    expectUndoRedo([] { deleteLayer(); });
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L1", "L3", "L4"}));
    EXPECT_EQ(undoRedo.getUndoName(), "Delete");
    undoRedo.undo();
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4"}));
    EXPECT_EQ(rows[2], "L2");
    EXPECT_EQ(selected, 2);
}

TEST_F(LayerCommands, LockedLayersAreNeitherDeletedNorCut) {
    addLayers(3);
    pesdataList[1].parameter.locked = true;
    selected = 1;
    // Neither refused command may change the layers, and the two undos that follow must not change
    // them either.
    const std::vector<std::string> before = designBytes();
    deleteLayer();
    cutLayer();
    EXPECT_EQ(designBytes(), before);
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(designBytes(), before);
    expectRowsMatchDocument();
}

// The original's tag and hidden flag are set first, so the checks show which parameters the copy
// drops and where it lands: row 1, with the selection moving to it.
TEST_F(LayerCommands, DuplicateInsertsAnUntaggedUnlockedCopyAfterTheLayer) {
    addLayers(3);
    pesdataList[0].parameter.Tag = "name";
    pesdataList[0].parameter.visible = false;
    selected = 0;
    expectUndoRedo([] { duplicateLayer(); });
    ASSERT_EQ(pesdataList.size(), 4u);
    EXPECT_EQ(pesdataList[1].parameter.Tag, "");
    EXPECT_FALSE(pesdataList[1].parameter.locked);
    // A stitch object is copied in place.
    EXPECT_EQ(pesdataList[1].centerX, pesdataList[0].centerX);
    EXPECT_EQ(selected, 1);
}

// kMaxLayers is the 16 named in the log line; once the list is full, insertLayer returns -1, and
// Duplicate and its undo both leave all 16 layers.
TEST_F(LayerCommands, DuplicatingADesignOfSixteenLayersAddsNothing) {
    addLayers(static_cast<int>(kMaxLayers));
    testing_support::LogRecorder recorder;
    EXPECT_EQ(insertLayer(project_test::stitchLayer()), -1);
    EXPECT_TRUE(recorder.contains("already holds 16 layers"));
    selected = 3;
    duplicateLayer();
    EXPECT_EQ(pesdataList.size(), kMaxLayers);
    undoRedo.undo();
    EXPECT_EQ(pesdataList.size(), kMaxLayers);
    expectRowsMatchDocument();
}

// Cutting L2 fills the clipboard; pasting with row 0 selected inserts it after row 0, which gives
// L0, L2, L1, L3, L4.
TEST_F(LayerCommands, CutThenPasteAndBack) {
    addLayers(5);
    selected = 2;
    const std::vector<std::string> original = designBytes();
    expectUndoRedo([] { cutLayer(); });
    EXPECT_TRUE(hasClipboard);
    EXPECT_EQ(clipboardData.parameter.text, "L2");

    selected = 0;
    expectUndoRedo([] { pasteLayer(); });
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L2", "L1", "L3", "L4"}));

    // Undo the paste, then the cut: the design is as it was, and Paste is no
    // longer offered for the cut layer.
    undoRedo.undo();
    undoRedo.undo();
    EXPECT_EQ(designBytes(), original);
    EXPECT_FALSE(hasClipboard);
    expectRowsMatchDocument();
}

// The copy of L0 made after the cut replaces the clipboard, and undoing the cut must not bring L2
// back onto it.
TEST_F(LayerCommands, UndoingACutKeepsANewerClipboard) {
    addLayers(3);
    selected = 2;
    cutLayer();
    copyLayer(0);
    undoRedo.undo();
    EXPECT_TRUE(hasClipboard);
    EXPECT_EQ(clipboardData.parameter.text, "L0");
}

// The paste keeps what it pasted (L0); after copying L1, redo still inserts L0 after row 0, which
// gives L0, L0, L1.
TEST_F(LayerCommands, RedoPastesWhatWasPastedNotTheNewerClipboard) {
    addLayers(2);
    selected = 0;
    copyLayer();
    pasteLayer();
    undoRedo.undo();
    copyLayer(1);
    selected = 0;
    undoRedo.redo();
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L0", "L1"}));
    expectRowsMatchDocument();
}

// The pasted copy keeps the locked flag at row 2, yet the paste's undo still removes it.
TEST_F(LayerCommands, UndoingThePasteOfALockedLayerRemovesIt) {
    addLayers(2);
    pesdataList[1].parameter.locked = true;
    copyLayer(1);
    selected = 1;
    pasteLayer();
    ASSERT_EQ(pesdataList.size(), 3u);
    EXPECT_TRUE(pesdataList[2].parameter.locked);
    undoRedo.undo();
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L1"}));
    expectRowsMatchDocument();
}

// With nothing on the clipboard no step is recorded, but hasChange is still set to true.
TEST_F(LayerCommands, PastingWithAnEmptyClipboardRecordsNothing) {
    addLayers(1);
    hasChange = false;
    pasteLayer();
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    EXPECT_TRUE(hasChange);
}

// Send Backward moves row 2 to row 1 and the selection follows it; Bring Forward then reverses the
// move.
TEST_F(LayerCommands, ReorderAndBack) {
    addLayers(4);
    selected = 2;
    expectUndoRedo([] { sendBackward(); });
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L2", "L1", "L3"}));
    EXPECT_EQ(selected, 1);
    expectUndoRedo([] { bringForward(); });
    EXPECT_EQ(texts(), (std::vector<std::string>{"L0", "L1", "L2", "L3"}));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(undoRedo.getUndoName(), "Bring Forward");
}

// Merging at row 0 joins L1 into L0: two layers remain, L2 moves to row 1, and L0 gains blocks.
TEST_F(LayerCommands, MergeDownAndBack) {
    addLayers(3);
    selected = 0;
    const size_t lowerBlocks = pesdataList[0].blocks.size();
    expectUndoRedo([] { mergeDownLayer(); });
    ASSERT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(texts()[1], "L2");
    EXPECT_GT(pesdataList[0].blocks.size(), lowerBlocks);
    EXPECT_EQ(selected, 0);
}

TEST_F(LayerCommands, MergeDownRefusesALockedUpperLayer) {
    addLayers(2);
    pesdataList[1].parameter.locked = true;
    // A locked upper layer makes PES_CanMergeDown false for row 0, and the menu action records no
    // step.
    EXPECT_FALSE(PES_CanMergeDown(0));
    selected = 0;
    const std::vector<std::string> before = designBytes();
    mergeDownLayer();
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    // Made directly, the command refuses too, and its undo keeps both layers.
    PES_RunCommand(std::make_shared<MergeDownCommand>(0));
    EXPECT_EQ(designBytes(), before);
    undoRedo.undo();
    EXPECT_EQ(designBytes(), before);
    expectRowsMatchDocument();
}

// A function-local static, so the list outlives each handler call; every case clears it before
// merging.
std::vector<std::string>& shownBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
}

// Matches the handler signature that GUI_SetMessageBoxHandler takes; it stores "title: message"
// and returns 0, and ignores the flags and the buttons.
int recordBox(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    shownBoxes().push_back(title + ": " + message);
    return 0;
}

// A stitch layer of one colour block in the palette's thread: a zigzag of
// 1 mm, every stitch a needle drop.
PESData zigzagLayer(size_t stitches, int thread) {
    PESData layer;
    layer.parameter.setType(PESData::ObjectStitch);
    StitchBlock block;
    block.setColorFromIndex(thread);
    block.stitches.reserve(stitches);
    // Even stitches are at x 0 and odd ones at x 10, all at y 0: four stitches give 0, 10, 0, 10.
    for (size_t i = 0; i < stitches; ++i) block.stitches.emplace_back(i % 2 == 0 ? 0 : 10, 0, false);
    layer.blocks.push_back(std::move(block));
    layer.recalculate();
    return layer;
}

// Merge Down is refused, with a box naming the limit and nothing changed,
// exactly when the merge would join a colour block past what a file keeps.
TEST_F(LayerCommands, MergeDownIsRefusedWhenItJoinsABlockPastWhatAFileKeeps) {
    struct Case {
        const char* name;
        size_t lower, upper;  // stitches
        int upperThread;      // the lower layer's is 5
        bool merged;
    };
    // One more than half, so two halves add up to the limit plus 2: with a limit of 100, half is
    // 51 and the joined block would hold 102.
    const size_t half = kMachineStitchLimit / 2 + 1;
    const Case cases[] = {
        {"two halves in one thread", half, half, 5, false},
        {"two halves in two threads", half, half, 6, true},
        // Past the limit already: the merge joins nothing to it.
        {"a block past the limit and another thread", kMachineStitchLimit + 1, 2, 6, true},
    };
    // The recording handler stays in place for every case and is set back to nullptr at the end,
    // so it does not reach later tests.
    GUI_SetMessageBoxHandler(recordBox);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty document, rows, slots, history and box list, with only
        // its own two zigzag layers.
        pesdataList.clear();
        rows.clear();
        slots.clear();
        undoRedo.clear();
        shownBoxes().clear();
        insertLayer(zigzagLayer(c.lower, 5));
        insertLayer(zigzagLayer(c.upper, c.upperThread));
        selected = 0;
        const std::vector<std::string> before = designBytes();
        mergeDownLayer();
        // A merge that goes through leaves one layer, records a step named Merge Down and shows no
        // box.
        if (c.merged) {
            EXPECT_EQ(pesdataList.size(), 1u);
            EXPECT_EQ(undoRedo.getUndoName(), "Merge Down");
            EXPECT_TRUE(shownBoxes().empty());
            continue;
        }
        EXPECT_EQ(designBytes(), before);
        expectRowsMatchDocument();
        EXPECT_EQ(undoRedo.undoCount(), 0u);
        ASSERT_EQ(shownBoxes().size(), 1u);
        // rfind at position 0 checks for a prefix: the box title must be Merge Down, and its
        // message must contain the limit as a number.
        EXPECT_EQ(shownBoxes()[0].rfind("Merge Down: ", 0), 0u) << shownBoxes()[0];
        EXPECT_NE(shownBoxes()[0].find(std::to_string(kMachineStitchLimit)), std::string::npos) << shownBoxes()[0];
    }
    GUI_SetMessageBoxHandler(nullptr);
}

TEST_F(LayerCommands, SnapshotsLeaveTheCanvasStateOut) {
    addLayers(2);
    pesdataList[1].selected = true;
    pesdataList[1].dragging = true;
    pesdataList[1].textureId = 7;
    // The clipboard copy has selected and dragging cleared and textureId set to 0, even though the
    // source layer has all three set.
    copyLayer(1);
    EXPECT_FALSE(clipboardData.selected);
    EXPECT_FALSE(clipboardData.dragging);
    EXPECT_EQ(clipboardData.textureId, 0);

    // A deleted picture layer comes back through the window's picture loader.
    PESData picture = project_test::pictureLayer();
    selected = 1;
    // With row 1 selected, the picture goes in after it at row 2, the layer that is then deleted.
    insertLayer(picture);
    int loaded = 0;
    // The hook counts its calls and reports success; undoing the delete must call it exactly once.
    pesDocumentHooks.loadPictureTexture = [&loaded](PESData&) {
        ++loaded;
        return true;
    };
    deleteLayer();
    undoRedo.undo();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(pesdataList[2].parameter.type, PESData::ObjectPicture);
}

TEST_F(LayerCommands, FlipsAreTheirOwnInverse) {
    addLayers(1);
    const std::vector<std::string> before = designBytes();
    // A vertical flip changes the bytes and a second one restores them exactly; the horizontal
    // flip is checked through its undo.
    PES_RunCommand(std::make_shared<VertitalFlipCommand>(0));
    EXPECT_NE(designBytes(), before);
    EXPECT_EQ(undoRedo.getUndoName(), "Vertical Flip");
    PES_RunCommand(std::make_shared<VertitalFlipCommand>(0));
    EXPECT_EQ(designBytes(), before);
    PES_RunCommand(std::make_shared<HorizontalFlipCommand>(0));
    undoRedo.undo();
    EXPECT_EQ(designBytes(), before);
}

TEST_F(LayerCommands, ColourChangesTheFirstBlockAndTheStrip) {
    addLayers(1);
    SDL_Color strip = {0, 0, 0, 0};
    pesDocumentHooks.setLayerRowColor = [&strip](int, SDL_Color colour) { strip = colour; };
    const int old = pesdataList[0].parameter.colorIndex;
    // The layer's colorIndex becomes 20 while its first block holds 21, and undo keeps that offset
    // of one; the hook records the strip colour, whose alpha must end nonzero.
    PES_RunCommand(std::make_shared<ColorCommand>(0, 20));
    EXPECT_EQ(pesdataList[0].parameter.colorIndex, 20);
    EXPECT_EQ(pesdataList[0].blocks[0].colorIndex, 21);
    undoRedo.undo();
    EXPECT_EQ(pesdataList[0].parameter.colorIndex, old);
    EXPECT_EQ(pesdataList[0].blocks[0].colorIndex, old + 1);
    EXPECT_NE(strip.a, 0);
}

TEST_F(LayerCommands, RowCountMismatchIsLogged) {
    addLayers(2);
    // Dropping a row without the document leaves one row fewer than layers, which
    // PES_CheckLayerRows must log.
    rows.pop_back();
    testing_support::LogRecorder recorder;
    PES_CheckLayerRows();
    EXPECT_TRUE(recorder.contains("data and layer size not equal!!!"));
}

}  // namespace
