// Every screen a user can open in the main window (each tab, every menu and
// submenu, every dialog and panel), in English, Thai and Japanese, walked
// after layout and one drawn frame: each visible widget's text lies inside
// its area less padding, with every glyph in its font; each area lies inside
// its parent and the window; no two visible leaf widgets of one layer
// overlap; no text that has a translation is left in another language.
// Offenders are printed by screen, language and title.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cxxabi.h>
#include <dlfcn.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/commands/DocumentFlows.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_ListCell.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "toolkit/widgets/GUI_ScrollView.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "app/panels/LayerList.h"
#include "app/shell/EnableRules.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/core/LocalizedString.h"
#include "app/shell/MainWindow.h"
#include "engine/core/PESSettingsFile.h"
#include "app/canvas/PESViewHooks.h"
#include "engine/core/PES_Config.h"
#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "app/dialogs/AboutPanel.h"
#include "app/dialogs/PES_ImageTracingDialog.h"
#include "app/dialogs/SettingDialog.h"
#include "toolkit/widgets/gui_VerticalScrollView.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "../../InterfaceTexts.h"
#include "support/ShippedTables.h"
#include "support/TestEnvironment.h"
#include "engine/core/wkFilePath.h"

namespace {

std::vector<std::string> messages;
// Installed as the message-box handler in SetUp, so a box the program raises never waits for a
// click; each one is kept in the list as "title: message" and answered with 0.
int recordMessage(Uint32, const std::string& title, const std::string& message, const std::vector<std::string>&) {
    messages.push_back(title + ": " + message);
    return 0;
}

// The code points of a UTF-8 text (a broken sequence ends it).
std::vector<uint32_t> codePoints(const std::string& text) {
    // A lead byte below 0x80 is one byte; top bits 110, 1110 and 11110 give two, three and four
    // bytes. A stray continuation byte or 0xF8 and above gives 0 and ends the decoding, like a
    // sequence cut off by the end of the text.
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) break;
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For example, Thai U+0E01 is E0 B8 81: E0 & 0x0F = 0, then (0 << 6) | 0x38 = 0x38,
        // then (0x38 << 6) | 0x01 = 0xE01.
        uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += length;
    }
    return codes;
}

std::string className(GUI_View* view) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the unique_ptr frees it with std::free. When
    // demangling fails (status not 0), the mangled typeid name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*view).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(*view).name();
}

// Views whose children may lie beyond their own area: lists, scroll views and anything deriving
// from gui::BaseScrollView.
bool scrolls(GUI_View* view) {
    return dynamic_cast<GUI_List*>(view) != nullptr || dynamic_cast<GUI_ScrollView*>(view) != nullptr ||
           dynamic_cast<gui::BaseScrollView*>(view) != nullptr;
}

// Touching edges count as inside, so a rect equal to outer passes.
bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    // Strict comparisons: rects that only share an edge do not overlap. For example, {0,0,10,10}
    // and {10,0,5,5} fail at 10 < 10. A zero-sized rect never overlaps anything.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string rectText(const SDL_Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
    return out.str();
}

// What a user sees of a leaf: a filled or bordered box, an icon or a text.
bool drawsSomething(GUI_View* view) {
    // A leaf failing every test here is an empty container, and walk leaves it out of the overlap
    // check.
    return view->backgroundColor.a != 0 || view->border > 0 || view->icon != nullptr ||
           (!view->title.empty() && view->titleColor.a != 0) || view->drawCallback != nullptr;
}

class ScreenWalk : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Opened once per process through the static initialiser and never closed, so the library
        // stays loaded with global symbols across all three language runs.
        static void* const heldDriver = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        (void)heldDriver;
        // Points data lookups at the build tree's data folder, so the shipped tables and fonts are
        // used. TearDown puts back the temporary folder and English, so later tests start as
        // before.
        wkSetDataPathRoot(std::string(MARUVEL_BINARY_DIR) + "/data/");
        GUI_SetMessageBoxHandler(recordMessage);
    }
    void TearDown() override {
        GUI_SetMessageBoxHandler(nullptr);
        LSTR_setLocale("en");
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }

    void startInLanguage(int index) {
        // Settings are reset to defaults with the chosen language and saved before PES_StartUp is
        // called.
        __pes_setting_init();
        machineSelectedIndex = hoopsSelectedIndex = measureUnitSelectedIndex = dispmode = 0;
        languageSelectedIndex = index;
        ASSERT_TRUE(PES_SaveSettings());
        // Every host is the loopback address and every port is 9.
        std::vector<std::string> texts = {"maruvel",       "-content-server", "127.0.0.1",    "-content-port",
                                          "9",             "-probe-host",     "127.0.0.1",    "-probe-port",
                                          "9",             "-stick-subnet",   "127.0.0.254.", "-address-probe",
                                          "127.0.0.1",     "-stick-address",  "127.0.0.1",    "-stick-storage-port",
                                          "9",             "-stick-rpc-port", "9"};
        std::vector<char*> argv;
        // argv is built like main's: pointers into the strings, which outlive the call, ended by a
        // null entry.
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        ASSERT_EQ(PES_StartUp(static_cast<int>(texts.size()), argv.data()), 0);
        frames(5);
        // Only after start-up and five frames is the root's child list recorded. Anything added
        // later counts as opened by the test in newestOpened and walk.
        speak(kCodes[index]);
        baseViews.clear();
        for (GUI_View* child : topView->children) baseViews.insert(child);
    }

    void quit() {
        SDL_Event quit{};
        // The quit event is queued before PES_RunMainLoop runs, so the loop meets it.
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PES_RunMainLoop();
        EXPECT_EQ(PES_Shutdown(), 0);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) doGuiLoop();
    }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, int clicks = 1) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            // x and y are in pixels, the unit of view->area; events take window units. With
            // GUI_scale 2, x = 300 becomes 150.
            event.motion.x = x / GUI_scale;
            event.motion.y = y / GUI_scale;
        } else {
            event.button.button = button;
            event.button.x = x / GUI_scale;
            event.button.y = y / GUI_scale;
            event.button.clicks = static_cast<Uint8>(clicks);
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&event);
        // One frame per event, so the press is handled before the release is queued.
        frames(1);
    }

    void click(GUI_View* view, Uint8 button = SDL_BUTTON_LEFT) {
        ASSERT_NE(view, nullptr);
        // The motion to the centre comes first, so hover state is set as when a user moves there.
        const int x = view->area.x + view->area.w / 2, y = view->area.y + view->area.h / 2;
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y, button);
        mouse(SDL_MOUSEBUTTONUP, x, y, button);
        frames(1);
    }

    // A new child of the root since the window was built (the dialog just opened).
    GUI_View* newestOpened() {
        // Walks from the last-added child back, so the most recent dialog is found first. Views
        // present at start-up and hidden ones are skipped.
        for (auto it = topView->children.rbegin(); it != topView->children.rend(); ++it) {
            if (baseViews.count(*it) == 0 && !(*it)->hidden) return *it;
        }
        return nullptr;
    }

    void closeOpened() {
        // At most eight closes, so a view that stays listed after close() cannot loop forever. The
        // main menu is closed as well in any case.
        for (int guard = 0; guard < 8; ++guard) {
            GUI_View* opened = newestOpened();
            if (opened == nullptr) break;
            opened->close();
            frames(2);
        }
        PES_CloseMainMenu();
        frames(2);
    }

    void saveFrame(const std::string& screen) {
        int width = 0, height = 0;
        // Captures the rendered frame at its pixel size. Each non-alphanumeric character of the
        // screen name becomes '-': "main window, text tab" in Thai is saved as
        // th-main-window--text-tab.png.
        SDL_GetRendererOutputSize(GUI_renderer, &width, &height);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        const std::string folder = std::string(MARUVEL_BINARY_DIR) + "/toolkit-frames/screens";
        boost::filesystem::create_directories(folder);
        std::string name = screen;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) c = '-';
        }
        IMG_SavePNG(shot, (folder + "/" + language + "-" + name + ".png").c_str());
        SDL_FreeSurface(shot);
    }

    void report(const std::string& screen, GUI_View* view, const std::string& problem) {
        std::ostringstream line;
        // For example: main menu [th] GUI_Button "Save" (10,20 80x24): overlaps ...
        line << screen << " [" << language << "] " << className(view) << " \"" << view->title << "\" "
             << rectText(view->area) << ": " << problem;
        findings.push_back(line.str());
    }

    void checkText(const std::string& screen, GUI_View* view) {
        const int s = GUI_scale;
        if (!view->title.empty() && view->titleColor.a != 0 && view->titleTexture != nullptr) {
            // titleInk is used only when it was measured for the current texture. Otherwise the
            // whole texture rect stands for the ink.
            const SDL_Rect& ink = view->titleInkOf == view->titleTexture ? view->titleInk
                                                                         : SDL_Rect{0, 0, view->titleRect.w,
                                                                                    view->titleRect.h};
            if (ink.w > 0 && ink.h > 0) {
                const SDL_Rect drawn{view->titleRect.x + ink.x, view->titleRect.y + ink.y, ink.w, ink.h};
                // Left and right padding is room kept free beside the text;
                // top and bottom padding sizes the widget around it.
                const SDL_Rect room{view->padding[3] * s, 0,
                                    view->area.w - (view->padding[1] + view->padding[3]) * s, view->area.h};
                if (!inside(drawn, room)) report(screen, view, "text " + rectText(drawn) + " outside " + rectText(room));
            }
        }
        auto glyphs = [&](const std::string& text, TTF_Font* font, const char* what) {
            // Control characters are skipped, and only the first missing glyph of a text is
            // reported.
            if (font == nullptr) return;
            for (uint32_t code : codePoints(text)) {
                if (code < 0x20) continue;
                if (!TTF_GlyphIsProvided32(font, code)) {
                    char hex[16];
                    snprintf(hex, sizeof hex, "U+%04X", code);
                    report(screen, view, std::string(what) + " glyph " + hex + " not in its font");
                    return;
                }
            }
        };
        if (!view->title.empty() && view->titleColor.a != 0) {
            // titleFontSize is clamped to 0..2 to index GUI_fonts; tooltips are always checked
            // against font 2.
            glyphs(view->title, GUI_fonts[std::min(std::max(view->titleFontSize, 0), 2)], "title");
        }
        glyphs(view->toolTip, GUI_fonts[2], "tooltip");
        // A text shown as its key while its translation exists, or an
        // English caption that no table entry gives.
        if (language != "en") {
            const bool titleDrawn = view->titleTexture != nullptr && view->titleColor.a != 0;
            for (const std::string* text : {&view->title, &view->toolTip}) {
                if (text->empty()) continue;
                // LSTR giving something else means a translation exists but the key itself is
                // shown. Otherwise a Latin word counts only in a tooltip or a drawn title that the
                // table never shows and that isn't meant to stand as written.
                if (LSTR(*text) != *text) {
                    report(screen, view, "untranslated \"" + *text + "\"");
                } else if ((text == &view->toolTip || titleDrawn) && app_testing::hasLatinWord(*text) &&
                           !tableTexts.shows(*text) && !app_testing::isDrawnAsItStands(view, *text)) {
                    report(screen, view, "drawn in English \"" + *text + "\"");
                }
            }
        }
    }

    // The visible views under `view`, with the leaves of each layer.
    struct Leaf {
        GUI_View* view;
        GUI_View* layer;
        // Already cut to the clip of every scrolling ancestor, so rows hidden by scrolling cannot
        // overlap anything.
        SDL_Rect shown;  // the part a scrolling container leaves visible
    };

    void walk(const std::string& screen, GUI_View* view, GUI_View* layer, const SDL_Rect& clip,
              std::vector<Leaf>& leaves) {
        const SDL_Rect window{0, 0, GUI_windowWidth * GUI_scale, GUI_windowHeight * GUI_scale};
        bool hasVisibleChild = false;
        for (GUI_View* child : view->children) {
            // Hidden, closing and zero-sized children are skipped together with their whole
            // subtree.
            if (child == nullptr || child->hidden || child->closeRequested) continue;
            if (child->area.w <= 0 || child->area.h <= 0) continue;
            // Rows scrolled out of a list or scroll view are not on screen;
            // what scrolls is clipped by its container, which is checked.
            const bool scrolled = scrolls(view) || (view->parent != nullptr && scrolls(view->parent));
            if (scrolled) {
                if (!overlap(child->area, view->parent != nullptr && scrolls(view->parent) ? view->parent->area
                                                                                             : view->area)) {
                    continue;
                }
            } else if (!inside(child->area, view->area) && view != topView) {
                report(screen, child, "outside its parent " + className(view) + " \"" + view->title + "\" " +
                                          rectText(view->area));
            }
            if (!scrolled && !inside(child->area, window)) report(screen, child, "outside the window");
            hasVisibleChild = true;
            GUI_View* childLayer = layer;
            if (view == topView) {
                const bool popup = dynamic_cast<GUI_List*>(child) != nullptr;
                // Views present at start-up share the root's layer. Each later dialog and any list
                // at root level, such as a pop-up, is a layer of its own, so a dialog over the
                // main window is not reported as overlapping it.
                childLayer = baseViews.count(child) && !popup ? topView : child;
            } else if ((child->align & GUI_AlignFree) && dynamic_cast<GUI_List*>(child) != nullptr) {
                childLayer = child;  // a pop-up list floats over its owner
            }
            checkText(screen, child);
            SDL_Rect childClip = clip;
            // The clip narrows at each scrolling child and is passed down to everything below it.
            if (scrolls(child)) SDL_IntersectRect(&clip, &child->area, &childClip);
            walk(screen, child, childLayer, childClip, leaves);
        }
        SDL_Rect shown{};
        // Only visible views with no visible child that draw something and show within the clip
        // become leaves.
        if (!hasVisibleChild && view != topView && drawsSomething(view) && SDL_IntersectRect(&view->area, &clip, &shown)) {
            leaves.push_back({view, layer, shown});
        }
    }

    void check(const std::string& screen) {
        // Two frames let layout settle after the last action before the picture and the walk.
        frames(2);
        saveFrame(screen);
        std::vector<Leaf> leaves;
        const SDL_Rect window{0, 0, GUI_windowWidth * GUI_scale, GUI_windowHeight * GUI_scale};
        walk(screen, topView, topView, window, leaves);
        // Every pair of leaves is compared once, and only within one layer.
        for (size_t i = 0; i < leaves.size(); ++i) {
            for (size_t j = i + 1; j < leaves.size(); ++j) {
                if (leaves[i].layer != leaves[j].layer) continue;
                GUI_View* a = leaves[i].view;
                GUI_View* b = leaves[j].view;
                // Uses the clipped parts, while the report gives b's full area.
                if (!overlap(leaves[i].shown, leaves[j].shown)) continue;
                report(screen, a, "overlaps " + className(b) + " \"" + b->title + "\" " + rectText(b->area));
            }
        }
    }

    // The language the screens are checked in, with what its table shows.
    void speak(const std::string& code) {
        language = code;
        // The table is reread for each language, so "drawn in English" is judged against the texts
        // that language actually shows.
        tableTexts.clear();
        for (const auto& entry : testing_support::readShippedTable(language).entries) tableTexts.add(entry.value);
    }

    // Indexed by the test parameter; the codes are also given to speak, which reads each
    // language's table by them.
    static constexpr const char* kCodes[3] = {"en", "th", "jp"};
    app_testing::ShownTexts tableTexts;  // what the current language's table shows
    std::string language;
    std::set<GUI_View*> baseViews;
    std::vector<std::string> findings;
};

// Findings are gathered over every screen and only failed at the end, so one run lists every
// offender at once.
TEST_P(ScreenWalk, EveryScreenIsLegibleAndInsideTheWindow) {
    startInLanguage(GetParam());
    ASSERT_NE(topView, nullptr);
    ASSERT_NE(scalableFontTab, nullptr);

    // A layer, so the layer list, the tag and the layer toolbar have something.
    {
        // A zigzag of 40 stitches between x = -200 and 200, with y rising by 8 from -150 to 162.
        PESData object;
        object.parameter.type = PESData::ObjectStitch;
        StitchBlock block;
        for (int i = 0; i < 40; ++i) {
            Stitch stitch;
            stitch.x = (i % 2 == 0 ? -200 : 200);
            stitch.y = -150 + i * 8;
            block.stitches.push_back(stitch);
        }
        block.setColorFromIndex(1);
        object.blocks.push_back(block);
        object.recalculate();
        pesdataList.push_back(object);
        // The cell and selection are added by hand next to pesdataList, and the enable rules are
        // rerun so the layer toolbar treats the layer as present.
        layerList->addCell("");
        layerList->setSelectedIndex(0);
        PES_HookRenderLayer(0);
        updateGUIEnableState();
        frames(3);
    }

    // The main window on each tab.
    const std::pair<gui::TexturedButton*, const char*> tabs[] = {
        {scalableFontTab, "main window, text tab"}, {parameterTab, "main window, settings tab"},
        {CSVTab, "main window, name-list tab"}};
    for (const auto& [tab, screen] : tabs) {
        click(tab);
        check(screen);
    }
    // Back to the text tab, where the drop-downs and the text field below live.
    click(scalableFontTab);

    // The text tab's drop-down menus, opened.
    for (GUI_Dropdown* dropdown : {ddScalableFontEffect, ddScalableTextColor}) {
        click(dropdown);
        ASSERT_NE(dropdown->menuList, nullptr);
        check(dropdown == ddScalableFontEffect ? "effect menu" : "colour menu");
        dropdown->closeDropdownMenu();
        frames(2);
    }

    // The text field's right-click menu.
    GUI_EditText* field = nullptr;
    // Depth-first through visible views only, keeping the first visible edit field found.
    std::function<void(GUI_View*)> findField = [&](GUI_View* view) {
        for (GUI_View* child : view->children) {
            if (field != nullptr) return;
            if (auto* edit = dynamic_cast<GUI_EditText*>(child); edit != nullptr && !edit->hidden) field = edit;
            if (!child->hidden) findField(child);
        }
    };
    findField(toolBox);
    ASSERT_NE(field, nullptr);
    // Four pixels inside the right edge. The left click focuses the field before the right click
    // opens its menu.
    const int fx = field->area.x + field->area.w - 4, fy = field->area.y + field->area.h / 2;
    mouse(SDL_MOUSEBUTTONDOWN, fx, fy);
    mouse(SDL_MOUSEBUTTONUP, fx, fy);
    mouse(SDL_MOUSEBUTTONDOWN, fx, fy, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, fx, fy, SDL_BUTTON_RIGHT);
    check("text field menu");
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    frames(2);
    // After Escape closes the menu, a click on the canvas takes focus away from the field.
    click(pesView);

    // The main menu and every submenu, with a recent file.
    openRecent[0] = testing_support::temporaryHome() + "/a design.oxpj";
    numberOfOpenRecent = 1;
    PES_OpenMainMenu();
    ASSERT_NE(mainMenu, nullptr);
    check("main menu");
    const std::tuple<int, GUI_List**, const char*> submenus[] = {
        {MenuOpenRecent, &openRecentSubmenu, "submenu Open Recent"},
        {MenuImport, &importSubmenu, "submenu Import"},
        {MenuExport, &exportSubmenu, "submenu Export"},
        {MenuEditLayer, &layerSubmenu, "submenu Edit Layer"}};
    for (const auto& [id, slot, screen] : submenus) {
        GUI_ListCell* row = mainMenu->cells[MenuID2MenuIndex(id, 0)];
        // Hovering the row opens its submenu into the global slot; the row is found by
        // MenuID2MenuIndex.
        mouse(SDL_MOUSEMOTION, row->area.x + row->area.w / 2, row->area.y + row->area.h / 2);
        frames(1);
        ASSERT_NE(*slot, nullptr) << row->title;
        // Beside its row, one unit below the row's top.
        EXPECT_EQ((*slot)->area.y, row->area.y + GUI_scale) << row->title;
        check(screen);
    }
    PES_CloseMainMenu();
    frames(2);

    // The dialogs the menu rows open.
    const std::pair<int, const char*> dialogs[] = {
        {MenuOpen, "open dialog"},           {MenuSave, "save dialog"},
        {MenuImportPES, "import dialog"},    {MenuImportCSV, "import CSV dialog"},
        {MenuExportDST, "export dialog"},    {MenuExportStick, "send to stick dialog"},
        {MenuStickSettings, "stick dialog"}, {MenuSettings, "settings dialog"},
        {MenuPreview, "preview"}};
    for (const auto& [id, screen] : dialogs) {
        PES_RunMenuAction(id);
        frames(3);
        check(screen);
        // Only the settings dialog has a language drop-down, and it is opened inside the dialog.
        if (auto* settings = dynamic_cast<SettingDialog*>(newestOpened()); settings != nullptr) {
            click(settings->ddLanguage);
            check(std::string(screen) + ", language menu");
            settings->ddLanguage->closeDropdownMenu();
            frames(2);
        }
        closeOpened();
    }

    // The file dialog in a folder that has gone.
    // (Left to the file dialog's own tests: its start folder is the user's.)

    // About, the template gallery offline, the tag dialog.
    OpenAbout();
    check("about");
    closeOpened();
    click(btTemplate);
    frames(4);
    check("template gallery");
    closeOpened();
    layerList->setSelectedIndex(0);
    // The tag button is taken as the last child of the layer label; click asserts if there is
    // none.
    GUI_View* tagButton = layerLabel->children.empty() ? nullptr : layerLabel->children.back();
    click(tagButton);
    check("tag dialog");
    closeOpened();

    // The tracing panel on a picture, both tabs.
    const std::string picture = testing_support::temporaryHome() + "/walk picture.png";
    // A 64x48 white picture with a dark 32x24 block centred at (16,12)–(48,36), so the tracer has
    // one clear shape.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    SDL_Rect dark{16, 12, 32, 24};
    SDL_FillRect(surface, &dark, SDL_MapRGBA(surface->format, 20, 20, 20, 255));
    IMG_SavePNG(surface, picture.c_str());
    SDL_FreeSurface(surface);
    PES_ImageTracingDialog* tracing = PES_OpenImageTracing(picture);
    frames(3);
    check("tracing panel");
    click(tracing->btAdvance);
    frames(3);
    check("tracing panel, advance tab");
    closeOpened();

    // The flip panel of a stitch layer.
    ASSERT_TRUE(pesViewHooks.openEffectFlipDialog);
    pesViewHooks.openEffectFlipDialog(pesdataList[0]);
    frames(2);
    GUI_View* flip = newestOpened();
    ASSERT_NE(flip, nullptr);
    check("flip panel");
    GUI_Dropdown* flipChoice = nullptr;
    // The last drop-down child of the flip panel is the one opened.
    for (GUI_View* child : flip->children) {
        if (auto* dropdown = dynamic_cast<GUI_Dropdown*>(child)) flipChoice = dropdown;
    }
    click(flipChoice);
    check("flip panel, choices");
    flipChoice->closeDropdownMenu();
    frames(2);
    closeOpened();

    // A new text layer arched through the text tab, and the effect panel a
    // double click on it opens.
    click(btlayerTextButton);
    frames(3);
    // Effect index 1 is chosen, with the flag set; after the rebuild the layer's shapeIndex must
    // be 1.
    ddScalableFontEffect->setSelectIndex(1, true);
    click(btnUpdateScalableFont);
    frames(3);
    const int textLayer = layerList->selectedIndex;
    ASSERT_GE(textLayer, 0);
    ASSERT_EQ(pesdataList[textLayer].parameter.shapeIndex, 1);
    ASSERT_TRUE(pesViewHooks.openEffectDialog);
    pesViewHooks.openEffectDialog(pesdataList[textLayer]);
    frames(2);
    check("effect panel");
    closeOpened();

    // Settings, another language chosen: what is built speaks it at once.
    if (GetParam() == 0) {
        PES_RunMenuAction(MenuSettings);
        frames(3);
        auto* settings = dynamic_cast<SettingDialog*>(newestOpened());
        ASSERT_NE(settings, nullptr);
        settings->ddLanguage->setSelectIndex(1, true);
        click(settings->btConfirm);
        frames(3);
        EXPECT_EQ(LSTR_locale(), "th");
        speak("th");
        EXPECT_EQ(btLayerMerge->toolTip, LSTR("Merge Layer"));
        EXPECT_NE(btLayerMerge->toolTip, "Merge Layer");
        EXPECT_EQ(btTemplate->title, LSTR("Template"));
        EXPECT_EQ(layerList->cells[0]->title, "40 ฝีเข็ม");
        for (const auto& [tab, screen] : tabs) {
            click(tab);
            check(std::string(screen) + " after the switch");
        }
        PES_OpenMainMenu();
        check("main menu after the switch");
        PES_CloseMainMenu();
        frames(2);
    }

    for (const std::string& line : findings) ADD_FAILURE() << line;
    // quit runs after the findings are reported, so the program is shut down even when screens
    // failed.
    quit();
}

// Names each run by its language code instead of the parameter's number.
INSTANTIATE_TEST_SUITE_P(EachLanguage, ScreenWalk, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "en" : info.param == 1 ? "th" : "jp");
                         });

}  // namespace
