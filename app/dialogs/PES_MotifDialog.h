#pragma once
// The motif line of one vector object: which of the 90 ".pmf" motifs is
// repeated along its outline (stroke type 8), its size, the spacing between
// repeats and the run pitch between them. Every change sews the stroke
// again at once. Modal while open.
//
// The motif rows and outlines are shared with the motif fill dialog and
// read once per run, by whichever of the two opens first.
#include <SDL_pixels.h>

#include "toolkit/widgets/gui_Group.h"

class PESData;

constexpr int kMotifCount = 90;

// The 90 rows "motif001" .. "motif090", written again at every call; the
// outlines are loaded on the first call of the run.
const char** PES_MotifRows();
// How many times the motif files were read (tests).
int PES_MotifLoadCount();
// Preview of motif row `row`: its outline in outlineColour, a green middle
// line, a blue dot at the motif's start and a red one at its end.
void PES_DrawMotifPreview(GUI_View* preview, int row, SDL_Color outlineColour);

class PES_MotifDialog : public gui::Panel {
public:
    explicit PES_MotifDialog(PESData* object);
    ~PES_MotifDialog() override;
    // The dialog keeps the size it was built with.
    void resize(int width, int height) override;
};
