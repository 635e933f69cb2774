/*
 * Carries out the whole-document commands: starting a new design, opening a project, exporting the
 * merged layers to one machine file or to one PES file per name-list row, and opening the
 * settings, sending, stick and picture-gallery dialogs. File commands run in two steps: the
 * command sets shared state such as pesVersion and pesOption, then opens a dialog with input
 * switched off, and the dialog's onFile callback later does the work, returning false to keep the
 * dialog up after a failure message. setCurrentOpenFile keeps currentOpenFile, currentOpenPath and
 * the window title together, and default export names are derived from currentOpenFile. The Uint32
 * callbacks fit SDL's timer signature.
 */
#include "app/commands/DocumentFlows.h"

#include <SDL_events.h>
#include <SDL_video.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "app/commands/FileCommands.h"
#include "app/commands/SewingRefusal.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/gui_TexturedButton.h"
#include "toolkit/widgets/gui_ThemedButton.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_List.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "engine/core/GUI_Log.h"
#include "app/shell/RetitleViews.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/widgets/GUI_SliderHorizontal.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "engine/core/GUI_Utils.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "engine/core/LocalizedString.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/lettering/UnsewnCharacters.h"
#include "engine/design/CSVImport.h"
#include "engine/design/FileReport.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/core/PES_Config.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/panels/UnsewnText.h"
#include "app/dialogs/SettingDialog.h"
#include "toolkit/widgets/SimpleDialog.h"
#include "app/dialogs/ImageGridViewDialog.h"
#include "app/bars/StatusBar.h"
#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"
#include "app/dialogs/SendPESDialog.h"
#include "app/dialogs/VornStickDialog.h"
#include "engine/core/wkDirectory.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"

namespace {

constexpr int kNoticeWidth = 320;        // logical units, the narrowest notice
constexpr int kNoticeTextSide = 10;      // logical units kept free beside the widest line
constexpr int kNoticeWindowMargin = 40;  // logical units kept free beside the widest notice
constexpr int kNoticeBottom = 30;        // logical units under the OK button
constexpr size_t kNoticeNameRows = 8;  // names listed by the bulk export, then "..."
constexpr size_t kNoticeNameLetters = 40;  // of a refused name listed, then "..."
// The colour of the notice's one-pixel border, handed to sdl_color.
constexpr unsigned kNoticeBorder = 0x1E2638BB;
constexpr float kSliderReferenceHeight = 1536;  // drawable pixels at the slider's middle
constexpr int kGallerySmallCell = 128;  // logical units, the gallery's thumbnail cells
constexpr int kGalleryLargeCell = 256;  // the project collections' cells

// A small modal notice: a dark title bar, lines of text and an OK button.
// It widens to its longest line as far as the window allows; a line longer
// still (a deep folder) goes on in further lines.
void showNotice(const std::string& title, const std::vector<std::string>& lines) {
    const auto textWidth = [](const std::string& text) { return GUI_TextWidth(text); };
    // The widest a notice may be is the window less 40 units each side, but never under 320: in a
    // 1000-unit window that is 920, in a 350-unit one still 320.
    const int widest = std::max(kNoticeWidth, GUI_windowWidth - 2 * kNoticeWindowMargin);
    // The starting width is the title plus 10 units each side, kept within 320 and the widest; a
    // 200-unit title gives max(320, 220) = 320.
    int width = std::min(widest, std::max(kNoticeWidth, GUI_TextWidth(title, 1) + 2 * kNoticeTextSide));
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        // Each line is wrapped to the widest notice less its text sides (900 units in a 1000-unit
        // window), so a long folder path becomes several rows.
        for (const std::string& part : GUI_WrapText(line, widest - 2 * kNoticeTextSide, textWidth)) {
            // The notice grows to its widest row plus the sides but stays within the widest; a
            // 600-unit row makes it 610 wide.
            width = std::max(width, std::min(widest, textWidth(part) + 2 * kNoticeTextSide));
            shown.push_back(part);
        }
    }
    // As tall as the window while its rows are laid out; it ends below them after.
    auto* notice = new SimpleDialog(topView, 0, 0, width, std::max(GUI_windowHeight, kNoticeWidth));
    notice->setClearViewport(true);
    notice->setBorder(1);
    notice->borderColor = sdl_color(kNoticeBorder);
    notice->cornerRadius = 0;
    notice->setLayout(GUI_LayoutVertical);
    notice->draggable = false;
    // The 44-unit toolbar is the dark title strip that holds the centred caption.
    GUI_ToolBar* bar = notice->addToolBar(44);
    bar->setBackgroundColor(cBlack);
    GUI_Label* caption = bar->addLabel(title, "", GUI_AlignCenterHorizontal);
    caption->titleColor = cWhite;
    caption->setAlignment(GUI_AlignCenterHorizontal | GUI_AlignCenterVertical);
    for (const std::string& line : shown) notice->addLabel(line, cDarkGrey, GUI_AlignCenterHorizontal);
    // The spaces pad the label so the button is wider than its two letters.
    GUI_Button* ok = notice->addButton("     OK     ", GUI_AlignCenterHorizontal);
    ok->setBorder(1);
    ok->cornerRadius = 4;
    ok->setMargin(10, 0, 0, 0);
    // Clicking OK closes the notice; the lambda holds the dialog as a raw pointer.
    ok->onClick = [notice](GUI_Button*) { notice->close(); };
    // The handler returns false for every event, so unlike the dialogs given PES_CloseOnResize the
    // notice is not closed when the window changes size.
    notice->setEventHandler([](GUI_View*, SDL_Event*) { return false; });
    // The rows stand laid out from the top: the notice ends a margin below
    // its button, however many rows a line took.
    notice->resize(width, (ok->position.y + ok->area.h) / GUI_scale + kNoticeBottom);
    // Centred only after the final resize, so the shortened notice sits in the middle of its
    // parent.
    notice->centerToParent();
}

}  // namespace

// An empty path clears the current file and gives the bare program title, but leaves
// currentOpenPath at the last folder used.
void setCurrentOpenFile(std::string path) {
    currentOpenFile = path;
    std::string name;
    if (!path.empty()) {
        // Example: "/work/shirt.oxpj" gives the name "shirt.oxpj", the folder "/work", and a title
        // of "shirt.oxpj - " followed by the program title.
        name = wkFilePath::getFileName(path, false);
        currentOpenPath = wkFilePath::removeTrailingSlash(wkFilePath::getEnclosingDirectory(path, false));
    }
    std::string title = name.empty() ? std::string(kProgramTitle) : name + " - " + kProgramTitle;
    // The title is set only once an SDL window exists, so this may run before the window is made.
    if (GUI_window != nullptr) SDL_SetWindowTitle(GUI_window, title.c_str());
}

// Resets the document in place: no file, no layers or selection, an empty undo history, and the
// font, shape and scalable-font panels back at their start.
void NewDocument() {
    // currentOpenFile is cleared first, so later default export names fall back to the built-in
    // base name.
    setCurrentOpenFile("");
    if (btnUpdateScalableFont != nullptr) btnUpdateScalableFont->hide();
    if (btnUpdateScalableFontAll != nullptr) btnUpdateScalableFontAll->hide();
    loadedOXPJFilename.clear();
    if (layerList != nullptr) {
        layerList->deleteAll();
        layerList->setSelectedIndex(-1);
    }
    if (btlayerTextButton != nullptr) btlayerTextButton->setActive(true);
    pesdataList.clear();
    undoRedo.clear();
    if (slider != nullptr) {
        // The slider's start follows the drawable height (window height times scale): at 1536
        // pixels it is (1 − 0.25) / 0.75 × 0.5 = 0.5, at 768 it is (0.5 − 0.25) / 0.75 × 0.5 ≈
        // 0.167.
        float value = ((GUI_windowHeight * GUI_scale / kSliderReferenceHeight) - 0.25f) / 0.75f * 0.5f;
        slider->setValue(value, true);
    }
    PES_ResetFontBox();
    PES_ResetShapeBox();
    // As a click on the tab: the tab row shows it chosen and the other pages go.
    if (scalableFontTab != nullptr && scalableFontTab->onClick) scalableFontTab->onClick(scalableFontTab);
    PES_ResetScalableFontBox();
    // The document summary is refreshed last, after every panel has been reset.
    updatePESInfo();
}

bool PES_OpenProject(const std::string& path) {
    FileReport report;
    // loadOXPJ fills the report; the summary and the enabled state of the controls are refreshed
    // whether or not the open succeeded.
    const bool loaded = loadOXPJ(path, &report);
    updatePESInfo();
    updateGUIEnableState();
    if (!loaded) {
        PES_ShowFileFailure(LSTR("Open"), report);
    } else if (report.layersInFile > static_cast<int>(kMaxLayers)) {
        GUI_ShowMessage(SDL_MESSAGEBOX_WARNING, LSTR("Open"),
                        LSTR_withValues("%1 has %2 layers and a design holds %3: only the first %3 were opened.",
                                        {path, std::to_string(report.layersInFile), std::to_string(kMaxLayers)}));
    }
    return loaded;
}

void OpenFile() {
    // Input to the main window waits while the dialog is up; returning PES_OpenProject's result
    // keeps the dialog open after a failed open.
    PES_EnableInputEvent(false);
    auto* dialog = new GUI_FileDialog(topView, false, "oxpj", "");
    dialog->onFile = [](const char* path) { return PES_OpenProject(path); };
    dialog->setEventHandler(PES_CloseOnResize);
    // When the dialog is destroyed, the main menu it came from is closed.
    dialog->destroyCallback = [](GUI_View*) { PES_CloseMainMenu(); };
}

// Fits SDL's timer callback; returning 0 makes the timer run only once.
Uint32 OpenFileCallback(Uint32, void*) {
    OpenFile();
    return 0;
}

std::string PES_DefaultExportName(int version) {
    // Example: with "/work/shirt.oxpj" open and the DST code, PES_MachineFilePath gives "x.dst",
    // the substring from index 2 is "dst", and the result is "shirt.dst".
    std::string ext = PES_MachineFilePath("x", version).substr(2);
    // The project's own name once it was saved or opened under one.
    std::string base = "VornPES";
    if (!currentOpenFile.empty()) {
        std::string name = wkFilePath::getFileName(currentOpenFile, false);
        const size_t dot = name.rfind('.');
        // dot > 0 keeps a name that only begins with a dot whole: ".oxpj" is not cut down to an
        // empty base.
        if (dot != std::string::npos && dot > 0) name.erase(dot);
        if (!name.empty()) base = name;
    }
    return base + "." + ext;
}

void SavePES(int version, int option) {
    // The format and option are kept in pesVersion and pesOption, which savePESBuffer reads once
    // the user picks a file; an empty design only closes the menu.
    pesVersion = version;
    pesOption = option;
    if (pesdataList.empty()) {
        PES_CloseMainMenu();
        return;
    }
    PES_EnableInputEvent(false);
    std::string name = PES_DefaultExportName(version);
    // The last three letters of the default name become the dialog's extension; each format ending
    // here has three letters, so "shirt.dst" gives "dst".
    std::string ext = name.substr(name.size() - 3);
    auto* dialog = new GUI_FileDialog(topView, true, ext.c_str(), name.c_str());
    // A failed export explains why and returns false, which keeps the dialog up.
    dialog->onFile = [](const char* path) {
        FileReport report;
        if (savePESBuffer(path, &report)) return true;
        PES_ShowFileFailure(LSTR("Export"), report);
        return false;
    };
    // Starts the dialog in the last export folder and sets its destroy callback.
    PES_KeepExportFolder(dialog);
}

// Each wrapper fixes one format code and passes the option on to SavePES.
void ExportDSTFile(int option) { SavePES(kFormatDST, option); }
void ExportPES1File(int option) { SavePES(kFormatPES1, option); }
void ExportPES5File(int option) { SavePES(kFormatPES5, option); }
void ExportEXPFile(int option) { SavePES(kFormatEXP, option); }
void ExportJEFFile(int option) { SavePES(kFormatJEF, option); }
void ExportXXXFile(int option) { SavePES(kFormatXXX, option); }

// Empty means the user's documents folder is used.
std::string bulkExportFolder;

bool ExportBulk(int option) {
    // A text in a font that is not installed would be written in another
    // font's letters on every row: nothing is written.
    for (const CSVRow& row : mergeData) {
        // Every row is checked before any file is written; the first layer whose font is missing
        // is named in the error.
        const int layer = OXSF_RowTextInMissingFont(pesdataList, row);
        if (layer < 0) continue;
        GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Export BULK"), PES_FontNotInstalledText(layer));
        return false;
    }
    std::string folder = bulkExportFolder.empty() ? std::string(PES_getDocumentDirectory()) : bulkExportFolder;
    bool ok = true;
    // A missing folder is created; if that fails no row is written and the notice reports failure
    // for that folder.
    if (!wkDirectory::doesDirectoryExist(folder, false) && !wkDirectory::createDirectory(folder, false, true)) {
        GUI_LogError("ExportBulk", "cannot create %s", folder.c_str());
        ok = false;
    }
    int failures = 0;
    std::vector<std::string> unsewnRows;  // "name: characters" of each row left out
    std::vector<std::string> costlyRows;  // "file: name" of each row too costly to sew
    // The loop stops only when the folder could not be made; a file that fails to write is counted
    // and the next row still runs.
    for (size_t r = 0; ok && r < mergeData.size(); ++r) {
        const CSVRow& row = mergeData[r];
        // The value of the row's first column names it in the notice; an empty row has no name.
        const std::string rowName = row.empty() ? std::string() : row[0].second;
        // A name the fonts cannot sew would be a garment with letters missing.
        const std::vector<uint32_t> unsewn = OXSF_RowUnsewnCharacters(pesdataList, row);
        if (!unsewn.empty()) {
            GUI_LogError("ExportBulk", "row %i not exported: the font cannot sew %s", static_cast<int>(r + 1),
                         Lettering_characterList(unsewn).c_str());
            unsewnRows.push_back(rowName + ": " + Lettering_characterList(unsewn));
            continue;
        }
        char name[1024];
        // Files are numbered by row, zero-padded to three digits: row 7 becomes "007.pes". A
        // skipped row leaves its number unused, so each file still matches its row.
        std::snprintf(name, sizeof(name), "%s/%03i.pes", folder.c_str(), static_cast<int>(r + 1));
        // A row too costly to sew leaves the layers as the row before left
        // them: its file would hold another name. The box tells why once.
        if (!PES_LayListRow(row, costlyRows.empty())) {
            GUI_LogError("ExportBulk", "row %i not exported: its stitches cannot be built",
                         static_cast<int>(r + 1));
            costlyRows.push_back(wkFilePath::getFileName(name, false) + ": " +
                                 PES_RefusedTextStart(rowName, kNoticeNameLetters, "..."));
            continue;
        }
        PESData merged;
        // All layers are merged, visible or not, and written as one PES 5 buffer with the caller's
        // option.
        for (const PESData& layer : pesdataList) merged.merge(layer);
        merged.recalculate();
        wkBuffer buffer = PES_CreatePES5Buffer(&merged, option);
        GUI_Log("Save bulk: %s\n", name);
        // An empty buffer counts as a failed write as well.
        if (buffer.size() == 0 || !wkBufferToFile(name, buffer, true)) {
            GUI_LogError("ExportBulk", "cannot write %s", name);
            ++failures;
        }
    }
    // The first line reports success only if the folder was usable and no file failed; skipped
    // rows are listed below it instead.
    const bool written = ok && failures == 0;
    std::vector<std::string> lines = {written ? std::string("ไฟล์ปักถูกบันทึกแล้วในแฟ้ม:")
                                              : LSTR("Some files could not be saved in:"),
                                      folder};
    // Lists at most kNoticeNameRows entries under a heading, then "...": eleven rows show the
    // heading, eight entries and "...", while no rows add nothing.
    const auto listRows = [&lines](const std::string& heading, const std::vector<std::string>& rows) {
        if (rows.empty()) return;
        lines.push_back(heading);
        const size_t shown = std::min(rows.size(), kNoticeNameRows);
        lines.insert(lines.end(), rows.begin(), rows.begin() + static_cast<long>(shown));
        if (shown < rows.size()) lines.push_back("...");
    };
    listRows(LSTR("Not exported, the font cannot sew:"), unsewnRows);
    listRows(LSTR("Not exported, their stitches cannot be built:"), costlyRows);
    showNotice(LSTR("Export BULK"), lines);
    // True only when every row was written: a row skipped for its letters or its cost makes it
    // false too.
    return written && unsewnRows.empty() && costlyRows.empty();
}

void OpenPESSendingDialog() {
    auto* dialog = new SendPESDialog(topView);
    // The sending dialog closes when the window changes size, as the stick and settings dialogs
    // do.
    dialog->setEventHandler(PES_CloseOnResize);
}

void OpenVornStickSetting() {
    auto* dialog = new VornStickDialog(topView);
    dialog->setEventHandler(PES_CloseOnResize);
}

void OpenSetting() {
    auto* dialog = new SettingDialog(topView);
    PES_EnableInputEvent(false);
    dialog->setEventHandler(PES_CloseOnResize);
    dialog->destroyCallback = [](GUI_View*) { PES_CloseMainMenu(); };
    // A change of language sets the new locale, retitles every view under topView from the
    // previous language's texts, then the main window's own labels.
    dialog->onLanguageChanged = [](const std::string& code, const std::string& previous) {
        LSTR_setLocale(code);
        PES_RetitleViews(topView, previous);
        PES_RetitleMainWindow();
        // Thumbnails follow a changed display mode.
        for (size_t i = 0; i < pesdataList.size(); ++i) PES_HookRenderLayer(static_cast<int>(i));
    };
}

void PES_RetitleMainWindow() {
    // Each label is retitled only when it exists, so this may run before the main window is fully
    // built.
    if (layerLabel != nullptr) layerLabel->setTitle(LSTR("Layers"));
    bool topBarChanged = false;
    // Each of the two top-bar buttons that exists takes its title from its key; the bar is laid
    // out again only if one of them was retitled, as a new title may change its width.
    for (auto [button, key] : {std::pair<GUI_Button*, const char*>{btTemplate, "Template"},
                               std::pair<GUI_Button*, const char*>{btgift, "Davivadede va Duvaz"}}) {
        if (button == nullptr) continue;
        button->setTitle(LSTR(key));
        topBarChanged = true;
    }
    if (topBarChanged && topBar != nullptr) topBar->updateLayout();
    updatePESInfo();
}

void openOrnavi2000(GUI_View* sender, std::string kind) {
    // The button that opened the gallery and the top-bar button are switched off and main-window
    // input waits; the destroy callback turns all three back on.
    if (sender != nullptr) sender->disable();
    if (btgift != nullptr) btgift->setActive(false, btgift->backgroundColor, cWhite);
    PES_EnableInputEvent(false);
    int top = topBar != nullptr ? topBar->getViewHeight() : kTopBarHeight;
    int status = bottomBar != nullptr ? bottomBar->getViewHeight() : 0;
    // The gallery fills the window between the top bar and the status bar; without a top bar
    // kTopBarHeight is used, without a status bar 0.
    int height = GUI_windowHeight - top - status;
    // The kinds "_pro" and "_pro0" get 256-unit cells, every other kind 128.
    int cell = kind == "_pro" || kind == "_pro0" ? kGalleryLargeCell : kGallerySmallCell;
    auto* dialog = new ImageGridViewDialog(topView, 0, top, GUI_windowWidth, height, kind, cell, cell);
    dialog->setEventHandler(PES_CloseOnResize);
    dialog->setAlignment(GUI_AlignFree);
    dialog->setClearViewport(true);
    dialog->setPosition(0, top);
    // The balloon points at the button that opened it.
    GUI_View* pointedAt = sender != nullptr ? sender : btgift;
    // The button's middle is converted from pixels to logical units: a button at x 200 pixels and
    // 100 wide, at scale 2, gives 125.
    if (pointedAt != nullptr) dialog->fromTop((pointedAt->area.x + pointedAt->area.w / 2) / GUI_scale);
    // The lambda holds sender as a raw pointer and enables it again when the gallery is destroyed.
    dialog->destroyCallback = [sender](GUI_View*) {
        if (btgift != nullptr) btgift->setActive(true, cClear, cWhite);
        PES_EnableInputEvent(true);
        if (sender != nullptr) sender->enable();
    };
}

Uint32 ExitCallback(Uint32, void*) {
    SDL_Event event{};
    // A quit event is queued, so the main loop ends the program as it would on closing the window;
    // returning 0 stops the timer.
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    return 0;
}

Uint32 FullscreenCallback(Uint32 interval, void*) {
    if (GUI_window == nullptr) return interval;
    // SDL_WINDOW_FULLSCREEN is set in both fullscreen modes, so desktop fullscreen also counts as
    // fullscreen and is turned back into a window.
    bool fullscreen = (SDL_GetWindowFlags(GUI_window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(GUI_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return interval;
}
