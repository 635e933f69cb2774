/*
 * Draws the hoop canvas each frame, and builds it with its zoom slider and simulator buttons.
 * PES_CreatePESView makes PESViewDraw the canvas's draw callback and the input handler its event
 * handler, then fits the hoop to the view, which also moves the slider. Each frame PESViewDraw
 * advances the simulator and takes one of three paths: playback while the simulator runs,
 * thumbnails when drawOptimized is set, or stitch-by-stitch drawing. On the last two paths the
 * current satin tool, the design centre and the ruler are drawn over the layers. The zoom and pan
 * globals defined here are shared with the input handler and the tool set.
 */
#include "app/canvas/PESView.h"

#include <SDL_render.h>
#include <SDL_timer.h>

#include <cstddef>

#include "app/canvas/PESDataRendering.h"
#include "app/canvas/PESSatinColumnTool.h"
#include "app/canvas/PESToolSet.h"
#include "app/canvas/PESViewHooks.h"
#include "app/canvas/PESViewInput.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/geometry/GUI_Primitives.h"
#include "engine/stitch/StitchSimulator.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_ButtonGroup.h"
#include "toolkit/widgets/gui_Group.h"

float pesDrawScale = 1.0f;
guiVec2f userpan(0, 0);
// Null until PES_CreatePESView; the fit and the input code check it before use.
GUI_SliderHorizontal* slider = nullptr;
gui::ButtonGroup* simulatorBTgroup = nullptr;
StitchSimulator* simulator = nullptr;

namespace {

// Zoom slider geometry, logical units.
constexpr int kSliderRightInset = 295;  // from the window's right edge
constexpr int kSliderTop = 72;
constexpr int kSliderWidth = 50;
constexpr int kSliderHeight = 320;
constexpr int kSliderKnobRadius = 12;
// The fit leaves this much around the hoop, design units (10 mm each side).
constexpr int kFitMargin = 200;
constexpr int kRulerBand = 25;  // logical units
// The layer pictures follow the zoom once it has rested this long, so a
// slider drag or a pinch redraws them once, not at every step.
constexpr Uint32 kZoomSettleMs = 150;
// How long one frame may spend drawing canvas pictures for a new zoom or
// scroll, so that the frame stays well within 16 ms.
constexpr double kPictureSecondsPerFrame = 0.005;

float zoomDrawnAt = 0;      // the zoom of the last frame
Uint32 zoomChangedAt = 0;   // when that zoom was first drawn, ticks

// Simulator buttons: glyphs and placement (logical units).
constexpr unsigned short kGlyphBackward = 0xF04A;
constexpr unsigned short kGlyphPlay = 0xF04B;
constexpr unsigned short kGlyphForward = 0xF04E;
constexpr unsigned short kGlyphStop = 0xF04D;
constexpr unsigned short kGlyphZoomIn = 0xF00E;
constexpr unsigned short kGlyphZoomOut = 0xF010;
constexpr int kToolBoxWidth = 240;
constexpr int kSimulatorGap = 10;
constexpr int kSimulatorBottom = 64;

// The slider callback: maps the value through the two-piece zoom curve, then calls flagChange.
void onZoomSliderChanged(GUI_Slider*, float v) {
    pesDrawScale = PESViewZoomForSliderValue(v);
    flagChange();
}

// Buttons are matched by their place in the group, in the order PES_CreatePESView adds them:
// backward, play, forward, stop. A group with fewer than four buttons ignores the press.
void onSimulatorButton(gui::Button* button) {
    if (!simulator || !simulatorBTgroup) return;
    const auto& buttons = simulatorBTgroup->buttons;
    if (buttons.size() < 4) return;
    if (button == buttons[0]) simulator->slowdown();
    else if (button == buttons[1]) simulator->start();
    else if (button == buttons[2]) simulator->speedup();
    else if (button == buttons[3]) simulator->stop();
}

// Sums stitchCount over every layer; the playback limit is clamped to this total.
int designStitchTotal() {
    int total = 0;
    for (const PESData& object : pesdataList) total += object.stitchCount;
    return total;
}

// Fills the whole view with its background colour, in view-local coordinates, before the grid goes
// on top.
void clearView(GUI_View* view) {
    SDL_SetRenderDrawColor(GUI_renderer, view->backgroundColor.r, view->backgroundColor.g,
                           view->backgroundColor.b, view->backgroundColor.a);
    const SDL_Rect all = {0, 0, view->area.w, view->area.h};
    SDL_RenderFillRect(GUI_renderer, &all);
}

// Sewing playback: the stitches sewn so far under the zoom, then the needle.
void drawPlayback(GUI_View* view, int vw, int vh, int x, int y) {
    const int s = GUI_scale;
    clearView(view);
    PESData::drawGrid(pesDrawScale, x, y);

    const int tb = PESViewToolBoxOffset();
    // The origin in unscaled design space, since the render scale is set to the zoom next: half
    // the view plus the pan, in physical pixels, divided by the zoom. Example: vw 1000, no pan,
    // zoom 2 and no tool box gives ox 250; a negative tool box offset shifts it left.
    const int ox = static_cast<int>(static_cast<float>(static_cast<int>((vw + userpan.x * s) / pesDrawScale / 2)) +
                                    (tb * s) / pesDrawScale / 2);
    const int oy = static_cast<int>((vh + userpan.y * s) / pesDrawScale / 2);
    SDL_RenderSetScale(GUI_renderer, pesDrawScale, pesDrawScale);

    // Segments are drawn only while the running count across all layers and blocks stays below
    // limit; e.g. a limit of 3 draws two segments. Once the count is reached, each later block
    // breaks at its first segment, and the outer loop then stops.
    int limit = static_cast<int>(simulator->position);
    const int total = designStitchTotal();
    if (limit > total) limit = total;
    int counter = 0;
    SDL_Point last = {0, 0};
    std::vector<SDL_Point> points;
    bool done = false;
    for (const PESData& object : pesdataList) {
        for (const StitchBlock& block : object.blocks) {
            for (size_t j = 1; j < block.stitches.size(); ++j) {
                if (++counter >= limit) break;
                const Stitch& a = block.stitches[j - 1];
                const Stitch& b = block.stitches[j];
                // The first stitch of a block opens its polyline, each later stitch extends it,
                // and last keeps the needle position.
                if (j == 1) points.push_back({a.x + ox, a.y + oy});
                last = {b.x + ox, b.y + oy};
                points.push_back(last);
            }
            if (!points.empty()) {
                SDL_SetRenderDrawColor(GUI_renderer, block.color.r, block.color.g, block.color.b, 255);
                SDL_RenderDrawLines(GUI_renderer, points.data(), static_cast<int>(points.size()));
                // Each stitch point gets a dot of radius s, which the render scale then enlarges.
                for (const SDL_Point& p : points) GUI_FillCircle(p.x, p.y, s, block.color);
                points.clear();
            }
        }
        if (counter > limit) {
            done = true;
            break;
        }
    }
    (void)done;
    // The needle marker at the last sewn point: a red disc with a black centre. If no segment was
    // drawn, last is still (0, 0), the top-left corner.
    GUI_FillCircle(last.x, last.y, 4 * s, cRed);
    GUI_FillCircle(last.x, last.y, s, cBlack);
    // The ruler is drawn at scale 1, so the render scale is reset before it.
    SDL_RenderSetScale(GUI_renderer, 1, 1);
    PESData::drawRuler(pesDrawScale, x, y);
    // Playback stops itself once the position passes the design's total.
    if (simulator->position > total) simulator->stop();
}

// The usual frame: every layer from its thumbnail, up to the first picture
// layer above the current one.
void drawThumbnails(GUI_View* view, int x, int y) {
    // Pending changes refresh the info panel once, here, before drawing.
    if (hasChange) {
        hasChange = false;
        if (pesViewHooks.updatePESInfo) pesViewHooks.updatePESInfo();
    }
    clearView(view);
    PESData::drawGrid(pesDrawScale, x, y);
    // drawnOnCanvas is cleared on every layer and set again only on those drawn this frame; the
    // input code ignores layers without it when picking.
    for (PESData& object : pesdataList) object.drawnOnCanvas = false;

    const Uint32 now = SDL_GetTicks();
    // zoomChangedAt restarts at every zoom change, so pictures follow only after the zoom has held
    // for kZoomSettleMs. Example: a change at tick 1000 lets them follow from tick 1150.
    if (pesDrawScale != zoomDrawnAt) {
        zoomDrawnAt = pesDrawScale;
        zoomChangedAt = now;
    }
    const bool zoomSettled = now - zoomChangedAt >= kZoomSettleMs;
    // Pictures for a new zoom or scroll are drawn a share per frame.
    double drawingTime = kPictureSecondsPerFrame;

    const int current = PES_CurrentLayer();
    std::vector<const PESData*> drawn;
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        PESData& object = pesdataList[k];
        if (!object.parameter.visible) continue;
        const int row = static_cast<int>(k);
        // Hidden layers are skipped before this test, so a hidden picture layer does not end the
        // walk.
        if (object.pictureTexture && row > current && row > 0) break;
        object.drawnOnCanvas = true;
        object.selected = row == current;
        if (zoomSettled) PES_FollowCanvasZoom(object, pesDrawScale, x, y, drawingTime);
        // The last argument is true for rows at or below the current one and for row 0.
        object.drawTexture(pesDrawScale, x, y, row <= current || row == 0);
        // Only layers with stitches are joined by jump lines, in drawing order, from each one's
        // last stitch to the next one's first.
        if (object.stitchCount > 0) drawn.push_back(&object);
    }
    if (PESData::isShowJump()) {
        for (size_t i = 1; i < drawn.size(); ++i) {
            PESData::drawJump(drawn[i - 1]->lastStitch, drawn[i]->firstStitch, pesDrawScale, x, y, cRed);
        }
    }
}

// Every layer in the list is passed to draw, without the visibility and picture checks of
// drawThumbnails. Jumps join each row to the one before it, in grey.
void drawStitches(GUI_View* view, int x, int y) {
    clearView(view);
    PESData::drawGrid(pesDrawScale, x, y);
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        pesdataList[k].draw(pesDrawScale, x, y, false);
        if (PESData::isShowJump() && k > 0) {
            PESData::drawJump(pesdataList[k - 1].lastStitch, pesdataList[k].firstStitch, pesDrawScale, x, y,
                              cGrey);
        }
    }
}

}  // namespace

int PES_CurrentLayer() { return PES_HookSelectedLayer(); }

void PES_RenderLayerThumbnail(int row) { PES_HookRenderLayer(row); }

// A two-piece linear curve. Slider values 0 to 0.5 span kMinZoom to 1, and 0.5 to 1 span 1 to
// kMaxZoom, so actual size sits at the middle. Example: 0.75 gives 1 + 0.5 × 19 = 10.5.
float PESViewZoomForSliderValue(float v) {
    if (v == 0.5f) return 1.0f;
    if (v < 0.5f) return guiMap(v, 0, 0.5f, kMinZoom, 1, false);
    return guiMap(v, 0.5f, 1, 1, kMaxZoom, false);
}

// The inverse of PESViewZoomForSliderValue. Example: zoom 10.5 gives 0.75, and zoom 0.65 gives
// (0.35 / 0.7) × 0.5 = 0.25.
float PESViewSliderValueForZoom(float zoom) {
    if (zoom == 1.0f) return 0.5f;
    if (zoom < 1.0f) return guiMap(zoom, kMinZoom, 1, 0, 0.5f, false);
    return guiMap(zoom, 1, kMaxZoom, 0.5f, 1, false);
}

// Hoop millimetres times 10 give design units, plus kFitMargin. The smaller ratio wins so both
// axes fit. Example: 1200 by 900 available for a 100 by 100 mm hoop: 1200/1200 = 1 and 900/1200 =
// 0.75, so the zoom is 0.75.
float PESViewFitZoom(float availableWidth, float availableHeight, int hoopWidthMm, int hoopHeightMm) {
    const float dx = static_cast<float>(hoopWidthMm * 10 + kFitMargin);
    const float dy = static_cast<float>(hoopHeightMm * 10 + kFitMargin);
    const float zx = availableWidth / dx;
    const float zy = availableHeight / dy;
    return zx > zy ? zy : zx;
}

int PESViewToolBoxOffset() {
    if (!toolBox) return 0;
    // Example: a tool box at physical x 1560 with GUI_scale 2 in a window 1000 wide gives 780 −
    // 1000 = −220.
    return toolBox->area.x / GUI_scale - GUI_windowWidth;
}

int PESViewOffsetX() { return static_cast<int>(PESViewToolBoxOffset() + userpan.x); }
int PESViewOffsetY() { return static_cast<int>(userpan.y); }

void PESViewZoomToFitHoopSize(GUI_View* view) {
    if (!view) return;
    const std::pair<int, int> hoop = PESData::getHoopSizeInMM();
    // Works in physical pixels: the view's size times GUI_scale, less the part behind the tool box
    // and, with rulers shown, one band on each axis.
    float aw = static_cast<float>(view->getViewWidth() * GUI_scale);
    float ah = static_cast<float>(view->getViewHeight() * GUI_scale);
    if (toolBox) {
        const int overlap = view->area.x + view->area.w - toolBox->area.x;
        GUI_Log("ToolBox: %i\n", overlap);
        aw -= static_cast<float>(overlap);
    }
    GUI_Log("Window: %i, %i\n", static_cast<int>(aw), static_cast<int>(ah));
    const int band = PESData::isShowRulers() ? kRulerBand * GUI_scale : 0;
    aw -= static_cast<float>(band);
    ah -= static_cast<float>(band);
    const float zoom = PESViewFitZoom(aw, ah, hoop.first, hoop.second);
    GUI_Log("zoom to: %0.2f\n", zoom);
    // A pan of half the band moves the hoop centre by half the band, to the middle of the area
    // left once the band is taken off the left and the top. Example: scale 2 gives a band of 50
    // and a pan of (25, 25).
    userpan = guiVec2f(static_cast<float>(band / 2), static_cast<float>(band / 2));
    pesDrawScale = zoom;
    // The slider is built before the fit in PES_CreatePESView, so it follows the fit zoom there
    // too.
    if (slider) slider->setValue(PESViewSliderValueForZoom(zoom), true);
}

GUI_View* PES_CreatePESView(GUI_View* parent) {
    // Under the top bar; the layout keeps the requested position, so the
    // canvas is made there rather than moved there.
    const int y = topBar ? topBar->area.h / GUI_scale : 0;
    GUI_View* view = new GUI_View(parent, "Main", 0, y, GUI_windowWidth, -1, cDarkGrey, PESViewDraw);
    // The tool set needs the canvas before any tool converts coordinates.
    PES_ToolSet_Init(view);
    PESData::Init_ThreadTexture();
    view->draggable = false;
    view->toTopOnClick = false;
    view->setAlignment(GUI_AlignRight);
    view->backgroundColor = cGrey;
    view->setLayout(GUI_LayoutAbsolute);
    view->setPosition(0, y);
    view->setEventHandler(
        [parent](GUI_View* canvas, SDL_Event* event) { return PES_CanvasHandleEvent(canvas, parent, event); });

    slider = new GUI_SliderHorizontal(parent, GUI_windowWidth - kSliderRightInset, 50, kSliderWidth, kSliderHeight,
                                      0.5f, kSliderKnobRadius);
    SDL_Texture* plus = GUI_ButtonFontAwesome::createTextureFormUnicode(kGlyphZoomIn, nullptr, nullptr, cWhite, 1);
    SDL_Texture* minus = GUI_ButtonFontAwesome::createTextureFormUnicode(kGlyphZoomOut, nullptr, nullptr, cWhite, 1);
    slider->setIcon(plus, minus);
    slider->iconColor = cDarkGrey;
    slider->onChanged = onZoomSliderChanged;
    slider->setPosition(GUI_windowWidth - kSliderRightInset, kSliderTop);
    slider->setAlignment(GUI_AlignFree);

    // The zoom starts at 1, and the fit replaces it at once, moving the slider built above.
    pesDrawScale = 1;
    PESViewZoomToFitHoopSize(view);
    simulator = &StitchSimulator::getInstance();

    gui::Group* group = new gui::Group(view, GUI_LayoutVertical, 0, 0, 0, 0);
    simulatorBTgroup = group->addButtonGroupSingleSelected("");
    // The order in which buttons are added fixes the indices onSimulatorButton matches on.
    for (unsigned short glyph : {kGlyphBackward, kGlyphPlay, kGlyphForward, kGlyphStop}) {
        simulatorBTgroup->addButton(glyph, "", 0, 0, 0, 0, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0);
    }
    simulatorBTgroup->setAlignment(GUI_AlignRight);
    group->setAlignment(GUI_AlignFree);
    // Placed to the left of the tool box and above the bottom margin, in logical units. This runs
    // after the buttons are added, so the group's size is known.
    group->setPosition(GUI_windowWidth - kToolBoxWidth - group->area.w / GUI_scale - kSimulatorGap,
                       GUI_windowHeight - group->area.h / GUI_scale - kSimulatorBottom);
    simulatorBTgroup->onPressed = onSimulatorButton;
    return view;
}

void PESViewDraw(GUI_View* view) {
    // The simulator advances before the running check, so the path chosen reflects this frame's
    // update.
    if (simulator) simulator->update();
    SDL_Rect viewport;
    SDL_RenderGetViewport(GUI_renderer, &viewport);
    const int x = PESViewOffsetX();
    const int y = PESViewOffsetY();
    if (simulator && simulator->isRunning()) {
        // Playback alone uses the renderer's viewport size; the other paths use only the pan
        // offsets.
        drawPlayback(view, viewport.w, viewport.h, x, y);
        return;
    }
    if (drawOptimized) drawThumbnails(view, x, y);
    else drawStitches(view, x, y);

    // The satin tool draws over the layers but under the design centre and the ruler.
    if (PES_GetCurrentToolType() == PES_TOOL_SATIN_COLUMN && PES_GetCurrentTool()) PES_GetCurrentTool()->draw();
    PESData::drawDesignCenter(pesDrawScale, x, y);
    PESData::drawRuler(pesDrawScale, x, y);
    // Leaves the render scale at 1 for whatever draws after the canvas.
    SDL_RenderSetScale(GUI_renderer, 1, 1);
}
