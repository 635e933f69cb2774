#pragma once
// The emoticon picker of the stitch-font panel: a balloon beside the tool
// box with a 7 x 7 grid of ready-made emoticon designs and a size choice.
// A pick previews the design as a layer without an undo entry, each pick
// replacing the last preview; OK replaces the preview with an undoable
// import. The grid's thumbnails are loaded on first use and kept for the run.
#include "toolkit/widgets/BalloonDialog.h"

struct SDL_Texture;

constexpr int kEmoticonGrid = 7;  // rows and columns of the picker
extern SDL_Texture* emo[kEmoticonGrid][kEmoticonGrid];

class PES_EmoticonPicker : public BalloonDialog {
public:
    explicit PES_EmoticonPicker(GUI_View* parent);
    ~PES_EmoticonPicker() override;

    // Physical pixels around the grid and the side of one square.
    int gridMargin() const;
    int cellSize() const;
    // Chooses a size (0 Small, 1 Medium, 2 Large) as its button would.
    void chooseSize(int size);
    // Imports the chosen cell, undoable or not, replacing the previous preview.
    void replaceStep(bool undoable);

    // Presses and releases on the balloon stay with it.
    bool handleEvents(SDL_Event* event) override;

    GUI_Button* sizeButtons[3] = {};
    GUI_Button* okButton = nullptr;

private:
    void drawGrid();
    bool handlePickerEvent(SDL_Event* event);
};

// Opens the picker under topView, pointing at the emoticon button.
void PES_OpenEmoticonPicker();
// Imports design `number` (1..49) of `size` (0..2) from the data folder as a
// new stitch layer after the selection; false for an index out of range or
// a missing or unreadable file.
bool ImportEmoticon(int size, int number, bool undoable);
// The cell the picker circles (-1 for none), kept between openings.
int PES_EmoticonSelectedRow();
int PES_EmoticonSelectedColumn();
int PES_EmoticonSelectedSize();
// Frees the grid's thumbnails; run at shutdown.
void PES_FreeEmoticonThumbnails();
