/*
 * Turns canvas clicks into knots and, on a click that closes the shape, into a new filled layer.
 * Each click adds a corner knot, or a smooth one with Shift, to the shared PES_ShapeTool and sets
 * `changed`. `draw` rebuilds the path from the knots only when that flag is set, then draws the
 * path, a rubber band to the pointer, the knots and the closing circle. A closing click converts
 * the path to design units, fills, closes and simplifies it, and inserts its first outline as an
 * undoable layer. The layer's row is kept across the tool reset.
 */
#include "app/canvas/PESPenTool.h"

#include <SDL_render.h>

#include <memory>

#include "app/canvas/PESToolSet.h"
#include "app/canvas/PESViewInput.h"
#include "app/commands/LayerCommands.h"
#include "engine/core/ofColor.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kCornerKnotSide = 12;   // pixels
constexpr int kSmoothKnotRadius = 6;  // pixels
constexpr int kCloseRadius = 10;      // logical
constexpr int kRubberBandResolution = 20;
constexpr float kSimplifyTolerance = 0.5f;
constexpr int kShapeFillGrey = 0x707070;

// Mouse y is read from the window's top while knots are canvas-relative, so this offset is
// subtracted wherever the pointer is compared with knots; with no canvas view it is 0.
int canvasY() {
    GUI_View* view = PES_ToolSet_View();
    return view ? view->area.y : 0;
}

SDL_Color colourOf(const ofColor_<unsigned char>& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void PES_ToolConvertPathToDesign(GUI_Path& path) {
    for (GUI_Path::Command& command : path.getCommands()) {
        command.point = PES_ToolSet_ScreenToEMB(command.point);
        // Only Bezier commands carry meaningful control points, so plain move and line commands
        // keep theirs untouched.
        if (command.type == GUI_Path::Command::bezierTo || command.type == GUI_Path::Command::quadBezierTo) {
            command.control1 = PES_ToolSet_ScreenToEMB(command.control1);
            command.control2 = PES_ToolSet_ScreenToEMB(command.control2);
        }
    }
    // The points have moved into design units, so the path's cached outline must be recomputed
    // from them.
    path.flagShapeChanged();
}

// The qualified call makes explicit that this class's reset runs, the only one reachable from a
// constructor.
PES_PenTool::PES_PenTool() { PES_PenTool::reset(); }

PES_PenTool::~PES_PenTool() {
    shape.reset();
    enabled = false;
}

// Setting `changed` makes the next draw rebuild the path from the now empty knots, so no stale
// preview stays on screen.
void PES_PenTool::reset() {
    changed = true;
    shape.reset();
    path.setFilled(false);
    path.setStrokeWidth(1);
    path.setStrokeColor(ofColor_<unsigned char>(0, 0, 255, 255));
}

void PES_PenTool::enable() { enabled = true; }
void PES_PenTool::disable() { enabled = false; }

void PES_PenTool::addCornerPoint(ofVec3f p) {
    shape.addCornerPoint(p);
    changed = true;
}

void PES_PenTool::addCurvePoint(ofVec3f p) {
    shape.addCurvePoint(p);
    changed = true;
}

// Reading the flag consumes it, so a second call returns false; draw and the closing click both
// rely on rebuilding once per change.
bool PES_PenTool::hasChanged() {
    const bool was = changed;
    changed = false;
    return was;
}

void PES_PenTool::draw() {
    if (hasChanged()) cubicBezier();
    drawPath();
    drawKnots();
    const auto& commands = static_cast<const GUI_Path&>(path).getCommands();
    // The circle is filled exactly when a click would close the shape, using the same test as
    // mousePressed. For example, with GUI_scale 2 the radius is 20 pixels, and more than two path
    // commands are needed.
    if (showCloseMark && !commands.empty()) {
        const ofVec3f& start = commands.front().point;
        const ofVec3f pointer(static_cast<float>(PES_GetMouseX()), static_cast<float>(PES_GetMouseY() - canvasY()), 0);
        const int radius = kCloseRadius * GUI_scale;
        SDL_Color mark = cCornFlower;
        mark.a = 128;
        if (pointer.distance(start) <= radius && commands.size() > 2) {
            GUI_FillCircle(static_cast<int>(start.x), static_cast<int>(start.y), radius, mark);
        } else {
            GUI_DrawCircle(static_cast<int>(start.x), static_cast<int>(start.y), radius, mark);
        }
    }
}

void PES_PenTool::drawPath() {
    path.draw(GUI_renderer, 0, 0, cBlack);
    const auto& commands = static_cast<const GUI_Path&>(path).getCommands();
    if (!showRubberBand || commands.empty()) return;
    const ofVec3f pointer(static_cast<float>(PES_GetMouseX()), static_cast<float>(PES_GetMouseY() - canvasY()), 0);
    const SDL_Color stroke = colourOf(path.getStrokeColor());
    const size_t n = knots.size();
    // With Shift held, at least two knots and a smooth last knot, the next segment is previewed as
    // a curve. Control points are computed for the run second-last knot, last knot, pointer, and
    // index 1 is the segment from the last knot to the pointer, drawn with 20 steps. Otherwise a
    // straight line runs from the path's end.
    if (PES_IsShiftKeyPressed() && n > 1 && knots[n - 1].kind != PES_ShapeTool::KnotKind::Corner) {
        std::vector<guiVec2f> first, second;
        BezierSpline::GetCurveControlPoints({guiVec2f(knots[n - 2].point), guiVec2f(knots[n - 1].point), guiVec2f(pointer)},
                                            first, second);
        GUI_Polyline preview;
        preview.add(guiVec2f(knots[n - 1].point));
        preview.bezierTo(first[1], second[1], guiVec2f(pointer), kRubberBandResolution);
        preview.draw(GUI_renderer, 0, 0, stroke);
        return;
    }
    const ofVec3f& end = commands.back().point;
    SDL_SetRenderDrawColor(GUI_renderer, stroke.r, stroke.g, stroke.b, stroke.a);
    SDL_RenderDrawLineF(GUI_renderer, end.x, end.y, pointer.x, pointer.y);
}

void PES_PenTool::drawKnots() {
    for (const PES_ShapeTool::Knot& knot : knots) {
        const int x = static_cast<int>(knot.point.x), y = static_cast<int>(knot.point.y);
        if (knot.kind == PES_ShapeTool::KnotKind::Corner) {
            // Corner knots are 12-pixel squares centred on the knot (6 either side); smooth knots
            // are circles of radius 6.
            const int half = kCornerKnotSide / 2;
            GUI_FillRect(x - half, y - half, kCornerKnotSide, kCornerKnotSide, cYellow);
            GUI_DrawRect(x - half, y - half, kCornerKnotSide, kCornerKnotSide, cBlack);
        } else {
            GUI_FillCircle(x, y, kSmoothKnotRadius, cCornFlower);
            GUI_DrawCircle(x, y, kSmoothKnotRadius, cBlack);
        }
    }
}

void PES_PenTool::mousePressed(int x, int y) {
    GUI_View* canvas = PES_ToolSet_View();
    y -= canvasY();
    const ofVec3f p(static_cast<float>(x), static_cast<float>(y), 0);
    // Clicks outside the canvas area, or with no canvas, are ignored before any knot is added.
    if (!canvas || x < 0 || y < 0 || x >= canvas->area.w || y >= canvas->area.h) return;
    const auto& commands = static_cast<const GUI_Path&>(path).getCommands();
    // The first point is compared in canvas pixels, because the path has not been converted yet.
    const bool closing = commands.size() > 2 && p.distance(commands.front().point) <= kCloseRadius * GUI_scale;
    if (!closing) {
        if (PES_IsShiftKeyPressed()) addCurvePoint(p);
        else addCornerPoint(p);
        // Only the first knot of a shape calls GUI_SetModal with the canvas; the closing click
        // undoes this only if GUI_IsModal still reports it.
        if (knots.size() == 1) GUI_SetModal(canvas, false);
        return;
    }
    // Knots added since the last draw must reach the path before it leaves canvas pixels.
    if (hasChanged()) cubicBezier();
    PES_ToolConvertPathToDesign(path);
    path.setFilled(true);
    path.close(true);
    path.flagShapeChanged();
    // Simplification runs after conversion, so the tolerance applies in design units.
    path.simplify(kSimplifyTolerance);
    GUI_Path outline;
    // Only the first outline polyline is kept, rebuilt as straight segments; an empty outline
    // yields an empty path.
    if (!path.getOutline().empty()) {
        const std::vector<guiVec2f>& vertices = path.getOutline().front().getVertices();
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (i == 0) outline.moveTo(vertices[i].x, vertices[i].y);
            else outline.lineTo(vertices[i].x, vertices[i].y);
        }
        outline.close(true);
    }
    GUI_Path* filled = new GUI_Path(outline);
    filled->setFillHexColor(kShapeFillGrey);
    PESData object;
    object.parameter.setType(4);
    object.paths.push_back(filled);
    object.recalculate();
    // A new layer the user can take back with Undo.
    auto command = std::make_shared<Command>();
    PES_SetInsertActions(*command, std::move(object), "Create Shape");
    PES_RunCommand(command);
    // The new layer's row is read right after the command and selected again after the tool reset
    // and the hint clear.
    const int row = PES_HookSelectedLayer();
    shape.reset();
    if (GUI_IsModal(canvas)) GUI_SetModal(nullptr, true);
    PES_ToolSet_Reset();
    setApplicationHint("");
    PES_HookSelectLayer(row);
}

void PES_PenTool::keyPressed(int key) {
    // Backspace with no knots does nothing; otherwise the last knot goes and the next draw
    // rebuilds the path.
    if (key == kBackspace && !knots.empty()) {
        knots.pop_back();
        changed = true;
    }
}
