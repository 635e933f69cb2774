#pragma once
// The hoop canvas: the large view under the top bar where the design is
// drawn on a picture of the hoop, with the zoom slider and the simulator
// buttons over it. Zoom and pan live in two globals that the drawing, the
// input handler and the drawing tools share.
#include "engine/geometry/GUI_Math.h"

class GUI_View;
class GUI_SliderHorizontal;
class StitchSimulator;
namespace gui {
class ButtonGroup;
}

extern float pesDrawScale;  // zoom: physical pixels per design unit
extern guiVec2f userpan;    // pan, logical units; the hoop centre moves by half of it
extern GUI_SliderHorizontal* slider;  // the zoom slider; null before the canvas exists
extern gui::ButtonGroup* simulatorBTgroup;  // backward, play, forward, stop
extern StitchSimulator* simulator;
// Non-zero: layers are copied from their thumbnails; zero: stitch by stitch.
extern int drawOptimized;

// The views of the main window that the canvas places itself against; the
// main window sets them when it builds itself, null until then (defined
// with the main window's globals).
extern GUI_View* pesView;
extern GUI_View* topBar;
extern GUI_View* bottomBar;
extern GUI_View* toolBox;

// Builds the canvas and its overlays under parent and returns the canvas.
GUI_View* PES_CreatePESView(GUI_View* parent);
// Zooms and pans so that the whole hoop shows in view; moves the slider.
void PESViewZoomToFitHoopSize(GUI_View* view);

// Zoom range of the slider: 0 at the top end, 0.5 actual size, 1 the bottom end.
constexpr float kMinZoom = 0.3f;   // physical pixels per design unit
constexpr float kMaxZoom = 20.0f;
// The zoom for a slider value and the slider value for a zoom (unclamped).
float PESViewZoomForSliderValue(float value);
float PESViewSliderValueForZoom(float zoom);
// The fit zoom for an available physical size (tool box and ruler band
// already taken off) and a hoop in mm: the hoop plus 10 mm each side.
float PESViewFitZoom(float availableWidth, float availableHeight, int hoopWidthMm, int hoopHeightMm);
// The offset (logical) every canvas drawing call receives: the tool box's
// width taken off the right, then the pan.
int PESViewOffsetX();
int PESViewOffsetY();
// Minus the logical width from the tool box's left edge to the window's right edge.
int PESViewToolBoxOffset();
// One frame of the canvas (its draw callback).
void PESViewDraw(GUI_View* view);
// The layer list's current row, -1 for none.
int PES_CurrentLayer();
// Redraws layer row's thumbnail into its layer-list row.
void PES_RenderLayerThumbnail(int row);
