#pragma once
// What a user does in the started program, made of the keys, clicks, menu
// rows and file dialog picks the start-up fixture sends: a layer row, an
// effect or colour, a name added, a file imported, saved or opened, a layer
// nudged, turned or stretched on the canvas. Public, for tables of steps.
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
#include "toolkit/widgets/SimpleDialog.h"

namespace startup_testing {

class UserSession : public ApplicationStartUp {
public:
    using ApplicationStartUp::clickAt;
    using ApplicationStartUp::frames;
    using ApplicationStartUp::key;
    using ApplicationStartUp::menu;
    using ApplicationStartUp::pickFile;
    using ApplicationStartUp::retype;
    using ApplicationStartUp::shutDown;
    using ApplicationStartUp::start;
    using ApplicationStartUp::toolkit_newest;
    using ApplicationStartUp::typeText;

    // A press and release at a window point (logical units).
    void clickPoint(int x, int y) {
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        frames(2);
    }

    // The text field's words replaced by the typed ones, then "Add Text Layer".
    void addName(const std::string& name) {
        clickAt(scalableFontTab);
        retype(scalableText, name);
        ASSERT_EQ(scalableText->title, name);
        clickAt(btlayerTextButton);
    }

    // A row of a list scrolled into sight with the wheel, as a user would.
    void scrollIntoSight(const GUI_View* list, const GUI_ListCell* cell) {
        const SDL_Rect shown = list->area;
        for (int turn = 0; turn < 20; ++turn) {
            const int middle = cell->area.y + cell->area.h / 2;
            if (middle > shown.y && middle < shown.y + shown.h) break;
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.windowID = SDL_GetWindowID(GUI_window);
            wheel.wheel.y = middle >= shown.y + shown.h ? -1 : 1;
            // The wheel scrolls what lies under the pointer.
            SDL_WarpMouseInWindow(GUI_window, (shown.x + shown.w / 2) / GUI_scale,
                                  (shown.y + shown.h / 2) / GUI_scale);
            SDL_PushEvent(&wheel);
            frames(2);
        }
    }

    // The layer's row clicked in the layer list (drawn newest first),
    // scrolled into sight first.
    void selectLayer(int layer) {
        ASSERT_NE(layerList, nullptr);
        ASSERT_GE(layer, 0);
        ASSERT_LT(layer, static_cast<int>(layerList->cells.size()));
        GUI_ListCell* cell = layerList->cells[layer];
        scrollIntoSight(layerList, cell);
        clickAt(cell);
        ASSERT_EQ(PES_HookSelectedLayer(), layer);
    }

    // The layer's row clicked, then one press of an arrow key over the canvas.
    void nudge(int layer, SDL_Keycode arrow) {
        selectLayer(layer);
        if (HasFatalFailure()) return;
        key(arrow);
    }

    // A row picked from a drop-down list, scrolled into sight in the open list.
    void chooseRow(GUI_Dropdown* list, int row) {
        clickAt(list);
        const std::vector<GUI_ListCell*> rows = list->getListCell();
        ASSERT_LT(row, static_cast<int>(rows.size()));
        ASSERT_NE(list->menuList, nullptr);
        scrollIntoSight(list->menuList, rows[row]);
        clickAt(rows[row]);
        ASSERT_EQ(list->selectedIndex, row);
    }

    void chooseEffect(int effect) { chooseRow(ddScalableFontEffect, effect); }

    // A thread colour from the text tab's colour list.
    void chooseColour(int row) { chooseRow(ddScalableTextColor, row); }

    // "Import PES..." takes drawings and pictures too.
    void importFile(const std::string& name) {
        menu(MenuImport, MenuImportPES);
        pickFile(name);
    }

    // Save... with the name typed into the dialog.
    void saveAs(const std::string& name) {
        menu(MenuSave);
        typeFileName(name);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(boost::filesystem::exists(documents() + name));
    }

    void open(const std::string& name) {
        menu(MenuOpen);
        pickFile(name);
        frames(2);
    }

    // The rows of Open Recent, as the pointer resting on it shows them.
    std::vector<std::string> openRecentRows() {
        clickAt(btMainMenu);
        EXPECT_NE(mainMenu, nullptr);
        if (mainMenu == nullptr) return {};
        const SDL_Rect a = mainMenu->cells[MenuID2MenuIndex(MenuOpenRecent, 0)]->area;
        mouse(SDL_MOUSEMOTION, (a.x + a.w / 2) / GUI_scale, (a.y + a.h / 2) / GUI_scale);
        frames(1);
        std::vector<std::string> rows;
        EXPECT_NE(openRecentSubmenu, nullptr);
        if (openRecentSubmenu != nullptr) {
            for (const GUI_ListCell* cell : openRecentSubmenu->cells) rows.push_back(cell->title);
        }
        PES_CloseMainMenu();
        frames(2);
        return rows;
    }

    // The lines of the newest notice (Export BULK's closing one), none
    // without a notice.
    std::vector<std::string> noticeLines() {
        std::vector<std::string> lines;
        auto* notice = toolkit_newest<SimpleDialog>();
        EXPECT_NE(notice, nullptr) << "no notice";
        if (notice == nullptr) return lines;
        for (GUI_View* child : notice->children) {
            if (auto* label = dynamic_cast<GUI_Label*>(child)) lines.push_back(label->title);
        }
        return lines;
    }

    // The selected layer's tag set with the layer label's tag button.
    void setTag(const std::string& tag) {
        ASSERT_NE(layerLabel, nullptr);
        ASSERT_FALSE(layerLabel->children.empty());
        clickAt(layerLabel->children.back());
        auto* dialog = toolkit_newest<GUI_EditTextDialog>();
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

    // The selected layer stretched by its corner handle, the pointer dragged
    // `across` to the right and `down`.
    void scaleWithCorner(int across = 40, int down = 30) {
        const int row = PES_HookSelectedLayer();
        ASSERT_GE(row, 0);
        const SDL_Rect r = PES_CanvasObjectRect(pesdataList[row]);
        const SDL_Rect handle = scaleHandleRect(r, 1, kScaleHandleCorner);
        const SDL_Point corner = canvasPoint(handle.x + handle.w / 2, handle.y + handle.h / 2);
        mouse(SDL_MOUSEMOTION, corner.x, corner.y);
        ASSERT_EQ(objectScaleMode, kScaleHandleCorner) << "the corner handle is not under the pointer";
        dragPointer(corner, {corner.x + across, corner.y + down});
    }
};

}  // namespace startup_testing
