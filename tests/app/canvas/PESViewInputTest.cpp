// Canvas input: picking, the undoable "Move" drag, click and double-click
// routing, deselection, arrow nudges and Ctrl panning.
#include <gtest/gtest.h>

#include <SDL_timer.h>

#include "CanvasFixture.h"
#include "app/canvas/gfxDrawUtils.h"
#include "app/commands/TranslateCommand.h"
#include "engine/core/wkBuffer.h"
#include "engine/design/PESWriter.h"
#include "engine/stitch/StitchSimulator.h"
#include "support/LogRecorder.h"

using canvas_testing::CanvasTest;

namespace {

std::vector<Stitch> stitchesOf(const PESData& object) { return object.blocks.at(0).stitches; }

}  // namespace

TEST_F(CanvasTest, DragRecordsMoveAndUndoPutsTheStitchesBack) {
    pesDrawScale = 2.0f;
    const int row = addLayer(canvas_testing::zigzagLayer(0, 0, 100, 60, 5));
    const std::vector<Stitch> before = stitchesOf(pesdataList[row]);
    stepFrame();

    const SDL_Point p = drawnCentre(pesdataList[row]);
    sendButton(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    EXPECT_EQ(current, row);
    EXPECT_TRUE(drag);
    for (int step = 1; step <= 4; ++step) sendMotion(p.x + 10 * step, p.y);
    // Only the drawn bounds follow the pointer while dragging.
    EXPECT_EQ(pesdataList[row].left, -50 + 20);
    EXPECT_EQ(stitchesOf(pesdataList[row]), before);
    SDL_Delay(210);  // a slow press: the release does not count as a click
    sendButton(SDL_MOUSEBUTTONUP, p.x + 40, p.y);

    ASSERT_EQ(undoRedo.undoCount(), 1u);
    const std::vector<Stitch> moved = stitchesOf(pesdataList[row]);
    ASSERT_EQ(moved.size(), before.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].x, before[i].x + 20);
        EXPECT_EQ(moved[i].y, before[i].y);
    }
    EXPECT_FALSE(drag);
    EXPECT_FALSE(pesdataList[row].dragging);

    ASSERT_TRUE(undoRedo.undo());
    EXPECT_EQ(stitchesOf(pesdataList[row]), before);
    EXPECT_EQ(pesdataList[row].left, -50);
    ASSERT_TRUE(undoRedo.redo());
    EXPECT_EQ(stitchesOf(pesdataList[row])[0].x, before[0].x + 20);
}

TEST(TranslateCommandTest, NamedMoveAndHoldsNoDesignCopy) {
    pesdataList.clear();
    pesdataList.push_back(canvas_testing::zigzagLayer(0, 0, 100, 60, 5));
    const std::vector<Stitch> before = pesdataList[0].blocks[0].stitches;
    TranslateCommand command(0, 7, -3);
    EXPECT_EQ(command.name, "Move");
    command.execute();
    EXPECT_EQ(pesdataList[0].blocks[0].stitches[0].x, before[0].x + 7);
    EXPECT_EQ(pesdataList[0].top, -30 - 3);
    command.undo();
    EXPECT_EQ(pesdataList[0].blocks[0].stitches, before);
    // A row that no longer exists is left alone.
    TranslateCommand stale(3, 1, 1);
    stale.execute();
    stale.undo();
    pesdataList.clear();
}

TEST_F(CanvasTest, DragEndingWhereItStartedRecordsNothing) {
    const int row = addLayer(canvas_testing::zigzagLayer(0, 0, 200, 100, 5));
    stepFrame();
    const SDL_Point p = drawnCentre(pesdataList[row]);
    sendButton(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    sendMotion(p.x + 30, p.y);
    sendMotion(p.x, p.y);
    sendButton(SDL_MOUSEBUTTONUP, p.x, p.y);
    EXPECT_EQ(undoRedo.undoCount(), 0u);
}

TEST_F(CanvasTest, ClickPicksTheDrawnCentreWhateverTheBars) {
    // Bars above, below and to the right of the canvas.
    topBar = new GUI_View(root, "top", 0, 0, canvas_testing::kCanvasWindowWidth, 36, cBlack);
    bottomBar = new GUI_View(root, "bottom", 0, canvas_testing::kCanvasWindowHeight - 20,
                             canvas_testing::kCanvasWindowWidth, 20, cBlack);
    toolBox = new GUI_View(root, "tools", canvas_testing::kCanvasWindowWidth - 240, 36, 240, 700, cLightGrey);
    stepFrame();
    // The main window builds the canvas after its bars: under the top bar.
    canvas->hide();
    canvas = PES_CreatePESView(root);
    bottomBar->toTop();
    toolBox->toTop();
    stepFrame();
    ASSERT_EQ(canvas->area.y, 36);
    PESViewZoomToFitHoopSize(canvas);
    addLayer(canvas_testing::zigzagLayer(-200, -150, 120, 80, 5));
    addLayer(canvas_testing::zigzagLayer(250, 200, 120, 80, 9));
    stepFrame();
    saveFrame("canvas_with_bars");
    for (int row : {0, 1}) {
        const SDL_Point p = drawnCentre(pesdataList[row]);
        ASSERT_LT(p.x, toolBox->area.x);
        sendButton(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        sendButton(SDL_MOUSEBUTTONUP, p.x, p.y);
        EXPECT_EQ(current, row);
        stepFrame();
        // The picked layer's frame is drawn around the point clicked.
        EXPECT_TRUE(pesdataList[row].selected);
    }
}

TEST_F(CanvasTest, DoubleClickOpensTheDialogOfTheLayerKind) {
    const struct {
        int type;
        int effect, flip;
    } cases[] = {{1, 0, 1}, {4, 1, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        pesdataList.clear();
        PESData object = canvas_testing::zigzagLayer(0, 0, 200, 100, 5);
        object.parameter.type = c.type;
        addLayer(object);
        current = -1;
        int effect = 0, flip = 0;
        pesViewHooks.openEffectDialog = [&effect](PESData&) { ++effect; };
        pesViewHooks.openEffectFlipDialog = [&flip](PESData&) { ++flip; };
        stepFrame();
        testing_support::LogRecorder recorder;
        const SDL_Point p = drawnCentre(pesdataList[0]);
        sendButton(SDL_MOUSEBUTTONDOWN, p.x, p.y, 2);
        sendButton(SDL_MOUSEBUTTONUP, p.x, p.y, 2);
        EXPECT_EQ(current, 0);
        EXPECT_EQ(effect, c.effect) << "type " << c.type;
        EXPECT_EQ(flip, c.flip) << "type " << c.type;
        EXPECT_EQ(recorder.contains("DBClick"), c.effect + c.flip > 0) << "type " << c.type;
    }
}

TEST_F(CanvasTest, ClickOnEmptyHoopDeselectsQuietlyUnlessLocked) {
    addLayer(canvas_testing::zigzagLayer(0, 0, 100, 100, 5));
    current = 0;
    int quietClears = 0, enableRules = 0;
    pesViewHooks.clearSelectionQuietly = [&] {
        ++quietClears;
        current = -1;
    };
    pesViewHooks.updateGUIEnableState = [&enableRules] { ++enableRules; };
    stepFrame();
    const int before = selections;
    const SDL_Point empty = {canvas->area.w / 2 + 300, canvas->area.y + canvas->area.h / 2 + 200};
    sendButton(SDL_MOUSEBUTTONDOWN, empty.x, empty.y);
    sendButton(SDL_MOUSEBUTTONUP, empty.x, empty.y);
    EXPECT_EQ(quietClears, 1);
    EXPECT_EQ(enableRules, 1);
    EXPECT_EQ(selections, before);  // the list's own selection action did not run
    EXPECT_FALSE(pesdataList[0].selected);

    pesdataList[0].parameter.locked = true;
    current = 0;
    stepFrame();
    sendButton(SDL_MOUSEBUTTONDOWN, empty.x, empty.y);
    sendButton(SDL_MOUSEBUTTONUP, empty.x, empty.y);
    EXPECT_EQ(quietClears, 1);
    EXPECT_EQ(current, 0);
}

TEST_F(CanvasTest, PictureLayerAtOrBelowTheCurrentRowCatchesClicks) {
    PESData picture;
    picture.parameter.setType(3);
    pesdataList.push_back(picture);
    addLayer(canvas_testing::zigzagLayer(0, 0, 100, 100, 5));
    current = 1;
    stepFrame();
    sendButton(SDL_MOUSEBUTTONDOWN, 40, canvas->area.y + 60);
    EXPECT_EQ(current, 0);
}

TEST_F(CanvasTest, ArrowKeysNudgeAsUndoableMovesAndKeysSetModifiers) {
    PESData layer = canvas_testing::zigzagLayer(0, 0, 100, 100, 5);
    layer.parameter.locked = true;  // a nudge moves a locked layer too
    addLayer(layer);
    current = 0;
    const Stitch first = pesdataList[0].blocks[0].stitches[0];
    sendKey(SDLK_RIGHT);
    sendKey(SDLK_RIGHT);
    sendKey(SDLK_UP);
    sendKey(SDLK_LSHIFT);
    EXPECT_TRUE(PES_IsShiftKeyPressed());
    sendKey(SDLK_LSHIFT, SDL_KEYUP);
    EXPECT_FALSE(PES_IsShiftKeyPressed());
    EXPECT_EQ(pesdataList[0].blocks[0].stitches[0].x, first.x + 2);
    EXPECT_EQ(pesdataList[0].blocks[0].stitches[0].y, first.y - 1);
    // One step per press; the modifier keys record nothing.
    ASSERT_EQ(undoRedo.undoCount(), 3u);
    undoRedo.undo();
    EXPECT_EQ(pesdataList[0].blocks[0].stitches[0].y, first.y);
    undoRedo.redo();
    sendKey(SDLK_o);
    EXPECT_EQ(drawOptimized, 0);
    sendKey(SDLK_o);
    EXPECT_EQ(drawOptimized, 1);
    // Without a current layer nothing moves.
    current = -1;
    sendKey(SDLK_LEFT);
    EXPECT_EQ(pesdataList[0].blocks[0].stitches[0].x, first.x + 2);
}

TEST_F(CanvasTest, CtrlDragPansByTheSliderSpeedWithinTheLargestHoop) {
    slider->setValue(0.5f, true);
    userpan = guiVec2f(0, 0);
    sendKey(SDLK_LCTRL);
    sendMotion(100, 300);
    sendMotion(140, 300);
    EXPECT_FLOAT_EQ(userpan.x, 40 * 0.75f);
    sendKey(SDLK_LCTRL, SDL_KEYUP);

    // Panned as far as it goes each way, the largest hoop's edge comes to
    // the canvas's edge, on the left and at the top to the rulers' band:
    // marks on the largest hoop's four edges show where it is drawn.
    const int band = PESData::isShowRulers() ? kRulerBandWidth * GUI_scale : 0;
    // Design units; a zigzag 18 high ends exactly on its height.
    constexpr int kHalfLargest = 1800, kMark = 18;
    addLayer(canvas_testing::zigzagLayer(-kHalfLargest + kMark / 2, 0, kMark, kMark, 5));
    addLayer(canvas_testing::zigzagLayer(kHalfLargest - kMark / 2, 0, kMark, kMark, 5));
    addLayer(canvas_testing::zigzagLayer(0, -kHalfLargest + kMark / 2, kMark, kMark, 5));
    addLayer(canvas_testing::zigzagLayer(0, kHalfLargest - kMark / 2, kMark, kMark, 5));
    const struct {
        const char* name;
        SDL_Point way;  // of the pointer, many times over
        int mark;       // the layer on the edge that comes into sight
    } pans[] = {{"right", {50, 0}, 0}, {"left", {-50, 0}, 1}, {"down", {0, 50}, 2}, {"up", {0, -50}, 3}};
    for (const auto& pan : pans) {
        sendKey(SDLK_LCTRL);
        SDL_Point pointer = {canvas->area.w / 2, canvas->area.y + canvas->area.h / 2};
        sendMotion(pointer.x, pointer.y);
        for (int i = 0; i < 200; ++i) {
            pointer = {pointer.x + pan.way.x, pointer.y + pan.way.y};
            sendMotion(pointer.x, pointer.y);
        }
        sendKey(SDLK_LCTRL, SDL_KEYUP);
        const SDL_Rect mark = PES_CanvasObjectRect(pesdataList[pan.mark]);
        const int edge = pan.way.x > 0   ? mark.x
                         : pan.way.x < 0 ? canvas->area.w - (mark.x + mark.w)
                         : pan.way.y > 0 ? mark.y
                                         : canvas->area.h - (mark.y + mark.h);
        EXPECT_NEAR(edge, pan.way.x > 0 || pan.way.y > 0 ? band : 0, 1) << pan.name;
    }
}

TEST_F(CanvasTest, HandlesOfTheSelectedVectorLayerAreFoundWhereDrawn) {
    PESData shape = canvas_testing::sewnShape(stitch_shapes::rectangle(), 5);
    const int row = addLayer(shape);
    current = row;
    stepFrame();  // marks the layer selected and drawn
    saveFrame("canvas_selected_vector_layer");
    const SDL_Rect r = PES_CanvasObjectRect(pesdataList[row]);
    const int top = canvas->area.y;
    // The side handle in the middle of the right edge arms a width scale.
    sendMotion(r.x + r.w, top + r.y + r.h / 2);
    EXPECT_EQ(objectScaleMode, 0);
    EXPECT_EQ(pixelAt(r.x + r.w, top + r.y + r.h / 2), cLightGrey);
    // The corner handle: both.
    sendMotion(r.x + r.w, top + r.y + r.h);
    EXPECT_EQ(objectScaleMode, 2);
    // The rotation knob above the frame.
    sendMotion(r.x + r.w / 2, top + r.y - 16);
    EXPECT_TRUE(objectRotating);
    EXPECT_EQ(pixelAt(r.x + r.w / 2, top + r.y - 16), cGreen);
    // Off every handle: nothing armed.
    sendMotion(r.x + r.w / 4, top + r.y + r.h / 4);
    EXPECT_EQ(objectScaleMode, -1);
    EXPECT_FALSE(objectRotating);

    // A drag on the side handle widens the frame and, at the release, the shape.
    const int oldWidth = pesdataList[row].right - pesdataList[row].left;
    sendMotion(r.x + r.w, top + r.y + r.h / 2);
    sendButton(SDL_MOUSEBUTTONDOWN, r.x + r.w, top + r.y + r.h / 2);
    EXPECT_TRUE(mouseDrag);
    sendMotion(r.x + r.w + 60, top + r.y + r.h / 2);
    sendButton(SDL_MOUSEBUTTONUP, r.x + r.w + 60, top + r.y + r.h / 2);
    EXPECT_FALSE(mouseDrag);
    EXPECT_EQ(objectScaleMode, -1);
    EXPECT_GT(pesdataList[row].right - pesdataList[row].left, oldWidth);
}

// The release that ends a stretch or a turn with the handles is read as any
// release: where the pointer ends decides. Off every layer it deselects the
// layer worked on; on a layer after a quick press it picks that layer (the
// one worked on again, or another); after a slow press it changes nothing.
TEST_F(CanvasTest, AHandleDragReleaseDeselectsOrPicksWhereThePointerEnds) {
    enum Grip { SideHandle, CornerHandle, Knob };
    enum Release { OffEveryLayer, OnItself, OnTheOtherLayer };
    enum Outcome { Deselected, KeptSelected, OtherPicked };
    const struct {
        const char* name;
        Grip grip;
        Release release;
        SDL_Point move;  // the pointer's way from the handle when off every layer
        bool slow;       // the button held past a click's time
        Outcome outcome;
    } cases[] = {
        {"corner handle below its new frame", CornerHandle, OffEveryLayer, {40, 120}, false, Deselected},
        {"knob straight up, a little to the right", Knob, OffEveryLayer, {40, -200}, false, Deselected},
        {"knob turned half round, onto the layer itself", Knob, OnItself, {0, 0}, false, KeptSelected},
        {"side handle onto another layer, quickly", SideHandle, OnTheOtherLayer, {0, 0}, false, OtherPicked},
        {"side handle onto another layer, slowly", SideHandle, OnTheOtherLayer, {0, 0}, true, KeptSelected},
    };
    for (const auto& c : cases) {
        pesdataList.clear();
        const int row = addLayer(canvas_testing::sewnShape(stitch_shapes::rectangle(), 5));
        // Another layer to the right of it, drawn above it.
        const int other = addLayer(canvas_testing::zigzagLayer(pesdataList[row].right + 400, 0, 200, 200, 9));
        current = row;
        int quietClears = 0;
        pesViewHooks.clearSelectionQuietly = [this, &quietClears] {
            ++quietClears;
            current = -1;
        };
        stepFrame();
        ASSERT_TRUE(pesdataList[row].selected) << c.name;
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[row]);
        const float turnedFrom = pesdataList[row].parameter.rotateValue;
        const int top = canvas->area.y;
        const SDL_Point handle = c.grip == Knob ? SDL_Point{r.x + r.w / 2, top + r.y - kRotationHandleRise}
                                 : c.grip == CornerHandle ? SDL_Point{r.x + r.w, top + r.y + r.h}
                                                          : SDL_Point{r.x + r.w, top + r.y + r.h / 2};
        // Half round, the knob's pointer ends below the centre, well inside the frame.
        const SDL_Point release = c.release == OnTheOtherLayer ? drawnCentre(pesdataList[other])
                                  : c.release == OnItself      ? SDL_Point{r.x + r.w / 2, top + r.y + r.h * 3 / 4}
                                                               : SDL_Point{handle.x + c.move.x, handle.y + c.move.y};
        sendMotion(handle.x, handle.y);
        sendButton(SDL_MOUSEBUTTONDOWN, handle.x, handle.y);
        ASSERT_TRUE(mouseDrag) << c.name;
        sendMotion(release.x, release.y);
        if (c.slow) SDL_Delay(210);
        sendButton(SDL_MOUSEBUTTONUP, release.x, release.y);
        EXPECT_FALSE(mouseDrag) << c.name;
        EXPECT_EQ(current, c.outcome == Deselected ? -1 : c.outcome == OtherPicked ? other : row) << c.name;
        EXPECT_EQ(quietClears, c.outcome == Deselected ? 1 : 0) << c.name;
        if (c.outcome == Deselected) {
            EXPECT_FALSE(pesdataList[row].selected) << c.name;
        }
        // The drag did its work whatever the release picked.
        if (c.grip == Knob) {
            EXPECT_NE(pesdataList[row].parameter.rotateValue, turnedFrom) << c.name;
        } else {
            EXPECT_GT(PES_CanvasObjectRect(pesdataList[row]).w, r.w) << c.name;
        }
    }
}

TEST_F(CanvasTest, PlaybackDrawsTheSewnStitchesAndStopsAtTheEnd) {
    addLayer(canvas_testing::zigzagLayer(0, 0, 300, 200, 5));
    simulator->start();
    simulator->position = 60;  // of about a hundred
    stepFrame();
    saveFrame("canvas_playback");
    EXPECT_TRUE(simulator->isRunning());
    // Past the design's last stitch the playback stops itself.
    simulator->position = static_cast<float>(pesdataList[0].stitchCount + 5);
    stepFrame();
    EXPECT_FALSE(simulator->isRunning());
    simulator->stop();
}
