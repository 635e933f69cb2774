/*
 * Turns SDL events on the canvas into layer selection, dragging, handle turns and stretches,
 * panning and zoom. When the satin column tool is current, keys and presses also go to it.
 * PES_CanvasHandleEvent dispatches each event. A press starts a handle edit if an earlier motion
 * armed one over a handle; otherwise it picks a layer to drag. Motion carries the edit or drag on.
 * The release ends it, sews the layer again within budget, and records an undoable edit or move.
 * The state shared across these steps lives in file globals and InputState, which
 * PES_CanvasResetInputState clears.
 */
#include "app/canvas/PESViewInput.h"

#include <SDL_mouse.h>
#include <SDL_timer.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "engine/geometry/GUI_Math.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESDataHandles.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/LayerEditActions.h"
#include "app/canvas/PESDataRendering.h"
#include "app/canvas/PESSatinColumnTool.h"
#include "app/canvas/gfxDrawUtils.h"
#include "engine/geometry/guiRectangle.h"
#include "app/canvas/PESToolSet.h"
#include "app/canvas/PESView.h"
#include "app/canvas/PESViewHooks.h"
#include "app/commands/TranslateCommand.h"

// True from a press that begins a handle edit until the release. Motion applies turns and
// stretches only while it is set.
bool mouseDrag = false;
// Armed by motion over the turn handle, before any press.
bool objectRotating = false;
// −1 for none; otherwise the stretch mode from handleScale. Mode 0 shows the horizontal resize
// cursor, 1 the vertical one, and any other the diagonal one.
int objectScaleMode = -1;

// Empty until the main window fills it; each call in these files checks its hook first.
PESViewHooks pesViewHooks;

namespace {

// A press and release closer than this is a click that selects (ms).
constexpr Uint32 kClickTime = 200;

int mouseX = 0;
int mouseY = 0;
bool shiftPressed = false;
bool ctrlPressed = false;
// The layer as it was when a turn or a stretch with its handles began: the
// edit is recorded against it when the button is released.
std::unique_ptr<PESData> handleEditStart;

// lastMouseX/Y hold the pointer at the last applied step of a drag or handle edit. lastCenterX/Y
// hold the layer centre at the press; the release compares it with the centre then to size the
// move command.
struct InputState {
    Uint32 mouseTime = 0;
    int lastMouseX = 0, lastMouseY = 0;
    int lastCenterX = 0, lastCenterY = 0;
    int panLastX = -1, panLastY = -1;  // -1: no Ctrl-pan step yet
    // Set from multi-finger gestures; cleared by a finger lift or a mouse release.
    int fingerCount = 0;
};
InputState state;

bool validRow(int k) { return k >= 0 && static_cast<size_t>(k) < pesdataList.size(); }

// Null when no row is current (−1) or the row is out of range.
PESData* currentLayer() {
    const int row = PES_CurrentLayer();
    return validRow(row) ? &pesdataList[row] : nullptr;
}

bool satinToolCurrent() {
    return PES_GetCurrentToolType() == PES_TOOL_SATIN_COLUMN && PES_GetCurrentTool() &&
           PES_GetCurrentTool()->enabled;
}

// Half-open: the right and bottom edges are outside.
bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// x becomes relative to the canvas's left edge, in physical pixels, but y stays window-relative.
// Callers subtract canvas->area.y where they need the canvas frame.
void pointerFromMouse(GUI_View* canvas, int eventX, int eventY, int& mx, int& my) {
    mx = static_cast<int>(eventX * GUI_mouseScale) - canvas->area.x;
    my = static_cast<int>(eventY * GUI_mouseScale);
}

// Calls the hook only when the row changes, so selecting the current row again does not rerun its
// selection.
void selectRow(int k) {
    if (PES_CurrentLayer() != k) PES_HookSelectLayer(k);
}

// The resize cursors, made on first use and kept for the run.
void showCursor(SDL_SystemCursor id) {
    // Indexed by cursor id. A failed creation stays null and is tried again on the next call.
    static SDL_Cursor* cursors[SDL_NUM_SYSTEM_CURSORS] = {};
    if (!cursors[id]) cursors[id] = SDL_CreateSystemCursor(id);
    if (cursors[id]) SDL_SetCursor(cursors[id]);
}

// Panning slows as the zoom grows: slider 0 gives 1, 0.5 gives 0.75, and 1 gives 0.5 units of pan
// per pixel moved.
float panSpeed() { return guiMap(slider ? slider->getValue() : 0.5f, 0, 1, 1, 0.5f, false); }

void clampPan(GUI_View* canvas) {
    const int tb = PESViewToolBoxOffset();
    const SDL_Rect r = PESData::getMaxHoopRect(pesDrawScale, static_cast<int>(tb + userpan.x),
                                               static_cast<int>(userpan.y));
    // The visible width is the main view's width less the part of the canvas behind the tool box.
    const int visibleWidth =
        (pesView ? pesView->area.w : canvas->area.w) - (toolBox ? canvas->area.w - toolBox->area.x : 0);
    const int visibleHeight = canvas->area.h;
    // The view moves by half the pan times the scale. At the far ends an
    // edge of the largest hoop meets the canvas's edge, on the left and at
    // the top the edge of the rulers' band.
    const float s = static_cast<float>(GUI_scale);
    const float band = PESData::isShowRulers() ? static_cast<float>(kRulerBandWidth * GUI_scale) : 0.0f;
    // fabs keeps the range non-empty when the hoop is smaller than the view. Example: scale 1, no
    // rulers, largest hoop 1400 wide, visible width 1000: lx is 400, so the pan x stays within
    // −400..400.
    const float lx = std::fabs(static_cast<float>(r.w - visibleWidth)) / s;
    const float ly = std::fabs(static_cast<float>(r.h - visibleHeight)) / s;
    userpan = guiVec2f(guiClamp(userpan.x, -lx, lx + 2 * band / s), guiClamp(userpan.y, -ly, ly + 2 * band / s));
}

// Walks the layers from the top down as a press or release sees them. The
// visitor returns true to stop. A picture layer at or below the current row
// catches the click: it is selected and the walk ends there.
// (mx, my) are in the canvas's own frame, as PES_CanvasObjectRect.
template <class Visitor>
bool pickLayers(int mx, int my, bool& pictureCaught, Visitor visit) {
    pictureCaught = false;
    const int current = PES_CurrentLayer();
    // Top row first, matching the drawing order in which later rows cover earlier ones.
    for (int k = static_cast<int>(pesdataList.size()) - 1; k >= 0; --k) {
        PESData& object = pesdataList[k];
        // This test comes before the locked and visible checks, so a hidden or locked picture
        // layer at or below the current row still catches the click.
        if (k <= current && object.parameter.type == 3) {
            selectRow(k);
            pictureCaught = true;
            return true;
        }
        if (object.parameter.locked || !object.parameter.visible || !object.drawnOnCanvas) continue;
        // Hit-tests against PES_CanvasObjectRect in the canvas frame, which is why callers pass my
        // less canvas->area.y.
        if (inside(PES_CanvasObjectRect(object), mx, my)) {
            if (visit(k, object)) return true;
        }
    }
    return false;
}

// Live drag feedback: only the drawn bounds and the centre move; the
// stitches follow once, through the "Move" command at the release.
void moveDrawnLayer(PESData& layer, int dx, int dy) {
    layer.translate_tex(dx, dy);
    layer.recalculate_tex();
    flagChange();
}

void onKeyDown(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    // The satin tool sees every key first, and the key still goes through the switch below.
    if (satinToolCurrent()) __pes_satin_column_tool.keyPressed(key);
    int dx = 0, dy = 0;
    switch (key) {
        case SDLK_UP: dy = -1; break;
        case SDLK_DOWN: dy = 1; break;
        case SDLK_LEFT: dx = -1; break;
        case SDLK_RIGHT: dx = 1; break;
        // The 'o' key toggles between thumbnail drawing and stitch drawing.
        case SDLK_o: drawOptimized = drawOptimized ? 0 : 1; break;
        case SDLK_s:
            if (pesViewHooks.saveAsPES) pesViewHooks.saveAsPES();
            break;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: shiftPressed = true; break;
        case SDLK_LCTRL:
        case SDLK_RCTRL: ctrlPressed = true; break;
        default: break;
    }
    // Every key press nudges (by nothing for keys other than the arrows), locked or not.
    move_pes(dx, dy, event.key.repeat != 0);
}

// Only the modifier flags change on release; arrows and other keys act on the press alone.
void onKeyUp(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) shiftPressed = false;
    if (key == SDLK_LCTRL || key == SDLK_RCTRL) ctrlPressed = false;
}

bool onMouseMotion(GUI_View* canvas, GUI_View* parent, const SDL_Event& event) {
    int mx, my;
    pointerFromMouse(canvas, event.motion.x, event.motion.y, mx, my);
    // Stores the canvas-frame pointer for reading through PES_GetMouseX/Y.
    PES_SetMouseXY(mx, my);
    const int hx = PESViewHandleOffsetX();
    const int hy = PESViewHandleOffsetY();

    // Ctrl pans unless the satin tool is placing knots. The first motion with Ctrl only records
    // the position; each later one adds the window-pixel difference times panSpeed. Example: a
    // 10-pixel move at slider 0.5 adds 7.5.
    if (ctrlPressed && !PES_ToolSet_SatinColumnIsActive()) {
        const int ax = static_cast<int>(event.motion.x * GUI_mouseScale);
        const int ay = static_cast<int>(event.motion.y * GUI_mouseScale);
        if (state.panLastX == -1 || state.panLastY == -1) {
            state.panLastX = ax;
            state.panLastY = ay;
        } else {
            const guiVec2f d(static_cast<float>(ax - state.panLastX), static_cast<float>(ay - state.panLastY));
            state.panLastX = ax;
            state.panLastY = ay;
            const float speed = panSpeed();
            userpan = guiVec2f(userpan.x + d.x * speed, userpan.y + d.y * speed);
            clampPan(canvas);
        }
    } else {
        // Without Ctrl the anchor is forgotten, so the next Ctrl pan starts without a jump.
        state.panLastX = state.panLastY = -1;
    }

    PESData* layer = currentLayer();
    // A stretch in progress: the pointer delta since the last step goes to doScale, and the event
    // is consumed.
    if (layer && objectScaleMode != -1 && mouseDrag && layer->selected) {
        const int dx = mx - state.lastMouseX, dy = my - state.lastMouseY;
        state.lastMouseX = mx;
        state.lastMouseY = my;
        layer->doScale(pesDrawScale, hx, hy, dx, dy, objectScaleMode);
        return true;
    }
    if (layer && objectRotating && mouseDrag && layer->selected) {
        // doRotate takes the pointer's absolute position in the canvas frame, not a delta.
        layer->doRotate(pesDrawScale, hx, hy, mx, my - canvas->area.y);
        return true;
    }
    // A two-finger gesture, or a pointer that has moved over another view, ends any layer drag.
    if (state.fingerCount == 2) drag = false;
    if (parent && parent->hitTest(mx + canvas->area.x, my, true) != canvas) drag = false;

    if (drag && layer) {
        GUI_mouseCapturedWindow = nullptr;
        const int dx = mx - state.lastMouseX, dy = my - state.lastMouseY;
        // Pixels become design units by dividing by the zoom and truncating. Example: at zoom 4, a
        // 3-pixel move gives 0 and keeps the anchor; 2 more pixels make 5, which gives 1.
        const int ux = static_cast<int>(dx / pesDrawScale);
        const int uy = static_cast<int>(dy / pesDrawScale);
        // Sub-unit movements accumulate until they make a whole design unit.
        if (ux != 0) state.lastMouseX = mx;
        if (uy != 0) state.lastMouseY = my;
        layer->selected = true;
        layer->dragging = true;
        moveDrawnLayer(*layer, ux, uy);
    } else if (layer && layer->selected && !layer->dragging && !layer->parameter.locked &&
               layer->parameter.visible) {
        const bool rotate = layer->handleRotate(pesDrawScale, hx, hy, mx, my - canvas->area.y);
        const int mode = layer->handleScale(pesDrawScale, hx, hy, mx, my - canvas->area.y);
        if (rotate) {
            objectRotating = true;
            showCursor(SDL_SYSTEM_CURSOR_SIZENWSE);
        } else if (mode == -1) {
            if (!mouseDrag) {
                SDL_SetCursor(SDL_GetDefaultCursor());
                objectScaleMode = -1;
                objectRotating = false;
            }
        } else {
            objectScaleMode = mode;
            showCursor(mode == 0 ? SDL_SYSTEM_CURSOR_SIZEWE
                                 : mode == 1 ? SDL_SYSTEM_CURSOR_SIZENS : SDL_SYSTEM_CURSOR_SIZENWSE);
        }
    }
    // Motion is consumed only by a stretch or turn step.
    return false;
}

bool onMouseDown(GUI_View* canvas, const SDL_Event& event) {
    // At the release, the press time decides whether this was a click.
    state.mouseTime = SDL_GetTicks();
    int mx, my;
    pointerFromMouse(canvas, event.button.x, event.button.y, mx, my);
    GUI_LogNotice("", "%i, %i", mx, my);
    GUI_LogNotice("", "%i, %i, %i, %i", canvas->area.x, canvas->area.y, canvas->area.w, canvas->area.h);
    if (satinToolCurrent()) __pes_satin_column_tool.mousePressed(mx, my);

    const int hx = PESViewHandleOffsetX();
    const int hy = PESViewHandleOffsetY();
    PESData* layer = currentLayer();
    // A handle armed by motion turns this press into a stretch or turn. The layer is copied first,
    // so the release can record the edit against that copy or put the layer back.
    if (layer && objectScaleMode != -1 && !mouseDrag) {
        mouseDrag = true;
        state.lastMouseX = mx;
        state.lastMouseY = my;
        handleEditStart = std::make_unique<PESData>(PES_DesignSnapshot(*layer));
        layer->beginScale(pesDrawScale, hx, hy);
        return true;
    }
    if (layer && objectRotating && !mouseDrag) {
        mouseDrag = true;
        state.lastMouseX = mx;
        state.lastMouseY = my;
        handleEditStart = std::make_unique<PESData>(PES_DesignSnapshot(*layer));
        layer->beginRotate(pesDrawScale, hx, hy);
        return true;
    }
    bool pictureCaught = false;
    // Otherwise the topmost layer hit is selected and a drag begins: the pointer and the layer's
    // centre are remembered, and the canvas captures the mouse. A caught picture layer also
    // consumes the press.
    return pickLayers(mx, my - canvas->area.y, pictureCaught, [&](int k, PESData&) {
        selectRow(k);
        PESData* picked = currentLayer();
        // If selecting leaves no row current, the press is still consumed but no drag starts.
        if (!picked) return true;
        drag = true;
        state.lastMouseX = mx;
        state.lastMouseY = my;
        state.lastCenterX = picked->centerX;
        state.lastCenterY = picked->centerY;
        picked->dragging = true;
        GUI_mouseCapturedWindow = canvas;
        return true;
    });
}

bool onMouseUp(GUI_View* canvas, const SDL_Event& event) {
    // The release clears the gesture state first, whatever follows.
    state.fingerCount = 0;
    state.panLastX = state.panLastY = -1;
    mouseDrag = false;
    const int hx = PESViewHandleOffsetX();
    const int hy = PESViewHandleOffsetY();
    const int row = PES_CurrentLayer();
    PESData* layer = currentLayer();
    // A turn or stretch sews the layer again: one that would cost more
    // than a design may puts the layer back as the drag found it.
    const PESData* dragStart = handleEditStart ? handleEditStart.get() : nullptr;
    if (objectRotating) {
        // With no layer, sewn is true but nothing is recorded, because recording needs the layer.
        const bool sewn =
            !layer || PES_EditLayerWithinBudget(row, [&] { layer->endRotate(pesDrawScale, hx, hy); }, dragStart);
        objectRotating = false;
        // A turn sews the layer again: its row shows the new stitches and count.
        PES_HookRenderLayer(row);
        if (sewn && layer && handleEditStart) PES_RecordLayerEdit(row, *handleEditStart, "Rotate");
    }
    if (objectScaleMode != -1) {
        const bool sewn =
            !layer || PES_EditLayerWithinBudget(row, [&] { layer->endScale(pesDrawScale, hx, hy); }, dragStart);
        objectScaleMode = -1;
        PES_HookRenderLayer(row);
        if (sewn && layer && handleEditStart) PES_RecordLayerEdit(row, *handleEditStart, "Scale");
    }
    // The copy is dropped whether or not an edit happened, so each press takes a fresh one.
    handleEditStart.reset();
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (drag && layer) {
        GUI_mouseCapturedWindow = nullptr;
        layer->dragging = false;
        // The drag moved only the drawn bounds: the command moves the
        // stitches by the same amount and makes the move undoable.
        const int dx = layer->centerX - state.lastCenterX;
        const int dy = layer->centerY - state.lastCenterY;
        // Example: a drag that moves the centre from (100, 40) to (130, 25) issues a move by (30,
        // −15); a drag back to the start issues none.
        if (dx != 0 || dy != 0) {
            auto command = std::make_shared<TranslateCommand>(row, dx, dy);
            command->execute();
            // Executed before it is pushed, so the undo stack holds a command that is already
            // applied.
            undoRedo.pushCommand(command);
            flagChange();
        }
    }
    drag = false;

    int mx, my;
    pointerFromMouse(canvas, event.button.x, event.button.y, mx, my);
    // After the walk, hit tells whether any pickable layer was under the pointer. A slow press
    // over one sets hit, so it neither selects nor deselects.
    bool hit = false;
    bool pictureCaught = false;
    const bool consumed = pickLayers(mx, my - canvas->area.y, pictureCaught, [&](int k, PESData& object) {
        hit = true;
        if (SDL_GetTicks() - state.mouseTime >= kClickTime) return false;  // a slow press: look further down
        objectScaleMode = -1;
        mouseDrag = false;
        drag = false;
        // A quick click selects through the hook even when the row is already current, unlike
        // selectRow.
        PES_HookSelectLayer(k);
        // A double click on a layer of type 4 or 1 opens the matching dialog through its hook.
        if (event.button.clicks == 2 && (object.parameter.type == 4 || object.parameter.type == 1)) {
            GUI_LogNotice("", "DBClick");
            if (object.parameter.type == 4 && pesViewHooks.openEffectDialog) pesViewHooks.openEffectDialog(object);
            if (object.parameter.type == 1 && pesViewHooks.openEffectFlipDialog) {
                pesViewHooks.openEffectFlipDialog(object);
            }
        }
        return true;
    });
    // A quick click on a layer, or a caught picture layer, ends the release here.
    if (consumed) return true;

    PESData* selectedLayer = currentLayer();
    // A release over no layer deselects the current one, if it is unlocked, visible and drawn, and
    // tells the rest of the window through the hooks.
    if (!hit && selectedLayer && !selectedLayer->parameter.locked && selectedLayer->parameter.visible &&
        selectedLayer->drawnOnCanvas) {
        GUI_mouseCapturedWindow = nullptr;
        selectedLayer->selected = false;
        selectedLayer->dragging = false;
        if (pesViewHooks.clearSelectionQuietly) pesViewHooks.clearSelectionQuietly();
        if (pesViewHooks.deactivateShapeEdit) pesViewHooks.deactivateShapeEdit();
        if (pesViewHooks.updateGUIEnableState) pesViewHooks.updateGUIEnableState();
        if (pesViewHooks.updateScalableFontBox) pesViewHooks.updateScalableFontBox();
        flagChange();
    }
    return false;
}

void onFingerMotion(GUI_View* canvas, const SDL_Event& event) {
    // Only two or more fingers pan. The pan adds the normalised finger delta scaled by the window
    // size and panSpeed.
    if (state.fingerCount < 2) return;
    drag = false;
    if (PES_ToolSet_SatinColumnIsActive()) return;
    const float speed = panSpeed();
    userpan = guiVec2f(userpan.x + event.tfinger.dx * GUI_windowWidth * speed,
                       userpan.y + event.tfinger.dy * GUI_windowHeight * speed);
    clampPan(canvas);
}

void onMultiGesture(const SDL_Event& event) {
    state.fingerCount = event.mgesture.numFingers;
    const float gx = event.mgesture.x * GUI_windowWidth * GUI_scale;
    const float gy = event.mgesture.y * GUI_windowHeight * GUI_scale;
    const float toolBoxX = toolBox ? static_cast<float>(toolBox->area.x) : static_cast<float>(GUI_physicalWindowWidth);
    const float topBarHeight = topBar ? static_cast<float>(topBar->area.h) : 0.0f;
    // Gestures over the tool box or the top bar, or while the satin tool is placing knots, leave
    // the zoom alone; so does the absence of a slider.
    if (gx >= toolBoxX || gy <= topBarHeight || PES_ToolSet_SatinColumnIsActive() || !slider) return;
    if (state.fingerCount == 2) {
        // Pinch zoom: the slider moves by twice the gesture's change in distance.
        slider->setValue(slider->getValue() + 2 * event.mgesture.dDist, true);
    } else if (state.fingerCount == 4) {
        // Four fingers set the slider to a value computed from the window height and reset the pan
        // to zero.
        slider->setValue(((GUI_windowHeight * GUI_scale) / 1536.0f - 0.25f) / 0.75f * 0.5f, true);
        userpan = guiVec2f(0, 0);
    }
}

}  // namespace

// Hit tests and handles work in the canvas's own frame (x from its left
// edge, y from its top, the canvas's size as the viewport): the frame the
// canvas draws in, so a click lands where the object is drawn whatever bars
// stand around the canvas.
int PESViewHandleOffsetX() { return PESViewOffsetX(); }
int PESViewHandleOffsetY() { return PESViewOffsetY(); }

// Uses the window's physical size as the viewport when no canvas is set.
SDL_Rect PES_CanvasObjectRect(const PESData& object) {
    GUI_View* canvas = PES_ToolSet_View();
    const int w = canvas ? canvas->area.w : GUI_physicalWindowWidth;
    const int h = canvas ? canvas->area.h : GUI_physicalWindowHeight;
    return PES_ObjectRect(object, pesDrawScale, PESViewOffsetX(), PESViewOffsetY(), w, h);
}

guiRectangle PES_CanvasObjectBound(const PESData& object) {
    GUI_View* canvas = PES_ToolSet_View();
    const int w = canvas ? canvas->area.w : GUI_physicalWindowWidth;
    const int h = canvas ? canvas->area.h : GUI_physicalWindowHeight;
    // cx and cy are the hoop centre in design units from the canvas's top-left. Example: width
    // 1000, offset 0, scale 1, zoom 2 gives cx 250, so a layer with left −50 starts at pixel (−50
    // + 250) × 2 = 400.
    const float cx = (w + PESViewOffsetX() * GUI_scale) / pesDrawScale / 2;
    const float cy = (h + PESViewOffsetY() * GUI_scale) / pesDrawScale / 2;
    return guiRectangle((object.left + cx) * pesDrawScale, (object.top + cy) * pesDrawScale,
                        (object.right - object.left) * pesDrawScale, (object.bottom - object.top) * pesDrawScale);
}

bool PES_CanvasHandleEvent(GUI_View* canvas, GUI_View* parent, SDL_Event* event) {
    // The press time starts at the first event the canvas receives, not at 0.
    static bool started = false;
    if (!started) {
        started = true;
        state.mouseTime = SDL_GetTicks();
    }
    // Only mouse motion, press and release can consume an event; keys and touch events always
    // return false.
    switch (event->type) {
        case SDL_KEYDOWN: onKeyDown(*event); return false;
        case SDL_KEYUP: onKeyUp(*event); return false;
        case SDL_MOUSEMOTION: return onMouseMotion(canvas, parent, *event);
        case SDL_MOUSEBUTTONDOWN: return onMouseDown(canvas, *event);
        case SDL_MOUSEBUTTONUP: return onMouseUp(canvas, *event);
        case SDL_FINGERUP: state.fingerCount = 0; return false;
        case SDL_FINGERMOTION: onFingerMotion(canvas, *event); return false;
        case SDL_MULTIGESTURE: onMultiGesture(*event); return false;
        default: return false;
    }
}

int PES_GetMouseX() { return mouseX; }
int PES_GetMouseY() { return mouseY; }
void PES_SetMouseXY(int x, int y) {
    mouseX = x;
    mouseY = y;
}
bool PES_IsShiftKeyPressed() { return shiftPressed; }
bool PES_IsCtrlKeyPressed() { return ctrlPressed; }

// Returns every gesture flag, modifier flag and InputState field to its starting value;
// handleEditStart is left as it is.
void PES_CanvasResetInputState() {
    state = InputState();
    drag = mouseDrag = objectRotating = false;
    objectScaleMode = -1;
    shiftPressed = ctrlPressed = false;
}
