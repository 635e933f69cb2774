// The layer list in a window: rows follow the document through its hooks,
// a click selects a layer, and a row draws its thumbnail scaled into the
// 96-unit box with the lock and hidden marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/commands/LayerCommands.h"
#include "app/panels/LayerList.h"
#include "app/shell/AppHooks.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/ProjectTestSupport.h"
#include "toolkit/ToolkitWindow.h"
#include "toolkit/drawing/SDLSmartTexture.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"

namespace {

const SDL_Color kRed = {255, 0, 0, 255};

// A solid red texture standing for a thumbnail.
SDL_Texture* redTexture(int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(GUI_renderer, texture);
    SDL_SetRenderDrawColor(GUI_renderer, 255, 0, 0, 255);
    SDL_RenderClear(GUI_renderer);
    SDL_SetRenderTarget(GUI_renderer, nullptr);
    return texture;
}

class LayerListTest : public toolkit_testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        savedHooks = pesDocumentHooks;
        pesdataList.clear();
        undoRedo.clear();
        installApplicationHooks();
        layerListCallbacks.updateGUIEnableState = [this] { ++enableRuns; };
        list = PES_CreateLayerList(root, 0, 0, 240, 200);
        PES_AppInit(list);
    }
    void TearDown() override {
        pesdataList.clear();
        undoRedo.clear();
        layerList = nullptr;
        clearApplicationHooks();
        pesDocumentHooks = savedHooks;
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        ToolkitTest::TearDown();
    }

    // Layers with 5 + i stitches, so each row's title tells its object.
    void addLayers(int count) {
        for (int i = 0; i < count; ++i) {
            PESData layer;
            layer.parameter.setType(PESData::ObjectStitch);
            layer.parameter.text = "L" + std::to_string(i);
            StitchBlock block;
            for (int s = 0; s < 5 + i; ++s) block.addStitch(Stitch(10 * s, 3 * s, false));
            layer.addStitchBlock(block);
            layer.recalculate();
            insertLayer(layer);
        }
    }

    void expectRowsShowTheirObjects() {
        ASSERT_EQ(list->getSize(), static_cast<int>(pesdataList.size()));
        for (int j = 0; j < list->getSize(); ++j) {
            EXPECT_EQ(list->getCellAtIndex(j)->title,
                      std::to_string(pesdataList[j].stitchCount) + " stitches")
                << "row " << j;
            EXPECT_TRUE(list->getCellAtIndex(j)->showCheckMark);
        }
    }

    GUI_List* list = nullptr;
    int enableRuns = 0;
    std::vector<SDL_Texture*> textures;

private:
    PESDocumentHooks savedHooks;
};

TEST_F(LayerListTest, RowsFollowTheDocumentAndItsUndo) {
    addLayers(3);
    expectRowsShowTheirObjects();
    EXPECT_EQ(list->selectedIndex, 2);
    EXPECT_TRUE(pesdataList[2].selected);
    EXPECT_FALSE(pesdataList[0].selected);
    EXPECT_GE(enableRuns, 3);

    list->selectChanged(1);
    deleteLayer();
    EXPECT_EQ(list->getSize(), 2);
    expectRowsShowTheirObjects();
    undoRedo.undo();
    expectRowsShowTheirObjects();
    EXPECT_EQ(list->selectedIndex, 1);
    EXPECT_EQ(pesdataList[1].parameter.text, "L1");

    duplicateLayer();
    sendBackward();
    mergeDownLayer();
    expectRowsShowTheirObjects();
    while (undoRedo.canUndo()) undoRedo.undo();
    expectRowsShowTheirObjects();
    EXPECT_EQ(list->getSize(), 3);
    // Each row shows its own layer's thumbnail after the round of undos.
    for (int j = 0; j < list->getSize(); ++j) {
        EXPECT_EQ(pesdataList[j].textureId, j);
        EXPECT_EQ(list->getCellAtIndex(j)->icon, SDLSmartTexture::get(static_cast<Uint8>(j))->texture());
    }
    stepFrame(2);
    saveFrame("layer-list-after-undo");
}

// Which channel is the largest: the hue a shaded or lit thread keeps.
int strongestChannel(SDL_Color c) {
    if (c.r >= c.g && c.r >= c.b) return 0;
    return c.g >= c.b ? 1 : 2;
}

// A coloured pixel of that thread, not the white or grey around it.
bool ofThread(SDL_Color shown, SDL_Color thread) {
    const int spread = std::max({shown.r, shown.g, shown.b}) - std::min({shown.r, shown.g, shown.b});
    return spread > 30 && strongestChannel(shown) == strongestChannel(thread);
}

TEST_F(LayerListTest, DeleteAndItsUndoKeepEveryRowsThumbnailWithoutRedrawingTheLaterRows) {
    // Three dense patches in red, blue and green thread (palette 5, 2, 3),
    // each row's thumbnail showing its own colour.
    const int palette[] = {5, 2, 3};
    for (int i = 0; i < 3; ++i) {
        PESData layer;
        layer.parameter.setType(PESData::ObjectStitch);
        StitchBlock block;
        block.setColorFromIndex(palette[i]);
        for (int y = 0; y <= 200; y += 4) {
            block.addStitch(Stitch(0, y, false));
            block.addStitch(Stitch(200, y + 2, false));
        }
        layer.addStitchBlock(block);
        layer.recalculate();
        insertLayer(layer);
    }
    auto expectRowsShowTheirColours = [this](const char* when) {
        SCOPED_TRACE(when);
        stepFrame(2);
        for (int j = 0; j < list->getSize(); ++j) {
            GUI_ListCell* cell = list->getCellAtIndex(j);
            EXPECT_EQ(pesdataList[j].textureId, j);
            ASSERT_NE(SDLSmartTexture::get(static_cast<Uint8>(j)), nullptr) << j;
            EXPECT_EQ(cell->icon, SDLSmartTexture::get(static_cast<Uint8>(j))->texture()) << j;
            // The middle of the thumbnail box shows the patch's thread.
            const GUI_Rect& a = cell->area;
            const SDL_Color shown = pixelAt(a.x + (8 + 48) * GUI_scale, a.y + a.h / 2);
            EXPECT_TRUE(ofThread(shown, pesdataList[j].blocks[0].color))
                << "row " << j << " shows " << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
        }
    };
    expectRowsShowTheirColours("drawn");
    SDL_Texture* const blue = list->getCellAtIndex(1)->icon;
    SDL_Texture* const green = list->getCellAtIndex(2)->icon;

    list->selectChanged(0);
    deleteLayer();
    ASSERT_EQ(list->getSize(), 2);
    // The later rows moved down with their own pictures: nothing was drawn again.
    EXPECT_EQ(list->getCellAtIndex(0)->icon, blue);
    EXPECT_EQ(list->getCellAtIndex(1)->icon, green);
    expectRowsShowTheirColours("deleted");

    undoRedo.undo();
    ASSERT_EQ(list->getSize(), 3);
    EXPECT_EQ(list->getCellAtIndex(1)->icon, blue);
    EXPECT_EQ(list->getCellAtIndex(2)->icon, green);
    expectRowsShowTheirColours("undone");
    saveFrame("layer-list-delete-undo");
}

TEST_F(LayerListTest, AClickSelectsTheLayer) {
    addLayers(3);
    stepFrame();
    const GUI_Rect& a = list->getCellAtIndex(0)->area;
    routeMouse(SDL_MOUSEBUTTONDOWN, a.x + a.w / 2, a.y + a.h / 2);
    routeMouse(SDL_MOUSEBUTTONUP, a.x + a.w / 2, a.y + a.h / 2);
    EXPECT_EQ(list->selectedIndex, 0);
    EXPECT_TRUE(pesdataList[0].selected);
    EXPECT_FALSE(pesdataList[2].selected);
}

TEST_F(LayerListTest, RowsDrawScaledThumbnailsAndMarks) {
    addLayers(2);
    pesdataList[0].parameter.locked = true;
    pesdataList[0].parameter.visible = false;
    // A 300 x 100 thumbnail in a 64-unit row (box 96 x 48) is drawn at
    // 0.9 * min(96/300, 48/100) = 0.288: 86 x 28 pixels.
    for (int row = 0; row < 2; ++row) {
        GUI_ListCell* cell = list->getCellAtIndex(row);
        textures.push_back(redTexture(300, 100));
        cell->setIcon(textures.back(), true);
        cell->iconRect.w = 300;
        cell->iconRect.h = 100;
    }
    list->selectChanged(1);
    stepFrame(2);
    saveFrame("layer-list-rows");

    const GUI_Rect& a = list->getCellAtIndex(0)->area;
    const int middle = a.y + a.h / 2;
    int first = -1, last = -1;
    for (int x = a.x; x < a.x + 120; ++x) {
        if (pixelAt(x, middle) == kRed) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0);
    EXPECT_EQ(last - first + 1, 86);
    // Centred in the box that starts 8 pixels in: 8 + (96 - 86) / 2.
    EXPECT_EQ(first - a.x, 13);
    int top = -1, bottom = -1;
    for (int y = a.y; y < a.y + a.h; ++y) {
        if (pixelAt(first + 10, y) == kRed) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    EXPECT_EQ(bottom - top + 1, 28);
    // The thread-colour strip at the left edge.
    EXPECT_EQ(pixelAt(a.x + 1, middle), list->getCellAtIndex(0)->checkMarkColor);
    // The lock mark dimmed at the bottom right of the unselected row: some
    // grey pixel there, none on the selected row's white.
    bool dimmed = false;
    for (int y = a.y + a.h - 12 - lockRect.h; y < a.y + a.h - 12; ++y)
        for (int x = a.x + a.w - 12 - lockRect.w; x < a.x + a.w - 12; ++x)
            if (pixelAt(x, y).r > 100 && pixelAt(x, y).r < 160) dimmed = true;
    EXPECT_TRUE(dimmed);
}

}  // namespace
