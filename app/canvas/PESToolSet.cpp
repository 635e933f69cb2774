/*
 * Keeps one current drawing tool among static tool objects, and converts between canvas pixels and
 * design units. PES_ToolSet_Init stores the canvas and then resets to no tool. PES_SetCurrentTool
 * disables the outgoing tool, then resets and enables the incoming one; only the satin column tool
 * can become current. The conversions read the canvas's size together with the zoom and pan
 * globals, so they give zero-sized results until PES_ToolSet_Init has run.
 */
#include "app/canvas/PESToolSet.h"

#include "app/canvas/PESSatinColumnTool.h"
#include "app/canvas/PESView.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_View.h"

PES_PenTool __pes_shape_tool;
PES_SatinColumnTool __pes_satin_column_tool;

namespace {

// 3 matches no tool, so the first switch to "none" takes effect.
constexpr int kNoToolYet = 3;

int currentToolType = kNoToolYet;
PES_Tool* currentTool = nullptr;
GUI_View* canvasView = nullptr;

}  // namespace

void PES_ToolSet_Init(GUI_View* canvas) {
    canvasView = canvas;
    PES_ToolSet_Reset();
}

void PES_ToolSet_Reset() { PES_SetCurrentTool(PES_TOOL_NONE); }

void PES_SetCurrentTool(int tool) {
    // Selecting the current type again does nothing, so the tool keeps its state; any type other
    // than the satin column leaves no current tool.
    if (tool == currentToolType) return;
    currentToolType = tool;
    if (currentTool) currentTool->disable();
    currentTool = tool == PES_TOOL_SATIN_COLUMN ? &__pes_satin_column_tool : nullptr;
    if (currentTool) {
        currentTool->reset();
        currentTool->enable();
    }
}

PES_Tool* PES_GetCurrentTool() { return currentTool; }
int PES_GetCurrentToolType() { return currentToolType; }
GUI_View* PES_ToolSet_View() { return canvasView; }

bool PES_ToolSet_SatinColumnIsActive() {
    return currentTool && currentToolType == PES_TOOL_SATIN_COLUMN && currentTool->enabled &&
           !__pes_satin_column_tool.knots.empty();
}

ofVec3f PES_ToolSet_ScreenToEMB(const ofVec3f& p) {
    const float w = canvasView ? static_cast<float>(canvasView->area.w) : 0.0f;
    const float h = canvasView ? static_cast<float>(canvasView->area.h) : 0.0f;
    const float s = static_cast<float>(GUI_scale);
    const float z = pesDrawScale;
    // Points off the canvas are clamped to its edge first. Example: canvas 1000 wide, zoom 2, no
    // tool box offset and no pan: pixel x 500 maps to 0, the hoop centre, and x 1000 maps to 250
    // design units.
    const float x = guiClamp(p.x - PESViewToolBoxOffset() * s / 2, 0, w);
    const float y = guiClamp(p.y, 0, h);
    const float ex = guiMap(x, 0, w, -w / 2 / z, w / 2 / z, false) - userpan.x * s / 2 / z;
    const float ey = guiMap(y, 0, h, -h / 2 / z, h / 2 / z, false) - userpan.y * s / 2 / z;
    return ofVec3f(ex, ey, 0);
}

ofVec3f PES_ToolSet_EMBToScreen(const ofVec3f& p) {
    ofVec3f q((p.x + userpan.x) * pesDrawScale, (p.y + userpan.y) * pesDrawScale, 0);
    if (canvasView) {
        // Without a canvas the result is relative to the top-left rather than the canvas centre.
        q.x += canvasView->area.w / 2.0f;
        q.y += canvasView->area.h / 2.0f;
    }
    return q;
}

bool PES_ToolSet_IsPointInsideDocument(const ofVec3f& p) {
    if (!canvasView) return false;
    // Half-open: a point on the right or bottom edge is outside.
    return p.x >= 0 && p.y >= 0 && p.x < canvasView->area.w && p.y < canvasView->area.h;
}
