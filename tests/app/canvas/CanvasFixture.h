#pragma once
// The hoop canvas in a 1024 x 768 offscreen window, with an empty document
// whose layer selection is a plain int behind the document hooks. Tests add
// layers, draw frames, push pointer events and read pixels back.
#include <gtest/gtest.h>

#include <memory>

#include "../AppTestWindow.h"
#include "app/canvas/PESToolSet.h"
#include "app/canvas/PESView.h"
#include "app/canvas/PESViewHooks.h"
#include "app/canvas/PESViewInput.h"
#include "app/shell/AppHooks.h"
#include "engine/design/PESDataHandles.h"
#include "support/StitchShapes.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"

namespace canvas_testing {

constexpr int kCanvasWindowWidth = 1024;
constexpr int kCanvasWindowHeight = 768;

// A vector layer step-filled from a path, moved so that its centre lies on
// the hoop centre.
inline PESData sewnShape(const GUI_Path& shape, int paletteIndex) {
    PESData object;
    object.parameter.setType(4);
    object.parameter.fillType = PESData::FillStep;
    object.parameter.fillColorIndex = paletteIndex - 1;
    object.parameter.colorIndex = paletteIndex - 1;
    GUI_Path* path = new GUI_Path(shape);
    path->setFilled(true);
    object.paths.push_back(path);
    object.applyFill(false);
    for (StitchBlock& block : object.blocks) block.setColorFromIndex(paletteIndex);
    object.recalculate();
    object.translate(-object.centerX, -object.centerY);
    object.recalculate();
    return object;
}

// A plain stitch layer: a zigzag column w x h design units centred on (cx, cy).
inline PESData zigzagLayer(int cx, int cy, int w, int h, int paletteIndex) {
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    StitchBlock block;
    block.setColorFromIndex(paletteIndex);
    for (int y = 0; y <= h; y += 4) {
        block.addStitch(Stitch(cx - w / 2, cy - h / 2 + y, false));
        block.addStitch(Stitch(cx + w / 2, cy - h / 2 + y + 2, false));
    }
    object.addStitchBlock(block);
    object.recalculate();
    return object;
}

class CanvasTest : public app_testing::AppWindowTest {
protected:
    CanvasTest() : AppWindowTest(kCanvasWindowWidth, kCanvasWindowHeight) {}

    void SetUp() override {
        AppWindowTest::SetUp();
        current = -1;
        installApplicationHooks();
        pesDocumentHooks.selectedLayer = [this] { return current; };
        pesDocumentHooks.selectLayer = [this](int row) {
            current = row;
            ++selections;
        };
        pesViewHooks = PESViewHooks();
        PESData::setHoopSize(100, 100);
        PESData::setShowRulers(true);
        PESData::setShowGrid(true);
        PES_CanvasResetInputState();
        drawOptimized = 1;
        userpan = guiVec2f(0, 0);
        canvas = PES_CreatePESView(root);
    }

    void TearDown() override {
        clearApplicationHooks();
        PES_ToolSet_Init(nullptr);
        slider = nullptr;
        simulatorBTgroup = nullptr;
        topBar = bottomBar = toolBox = pesView = nullptr;
        AppWindowTest::TearDown();
    }

    // Adds a layer the way a row would show it, thumbnail included.
    int addLayer(const PESData& object) {
        pesdataList.push_back(object);
        const int row = static_cast<int>(pesdataList.size()) - 1;
        renderThumbnail(row);
        return row;
    }

    // The thumbnail of layer row into registry slot row, through a list cell.
    void renderThumbnail(int row) {
        std::unique_ptr<GUI_ListCell> cell(new GUI_ListCell(nullptr, "", 0, 0, 100, 30, false, 0));
        cell->tag = row;
        pesdataList[row].renderToTexture(cell.get());
    }

    // The window point of an object's drawn centre.
    SDL_Point drawnCentre(const PESData& object) {
        const SDL_Rect r = PES_CanvasObjectRect(object);
        return {canvas->area.x + r.x + r.w / 2, canvas->area.y + r.y + r.h / 2};
    }

    void sendButton(Uint32 type, int x, int y, int clicks = 1) {
        SDL_Event event = toolkit_testing::mouseEvent(type, x, y);
        event.button.clicks = static_cast<Uint8>(clicks);
        PES_CanvasHandleEvent(canvas, root, &event);
    }

    void sendMotion(int x, int y) {
        SDL_Event event = toolkit_testing::mouseEvent(SDL_MOUSEMOTION, x, y);
        PES_CanvasHandleEvent(canvas, root, &event);
    }

    void sendKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.key.keysym.sym = key;
        PES_CanvasHandleEvent(canvas, root, &event);
    }

    GUI_View* canvas = nullptr;
    int current = -1;
    int selections = 0;
};

}  // namespace canvas_testing
