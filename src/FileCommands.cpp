/*
 * Implements the file menu commands: the import, save and export dialogs and the writers they
 * call. Each dialog is opened through openDialog, which switches off input to the main views first
 * and closes the main menu when the dialog is destroyed. The chosen path reaches the onFile
 * closure, which returns whether the file was handled. Imports go through undoable commands run by
 * PES_RunCommand, while savePESBuffer and exportPNG merge the layers and write the file directly.
 */
#include "FileCommands.h"

#include <cstdio>
#include <memory>

#include "AppGlobals.h"
#include "DocumentFlows.h"
#include "EnableRules.h"
#include "GUI_FileDialog.h"
#include "GUI_Log.h"
#include "GUI_Utils.h"
#include "ImportCommand.h"
#include "LayerCommands.h"
#include "PES/CSVImport.h"
#include "PES/MachineExport.h"
#include "PES/PES.h"
#include "PES/PESDocument.h"
#include "PES/PESWriter.h"
#include "PES/ProjectFile.h"
#include "PES/csvstream.h"
#include "PES_Config.h"
#include "LayerList.h"
#include "PESView.h"
#include "UIView/PES_CSVBox.h"
#include "UIView/PES_ParameterBox.h"
#include "UIView/PES_ScalableFontBox.h"
#include "UIBar/StatusBar.h"
#include "UIBar/TopBar.h"
#include "UIDialog/PES_ImageTracingDialog.h"
#include "wkFile.h"
#include "wkFilePath.h"

namespace {

// Case-sensitive: endsWith("a.PES", ".pes") is false, so callers lowercase first where either case
// is allowed.
bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

void closeMenuOnDestroy(GUI_View*) { PES_CloseMainMenu(); }

// Input is turned off before the dialog appears; resizing the window closes the dialog through
// PES_CloseOnResize.
GUI_FileDialog* openDialog(bool save, const char* ext, const std::string& name) {
    PES_EnableInputEvent(false);
    auto* dialog = new GUI_FileDialog(topView, save, ext, name.c_str());
    dialog->setEventHandler(PES_CloseOnResize);
    dialog->destroyCallback = closeMenuOnDestroy;
    return dialog;
}

// Any version not listed, the PES ones included, maps to .pes.
std::string extensionOf(int version) {
    switch (version) {
        case kFormatDST: return ".dst";
        case kFormatEXP: return ".exp";
        case kFormatJEF: return ".jef";
        case kFormatXXX: return ".xxx";
        default: return ".pes";
    }
}

}  // namespace

bool importPES(std::string path) {
    // The name is lowercased, so "Design.PES" passes the ending check.
    std::string name = guiToLower(wkFilePath::getFileName(path, false), "");
    if (!endsWith(name, ".pes")) {
        GUI_LogError("importPES", "Cannot import PES file!");
        return false;
    }
    wkBuffer bytes = wkBufferFromFile(path, true);
    PES pes(bytes, "", 0);
    // Reading once into a throwaway probe rejects a bad file before any command is created;
    // ImportCommand then reads the file again from its path.
    PESData probe;
    if (bytes.size() == 0 || !probe.createFromPES(&pes)) {
        GUI_LogError("importPES", "Cannot import PES file!");
        return false;
    }
    auto command = std::make_shared<ImportCommand>(path);
    // An empty execute means the command itself failed to read the file and has already reported
    // it.
    if (!command->execute) return false;
    PES_RunCommand(command);
    return true;
}

void ImportFileCSV() {
    GUI_FileDialog* dialog = openDialog(false, "csv", "");
    dialog->addAllowFileExt("csv");
    dialog->setDirectory("");
    dialog->onFile = [](const char* path) {
        // This check has no dot and is case-sensitive, so "data.CSV" is refused.
        if (!endsWith(path, "csv")) return false;
        try {
            return importCSV(path);
        } catch (const csvstream_exception& error) {
            GUI_LogError("importCSV", "%s", error.what());
            return false;
        }
    };
}

void ImportFile(std::string kind) {
    kind = guiToLower(kind, "");
    // Any kind other than png, svg and jpg opens a PES dialog.
    const char* ext = kind == "png" ? "png" : kind == "svg" ? "svg" : kind == "jpg" ? "jpg" : "pes";
    GUI_FileDialog* dialog = openDialog(false, ext, "");
    dialog->addAllowFileExt(ext);
    if (kind == "jpg") dialog->addAllowFileExt("jpeg");
    dialog->setDirectory("");
    dialog->onFile = [](const char* path) {
        std::string file = path;
        // Only an all-lower or all-upper ending is taken as PES. Other paths go to image tracing
        // when they are a traceable picture.
        if (endsWith(file, "pes") || endsWith(file, "PES")) {
            bool imported = importPES(file);
            updatePESInfo();
            updateGUIEnableState();
            return imported;
        }
        if (PES_IsTraceablePicture(file)) {
            PES_OpenImageTracing(file);
            return true;
        }
        return false;
    };
}

void SaveFile() {
    // Suggested name: the open file's name, else the loaded project's name, else Untitled.oxpj.
    std::string name = !currentOpenFile.empty()       ? wkFilePath::getFileName(currentOpenFile, false)
                       : !loadedOXPJFilename.empty() ? loadedOXPJFilename
                                                     : "Untitled.oxpj";
    GUI_FileDialog* dialog = openDialog(true, "oxpj", name);
    dialog->onFile = [](const char* path) {
        GUI_Log("Save OXPJ: %s\n", path);
        // The project, then a PES 5 copy beside it that never replaces a
        // file this session did not write.
        pesVersion = kFormatPES5;
        return saveOXPJWithPESCopy(path);
    };
}

// For example, "design" with kFormatDST gives "design.dst". "DESIGN.DST" is kept as is, because
// the check runs on a lowercased copy.
std::string PES_MachineFilePath(std::string path, int version) {
    std::string ext = extensionOf(version);
    if (!endsWith(guiToLower(path, ""), ext)) path += ext;
    return path;
}

bool savePESBuffer(std::string path) {
    // Every layer is merged, whatever its visibility.
    PESData merged = PES_mergeDesign(pesdataList);
    path = PES_MachineFilePath(path, pesVersion);
    bool written = false;
    switch (pesVersion) {
        case kFormatDST: written = PES_exportMachineFile(merged, MachineFormat::DST, path); break;
        case kFormatEXP: written = PES_exportMachineFile(merged, MachineFormat::EXP, path); break;
        case kFormatJEF: written = PES_exportMachineFile(merged, MachineFormat::JEF, path); break;
        case kFormatXXX: written = PES_exportMachineFile(merged, MachineFormat::XXX, path); break;
        default: {
            // PES versions other than PES 5 are written as PES 1.
            wkBuffer buffer = pesVersion == kFormatPES5 ? PES_CreatePES5Buffer(&merged, pesOption)
                                                        : PES_CreatePES1Buffer(&merged, pesOption);
            if (buffer.size() == 0) {
                GUI_LogError("savePESBuffer", "data empty!");
            } else {
                written = wkBufferToFile(path, buffer, true);
                if (!written) GUI_LogError("savePESBuffer", "write fail: %s", path.c_str());
            }
        }
    }
    std::printf("Save buffer\n");
    return written;
}

void SaveAsPES() { PES_ShowPlaceholder("Save as PES"); }

bool exportPNG(std::string path) {
    PESData merged;
    SDL_Texture* background = nullptr;
    for (const PESData& object : pesdataList) {
        // The last picture layer found becomes the background, whether it is visible or not.
        if (object.parameter.type == PESData::ObjectPicture) background = object.pictureTexture.get();
        // Only visible layers contribute stitches.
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
    // This default is used when nothing is open; otherwise "shirt.oxpj" becomes "shirt.png".
    std::string name = "VornPES.png";
    if (!currentOpenFile.empty()) {
        name = wkFilePath::getFileName(currentOpenFile, false);
        replaceAll(name, ".oxpj", ".png");
        replaceAll(name, ".pes", ".png");
    }
    GUI_FileDialog* dialog = openDialog(true, "png", name);
    // Resizing the window no longer closes this dialog.
    dialog->setEventHandler(nullptr);
    dialog->onFile = [](const char* path) {
        exportPNG(path);
        return true;
    };
    // Replaces the destroy callback set by openDialog; the replacement also closes the menu.
    PES_KeepExportFolder(dialog);
}

bool PES_CloseOnResize(GUI_View* view, SDL_Event* event) {
    // Returns false so the event keeps propagating after the dialog closes.
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) view->close();
    return false;
}

void PES_KeepExportFolder(GUI_FileDialog* dialog) {
    dialog->setDirectory(PES_ExportDirectory);
    // The captured dialog pointer is read during the dialog's own destroy callback, to save the
    // folder it ended in.
    dialog->destroyCallback = [dialog](GUI_View*) {
        PES_ExportDirectory = dialog->getDirectory();
        saveData();
        PES_CloseMainMenu();
    };
}
