#pragma once
// The canvas's one current drawing tool, and the conversion of canvas
// pixels to design units for the layers the tools make.
#include "engine/geometry/ofVec3f.h"

class GUI_View;
class PES_Tool;
class PES_PenTool;
class PES_SatinColumnTool;

enum PES_TOOL { PES_TOOL_NONE = 0, PES_TOOL_SATIN_COLUMN = 1 };

extern PES_PenTool __pes_shape_tool;
extern PES_SatinColumnTool __pes_satin_column_tool;

void PES_ToolSet_Init(GUI_View* canvas);
void PES_ToolSet_Reset();
void PES_SetCurrentTool(int tool);
PES_Tool* PES_GetCurrentTool();
int PES_GetCurrentToolType();
// The satin tool is current, enabled and its first rail has a knot.
bool PES_ToolSet_SatinColumnIsActive();
// The canvas the tools draw on (null before PES_ToolSet_Init).
GUI_View* PES_ToolSet_View();
// Canvas pixels (physical, from the canvas's top-left) to design units
// about the hoop centre, and back.
ofVec3f PES_ToolSet_ScreenToEMB(const ofVec3f& p);
ofVec3f PES_ToolSet_EMBToScreen(const ofVec3f& p);
bool PES_ToolSet_IsPointInsideDocument(const ofVec3f& p);
