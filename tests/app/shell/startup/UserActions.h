#pragma once
// What a user does in the started program, as events: keys and typed text,
// clicks on views and window points, a layer row, an effect, a main-menu
// row, a file picked in the file dialog.
#include "StartedProgram.h"

#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "app/canvas/PESView.h"
#include "app/canvas/PESViewInput.h"
#include "app/panels/LayerList.h"
#include "engine/design/PESDataHandles.h"
#include "engine/design/PESDocumentHooks.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_EditTextDialog.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace startup_testing {

// The file dialogs open in the user's Documents folder: the files the user
// picks lie there.
inline std::string documents() {
    const std::string folder = testing_support::temporaryHome() + "/Documents/";
    boost::filesystem::create_directories(folder);
    return folder;
}

// A PES file of a zigzag in two threads.
inline void writeZigzag(const std::string& path) {
    PESData design;
    design.parameter.type = PESData::ObjectStitch;
    for (int colour : {5, 12}) {
        StitchBlock block;
        for (int i = 0; i < 40; ++i) block.stitches.push_back(Stitch(-300 + i * 15, (i % 2 ? 80 : -80) + colour, false));
        block.setColorFromIndex(colour);
        design.blocks.push_back(block);
    }
    design.recalculate();
    wkBuffer bytes = PES_CreatePES5Buffer(&design, 0);
    ASSERT_TRUE(wkBufferToFile(path, bytes, true));
}

class UserSession : public ApplicationStartUp {
public:
    using ApplicationStartUp::clickAt;
    using ApplicationStartUp::frames;
    using ApplicationStartUp::shutDown;
    using ApplicationStartUp::start;

    // A press and release; a held key's repeated press when repeat is set.
    void key(SDL_Keycode symbol, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(GUI_window);
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = symbol;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(symbol);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        frames(1);
    }

    void typeText(const std::string& utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(GUI_window);
        ASSERT_LT(utf8.size(), sizeof(event.text.text));
        std::copy(utf8.begin(), utf8.end(), event.text.text);
        SDL_PushEvent(&event);
        frames(1);
    }

    // A press and release at a window point (logical units).
    void clickPoint(int x, int y) {
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        frames(2);
    }

    // The words of a focused field replaced by the typed ones.
    void retype(GUI_View* field, const std::string& words) {
        clickAt(field);
        key(SDLK_a, KMOD_LCTRL);
        typeText(words);
    }

    // The text field's words replaced by the typed ones, then "Add Text Layer".
    void addName(const std::string& name) {
        clickAt(scalableFontTab);
        retype(scalableText, name);
        ASSERT_EQ(scalableText->title, name);
        clickAt(btlayerTextButton);
    }

    // The layer's row clicked in the layer list (drawn newest first),
    // scrolled into sight with the wheel first as a user would.
    void selectLayer(int layer) {
        ASSERT_NE(layerList, nullptr);
        ASSERT_GE(layer, 0);
        ASSERT_LT(layer, static_cast<int>(layerList->cells.size()));
        GUI_ListCell* cell = layerList->cells[layer];
        const SDL_Rect list = layerList->area;
        for (int turn = 0; turn < 20; ++turn) {
            const int middle = cell->area.y + cell->area.h / 2;
            if (middle > list.y && middle < list.y + list.h) break;
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.windowID = SDL_GetWindowID(GUI_window);
            wheel.wheel.y = middle >= list.y + list.h ? -1 : 1;
            // The wheel scrolls what lies under the pointer.
            SDL_WarpMouseInWindow(GUI_window, (list.x + list.w / 2) / GUI_scale, (list.y + list.h / 2) / GUI_scale);
            SDL_PushEvent(&wheel);
            frames(2);
        }
        clickAt(cell);
        ASSERT_EQ(PES_HookSelectedLayer(), layer);
    }

    void chooseEffect(int effect) {
        clickAt(ddScalableFontEffect);
        const std::vector<GUI_ListCell*> rows = ddScalableFontEffect->getListCell();
        ASSERT_LT(effect, static_cast<int>(rows.size()));
        clickAt(rows[effect]);
        ASSERT_EQ(ddScalableFontEffect->selectedIndex, effect);
    }

    // A row of the main menu; a row of its Import submenu when given.
    void menu(int id, int importRow = -1) {
        clickAt(btMainMenu);
        ASSERT_NE(mainMenu, nullptr);
        GUI_ListCell* row = mainMenu->cells[MenuID2MenuIndex(id, 0)];
        if (importRow < 0) {
            clickAt(row);
            return;
        }
        const SDL_Rect a = row->area;
        mouse(SDL_MOUSEMOTION, (a.x + a.w / 2) / GUI_scale, (a.y + a.h / 2) / GUI_scale);
        frames(1);
        ASSERT_NE(importSubmenu, nullptr);
        const int index = MenuID2MenuIndex(importRow, MenuImport);
        ASSERT_GE(index, 0);
        clickAt(importSubmenu->cells[index]);
    }

    // The file picked in the open file dialog's list, then its OK button.
    void pickFile(const std::string& name) {
        auto* dialog = newest<GUI_FileDialog>();
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        frames(2);
        GUI_ListCell* cell = nullptr;
        for (GUI_ListCell* c : dialog->fileList->cells) {
            if (c->title == name) cell = c;
        }
        ASSERT_NE(cell, nullptr) << name << " is not listed";
        clickAt(cell);
        // A click on the row already chosen (the current file's) opens it.
        if (newest<GUI_FileDialog>() != dialog) return;
        ASSERT_EQ(dialog->etFileName->title, name);
        clickAt(dialog->btOK);
        frames(2);
    }

    // "Import PES..." takes drawings and pictures too.
    void importFile(const std::string& name) {
        menu(MenuImport, MenuImportPES);
        pickFile(name);
    }

    // Save... with the name typed into the dialog.
    void saveAs(const std::string& name) {
        menu(MenuSave);
        auto* dialog = newest<GUI_FileDialog>();
        ASSERT_NE(dialog, nullptr);
        retype(dialog->etFileName, name);
        clickAt(dialog->btOK);
        frames(2);
        ASSERT_TRUE(boost::filesystem::exists(documents() + name));
    }

    void open(const std::string& name) {
        menu(MenuOpen);
        pickFile(name);
        frames(2);
    }

    // The selected layer's tag set with the layer label's tag button.
    void setTag(const std::string& tag) {
        ASSERT_NE(layerLabel, nullptr);
        ASSERT_FALSE(layerLabel->children.empty());
        clickAt(layerLabel->children.back());
        auto* dialog = newest<GUI_EditTextDialog>();
        ASSERT_NE(dialog, nullptr) << "no tag dialog";
        retype(dialog->editText, tag);
        // OK: the first button of the dialog's last row.
        clickAt(dialog->children.back()->children.front());
        frames(2);
    }

    // The canvas point of a frame point of the layer (logical window units).
    SDL_Point canvasPoint(int x, int y) const {
        return {pesView->area.x / GUI_scale + x, pesView->area.y / GUI_scale + y};
    }

    void dragPointer(SDL_Point from, SDL_Point to) {
        mouse(SDL_MOUSEMOTION, from.x, from.y);
        mouse(SDL_MOUSEBUTTONDOWN, from.x, from.y);
        mouse(SDL_MOUSEMOTION, (from.x + to.x) / 2, (from.y + to.y) / 2);
        mouse(SDL_MOUSEMOTION, to.x, to.y);
        mouse(SDL_MOUSEBUTTONUP, to.x, to.y);
        mouse(SDL_MOUSEMOTION, 5, pesView->area.y / GUI_scale + 5);  // off the design
        frames(2);
    }

    // The selected layer turned with its knob: dragged to up-right of its centre.
    void rotateWithKnob() {
        const int row = PES_HookSelectedLayer();
        ASSERT_GE(row, 0);
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[row]);
        const SDL_Point knob = canvasPoint(r.x + r.w / 2, r.y - kRotationHandleRise);
        const SDL_Point centre = canvasPoint(r.x + r.w / 2, r.y + r.h / 2);
        mouse(SDL_MOUSEMOTION, knob.x, knob.y);
        ASSERT_TRUE(objectRotating) << "the knob is not under the pointer";
        dragPointer(knob, {centre.x + 80, centre.y - 100});
    }

    // The selected layer stretched by its corner handle.
    void scaleWithCorner() {
        const int row = PES_HookSelectedLayer();
        ASSERT_GE(row, 0);
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[row]);
        const SDL_Rect handle = scaleHandleRect(r, 1, kScaleHandleCorner);
        const SDL_Point corner = canvasPoint(handle.x + handle.w / 2, handle.y + handle.h / 2);
        mouse(SDL_MOUSEMOTION, corner.x, corner.y);
        ASSERT_EQ(objectScaleMode, kScaleHandleCorner) << "the corner handle is not under the pointer";
        dragPointer(corner, {corner.x + 40, corner.y + 30});
    }

    template <class T>
    T* newest() {
        for (auto it = topView->children.rbegin(); it != topView->children.rend(); ++it) {
            if (auto* match = dynamic_cast<T*>(*it)) return match;
        }
        return nullptr;
    }
};

}  // namespace startup_testing
