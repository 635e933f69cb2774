/*
 * Reads designs in and writes them out for the file menu: PES and SVG imports that build a command
 * and run it with PES_RunCommand, project saves with a PES copy, one machine file in the chosen
 * format, all formats at once, and PNG and SVG exports of the layers. Each operation fills a
 * FileReport instead of showing a message, and PES_FileFailureMessage turns the report's failure
 * into the text the user sees. The dialogs join them: openDialog switches input off and closes the
 * main menu when the dialog goes, and onFile does the work, returning false to keep the dialog
 * after a failure. pesVersion and pesOption, set before a dialog opens, decide what savePESBuffer
 * writes.
 */
#include "app/commands/FileCommands.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/commands/DocumentFlows.h"
#include "app/shell/EnableRules.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_MessageBox.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "app/commands/ImportCommand.h"
#include "app/commands/LayerCommands.h"
#include "app/commands/SewingRefusal.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/CSVImport.h"
#include "engine/design/DesignBudget.h"
#include "engine/design/DesignFileLimit.h"
#include "engine/design/FileReport.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PES.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESWriter.h"
#include "engine/design/PictureLimit.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/csvstream.h"
#include "engine/trace/TraceMapSize.h"
#include "engine/core/PES_Config.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/bars/StatusBar.h"
#include "app/bars/TopBar.h"
#include "app/dialogs/PES_ImageTracingDialog.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/core/wkFileReplace.h"

namespace {

// Case-sensitive: "SHIRT.PES" does not end with ".pes", so callers lower-case a name first where
// case should not matter.
bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

void closeMenuOnDestroy(GUI_View*) { PES_CloseMainMenu(); }

// Each dialog opened here stops input to the main window, closes when the window changes size and
// closes the main menu when destroyed; callers may replace the handler or the callback afterwards.
GUI_FileDialog* openDialog(bool save, const char* ext, const std::string& name) {
    PES_EnableInputEvent(false);
    auto* dialog = new GUI_FileDialog(topView, save, ext, name.c_str());
    dialog->setEventHandler(PES_CloseOnResize);
    dialog->destroyCallback = closeMenuOnDestroy;
    return dialog;
}

// The extensions of the import dialog for a kind it does not name: every
// file the import can take, and the pictures SDL2_image reads.
const char* const kAnyImportExtensions[] = {"pes", "png", "svg", "bmp", "jpg", "jpeg", "gif",
                                            "lbm", "pnm", "tga", "tif", "xcf", "xpm"};

// The pictures the PES import hands to the tracing panel.
const char* const kTraceablePictureExtensions[] = {"png", "bmp", "jpg", "jpeg"};

// The path with its last `ending` replaced; the folders keep their names.
std::string replaceEnding(const std::string& path, const std::string& ending, const std::string& replacement) {
    // Cuts ending.size() characters off the end without checking them, so the path must end with
    // `ending`: "out/shirt.pes" with "_v5.pes" gives "out/shirt_v5.pes".
    return path.substr(0, path.size() - ending.size()) + replacement;
}

// An export's default name: the open file's name with its project or PES
// endings replaced by `ending`, or the fallback when no file is open.
std::string exportNameOfCurrentFile(const std::string& ending, const std::string& fallback) {
    // Example: with "shirt.oxpj" open, the ending ".png" gives "shirt.png" and an empty ending
    // gives "shirt". Every occurrence is replaced, not only the last.
    if (currentOpenFile.empty()) return fallback;
    std::string name = wkFilePath::getFileName(currentOpenFile, false);
    replaceAll(name, ".oxpj", ending);
    replaceAll(name, ".pes", ending);
    return name;
}

// Both PES versions and any unknown code share ".pes".
std::string extensionOf(int version) {
    switch (version) {
        case kFormatDST: return ".dst";
        case kFormatEXP: return ".exp";
        case kFormatJEF: return ".jef";
        case kFormatXXX: return ".xxx";
        default: return ".pes";
    }
}

// An exported file written whole through a temporary one; false, with the
// cause in report, when it could not be.
bool writeBytes(const std::string& path, wkBuffer& bytes, FileReport* report) {
    // The path is first mapped through wkToDataPath; on failure that target, not the path given,
    // is named in the report along with wkReplaceFile's error code, and PES_FailWrite's result is
    // returned.
    const std::string target = wkToDataPath(path, true);
    int error = 0;
    if (wkReplaceFile(
            target, [&](const std::string& temporary) { return wkBufferToFile(temporary, bytes, true); }, &error)) {
        return true;
    }
    GUI_LogError("savePESBuffer", "write fail: %s", path.c_str());
    return PES_FailWrite(report, target, error);
}

// Runs an import command that read its file; false (with the cause) when
// it could not, or when the design has no room for another layer.
bool runImport(const std::shared_ptr<Command>& command, const std::string& path, FileReport* report) {
    // A command whose execute is not set could not read its file, and is reported as unreadable.
    if (!command->execute) return PES_FailFile(report, FileFailure::Unreadable, path);
    // The layer limit is checked after the command is built but before it runs, so a full design
    // is left unchanged.
    if (!canInsertLayer()) {
        GUI_LogWarning("import") << "the design already holds " << kMaxLayers << " layers: " << path;
        return PES_FailFile(report, FileFailure::DesignFull, path);
    }
    PES_RunCommand(command);
    return true;
}

// The import dialogs' action: the document's summary follows the import,
// and a file that did not come in is explained while the dialog stays.
bool importFromDialog(bool (*import)(std::string, FileReport*), const std::string& path) {
    FileReport report;
    // The summary and the enabled controls are refreshed after every attempt, failed ones
    // included.
    const bool imported = import(path, &report);
    updatePESInfo();
    updateGUIEnableState();
    if (!imported) PES_ShowFileFailure(LSTR("Import"), report);
    return imported;
}

}  // namespace

bool importPES(std::string path, FileReport* report) {
    // The ending is checked on the lower-cased file name, so ".PES" is accepted as well.
    std::string name = guiToLower(wkFilePath::getFileName(path, false), "");
    if (!endsWith(name, ".pes")) {
        GUI_LogError("importPES", "Cannot import PES file!");
        return PES_FailFile(report, FileFailure::Unreadable, path);
    }
    wkBuffer bytes = wkBufferFromFile(path, true);
    // The bytes are parsed into a throwaway PESData first, so an unreadable file is reported with
    // PES_ReadFailure's cause before any command exists.
    PES pes(bytes);
    PESData probe;
    if (bytes.size() == 0 || !probe.createFromPES(&pes)) {
        GUI_LogError("importPES", "Cannot import PES file!");
        return PES_FailFile(report, PES_ReadFailure(pes), path);
    }
    std::shared_ptr<Command> command;
    {
        // The budget scope covers only building the command; a refusal within it is reported as
        // too costly and nothing is inserted.
        const DesignBudgetScope budget;
        command = std::make_shared<ImportCommand>(path);
        if (budget.refused()) return PES_FailFile(report, FileFailure::TooCostly, path);
    }
    if (!runImport(command, path, report)) return false;
    // The path is noted only after the import ran; the DesignInput message below refers to such
    // imported files.
    PES_NoteDesignInput(path);
    return true;
}

bool importSVG(std::string path, FileReport* report) {
    // As in importPES, the ending is checked on the lower-cased name.
    std::string name = guiToLower(wkFilePath::getFileName(path, false), "");
    if (!endsWith(name, ".svg")) {
        GUI_LogError("importSVG", "Cannot import SVG file!");
        return PES_FailFile(report, FileFailure::Unreadable, path);
    }
    // Read here, once, so that the user is told in their language and a
    // drawing without an outline adds no empty layer.
    // Its outline is swept and sewn within the design budget: a drawing
    // that would cost more is refused before the window waits on it.
    // The read's scope closes before the layer goes in: the insertion is
    // owned by the command's own budget, which puts the design back and
    // says so when it is refused.
    PESData drawing;
    bool read = false;
    {
        const DesignBudgetScope budget;
        read = PES_ReadSVGDrawing(path, drawing);
        if (budget.refused()) {
            GUI_LogError("importSVG") << path << ": sewing it takes the design beyond what one design may cost";
            return PES_FailFile(report, FileFailure::TooCostly, path);
        }
    }
    // A read that failed without a budget refusal is reported as unreadable.
    if (!read) {
        GUI_LogError("importSVG", "Cannot import SVG file!");
        return PES_FailFile(report, FileFailure::Unreadable, path);
    }
    // The drawing is moved into the command rather than copied.
    return runImport(std::make_shared<ImportSVGCommand>(std::move(drawing)), path, report);
}

namespace {

// What an import was refused for: the report's layer when the import named
// it, else the step of a layer that spent the budget, else the work that
// spent it on the file's stitches or outline (the report is told at once,
// before another budget opens).
RefusedLayer importRefusal(const FileReport& report) {
    // GenerationWork::Count marks no cause: the report's own refusal comes first, then the layer
    // PES_RefusedLayer names, then a refusal of the whole file whose cause is the work
    // PES_GenerationSpentBy names.
    if (report.sewing.cause != GenerationWork::Count) return report.sewing;
    if (PES_RefusedLayer().cause != GenerationWork::Count) return PES_RefusedLayer();
    RefusedLayer file;
    file.cause = PES_GenerationSpentBy();
    // A PES file's refusal is about its stitches; any other file keeps RefusedLayer's default
    // kind.
    if (endsWith(guiToLower(report.file, ""), ".pes")) file.kind = RefusedLayer::Kind::Stitches;
    return file;
}

}  // namespace

// Each failure maps to one localised sentence with the file put in for %1; FileFailure::None gives
// an empty string.
std::string PES_FileFailureMessage(const FileReport& report) {
    const std::string& file = report.file;
    std::string message;
    switch (report.failure) {
        case FileFailure::None: break;
        case FileFailure::EmptyDesign: message = LSTR("The design is empty: there is nothing to write."); break;
        case FileFailure::OutOfRange:
            message = LSTR_withValues("%1 was not written: a stitch lies beyond the range of a machine file.", {file});
            break;
        case FileFailure::Refused:
            message = LSTR_withValues("%1 was not written: the design has more colours than the file can hold.", {file});
            break;
        case FileFailure::NameIsFolder:
            message = LSTR_withValues("%1 cannot be written: a folder has that name.", {file});
            break;
        case FileFailure::FolderMissing:
            message = LSTR_withValues("%1 cannot be written: its folder does not exist.", {file});
            break;
        case FileFailure::NotWritable:
            message = LSTR_withValues("%1 cannot be written: its folder is read-only.", {file});
            break;
        case FileFailure::CannotWrite:
            message = LSTR_withValues("%1 cannot be written: the write failed, the disk may be full.", {file});
            break;
        case FileFailure::WriteFailed:
            // strerror gives the system's text for the error number saved in the report.
            message = LSTR_withValues("%1 cannot be written: %2", {file, std::strerror(report.systemError)});
            break;
        case FileFailure::BlockTooLarge:
            message = LSTR_withValues(
                "%1 was not written: a colour block holds more than %2 stitches, the most one block of a file keeps.",
                {file, std::to_string(kMachineStitchLimit)});
            break;
        case FileFailure::DesignInput:
            message = LSTR_withValues(
                "%1 is a design you imported, and the project's PES copy would replace it. Nothing was saved: "
                "choose another name.",
                {file});
            break;
        case FileFailure::Unreadable:
            message = LSTR_withValues("%1 cannot be read. The design was not changed.", {file});
            break;
        case FileFailure::TooManyStitches:
            message = LSTR_withValues(
                "%1 cannot be read: a colour block holds more than %2 stitches, the most one block keeps. The "
                "design was not changed.",
                {file, std::to_string(kMachineStitchLimit)});
            break;
        case FileFailure::CutShort:
            message = LSTR_withValues("%1 cannot be opened: the file is cut short. The design was not changed.", {file});
            break;
        case FileFailure::LayerUnreadable:
            message = LSTR_withValues("%1 cannot be opened: layer %2 cannot be read. The design was not changed.",
                                 {file, std::to_string(report.layer + 1)});
            break;
        case FileFailure::LayerTooCostly:
            message = LSTR_withValues(
                "%1 cannot be opened: the stitches of %2 cannot be built. %3 The design was not changed.",
                {file, PES_RefusedLayerName(report.layer, report.sewing.text), PES_RefusedSewingCause(report.sewing)});
            break;
        case FileFailure::TooCostly:
            message = LSTR_withValues("%1 was not imported: its stitches cannot be built. %2 The design was not changed.",
                                      {file, PES_RefusedSewingCause(importRefusal(report))});
            break;
        case FileFailure::ProjectTooLarge:
            message = LSTR_withValues("%1 was not saved: the project would be larger than the %2 MB a design file "
                                      "may be, and could not be opened again.",
                                      {file, std::to_string(kMaxDesignFileBytes >> 20)});
            break;
        case FileFailure::DesignFull:
            message = LSTR_withValues("%1 was not imported: the design already holds %2 layers.",
                                 {file, std::to_string(kMaxLayers)});
            break;
        case FileFailure::PictureTooLarge:
            // A negative layer means a picture read on its own; a layer index means a picture
            // inside an opened project.
            message = report.layer < 0
                          ? LSTR_withValues("%1 cannot be read: the picture is larger than %2 pixels a side. The "
                                            "design was not changed.",
                                            {file, std::to_string(kPictureSideLimit)})
                          : LSTR_withValues("%1 cannot be opened: the picture of layer %2 is larger than %3 pixels a "
                                            "side. The design was not changed.",
                                            {file, std::to_string(report.layer + 1), std::to_string(kPictureSideLimit)});
            break;
        case FileFailure::PicturesTooLarge:
            message = report.layer < 0
                          ? LSTR_withValues("%1 was not imported: with it the design's pictures would take more "
                                            "memory than one design may.",
                                            {file})
                          : LSTR_withValues("%1 cannot be opened: with the picture of layer %2 its pictures take more "
                                            "memory than one design may. The design was not changed.",
                                            {file, std::to_string(report.layer + 1)});
            break;
        case FileFailure::TooLargeToTrace:
            message = LSTR_withValues(
                "%1 cannot be traced: the picture holds more than %2 pixels, the most the tracer takes. The design "
                "was not changed.",
                {file, std::to_string(kMaxTracePixels)});
            break;
    }
    return message;
}

void PES_ShowFileFailure(const std::string& title, const FileReport& report) {
    // A report without a failure shows nothing, so callers may pass any report.
    if (report.failure == FileFailure::None) return;
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, title, PES_FileFailureMessage(report));
}

void ImportFileCSV() {
    GUI_FileDialog* dialog = openDialog(false, "csv", "");
    dialog->addAllowFileExt("csv");
    dialog->setDirectory("");
    dialog->onFile = [](const char* path) {
        // Only paths ending in "csv" reach importCSV; a csvstream_exception from a malformed file
        // is logged and shown as unreadable instead of leaving the callback.
        if (!endsWith(path, "csv")) return false;
        try {
            return importCSV(path);
        } catch (const csvstream_exception& error) {
            GUI_LogError("importCSV", "%s", error.what());
            PES_ShowFileFailure(LSTR("Import"), FileReport{FileFailure::Unreadable, path});
            return false;
        }
    };
}

void ImportFile(std::string kind) {
    kind = guiToLower(kind, "");
    // Only "pes", "png", "svg" and "jpg" are named kinds; any other kind opens the dialog on "pes"
    // with every importable extension listed.
    const bool named = kind == "pes" || kind == "png" || kind == "svg" || kind == "jpg";
    const char* ext = kind == "png" ? "png" : kind == "svg" ? "svg" : kind == "jpg" ? "jpg" : "pes";
    GUI_FileDialog* dialog = openDialog(false, ext, "");
    if (named) {
        dialog->addAllowFileExt(ext);
        // The jpg kind lists ".jpeg" as well, the other spelling of the same ending.
        if (kind == "jpg") dialog->addAllowFileExt("jpeg");
        // The import takes drawings and the pictures it can trace as well:
        // list them.
        if (kind == "pes") {
            dialog->addAllowFileExt("svg");
            for (const char* picture : kTraceablePictureExtensions) dialog->addAllowFileExt(picture);
        }
    } else {
        for (const char* any : kAnyImportExtensions) dialog->addAllowFileExt(any);
    }
    dialog->setDirectory("");
    // Files are routed by ending: PES and SVG go to their imports, traceable pictures to the
    // tracing panel, and anything else returns false with no message.
    dialog->onFile = [](const char* path) {
        std::string file = path;
        if (endsWith(file, "pes") || endsWith(file, "PES")) return importFromDialog(importPES, file);
        if (endsWith(file, "svg") || endsWith(file, "SVG")) return importFromDialog(importSVG, file);
        if (PES_IsTraceablePicture(file)) {
            // The report starts as unreadable, so a tracing panel that fails without setting a
            // cause still shows an explanation.
            FileReport report{FileFailure::Unreadable, file};
            if (PES_OpenImageTracing(file, &report) != nullptr) return true;
            PES_ShowFileFailure(LSTR("Import"), report);
            return false;
        }
        return false;
    };
}

void ImportSVGFile() {
    GUI_FileDialog* dialog = openDialog(false, "svg", "");
    dialog->onFile = [](const char* path) { return importFromDialog(importSVG, path); };
}

void SaveFile() {
    // The default name is the open file's name, else the last loaded project's name, else
    // "Untitled.oxpj".
    std::string name = !currentOpenFile.empty()       ? wkFilePath::getFileName(currentOpenFile, false)
                       : !loadedOXPJFilename.empty() ? loadedOXPJFilename
                                                     : "Untitled.oxpj";
    GUI_FileDialog* dialog = openDialog(true, "oxpj", name);
    dialog->onFile = [](const char* path) {
        GUI_Log("Save OXPJ: %s\n", path);
        // The project, then a PES 5 copy beside it that never replaces a
        // PES file this run imported.
        pesVersion = kFormatPES5;
        FileReport report;
        if (!saveOXPJWithPESCopy(path, &report)) {
            PES_ShowFileFailure(LSTR("Save"), report);
            return false;
        }
        // A true return with a failure in the report means the project was saved but its PES copy
        // was not; this is only a warning and the dialog still closes.
        if (report.failure != FileFailure::None) {
            GUI_ShowMessage(SDL_MESSAGEBOX_WARNING, LSTR("Save"),
                            LSTR("The project was saved, but not its PES copy.") + " " +
                                PES_FileFailureMessage(report));
        }
        return true;
    };
}

// Matches SDL's timer callback; returning 0 makes it run only once.
unsigned int SaveFileCallback(unsigned int, void*) {
    SaveFile();
    return 0;
}

std::string PES_MachineFilePath(std::string path, int version) {
    std::string ext = extensionOf(version);
    // The ending is compared case-insensitively and added only when missing: "shirt" becomes
    // "shirt.dst", while "shirt.DST" stays as it is.
    if (!endsWith(guiToLower(path, ""), ext)) path += ext;
    return path;
}

bool savePESBuffer(std::string path, FileReport* report) {
    // All layers are merged with PES_mergeDesign, and the path gets the ending of the format in
    // pesVersion.
    PESData merged = PES_mergeDesign(pesdataList);
    path = PES_MachineFilePath(path, pesVersion);
    bool written = false;
    switch (pesVersion) {
        case kFormatDST: written = PES_exportMachineFile(merged, MachineFormat::DST, path, true, true, report); break;
        case kFormatEXP: written = PES_exportMachineFile(merged, MachineFormat::EXP, path, true, true, report); break;
        case kFormatJEF: written = PES_exportMachineFile(merged, MachineFormat::JEF, path, true, true, report); break;
        case kFormatXXX: written = PES_exportMachineFile(merged, MachineFormat::XXX, path, true, true, report); break;
        // Any other code, PES 1 included, writes a PES buffer: version 5 for kFormatPES5, version
        // 1 otherwise, both with pesOption.
        default: {
            wkBuffer buffer = pesVersion == kFormatPES5 ? PES_CreatePES5Buffer(&merged, pesOption)
                                                        : PES_CreatePES1Buffer(&merged, pesOption);
            if (buffer.size() == 0) {
                GUI_LogError("savePESBuffer", "data empty!");
                // An empty buffer means the writer refused the design; PES_FailPESRefusal fills
                // the report and written stays false.
                PES_FailPESRefusal(report, merged, path);
            } else {
                written = writeBytes(path, buffer, report);
            }
        }
    }
    std::printf("Save buffer\n");
    return written;
}

std::vector<std::string> PES_SaveAllFormats(std::string path, FileReport* report) {
    std::vector<std::string> written;
    // An empty design writes nothing and leaves the report untouched.
    if (pesdataList.empty()) return written;
    PESData merged = PES_mergeDesign(pesdataList);
    // The middle of the design's box, margin included, goes to the origin.
    const int middleX = merged.left + merged.textureWidth / 2;
    const int middleY = merged.top + merged.textureHeight / 2;
    if (middleX != 0 || middleY != 0) {
        merged.translate(-middleX, -middleY);
        merged.recalculate();
    }
    // Every format gets its own file beside the PES one: a name typed
    // without the ending would otherwise take each format in turn and keep
    // only the last.
    if (!endsWith(path, ".pes")) path += ".pes";
    // Only the first file not written is reported: the rest mostly fail alike.
    FileReport first;
    // Both PES versions are written with option 0: "shirt.pes" holds version 1 and "shirt_v5.pes"
    // version 5.
    std::pair<std::string, wkBuffer> pesFiles[] = {
        {path, PES_CreatePES1Buffer(&merged, 0)},
        {replaceEnding(path, ".pes", "_v5.pes"), PES_CreatePES5Buffer(&merged, 0)}};
    for (auto& [file, bytes] : pesFiles) {
        FileReport failure;
        if (bytes.size() == 0) {
            GUI_LogError("PES_SaveAllFormats", "data empty!");
            PES_FailPESRefusal(&failure, merged, file);
        } else if (writeBytes(file, bytes, &failure)) {
            written.push_back(file);
        }
        // first keeps only the first failure; later files are still tried, and their failures are
        // not reported.
        if (first.failure == FileFailure::None) first = failure;
    }

    // The machine files share the same base: "shirt.exp", "shirt.dst", "shirt.jef" and
    // "shirt.xxx".
    const std::pair<const char*, MachineFormat> machines[] = {
        {".exp", MachineFormat::EXP}, {".dst", MachineFormat::DST}, {".jef", MachineFormat::JEF},
        {".xxx", MachineFormat::XXX}};
    for (const auto& [ending, format] : machines) {
        const std::string file = replaceEnding(path, ".pes", ending);
        FileReport failure;
        if (PES_exportMachineFile(merged, format, file, true, true, &failure)) written.push_back(file);
        if (first.failure == FileFailure::None) first = failure;
    }
    if (report != nullptr) *report = first;
    return written;
}

void SaveAsPES() {
    // The dialog suggests "debug.pes" and lists every file type.
    auto* dialog = new GUI_FileDialog(topView, true, "*", "debug.pes");
    dialog->setEventHandler(PES_CloseOnResize);
    dialog->onFile = [](const char* path) {
        FileReport report;
        PES_SaveAllFormats(path, &report);
        if (report.failure == FileFailure::None) return true;  // an empty design writes nothing
        PES_ShowFileFailure(LSTR("Save"), report);
        return false;
    };
}

bool exportPNG(std::string path) {
    PESData merged;
    SDL_Texture* background = nullptr;
    for (const PESData& object : pesdataList) {
        // The background is the texture of the last picture layer in the list, taken whether or
        // not that layer is visible; only visible layers are drawn over it.
        if (object.parameter.type == PESData::ObjectPicture) background = object.pictureTexture.get();
        if (object.parameter.visible) merged.merge(object);
    }
    merged.recalculate();
    bool written = merged.saveAsHoopPNG(path, 0, 0, background, true);
    std::printf("Save buffer\n");
    return written;
}

void ExportPNGFile() {
    if (pesdataList.empty()) {
        PES_CloseMainMenu();
        return;
    }
    GUI_FileDialog* dialog = openDialog(true, "png", exportNameOfCurrentFile(".png", "VornPES.png"));
    // Clears the close-on-resize handler that openDialog set, so the export stays open when the
    // window changes size.
    dialog->setEventHandler(nullptr);
    dialog->onFile = [](const char* path) {
        if (exportPNG(path)) return true;
        FileReport report;
        // A failed PNG carries no system error, so the report names only the path.
        PES_FailWrite(&report, path);
        PES_ShowFileFailure(LSTR("Export"), report);
        return false;
    };
    // Replaces openDialog's destroy callback; the new one still closes the menu.
    PES_KeepExportFolder(dialog);
}

// Each outline layer becomes "<path>_NN.svg", numbered from 00 in list order and counting outline
// layers only: a path "shirt" with two gives "shirt_00.svg" and "shirt_01.svg". Only the first
// file not written is kept in failed, and only while failed is empty.
std::vector<std::string> PES_SaveOutlines(const std::string& path, std::string* failed) {
    std::vector<std::string> written;
    int number = 0;
    for (PESData& object : pesdataList) {
        if (object.parameter.type != PESData::ObjectVector) continue;
        char name[4096];
        std::snprintf(name, sizeof(name), "%s_%02d.svg", path.c_str(), number++);
        if (object.saveAsSVG(name)) {
            written.push_back(name);
        } else if (failed != nullptr && failed->empty()) {
            *failed = name;
        }
    }
    return written;
}

void ExportSVGFile() {
    if (pesdataList.empty()) {
        PES_CloseMainMenu();
        return;
    }
    // The default base has no ending, as PES_SaveOutlines appends the number and ".svg".
    GUI_FileDialog* dialog = openDialog(true, "svg", exportNameOfCurrentFile("", "Outline"));
    // The export stays open when the window changes size.
    dialog->setEventHandler(nullptr);
    dialog->onFile = [](const char* path) {
        std::string failed;
        PES_SaveOutlines(path, &failed);
        if (failed.empty()) return true;
        FileReport report;
        PES_FailWrite(&report, failed);
        PES_ShowFileFailure(LSTR("Export"), report);
        return false;
    };
}

bool PES_CloseOnResize(GUI_View* view, SDL_Event* event) {
    // Closes the view only on a change of window size, and returns false for every event.
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) view->close();
    return false;
}

void PES_KeepExportFolder(GUI_FileDialog* dialog) {
    // The dialog opens in the last export folder; on destroy the folder it then shows is stored in
    // PES_ExportDirectory and saved with saveData before the menu closes.
    dialog->setDirectory(PES_ExportDirectory);
    dialog->destroyCallback = [dialog](GUI_View*) {
        PES_ExportDirectory = dialog->getDirectory();
        saveData();
        PES_CloseMainMenu();
    };
}
