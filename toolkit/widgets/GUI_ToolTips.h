#pragma once
// The tool-tip layer: the text of the view under the pointer shown in a
// small light box one second after the pointer came over it, kept while the
// pointer stays over views with tool tips, faded out half a second after it
// left them. Driven once per frame after the tree is painted.
#include <string>

namespace gui {

// Updates the layer for the pointer (physical pixels); true while a tip is to show.
bool ToolTips_HitTest(int x, int y);
// Draws the tip or its fade-out; true while anything is visible.
bool ToolTips_Render();
void drawToolTip(const std::string& text, int x, int y);
void fadeoutToolTip(const std::string& text, int x, int y);
bool ToolTips_IsFound();
bool ToolTips_IsFadeOut();
std::string ToolTips_Get();
// Forgets the state and frees the text texture (shutdown, tests).
void ToolTips_Reset();

}  // namespace gui
