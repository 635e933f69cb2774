// The emoticon button's picker over a data folder of emoticon designs and
// thumbnails: picks preview one layer without undo entries, OK makes it one
// undoable import, the size buttons re-import the chosen cell, and the grid
// maps window points to cells.
#include "PanelsFixture.h"

#include "app/shell/EnableRules.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_Button.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PESWriter.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"

namespace {

using panels_test::PanelsTest;

// Tests assume cells are numbered row by row from 1, so cell (row, col) is design row × 7 + col +
// 1; for example (4, 6) is 35.
constexpr int kEmoticons = kEmoticonGrid * kEmoticonGrid;

// Emoticon n of size s has one block in thread n, 10 × (s + 1) units wide,
// so a layer tells which design it came from.
void writeEmoticonFolder(const std::string& root) {
    namespace fs = boost::filesystem;
    // Size index s picks the folder, so ImportEmoticon(1, 12, …) reads Medium/12.pes.
    const char* sizes[] = {"Small", "Medium", "Large"};
    for (int s = 0; s < 3; ++s) {
        const fs::path folder = fs::path(root) / "Emoticon/PES" / sizes[s];
        fs::create_directories(folder);
        for (int n = 1; n <= kEmoticons; ++n) {
            PESData design;
            design.parameter.setType(PESData::ObjectStitch);
            StitchBlock block;
            // Widths are 10, 20 and 30 units for Small, Medium and Large, and the tests tell sizes
            // apart by measuring right − left against these values.
            const int w = 10 * (s + 1);
            for (const auto& [x, y] : {std::pair{0, 0}, {w, 0}, {w, w}, {0, w}}) block.addStitch(Stitch(x, y, false));
            // The thread number equals the design number, so threadOf on an imported layer returns
            // n.
            block.setColorFromIndex(n);
            design.addStitchBlock(block);
            design.recalculate();
            wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
            // Because ASSERT_TRUE returns from this void helper on failure, a failed write stops
            // the whole folder from being written.
            ASSERT_TRUE(wkBufferToFile((folder / (std::to_string(n) + ".pes")).string(), bytes, true));
        }
    }
    // Thumbnails are written only for Large, under JPG128.
    const fs::path thumbnails = fs::path(root) / "Emoticon/JPG128/Large";
    fs::create_directories(thumbnails);
    for (int n = 1; n <= kEmoticons; ++n) {
        // Each 64 × 64 thumbnail is filled with thread n's colour and has a white square from 20
        // to 44, so thumbnails differ only in their border colour.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Color c = getEmbroideryColor(n);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, c.r, c.g, c.b, 255));
        const SDL_Rect eye{20, 20, 24, 24};
        SDL_FillRect(picture, &eye, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
        // The loader reads a picture by its content, whatever its name says.
        ASSERT_EQ(IMG_SavePNG(picture, (thumbnails / (std::to_string(n) + ".jpg")).string().c_str()), 0);
        SDL_FreeSurface(picture);
    }
}

class EmoticonPicker : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // Both statics are built once per process, so the folder is written once and shared by
        // every test in this fixture. The data root is still set in each SetUp.
        static const std::string folder = testing_support::temporaryHome() + "/emoticon-data";
        static const bool written = [] {
            writeEmoticonFolder(folder);
            return true;
        }();
        (void)written;
        hideToolBoxPages();
        PES_CreateFontBox();
        PES_CreateEffectBox();
        wkSetDataPathRoot(folder);
        // One frame lets the panels just created lay themselves out before a test drives them.
        stepFrame();
    }

    PES_EmoticonPicker* open() {
        // Calls the button's handler directly, then waits two frames for the picker to appear. The
        // picker must be root's last child; otherwise dynamic_cast gives null, which the tests
        // assert against.
        btEmoticon->onClick(btEmoticon);
        stepFrame(2);
        return dynamic_cast<PES_EmoticonPicker*>(root->children.back());
    }

    // A quick click at the centre of grid cell (row, col).
    void pick(PES_EmoticonPicker* picker, int row, int col) {
        // Worked example: (1, 3) clicks at x = area.x + m + 3.5 × cell and y = area.y + m + 1.5 ×
        // cell, both in window units.
        const int m = picker->gridMargin();
        const int cell = picker->cellSize();
        click(picker->area.x + m + col * cell + cell / 2, picker->area.y + m + row * cell + cell / 2);
    }

    // Returns 0 when the layer has no blocks; otherwise it returns the first block's thread.
    static int threadOf(const PESData& layer) { return layer.blocks.empty() ? 0 : layer.blocks[0].colorIndex; }
};

TEST_F(EmoticonPicker, ImportsADesignByItsSizeAndNumber) {
    // The third argument decides undo. With false, the design is added but no entry is recorded;
    // with true, one entry is recorded.
    EXPECT_TRUE(ImportEmoticon(1, 12, false));
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(threadOf(pesdataList[0]), 12);
    EXPECT_NEAR(pesdataList[0].right - pesdataList[0].left, 20, 1);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    EXPECT_TRUE(ImportEmoticon(2, 49, true));
    EXPECT_EQ(pesdataList.size(), 2u);
    EXPECT_EQ(undoRedo.undoCount(), 1u);

    // Once Small/3.pes is removed, the import returns false and the layer list stays at two.
    boost::filesystem::remove(testing_support::temporaryHome() + "/emoticon-data/Emoticon/PES/Small/3.pes");
    EXPECT_FALSE(ImportEmoticon(0, 3, true));
    EXPECT_EQ(pesdataList.size(), 2u);
}

TEST_F(EmoticonPicker, PicksPreviewOneLayerAndOkRecordsIt) {
    PES_EmoticonPicker* picker = open();
    ASSERT_NE(picker, nullptr);
    // The picks form a preview. Each one replaces the layer from the pick before, so only the last
    // pick (4, 6), design 35, remains, with no undo entry.
    pick(picker, 0, 0);
    pick(picker, 1, 3);
    pick(picker, 4, 6);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(threadOf(pesdataList[0]), 4 * 7 + 6 + 1);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
    stepFrame(2);
    saveFrame("emoticon-picker");

    // The Large button re-imports the chosen cell in place: it is still one layer, now 30 wide.
    // The chosen size's button turns inactive while Medium turns active again.
    picker->sizeButtons[2]->onClick(picker->sizeButtons[2]);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_NEAR(pesdataList[0].right - pesdataList[0].left, 30, 1);  // the large design
    EXPECT_EQ(PES_EmoticonSelectedSize(), 2);
    EXPECT_FALSE(picker->sizeButtons[2]->active);
    EXPECT_TRUE(picker->sizeButtons[1]->active);

    // OK keeps the single preview layer (thread 35) and makes it one undoable step. Undoing it
    // empties the document.
    picker->okButton->onClick(picker->okButton);
    ASSERT_EQ(pesdataList.size(), 1u);
    EXPECT_EQ(threadOf(pesdataList[0]), 35);
    EXPECT_EQ(undoRedo.undoCount(), 1u);
    stepFrame(2);
    EXPECT_EQ(dynamic_cast<PES_EmoticonPicker*>(root->children.back()), nullptr);  // closed
    undoRedo.undo();
    EXPECT_TRUE(pesdataList.empty());
}

TEST_F(EmoticonPicker, MarginsCountAsTheFirstRowOrColumnAndButtonsPickNothing) {
    PES_EmoticonPicker* picker = open();
    ASSERT_NE(picker, nullptr);
    const int m = picker->gridMargin();
    const int cell = picker->cellSize();
    // The click lies in the left margin at x = area.x + 2, yet it selects column 0 of the third
    // row.
    click(picker->area.x + 2, picker->area.y + m + 2 * cell + cell / 2);  // left margin, third row
    EXPECT_EQ(PES_EmoticonSelectedRow(), 2);
    EXPECT_EQ(PES_EmoticonSelectedColumn(), 0);
    const size_t layers = pesdataList.size();
    // y lies past all kEmoticonGrid rows, in the button row. There the selection stays (2, 0) and
    // no layer is added.
    click(picker->area.x + 180, picker->area.y + kEmoticonGrid * cell + m + cell / 2);  // the button row
    EXPECT_EQ(PES_EmoticonSelectedRow(), 2);
    EXPECT_EQ(PES_EmoticonSelectedColumn(), 0);
    EXPECT_EQ(pesdataList.size(), layers);
    picker->close();
    stepFrame(2);
}

// The fake clock is installed with GUI_SetClock, so the test sets exactly how many ticks pass
// between press and release.
Uint32 fakeNow = 0;
Uint32 fakeTicks() { return fakeNow; }

TEST_F(EmoticonPicker, OnlyAQuickClickPicks) {
    PES_EmoticonPicker* picker = open();
    ASSERT_NE(picker, nullptr);
    pick(picker, 0, 0);
    GUI_SetClock(fakeTicks, nullptr);
    const int m = picker->gridMargin();
    const int cell = picker->cellSize();
    struct Case {
        Uint32 held;
        int row, col;
        bool picked;
    };
    // The threshold is inclusive: a press held 201 ticks picks nothing, while 200 or 0 ticks pick.
    // The first case reuses cell (5, 5) to show that the second case's match is a real new pick.
    for (const Case c : {Case{201, 5, 5, false}, Case{200, 5, 5, true}, Case{0, 6, 1, true}}) {
        SCOPED_TRACE(c.held);
        const int x = picker->area.x + m + c.col * cell + cell / 2;
        const int y = picker->area.y + m + c.row * cell + cell / 2;
        SDL_Event event;
        SDL_zero(event);
        event.button.x = x;
        event.button.y = y;
        event.button.button = SDL_BUTTON_LEFT;
        event.type = SDL_MOUSEBUTTONDOWN;
        // Each press starts at tick 10000, and the release comes c.held ticks later.
        fakeNow = 10000;
        GUI_RouteEvent(&event);
        event.type = SDL_MOUSEBUTTONUP;
        fakeNow += c.held;
        GUI_RouteEvent(&event);
        EXPECT_EQ(PES_EmoticonSelectedRow() == c.row && PES_EmoticonSelectedColumn() == c.col, c.picked);
    }
    // Restores the clock so later tests run on real time.
    GUI_SetClock(nullptr, nullptr);
    EXPECT_EQ(pesdataList.size(), 1u);  // every pick replaced the one before
    // The last quick pick was (6, 1), so design 6 × 7 + 1 + 1 = 44.
    EXPECT_EQ(threadOf(pesdataList[0]), 6 * 7 + 1 + 1);
}

// The second picker starts on Medium and on the row picked in the first. Its OK adds a new layer,
// design 3 × 7 + 3 + 1 = 25, rather than reusing one.
TEST_F(EmoticonPicker, ANewPickerStartsOnTheLastCellAndMedium) {
    PES_EmoticonPicker* first = open();
    pick(first, 3, 3);
    first->close();
    stepFrame(2);
    const size_t layers = pesdataList.size();
    PES_EmoticonPicker* second = open();
    EXPECT_EQ(PES_EmoticonSelectedSize(), 1);
    EXPECT_EQ(PES_EmoticonSelectedRow(), 3);
    second->okButton->onClick(second->okButton);  // a new picker imports anew
    EXPECT_EQ(pesdataList.size(), layers + 1);
    EXPECT_EQ(threadOf(pesdataList.back()), 3 * 7 + 3 + 1);
}

TEST_F(EmoticonPicker, ClosingGivesTheInputBack) {
    // Input is switched off before the picker opens, and closing the picker must switch the tool
    // box and top bar back on.
    PES_EnableInputEvent(false);
    PES_EmoticonPicker* picker = open();
    picker->close();
    stepFrame(2);
    EXPECT_TRUE(toolBox->inputEnabled);
    EXPECT_TRUE(topBar->inputEnabled);
}

}  // namespace
