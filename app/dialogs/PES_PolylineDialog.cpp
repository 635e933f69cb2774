/*
 * Builds a modal panel for the outline paths of one PESData object, copied when it opens: a list
 * with one row per path, tagged with its index, and a preview of the chosen row's fill mesh. The
 * preview centres the paths' common bounding box, then shifts it by the dialog's pan and scales it
 * by the global zoomScale. The row painter, the preview and the zoom buttons share their state
 * through the globals polyList and zoomScale. The preview also uses a PreviewScene that only its
 * draw callback holds. The preview centre is taken after the layout and the position are set,
 * because the preview's area is only known then.
 */
#include "app/dialogs/PES_PolylineDialog.h"

#include <SDL_render.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/bars/ToolBox.h"
#include "app/shell/AppGlobals.h"
#include "engine/core/GUI_Log.h"
#include "engine/design/OwnedPathList.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/guiRectangle.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_TexturedButtonGroup.h"
#include "toolkit/widgets/gui_ThemedButton.h"

GUI_List* polyList = nullptr;
// Reset by each constructor and read at every draw, so a zoom press shows on the next frame.
float zoomScale = 1.0f;

namespace {

// Layout, logical units.
constexpr int kPanelWidth = 500;
constexpr int kListHeight = 220;
constexpr int kPreviewHeight = 300;
constexpr int kPreviewTopMargin = 5;
constexpr int kSpaceAboveOK = 8;
constexpr int kRowPadding = 2;
constexpr int kMarkerWidth = 4;
constexpr int kRowTitleX = 16;
constexpr int kRowTitleBottom = 8;

constexpr int kNominalFont = 0;
constexpr int kCentred = GUI_AlignCenterHorizontal | GUI_AlignCenterVertical;
constexpr Uint32 kSelectedRow = 0x5f7087ff;

constexpr unsigned short kGlyphObjectGroup = 0xF247;
constexpr unsigned short kGlyphClose = 0xF00D;
constexpr unsigned short kGlyphZoomIn = 0xF00E;
constexpr unsigned short kGlyphZoomOut = 0xF010;
// Move up, move down, copy, group, ungroup, delete, save: not wired yet.
constexpr unsigned short kEditGlyphs[] = {0xF062, 0xF063, 0xF0C5, 0xF247, 0xF248, 0xF1F8, 0xF0C7};

// The last pointer position the preview's handler saw, physical pixels.
int prevMouseX = 0;
int prevMouseY = 0;

// What the preview draws, fixed when the dialog opens.
struct PreviewScene {
    ofVec3f previewCentre;  // physical pixels
    ofVec3f outlineCentre;  // design units
    // Copies: the document may change under a dialog that outlives nothing
    // but itself (a finished download can replace it).
    OwnedPathList paths;
    // The chosen path at the current zoom, made again when either changes.
    std::unique_ptr<GUI_Path> zoomed;
    // -1 matches no row tag; together with a null zoomed path, this forces a build at the first
    // zoomed draw.
    int zoomedTag = -1;
    float zoomedScale = 1.0f;
};

// The union of the bounding boxes of every polyline in every path; the first box seeds it. With no
// polylines at all, the rectangle is returned as default-constructed.
guiRectangle outlineBounds(const OwnedPathList& paths) {
    guiRectangle bounds;
    bool first = true;
    for (const GUI_Path* path : paths) {
        for (const GUI_Polyline& outline : path->getOutline()) {
            if (first) {
                bounds = outline.getBoundingBox();
                first = false;
            } else {
                bounds.growToInclude(outline.getBoundingBox());
            }
        }
    }
    return bounds;
}

// Draws nothing until a row is selected, or when the row's tag no longer indexes the copied paths.
void drawPreview(GUI_View* view, PreviewScene& scene, const PES_PolylineDialog& dialog) {
    if (polyList == nullptr || polyList->selectedIndex < 0) return;
    GUI_ListCell* row = polyList->getCellAtIndex(polyList->selectedIndex);
    if (row == nullptr || row->tag < 0 || row->tag >= static_cast<int>(scene.paths.size())) return;
    const GUI_Path* path = scene.paths[static_cast<size_t>(row->tag)];

    const float dx = scene.previewCentre.x - scene.outlineCentre.x;
    const float dy = scene.previewCentre.y - scene.outlineCentre.y;
    const float width = static_cast<float>(view->getViewWidth());
    const float height = static_cast<float>(view->getViewHeight());
    const float z = zoomScale;
    // The offset is in unzoomed units, and the mesh is drawn at z times it. Example: width 600, z
    // 2, pan 0, dx 100 gives ox = 300 - 600 + 0 + 100 = -200, so a point p of the path lands at 2p
    // - 400.
    const int ox = static_cast<int>(width / z - width + static_cast<float>(dialog.panX) / z + dx);
    const int oy = static_cast<int>(height / z - height + static_cast<float>(dialog.panY) / z + dy);

    if (z == 1.0f) {
        path->drawMesh(GUI_renderer, ox, oy);
        return;
    }
    // The zoomed picture is the path scaled by z with its offsets, not the
    // renderer scaled: a scaled renderer leaves gaps between the fill's rows.
    if (!scene.zoomed || scene.zoomedTag != row->tag || scene.zoomedScale != z) {
        scene.zoomed = std::make_unique<GUI_Path>(*path);
        scene.zoomed->scale(z, z);
        scene.zoomedTag = row->tag;
        scene.zoomedScale = z;
    }
    // The offsets are scaled by z like the path itself and rounded to whole pixels.
    scene.zoomed->drawMesh(GUI_renderer, static_cast<int>(std::lround(z * static_cast<float>(ox))),
                           static_cast<int>(std::lround(z * static_cast<float>(oy))));
}

}  // namespace

void drawPolyListCell(GUI_ListCell* cell) {
    const int s = GUI_scale;
    GUI_List* list = polyList;
    // A cell painted while no dialog's list is registered gets index -1: it is painted unselected,
    // with background and marker, but without its title.
    const int index = list != nullptr ? list->getCellIndex(cell) : -1;
    const bool selected = index >= 0 && index == list->selectedIndex;
    GUI_FillRect(0, 0, cell->area.w, cell->area.h, selected ? sdl_color(kSelectedRow) : cWhite);
    GUI_FillRect(0, 0, kMarkerWidth * s, cell->area.h, cell->checkMarkColor);
    if (index < 0 || cell->titleTexture == nullptr) return;
    cell->titleRect.x = static_cast<short>(kRowTitleX * s);
    // Bottom-aligns the title, kRowTitleBottom logical units above the cell's lower edge.
    cell->titleRect.y = static_cast<short>(cell->area.h - kRowTitleBottom * s - cell->titleRect.h);
    const SDL_Color tint = selected ? cWhite : cDarkGrey;
    // The tint is set on every paint, because the same title texture changes colour when its row
    // is selected or deselected.
    SDL_SetTextureColorMod(cell->titleTexture, tint.r, tint.g, tint.b);
    SDL_RenderCopy(GUI_renderer, cell->titleTexture, nullptr, &cell->titleRect);
}

PES_PolylineDialog::PES_PolylineDialog(PESData* object)
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kPanelWidth, 0) {
    zoomScale = 1.0f;

    GUI_Label* titleRow = addLabel("Polyline Dialog", 0, 0, -1, 0, GUI_AlignCenterVertical, kNominalFont);
    titleRow->setLayout(GUI_LayoutHorizontal);
    titleRow->setPadding(2, 5, 2, 5);
    titleRow->setBackgroundColor(cHightLightSelected);
    titleRow->titleColor = cWhite;
    titleRow->setIcon(GUI_createTextureFromUnicode(kGlyphObjectGroup, 0, nullptr), false);
    auto* closeButton =
        new gui::TexturedButton(titleRow, GUI_createTextureFromUnicode(kGlyphClose, 0, nullptr), true, 0, 0, 0, 0);
    closeButton->setAlignment(GUI_AlignRight);
    closeButton->onClick = [this](gui::Button*) { close(); };

    polyList = addList("", 0, 0, -1, kListHeight, 0, 0, kNominalFont);
    // The global also keeps the newest list, and pathList records this dialog's own list. The
    // destructor clears the global only while it still points here, so a newer dialog's list is
    // not lost.
    pathList = polyList;
    polyList->setBackgroundColor(cWhite);
    polyList->setBorder(1);
    polyList->borderColor = parent != nullptr ? parent->borderColor : cBlack;
    polyList->draggable = false;
    polyList->noHoverSelect = true;
    polyList->onDrawCell = drawPolyListCell;
    polyList->onSelect = [](GUI_List* list, const char*, int index) {
        GUI_ListCell* row = list->getCellAtIndex(index);
        GUI_LogNotice("") << index << " tag " << (row != nullptr ? row->tag : -1);
    };

    auto scene = std::make_shared<PreviewScene>();
    if (object != nullptr) scene->paths = object->paths;
    for (size_t i = 0; i < scene->paths.size(); ++i) {
        const std::string title = "path[" + std::to_string(i) + "]";
        GUI_ListCell* row = polyList->addCell(title.c_str());
        if (row == nullptr) continue;
        row->titleColor = cBlack;
        row->tag = static_cast<int>(i);
        row->setPadding(kRowPadding, kRowPadding, kRowPadding, kRowPadding);
    }
    // Starts with no row chosen, so the preview stays empty until the user picks a path.
    polyList->setSelectedIndex(-1);

    gui::TexturedButtonGroup* editButtons =
        addTexturedButtonGroup(GUI_LayoutHorizontal, false, static_cast<gui::BaseGroup::SelectedControlType>(0));
    for (const unsigned short glyph : kEditGlyphs) editButtons->addButton(glyph, 0, 0, 0, 0);

    preview = addView("", 0, 0, -1, kPreviewHeight);
    preview->setBackgroundColor(cWhite);
    preview->setMargin(kPreviewTopMargin, 0, 0, 0);
    preview->setBorder(0);
    preview->draggable = false;

    gui::TexturedButtonGroup* zoomButtons =
        addTexturedButtonGroup(GUI_LayoutHorizontal, true, static_cast<gui::BaseGroup::SelectedControlType>(0));
    gui::TexturedButton* zoomIn = zoomButtons->addButton(kGlyphZoomIn, 0, 0, 0, 0);
    zoomButtons->addButton(kGlyphZoomOut, 0, 0, 0, 0);
    // Each press moves the zoom by 0.1 and never below kMinimumZoom. From 1.0, nine presses of
    // zoom-out reach about 0.1, and further presses keep it there.
    zoomButtons->onPressed = [zoomIn](gui::TexturedButton* pressed) {
        const float step = pressed == zoomIn ? kZoomStep : -kZoomStep;
        zoomScale = std::max(zoomScale + step, kMinimumZoom);
    };

    addVerticalSpace(kSpaceAboveOK);
    gui::Button* ok = addButton("  OK  ", 0, 0, 0, 0, kCentred, kNominalFont);
    ok->setAlignment(GUI_AlignRight | GUI_AlignBottom);
    ok->onClick = [this](gui::Button*) { close(); };

    updateLayout();
    const int toolBoxWidth = toolBox != nullptr ? toolBox->getViewWidth() : 0;
    const int topBarHeight = topBar != nullptr ? topBar->getViewHeight() : 0;
    // Puts the panel's right edge against the tool box's left edge and its top under the top bar.
    // Example: window 1280, panel 500, tool box 60 gives x = 720.
    setPosition(GUI_windowWidth - getViewWidth() - toolBoxWidth, topBarHeight);

    // Taken once: the preview keeps its size and the object its outline while the dialog is open.
    scene->previewCentre = ofVec3f(static_cast<float>(preview->area.w / 2), static_cast<float>(preview->area.h / 2), 0);
    const ofVec3f centre = outlineBounds(scene->paths).getCenter();
    scene->outlineCentre = ofVec3f(centre.x, centre.y, 0);
    // The callback holds the scene by shared pointer, so the copied paths and the zoom cache live
    // as long as the preview's callback.
    preview->drawCallback = [scene, this](GUI_View* view) { drawPreview(view, *scene, *this); };
    preview->setEventHandler([this](GUI_View* view, SDL_Event* event) {
        int x = 0;
        int y = 0;
        switch (event->type) {
            case SDL_MOUSEBUTTONDOWN:
                // Capturing the pointer keeps motion events coming to the preview while the drag
                // leaves it.
                GUI_mouseCapturedWindow = view;
                isPanning = true;
                GUI_ScaledMousePosition(event, prevMouseX, prevMouseY);
                break;
            case SDL_MOUSEMOTION:
                if (!isPanning) break;
                GUI_ScaledMousePosition(event, x, y);
                // Outside the preview the picture stays, and the next motion inside goes on from here.
                if (hitTest(x, y, true) == view) {
                    panX += x - prevMouseX;
                    panY += y - prevMouseY;
                }
                prevMouseX = x;
                prevMouseY = y;
                break;
            case SDL_MOUSEBUTTONUP:
                isPanning = false;
                // Releases the capture only if this preview still holds it.
                if (GUI_mouseCapturedWindow == view) GUI_mouseCapturedWindow = nullptr;
                break;
            default:
                break;
        }
        return false;
    });

    GUI_SetModal(this, false);
}

PES_PolylineDialog::~PES_PolylineDialog() {
    // Clears the global only when it still refers to this dialog's list.
    if (polyList == pathList) polyList = nullptr;
}
