/*
 * Builds a satin column from two pen rails: this object's own path is the first rail, 5 wide and
 * blue, and `secondSide` is the second, orange. Clicks go to the rails in turn, chosen by whether
 * the total knot count is even or odd. Backspace removes the knot placed last. `draw` shows the
 * rubber band only on the rail due to get the next knot, green rungs between knots of the same
 * index, and a grey line from the last knot to the pointer. Return converts copies of both rails
 * to design units and sews them into a layer, subject to a stitch budget.
 */
#include "app/canvas/PESSatinColumnTool.h"

#include <SDL_render.h>

#include <algorithm>

#include <memory>

#include "app/canvas/PESToolSet.h"
#include "app/canvas/PESViewInput.h"
#include "app/commands/LayerCommands.h"
#include "engine/core/ofColor.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kReturn = 13;
constexpr float kFirstRailWidth = 5;
const ofColor_<unsigned char> kFirstRailColour(100, 149, 237, 255);  // cornflower blue
const ofColor_<unsigned char> kSecondRailColour(255, 165, 0, 255);   // orange

int canvasY() {
    GUI_View* view = PES_ToolSet_View();
    return view ? view->area.y : 0;
}

void drawLine(const ofVec3f& a, const ofVec3f& b, SDL_Color c) {
    SDL_SetRenderDrawColor(GUI_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(GUI_renderer, a.x, a.y, b.x, b.y);
}

}  // namespace

PES_SatinColumnTool::PES_SatinColumnTool() { PES_SatinColumnTool::reset(); }

PES_SatinColumnTool::~PES_SatinColumnTool() {
    shape.reset();
    secondSide.shape.reset();
    enabled = false;
}

int PES_SatinColumnTool::knotCount() const { return static_cast<int>(knots.size() + secondSide.knots.size()); }

// Both rubber bands and closing marks are switched off here; draw turns on the band of whichever
// rail is next, and no closing mark is used at all.
void PES_SatinColumnTool::reset() {
    changed = true;
    shape.reset();
    path.setFilled(false);
    path.setStrokeWidth(kFirstRailWidth);
    path.setStrokeColor(kFirstRailColour);
    secondSide.reset();
    secondSide.path.setStrokeColor(kSecondRailColour);
    showRubberBand = showCloseMark = false;
    secondSide.showRubberBand = secondSide.showCloseMark = false;
}

void PES_SatinColumnTool::enable() { enabled = true; }
void PES_SatinColumnTool::disable() { enabled = false; }

void PES_SatinColumnTool::mousePressed(int x, int y) {
    const ofVec3f p(static_cast<float>(x), static_cast<float>(y - canvasY()), 0);
    // An even total means the rails are level, so the next knot goes to the first rail. With 2 and
    // 1 knots the total is 3, so the click goes to the second rail, giving 2 and 2.
    PES_PenTool& side = knotCount() % 2 == 0 ? static_cast<PES_PenTool&>(*this) : secondSide;
    if (PES_IsShiftKeyPressed()) side.addCurvePoint(p);
    else side.addCornerPoint(p);
    // Only the very first knot of the column calls GUI_SetModal with the canvas.
    if (knots.size() == 1 && secondSide.knots.empty()) GUI_SetModal(PES_ToolSet_View(), false);
}

void PES_SatinColumnTool::keyPressed(int key) {
    const int n = knotCount();
    if (key == kBackspace) {
        // An odd total means the first rail is one knot ahead, so its knot was placed last. With 2
        // and 1 the first rail drops to 1, giving 1 and 1. An even, nonzero total removes from the
        // second rail.
        if (n % 2 == 1 && !knots.empty()) {
            knots.pop_back();
            changed = true;
        } else if (n % 2 == 0 && !secondSide.knots.empty()) {
            secondSide.knots.pop_back();
            secondSide.changed = true;
        }
        return;
    }
    // Return does nothing unless both rails have the same count and at least two knots each; any
    // other key is ignored.
    if (key != kReturn || knots.size() < 2 || knots.size() != secondSide.knots.size()) return;

    // Pending knot changes on either rail must reach its path before the rails are copied.
    if (hasChanged()) cubicBezier();
    if (secondSide.hasChanged()) secondSide.cubicBezier();
    // The rails in design units; the tool keeps its own, so that a column
    // refused as too costly is still there to change.
    std::vector<GUI_Path*> rails = {new GUI_Path(path), new GUI_Path(secondSide.path)};
    for (GUI_Path* rail : rails) {
        rail->setFilled(false);
        PES_ToolConvertPathToDesign(*rail);
    }

    PESData object;
    object.parameter.setType(4);
    object.setCubicSuperPath(rails);
    // When sewing the rails is refused as over budget, the tool returns with both rails' knots
    // intact, so the user can still edit them.
    if (!PES_SewNewLayerWithinBudget([&object] { object.applyFill(true); })) return;
    object.recalculate();
    // A new layer the user can take back with Undo.
    auto command = std::make_shared<Command>();
    PES_SetInsertActions(*command, std::move(object), "Create Shape");
    PES_RunCommand(command);
    const int row = PES_HookSelectedLayer();

    GUI_View* canvas = PES_ToolSet_View();
    if (canvas && GUI_IsModal(canvas)) GUI_SetModal(nullptr, true);
    PES_ToolSet_Reset();
    PES_HookSelectLayer(row);
}

void PES_SatinColumnTool::draw() {
    const int n = knotCount();
    // The band goes on the rail that receives the next click, by the same parity test as
    // mousePressed.
    showRubberBand = n % 2 == 0;
    secondSide.showRubberBand = n % 2 == 1;
    // The qualified call draws the first rail's own path and knots without re-entering this
    // override.
    PES_PenTool::draw();
    secondSide.draw();
    const auto& outlineA = path.getOutline();
    const auto& outlineB = secondSide.path.getOutline();
    if (n > 0 && !outlineA.empty() && !outlineB.empty() && outlineA.back().size() > 0 &&
        outlineB.back().size() > 0) {
        // Rungs pair knots of the same index and stop at the shorter rail, so a knot not yet
        // matched on the other rail gets none.
        const size_t rungs = std::min(knots.size(), secondSide.knots.size());
        for (size_t i = 0; i < rungs; ++i) drawLine(knots[i].point, secondSide.knots[i].point, cGreen);
    }
    if (n == 0) return;
    // A nonzero even total means the second rail has the latest knot; an odd total means the
    // first. The early return above keeps back() off an empty rail.
    const ofVec3f& last = n % 2 == 0 ? secondSide.knots.back().point : knots.back().point;
    const ofVec3f pointer(static_cast<float>(PES_GetMouseX()), static_cast<float>(PES_GetMouseY() - canvasY()), 0);
    drawLine(last, pointer, cGrey);
}
