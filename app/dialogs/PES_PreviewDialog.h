#pragma once
// The realistic preview: the whole design drawn once as it will look sewn,
// every stitch a strip of thread tinted in its block's colour, on a
// transparent square with a legend of the colour runs at its right edge.
// The picture is made when the panel opens and does not follow later edits;
// the panel is modal until its close button ends it.
#include "toolkit/widgets/gui_Group.h"

struct SDL_Texture;

class PES_PreviewDialog : public gui::Panel {
public:
    // Picture size in pixels, fixed at the first preview of the run.
    static int _MAX_TEXTURE_SIZE_W;
    static int _MAX_TEXTURE_SIZE_H;

    // The picture (render target, RGBA8888); null when the design has no
    // size or the texture could not be made. Owned here, shown shared.
    SDL_Texture* previewTexture = nullptr;

    PES_PreviewDialog();
    ~PES_PreviewDialog() override;
};
