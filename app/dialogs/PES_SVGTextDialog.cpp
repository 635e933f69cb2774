/*
 * Builds the text-to-outline dialog. The constructor lists up to kMaxFonts TrueType files, makes
 * the per-font preview pictures and effect-menu icons once in file-scope tables, and ties the text
 * field to the ADD button. Pressing ADD shapes the trimmed text in the chosen font into glyph
 * outlines, moves them by the ascender, bends them with the chosen effect and scales them to
 * design units. It then either inserts a new vector object through a command or swaps the outlines
 * of the selected TrueType object. The file-scope btAdd and the disabled window input last only
 * while a dialog is open, and its destroy callback resets both.
 */
#include "app/dialogs/PES_SVGTextDialog.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <memory>

#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "app/commands/LayerCommands.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkDirectory.h"
#include "engine/design/ImportCommandActions.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/lettering/FTSVGFont.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/net/PESResourcePath.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_ThemedButton.h"

// Lets the plain-function text callback reach the newest dialog's ADD button; onTextChanged does
// nothing while it is null, and the destroy callback sets it back to null.
gui::Button* btAdd = nullptr;

// Row i of this menu matches iconfile[i], effectIcons[i] and case i of effectOfRow; the "---" rows
// (6 and 9) have no icon and no effect, and neither has row 0.
const char* PES_SVGTextDialog::baseline[kEffectRows] = {
    "Plain Text",   "Italic",       "Arch Up(Curve)", "Arch Down(Curve)", "Circle (Curve)", "Wave",
    "---",          "Chevron Up",   "Chevron Down",   "---",              "Slant Up",       "Slant Down",
    "Triangle Up",  "Triangle Down", "Fade Right",    "Fade Left",        "Fade Up",        "Fade Down",
    "Inflate",
};

namespace {

// Also fixes the dialog's horizontal place and the two column widths computed in the constructor.
constexpr int kDialogWidth = 500;      // logical units
constexpr int kGroupHeight = 128;      // logical units
constexpr int kPreviewHeight = 85;     // logical units
constexpr int kMenuHeight = 32;        // logical units
// Multiplied by GUI_scale when the font is opened, so 72 at scale 1 becomes 144 at scale 2.
constexpr int kPreviewPointSize = 72;  // points per GUI_scale
// The code point tested to choose the preview sample: a font that provides it shows the Thai
// sample, and any other font shows the Latin one.
constexpr Uint16 kThaiKoKai = 0x0E01;
constexpr float kDesignUnitsPerFontPixel = 0.33333334f;  // 450 px -> 150 units (15 mm)
constexpr SDL_Color kFrameGrey = {0xA0, 0xA0, 0xA0, 0xFF};
constexpr SDL_Color kMenuText = {0x24, 0x24, 0x24, 0xFF};
constexpr SDL_Color kGlyphFill = {0x70, 0x70, 0x70, 0xFF};

const char* iconfile[PES_SVGTextDialog::kEffectRows] = {
    "icons/plain-text.png",    "icons/italic.png",      "icons/arch-up.png",     "icons/arch-down.png",
    "icons/circle.png",        "icons/wave.png",        "",                      "icons/chevron-up.png",
    "icons/chevron-down.png",  "",                      "icons/slant-up.png",    "icons/slant-down.png",
    "icons/triangle-up.png",   "icons/triangle-down.png", "icons/fade-right.png", "icons/fade-left.png",
    "icons/fade-up.png",       "icons/fade-down.png",   "icons/inflate.png",
};
// Filled once by the first dialog and kept for every later one; rows whose file name is empty stay
// null.
SDL_Texture* effectIcons[PES_SVGTextDialog::kEffectRows] = {};
bool effectIconsLoaded = false;

// Fixed buffers of the listed names, each at most kMaxNameLength bytes plus a terminator; ttf
// points into them because GUI_List takes a table of C strings, and each new dialog rewrites both
// tables.
char fontNames[PES_SVGTextDialog::kMaxFonts][PES_SVGTextDialog::kMaxNameLength + 1];
const char* ttf[PES_SVGTextDialog::kMaxFonts];
// One picture per font, made once from the first dialog's font list in list order; the preview
// draw callback indexes it by the selected row and checks the bounds first.
std::shared_ptr<std::vector<SDL_Texture*>> __previewFontTexture;
bool previewsMade = false;
// Shared outline font: add loads it for one shaping and closes it again on both paths that leave
// after the load.
FTSVG::Font vectorFont;

// The preview picture of one font: Thai letters when it has them, else
// Latin ones; null (logged) when the font cannot be opened or drawn.
SDL_Texture* makePreview(const std::string& path) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), kPreviewPointSize * GUI_scale);
    if (font == nullptr) {
        GUI_LogError("TTF_OpenFont fail") << path;
        return nullptr;
    }
    const char* sample = TTF_GlyphIsProvided(font, kThaiKoKai) ? "กขค" : "ABC";
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, sample, cBlack);
    SDL_Texture* texture = nullptr;
    if (surface == nullptr) {
        GUI_LogError("TTF_Render fail") << path;
    } else {
        // The surface is only needed to make the texture and is freed right away; the font is
        // closed on both the success and the render-failure paths.
        texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
        SDL_FreeSurface(surface);
    }
    TTF_CloseFont(font);
    return texture;
}

// The effect of an effect-menu row; null for plain text and separators.
std::unique_ptr<OXSF_Effect> effectOfRow(int row) {
    // Gives null for row 0, for the separator rows 6 and 9 and for any index outside the menu, so
    // add then applies no effect.
    switch (row) {
        case 1: return std::make_unique<OXSF_EffectItalic>();
        case 2: return std::make_unique<OXSF_EffectArchTop>();
        case 3: return std::make_unique<OXSF_EffectArchBottom>();
        case 4: return std::make_unique<OXSF_EffectCircle>();
        case 5: return std::make_unique<OXSF_EffectSineWave>();
        case 7: return std::make_unique<OXSF_EffectChevron>(true);
        case 8: return std::make_unique<OXSF_EffectChevron>(false);
        case 10: return std::make_unique<OXSF_EffectSlant>(true);
        case 11: return std::make_unique<OXSF_EffectSlant>(false);
        case 12: return std::make_unique<OXSF_EffectTriangleUp>();
        case 13: return std::make_unique<OXSF_EffectTriangleDown>();
        case 14: return std::make_unique<OXSF_EffectFadeRight>();
        case 15: return std::make_unique<OXSF_EffectFadeLeft>();
        case 16: return std::make_unique<OXSF_EffectFadeUp>();
        case 17: return std::make_unique<OXSF_EffectFadeDown>();
        case 18: return std::make_unique<OXSF_EffectInflate>();
        default: return nullptr;
    }
}

void onTextChanged(GUI_EditText* field) {
    // Runs on each text change and once from the constructor to set the starting state; enabled
    // and active follow the same test, so ADD is live only while the trimmed text is non-empty.
    if (btAdd == nullptr) return;
    const bool hasText = !guiTrim(field->title, "").empty();
    if (hasText) {
        btAdd->enable();
    } else {
        btAdd->disable();
    }
    btAdd->setActive(hasText);
}

int selectedLayer() {
    const int row = PES_HookSelectedLayer();
    // Turns a hook value outside pesdataList into -1, e.g. row 5 with three objects, so callers
    // can index the list after one check for -1.
    return row >= 0 && row < static_cast<int>(pesdataList.size()) ? row : -1;
}

// The selected TrueType text object takes the new outlines at its old
// height and centre and is sewn again with its own stroke and fill.
void replaceOutlines(PESData& object, const std::string& text, std::vector<GUI_Path*>& glyphs) {
    // Old centre and height are read before the paths change, because recalculate refreshes the
    // bounds from the new paths.
    const int oldX = object.centerX;
    const int oldY = object.centerY;
    const float oldHeight = static_cast<float>(object.bottom - object.top);
    object.parameter.text = text;
    object.paths.clear();
    // The object takes the glyph pointers and the caller's vector is emptied, so the later
    // vPathClear in add has none of them to free.
    for (GUI_Path* path : glyphs) object.paths.push_back(path);
    glyphs.clear();
    object.parameter.convertToStitch = false;
    object.blocks.clear();
    object.recalculate();
    const float newHeight = static_cast<float>(object.bottom - object.top);
    // Outlines of no height (a line of dashes, say) keep their size.
    if (newHeight > 0 && oldHeight > 0) {
        // Brings the text back to the old height: old 300 and new 150 give factor 2, used on both
        // axes so the letters keep their proportions.
        const float factor = oldHeight / newHeight;
        for (GUI_Path* path : object.paths) path->scale(factor, factor);
    }
    // Stroke and fill are rebuilt from the object's own settings after scaling; then the object
    // moves so its new centre lands on the old one, and each recalculate refreshes the centre for
    // the next step.
    object.applyStroke(true);
    object.applyFill(true);
    object.recalculate();
    object.translate(oldX - object.centerX, oldY - object.centerY);
    object.recalculate();
}

}  // namespace

std::string PES_SVGTextDialog::fontFolder() {
    // The resource folder's copy wins when it exists. Otherwise the path starts at the
    // executable's folder, which SDL allocates and SDL_free releases; a null base path leaves only
    // the resource path.
    const std::string resource = getPESResourcePath() + "TTF_Font";
    if (wkDirectory(resource).exists()) return resource;
    std::string base;
    if (char* basePath = SDL_GetBasePath()) {
        base = basePath;
        SDL_free(basePath);
    }
    return base + GUI_GetResourcePath("") + "TTF_Font";
}

PES_SVGTextDialog::PES_SVGTextDialog(bool edit)
    : gui::Panel(GUI_TopView, GUI_LayoutVertical, 0, 0, kDialogWidth, 0), editMode(edit) {
    // Right edge against the tool box, top edge under the top bar; the default sizes are used when
    // a bar does not exist yet.
    const int toolBoxWidth = toolBox != nullptr ? toolBox->getViewWidth() : kToolBoxWidth;
    const int top = topBar != nullptr ? topBar->getViewHeight() : kTopBarHeight;
    setPosition(GUI_windowWidth - toolBoxWidth - kDialogWidth, top);
    createTitle(LSTR("SVG Letter"), true);

    // Fonts, in natural order, at most kMaxFonts.
    wkDirectory folder(fontFolder());
    folder.allowExt("ttf");
    folder.listDir();
    folder.sort();
    for (const wkFile& file : folder) {
        // Stops at kMaxFonts because fontNames and ttf are fixed tables. Longer names are cut to
        // kMaxNameLength bytes, and the terminator is written by hand since strncpy adds none when
        // it cuts.
        if (static_cast<int>(fontPaths.size()) == kMaxFonts) break;
        const int i = static_cast<int>(fontPaths.size());
        std::strncpy(fontNames[i], file.getBaseName().c_str(), kMaxNameLength);
        fontNames[i][kMaxNameLength] = '\0';
        ttf[i] = fontNames[i];
        fontPaths.push_back(file.path());
    }
    // Pictures are made in the first dialog only; a row past the stored pictures makes the preview
    // callback's bounds check draw nothing.
    if (!previewsMade) {
        __previewFontTexture = std::make_shared<std::vector<SDL_Texture*>>();
        for (const std::string& path : fontPaths) __previewFontTexture->push_back(makePreview(path));
        previewsMade = true;
    }

    std::string initial = "กขค";
    const int layer = selectedLayer();
    // Edit mode starts from the selected object's text; add mode, or edit mode with no valid
    // selection, starts from the Thai sample.
    if (edit && layer >= 0) initial = pesdataList[layer].parameter.text;
    textField = addEditText(initial, GUI_EditText::Text, 0, 0, -1, 0, GUI_AlignCenterVertical, 1);
    textField->setPadding(10, 10, 10, 10);
    textField->changeCallback = onTextChanged;

    gui::Group* row = addHorizontalGroup(0, 0, -1, kGroupHeight);
    row->setMargin(5, 0, 5, 0);
    // padding[1] and padding[3] are physical, hence the division by GUI_scale: with 10 each at
    // scale 1, inner is 480 and each column 235.
    const int inner = kDialogWidth - padding[1] / GUI_scale - padding[3] / GUI_scale;
    const int half = inner / 2 - 5;
    fontList = new GUI_List(row, ttf, static_cast<int>(fontPaths.size()), 0, 0, half, -1, 0, false);
    fontList->setBackgroundColor(cWhite);
    fontList->setBorder(1);
    fontList->borderColor = kFrameGrey;
    // An empty font folder leaves no selection, which makes add return at once.
    fontList->setSelectedIndex(fontPaths.empty() ? -1 : 0);

    gui::Group* side = row->addVerticalGroup(0, 0, half, -1);
    side->setAlignment(GUI_AlignRight);
    preview = GUI_View::createView(side, "", 0, 0, -1, kPreviewHeight);
    preview->setBackgroundColor(cWhite);
    preview->setBorder(1);
    preview->borderColor = kFrameGrey;
    preview->draggable = false;
    preview->setAlignment(GUI_AlignRight);
    GUI_List* list = fontList;
    // Centres the chosen font's picture in the box in physical pixels: a 200-wide picture in a
    // 470-wide box starts at x 135. A row without a picture draws nothing.
    preview->drawCallback = [list](GUI_View* area) {
        const int i = list->selectedIndex;
        if (!__previewFontTexture || i < 0 || i >= static_cast<int>(__previewFontTexture->size())) return;
        SDL_Texture* picture = (*__previewFontTexture)[static_cast<size_t>(i)];
        if (picture == nullptr) return;
        int w = 0;
        int h = 0;
        SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
        const SDL_Rect target{area->getPhysicalWidth() / 2 - w / 2, area->getPhysicalHeight() / 2 - h / 2, w, h};
        SDL_RenderCopy(GUI_renderer, picture, nullptr, &target);
    };

    effectMenu = new GUI_Dropdown(side, baseline[0], baseline, kEffectRows, 0, 0, half, kMenuHeight, nullptr,
                                  kMenuText, GUI_AlignCenterVertical, 0);
    effectMenu->borderColor = kFrameGrey;
    effectMenu->setAlignment(GUI_AlignRight);
    effectMenu->setMargin(5, 0, 0, 0);
    if (!effectIconsLoaded) {
        for (int i = 0; i < kEffectRows; ++i) {
            if (iconfile[i][0] != '\0') effectIcons[i] = GUI_LoadDITexture(iconfile[i], GUI_renderer);
        }
        effectIconsLoaded = true;
    }
    // The menu's rows exist once it has been opened.
    effectMenu->toggleDropdownMenu();
    effectMenu->toggleDropdownMenu();
    const std::vector<GUI_ListCell*> cells = effectMenu->getListCell();
    for (size_t i = 0; i < cells.size() && i < static_cast<size_t>(kEffectRows); ++i) {
        // Icons can go onto the rows only after the open-close above creates the cells; separator
        // rows stay without one.
        if (effectIcons[i] != nullptr) cells[i]->setIcon(effectIcons[i], true);
    }
    effectMenu->onSelect = [](GUI_Dropdown* menu, GUI_List*, int chosen, const char*) {
        // The closed menu shows the chosen row's icon, or none for separators and out-of-range
        // indices.
        menu->setIcon(chosen >= 0 && chosen < kEffectRows ? effectIcons[chosen] : nullptr, true);
    };

    addLabel("", 0, 0, 0, 0, GUI_AlignCenterVertical, 0);
    addVerticalSpace(16);
    btAdd = addButton("       ADD       ", 0, 0, 0, 0, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical, 0);
    // Right-aligned in the flow: the panel's height is fitted to its
    // content, so the button sits at its bottom after the spacer.
    btAdd->setAlignment(GUI_AlignRight);
    // The lambda captures this, so each button calls add on the dialog that made it.
    btAdd->onClick = [this](gui::Button*) { add(); };
    // Selecting row 0 through the menu sets its icon, and the text callback sets ADD from the
    // starting text.
    effectMenu->setSelectIndex(0, true);
    onTextChanged(textField);

    // Window input stays off until the dialog is destroyed; the destroy callback turns it back on
    // and forgets the ADD button.
    PES_EnableInputEvent(false);
    destroyCallback = [](GUI_View*) {
        btAdd = nullptr;
        PES_EnableInputEvent(true);
    };
}

PES_SVGTextDialog::~PES_SVGTextDialog() = default;

void PES_SVGTextDialog::add() {
    // An empty text or an invalid font row returns before any outline work and leaves the dialog
    // open.
    const std::string text = guiTrim(textField->title, "");
    if (text.empty()) return;
    const int font = fontList->selectedIndex;
    if (font < 0 || font >= static_cast<int>(fontPaths.size())) return;
    const std::string& path = fontPaths[static_cast<size_t>(font)];
    GUI_LogNotice("Add font", "index=%d fontname=%s path=%s", font, ttf[font], path.c_str());

    GUI_LogNotice("FTSVG", "Load font %s size: %i", path.c_str(), kFontPixelSize);
    std::vector<GUI_Path*> glyphs;
    // A font that fails to load leaves glyphs empty, which ends in the error return below.
    if (vectorFont.load(path, kFontPixelSize)) {
        glyphs = vectorFont.getStringAsShapes(text, false, 0);
    } else {
        GUI_LogError("FTSVG") << "Load font fail!!!";
    }
    const float ascender = static_cast<float>(vectorFont.getAscenderHeight());
    for (GUI_Path* glyph : glyphs) {
        // Outlines are moved by minus the ascender and closed before the effect, so effects work
        // on closed shapes at shaping size; scaling to design units comes after them.
        glyph->translate(0, -ascender);
        glyph->setStrokeWidth(1);
        glyph->close(true);
    }
    // The effect object lives only for this call; its body, when set, reshapes the glyph list in
    // place.
    if (std::unique_ptr<OXSF_Effect> effect = effectOfRow(effectMenu->getSelectedIndex())) {
        if (effect->body) effect->body(glyphs);
    }
    for (GUI_Path* glyph : glyphs) glyph->scale(kDesignUnitsPerFontPixel, kDesignUnitsPerFontPixel);
    // No outlines: logged, the font closed, and the dialog left open for another try.
    if (glyphs.empty()) {
        GUI_LogError("FTSVG", "Get Vector font fail!!, return 0 expect %i", static_cast<int>(text.size()));
        vectorFont.close();
        return;
    }

    GUI_LogNotice("PES_SVGTextDialog", "num path=%i", static_cast<int>(glyphs.size()));
    for (size_t k = 0; k < glyphs.size(); ++k) {
        GUI_Path* glyph = glyphs[k];
        // Each outline gets a grey fill and a 1-unit black stroke.
        glyph->setFillColor(ofColor_<unsigned char>(kGlyphFill.r, kGlyphFill.g, kGlyphFill.b, 255));
        glyph->setStrokeColor(ofColor_<unsigned char>(0, 0, 0, 255));
        glyph->setStrokeWidth(1);
        GUI_LogNotice("PES_SVGTextDialog", "[%i]num command=%i, num contour=%i", static_cast<int>(k),
                      static_cast<int>(glyph->getCommands().size()), static_cast<int>(glyph->getOutline().size()));
    }

    const int layer = selectedLayer();
    if (editMode) {
        // Only a selected TrueType text object is changed; PES_EditLayerWithinBudget runs the
        // swap, and the layer is redrawn only when it returns true.
        if (layer >= 0 && pesdataList[layer].parameter.isTTFPath) {
            if (PES_EditLayerWithinBudget(layer, [&] { replaceOutlines(pesdataList[layer], text, glyphs); })) {
                PES_HookRenderLayer(layer);
            }
        }
        vPathClear(glyphs);  // what the object did not take
    } else {
        PESData object;
        object.parameter.text = text;
        object.parameter.setType(PESData::ObjectVector);
        object.parameter.isTTFPath = true;
        for (GUI_Path* glyph : glyphs) object.paths.push_back(glyph);
        glyphs.clear();
        object.recalculate();
        // Centres the new object on x 0 and keeps its vertical place: a centre at (240, -80) moves
        // by -240 to (0, -80).
        if (object.centerX != 0 || object.centerY != 0) {
            object.translate(-object.centerX, 0);
            object.recalculate();
        }
        auto command = std::make_shared<Command>();
        // The object is moved into the insert command, which PES_RunCommand then runs.
        PES_SetInsertActions(*command, std::move(object), "Add Text");
        PES_RunCommand(command);
    }
    vectorFont.close();
    // Both modes close here, edit mode even when no object was changed.
    close();
}
