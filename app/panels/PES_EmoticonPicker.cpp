/*
 * Shows a balloon picker with a grid of emoticon thumbnails and three size buttons, and imports
 * the picked emoticon into the design as a new layer. A quick click on a cell, or a new size while
 * a cell is chosen, imports at once without undo, first deleting the selected layer unless this is
 * the picker's first import; OK repeats that replacement as an undoable command and closes. The
 * choice, the size and the first-import flag are file statics read by the accessor functions, and
 * the thumbnails stay cached in emo until PES_FreeEmoticonThumbnails.
 */
#include "app/panels/PES_EmoticonPicker.h"

#include <SDL_render.h>

#include <boost/filesystem.hpp>
#include <memory>
#include <string>

#include "app/bars/ToolBox.h"
#include "app/canvas/PESView.h"
#include "app/commands/LayerCommands.h"
#include "app/panels/LayerList.h"
#include "app/panels/PES_FontBox.h"
#include "app/shell/AppGlobals.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/ImportBufferCommand.h"
#include "engine/design/PESDocument.h"
#include "engine/design/UndoRedo.h"
#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Clock.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

// Thumbnails by grid row and column; a null entry is skipped when drawing and loaded again on the
// next opening.
SDL_Texture* emo[kEmoticonGrid][kEmoticonGrid] = {};

namespace {

constexpr char kModule[] = "ImportEmoticon";
constexpr int kPickerWidth = 350;  // logical units
constexpr int kPickerHeight = 400;
constexpr int kPointerSize = 12;
constexpr int kPickerOffset = 334;  // from the tool box's left edge to the picker's left
constexpr int kGridMarginUnits = 14;
constexpr int kButtonRowY = 350;
constexpr int kLastEmoticon = kEmoticonGrid * kEmoticonGrid;
constexpr Uint32 kPickClickMs = 200;  // a longer press is not a pick
const SDL_Color kSizeChoice = {228, 184, 0, 255};
const SDL_Color kSizeChosen = {255, 152, 0, 255};
const char* const dirBySize[] = {"Small", "Medium", "Large"};
const char* const kSizeTitles[] = {"  S  ", "  M  ", "  L  "};

// True until the first import since the picker was built; later imports replace the selected
// layer.
bool bFirstImport = true;
// Index into dirBySize, reset to 1, the medium size, at each opening; the row and column use -1
// for no cell and keep their values from one picker to the next.
int selectedSize = 1;
int selectedRow = -1;
int selectedCol = -1;
Uint32 pressTime = 0;

bool cellChosen() { return guiInRange(selectedRow, 0, kEmoticonGrid - 1) && guiInRange(selectedCol, 0, kEmoticonGrid - 1); }

void loadThumbnails() {
    for (int row = 0; row < kEmoticonGrid; ++row) {
        for (int col = 0; col < kEmoticonGrid; ++col) {
            if (emo[row][col] != nullptr) continue;
            // File numbers start at 1 in row order: row 0 column 0 is 1.jpg and row 1 column 0 is
            // kEmoticonGrid + 1. Thumbnails come from the large set whatever size is chosen.
            const std::string path = "Emoticon/JPG128/Large/" + std::to_string(row * kEmoticonGrid + col + 1) + ".jpg";
            emo[row][col] = GUI_LoadTexture(path, GUI_renderer);
        }
    }
}

GUI_Button* styledButton(GUI_Button* button, int x, SDL_Color titleColour, SDL_Color background) {
    button->cornerRadius = 3;
    button->setAlignment(GUI_AlignFree);
    button->setBorder(2);
    button->borderColor = cDarkGrey;
    button->titleColor = titleColour;
    button->setBackgroundColor(background);
    button->setPosition(x, kButtonRowY);
    return button;
}

}  // namespace

PES_EmoticonPicker::PES_EmoticonPicker(GUI_View* parent)
    : BalloonDialog(parent, "", 0, 0, kPickerWidth, kPickerHeight, kPointerSize, BalloonDialog::Right) {
    bFirstImport = true;
    setLayout(GUI_LayoutAbsolute);
    cornerRadius = 3;
    setAlignment(GUI_AlignFree);
    setClearViewport(true);
    draggable = false;
    setBackgroundColor(cWhite);
    const int toolBoxWidth = toolBox != nullptr ? toolBox->getViewWidth() : kToolBoxWidth;
    // The picker's left edge sits 334 units left of the tool box, and its top just under the top
    // bar, or at 0 without one.
    setPosition(GUI_windowWidth - toolBoxWidth - kPickerOffset, topBar != nullptr ? topBar->getViewHeight() : 0);
    if (btEmoticon != nullptr) fromRight(btEmoticon->area.y / GUI_scale - btEmoticon->getViewHeight());

    loadThumbnails();

    addLabel("", cBlack, 0);
    int x = 16;
    // The size buttons run left to right from x 16, each 4 units after the one before.
    for (int size = 0; size < 3; ++size) {
        GUI_Button* button = styledButton(addButton(kSizeTitles[size], 0), x, cBlack, kSizeChoice);
        button->onClick = [this, size](GUI_Button*) { chooseSize(size); };
        sizeButtons[size] = button;
        x += button->getViewWidth() + 4;
    }
    okButton = addButton("      OK      ", 0);
    // OK is right-aligned 16 units inside the picker's width.
    styledButton(okButton, kPickerWidth - 16 - okButton->getViewWidth(), cWhite, cHightLightSelected);
    okButton->onClick = [this](GUI_Button*) {
        // Without a chosen cell OK only closes; with one it replaces the selected layer with the
        // same emoticon once more, this time recorded for undo.
        if (cellChosen()) replaceStep(true);
        close();
    };
    selectedSize = 1;
    // Medium starts marked; setActive(false, ...) gives the chosen look, as chooseSize uses it.
    sizeButtons[1]->setActive(false, kSizeChosen, cWhite);

    drawCallback = [this](GUI_View*) { drawGrid(); };
    setEventHandler([this](GUI_View*, SDL_Event* event) { return handlePickerEvent(event); });
    destroyCallback = [](GUI_View*) {
        // Closing the picker gives input back to the top bar, the design view, the tool box and
        // the slider, skipping any that do not exist.
        for (GUI_View* part : {topBar, pesView, toolBox, static_cast<GUI_View*>(slider)}) {
            if (part != nullptr) part->enableInputEvent();
        }
    };
}

PES_EmoticonPicker::~PES_EmoticonPicker() = default;

int PES_EmoticonPicker::gridMargin() const { return kGridMarginUnits * GUI_scale; }

// The grid fills the width inside both margins, and any remainder of the division is left unused.
int PES_EmoticonPicker::cellSize() const { return (area.w - 2 * gridMargin()) / kEmoticonGrid; }

void PES_EmoticonPicker::drawGrid() {
    const int margin = gridMargin();
    const int cell = cellSize();
    for (int row = 0; row < kEmoticonGrid; ++row) {
        for (int col = 0; col < kEmoticonGrid; ++col) {
            if (emo[row][col] == nullptr) continue;
            const SDL_Rect square{margin + col * cell, margin + row * cell, cell, cell};
            SDL_RenderCopy(GUI_renderer, emo[row][col], nullptr, &square);
        }
    }
    if (cellChosen()) {
        // The chosen cell gets a circle with half the cell's size as radius, centred on it.
        GUI_DrawCircle(margin + selectedCol * cell + cell / 2, margin + selectedRow * cell + cell / 2, cell / 2,
                       cHightLightSelected);
    }
}

bool PES_EmoticonPicker::handlePickerEvent(SDL_Event* event) {
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
            pressTime = GUI_GetTicks();
            return true;
        case SDL_MOUSEBUTTONUP: {
            // A press held longer than 200 ms is no pick, but its release is still consumed.
            if (GUI_GetTicks() - pressTime > kPickClickMs) return true;
            const int margin = gridMargin();
            const int cell = cellSize();
            // A picker too narrow for one pixel per cell would divide by zero below, so it picks
            // nothing.
            if (cell <= 0) return true;
            // Mouse coordinates are scaled to renderer pixels so they match area and the cell
            // size; e.g. margin 28, cell 60 and a release 100 pixels below the top give row (100 -
            // 28) / 60 = 1.
            const int x = static_cast<int>(event->button.x * GUI_mouseScale);
            const int y = static_cast<int>(event->button.y * GUI_mouseScale);
            // Integer division truncates toward zero: the margins count as row or column 0.
            const int row = (y - area.y - margin) / cell;
            const int col = (x - area.x - margin) / cell;
            // A release outside the grid changes nothing; one inside chooses the cell and imports
            // it at once without undo.
            if (guiInRange(row, 0, kEmoticonGrid - 1) && guiInRange(col, 0, kEmoticonGrid - 1)) {
                selectedRow = row;
                selectedCol = col;
                replaceStep(false);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // A resize closes the picker but leaves the event to other views.
            if (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) close();
            return false;
        default:
            return false;
    }
}

bool PES_EmoticonPicker::handleEvents(SDL_Event* event) {
    const bool consumed = BalloonDialog::handleEvents(event);
    // When the dialog has not consumed the event and stays open, a mouse press or release inside
    // its rectangle is still reported as consumed; other events pass on.
    if (consumed || closeRequested || !isVisible()) return consumed;
    if (event->type != SDL_MOUSEBUTTONDOWN && event->type != SDL_MOUSEBUTTONUP) return false;
    const SDL_Point at{static_cast<int>(event->button.x * GUI_mouseScale),
                       static_cast<int>(event->button.y * GUI_mouseScale)};
    return SDL_PointInRect(&at, &area);
}

void PES_EmoticonPicker::chooseSize(int size) {
    selectedSize = size;
    for (int i = 0; i < 3; ++i) {
        if (sizeButtons[i] == nullptr) continue;
        if (i == size) {
            sizeButtons[i]->setActive(false, kSizeChosen, cWhite);
        } else {
            sizeButtons[i]->setActive(true, kSizeChoice, cBlack);
        }
    }
    // A new size re-imports the chosen cell at once, without undo.
    if (cellChosen()) replaceStep(false);
}

void PES_EmoticonPicker::replaceStep(bool undoable) {
    if (!bFirstImport && layerList != nullptr) {
        // The selected layer is taken to be the previous import and deleted; the row above it is
        // then selected when it exists, so deleting row 3 selects row 2 and deleting row 0 selects
        // nothing new.
        const int selected = layerList->selectedIndex;
        ::deleteLayer(selected);
        if (selected - 1 >= 0 && selected - 1 < layerList->getSize()) layerList->selectChanged(selected - 1);
    }
    bFirstImport = false;
    // The cell number follows the thumbnail numbering, so the imported file matches the picked
    // thumbnail.
    ImportEmoticon(selectedSize, selectedRow * kEmoticonGrid + selectedCol + 1, undoable);
}

void PES_OpenEmoticonPicker() {
    GUI_View* parent = topView != nullptr ? topView : GUI_TopView;
    if (parent != nullptr) new PES_EmoticonPicker(parent);
}

bool ImportEmoticon(int size, int number, bool undoable) {
    // size picks Small, Medium or Large and number runs from 1 to the grid's cell count; anything
    // else returns false before any file access.
    if (!guiInRange(size, 0, 2) || !guiInRange(number, 1, kLastEmoticon)) return false;
    const std::string relative = std::string("Emoticon/PES/") + dirBySize[size] + "/" + std::to_string(number) + ".pes";
    const std::string path = wkToDataPath(relative, true);
    GUI_LogNotice(kModule, "ImportEmoticon: %s\n", path.c_str());
    boost::system::error_code error;
    // The error_code overload reports a failed check as false instead of throwing.
    if (!boost::filesystem::is_regular_file(path, error)) {
        GUI_LogNotice(kModule, "ImportEmoticon File not found\n");
        return false;
    }
    const wkBuffer buffer = wkBufferFromFile(path, true);
    if (buffer.size() == 0) {
        GUI_LogError(kModule) << "file size error or cannot read";
        return false;
    }
    auto command = std::make_shared<ImportBufferCommand>(buffer);
    // Returns false if the command has no execute function; once it runs the result is true,
    // recorded for undo or not.
    if (!command->execute) return false;
    command->execute();
    if (undoable) undoRedo.pushCommand(command);
    return true;
}

int PES_EmoticonSelectedRow() { return selectedRow; }
int PES_EmoticonSelectedColumn() { return selectedCol; }
int PES_EmoticonSelectedSize() { return selectedSize; }

void PES_FreeEmoticonThumbnails() {
    for (auto& row : emo) {
        for (SDL_Texture*& thumbnail : row) {
            if (thumbnail != nullptr) SDL_DestroyTexture(thumbnail);
            // Entries are nulled so the next picker loads them again.
            thumbnail = nullptr;
        }
    }
}
