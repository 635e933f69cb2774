#include "FuzzEntries.h"

#include <ini.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/commands/TextShapeCommands.h"
#include "app/shell/AppHooks.h"
#include "engine/core/AppState.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/CSVImport.h"
#include "engine/design/DSTWriter.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESWriter.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/UndoRedo.h"
#include "engine/design/VornRecord.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/lettering/OXSF_Reader.h"
#include "engine/lettering/StitchPack.h"
#include "engine/net/PESResource.h"
#include "engine/net/ResourceUnzip.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// The scratch folder of this process: home, resource folder, written inputs.
std::string scratch;
// The build's fonts and stitch-glyph packs, as the resource folder holds them.
std::string content;

void quietSink(GUI_LOGLEVEL_, const std::string&, const std::string&) {}

wkBuffer bytesOf(const uint8_t* data, size_t size) {
    return wkBuffer(reinterpret_cast<const char*>(data), size);
}

// The parts of an input separated by NUL bytes (at most `count`, the last
// one taking the rest).
std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> parts;
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t start = 0;
    while (parts.size() + 1 < count) {
        const void* nul = start < size ? std::memchr(bytes + start, 0, size - start) : nullptr;
        if (nul == nullptr) break;
        const size_t end = static_cast<size_t>(static_cast<const char*>(nul) - bytes);
        parts.emplace_back(bytes + start, end - start);
        start = end + 1;
    }
    parts.emplace_back(start < size ? std::string(bytes + start, size - start) : std::string());
    return parts;
}

std::string writeScratchFile(const std::string& name, const char* data, size_t size) {
    const std::string path = scratch + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size != 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

// What the editor's export does with a finished design: a PES and a DST.
void writeMachineFiles(const PESData& design) {
    PESData pes = design;
    pes.recalculate();
    PES_CreatePES5Buffer(&pes, 0);
    PES_exportMachineBuffer(design, MachineFormat::DST);
}

void useResourceFolder(const std::string& folder) {
    std::snprintf(__pes_resource_path, sizeof __pes_resource_path, "%s/", folder.c_str());
}

// --- The entries ---

// A project as the open command reads it, then exported as the batch pass does.
void project(const uint8_t* data, size_t size) {
    useResourceFolder(content);
    loadOXPJFromBuffer(bytesOf(data, size));
    writeMachineFiles(PES_mergeDesign(pesdataList));
    pesdataList.clear();
    undoRedo.clear();
}

// A #VORN record as a downloaded design or a project's stitch layer.
void vorn(const uint8_t* data, size_t size) {
    PESData design;
    if (PES_DecodeVORN(bytesOf(data, size), design)) writeMachineFiles(design);
    wkBuffer pes = vornBuffer2PES(bytesOf(data, size));
    (void)pes;
}

// A PES file as opened or imported.
void pes(const uint8_t* data, size_t size) {
    PES file(bytesOf(data, size));
    PESData design;
    if (design.createFromPES(&file)) writeMachineFiles(design);
}

// An SVG file imported as a vector object with a fill and an outline.
void svg(const uint8_t* data, size_t size) {
    PESData object;
    object.parameter.setType(PESData::ObjectVector);
    object.loadSVGFromBuffer(bytesOf(data, size), true, false);
    object.parameter.fillType = PESData::FillStep;
    object.parameter.strokeType = PESData::StrokeRunning;
    object.applyFill(true);
    object.applyStroke(true);
    writeMachineFiles(object);
}

// A scalable font (an SQLite database) shaping Latin and Thai text.
void oxsf(const uint8_t* data, size_t size) {
    const std::string path = writeScratchFile("fuzz.oxsf", reinterpret_cast<const char*>(data), size);
    try {
        OXSF_Reader reader(path.c_str());
        PESData::Parameter parameter;
        parameter.setType(PESData::ObjectVector);
        parameter.shapeIndex = 1;  // an arch
        std::unique_ptr<OXSF_Effect> effect = OXSF_MakeEffect(parameter);
        for (const char* text : {"Ab g", "\xE0\xB8\x81\xE0\xB8\xB3\xE0\xB9\x88\xE0\xB8\x8D\xE0\xB8\xB9"}) {
            std::vector<GUI_Path*> paths = reader.getStringAsShapes(text, 0.33f, effect.get(), 0, 150);
            PESData object;
            object.parameter = parameter;
            object.parameter.isOXSFPath = true;
            object.setOXSFPath(paths);
            object.applyOXSFFill();
            writeMachineFiles(object);
        }
    } catch (const std::exception&) {
        // Not a database, or one without the font's tables: refused.
    }
}

// A stitch-glyph pack folder: "config.plist" NUL text NUL "stitch.pack".
void pack(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = splitParts(data, size, 3);
    const std::string folder = "VORN_FONTS/VORNFONT_001/10/";
    fs::create_directories(scratch + "/res/" + folder);
    writeScratchFile("res/" + folder + "config.plist", parts[0].data(), parts[0].size());
    const std::string& packBytes = parts.size() > 2 ? parts[2] : std::string();
    writeScratchFile("res/" + folder + "stitch.pack", packBytes.data(), packBytes.size());
    const std::string text = parts.size() > 1 ? parts[1] : std::string();

    useResourceFolder(scratch + "/res");
    PES_ForgetGlyphConfigs();
    StitchPack glyphs;
    glyphs.loadPack(folder + "stitch.pack");
    for (int spacing : {0, 50, -50}) {
        std::unique_ptr<PES> composed(glyphs.createPES(text, spacing, spacing));
        PESData design;
        if (composed && design.createFromPES(composed.get())) writeMachineFiles(design);
    }
    for (PES* part : glyphs.createPESList(text)) delete part;
}

// A name list (CSV) and a stitch list, both read from the same text.
void csv(const uint8_t* data, size_t size) {
    const std::string path = writeScratchFile("fuzz.csv", reinterpret_cast<const char*>(data), size);
    try {
        importCSV(path);
    } catch (const std::exception&) {
        // An unreadable file or a row that does not match the header.
    }
    mergeData.clear();
    PESData design;
    if (PES_ReadStitchCSV(bytesOf(data, size), design)) writeMachineFiles(design);
}

// The resource index "resource.ini" as downloaded from the content server.
void resourceIndex(const uint8_t* data, size_t size) {
    const std::string folder = scratch + "/index";
    fs::create_directories(folder);
    useResourceFolder(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    ini_parse_string(text.c_str(), resource_handler, nullptr);
    PES_CompareVersions(latest_version, "4.05.00");
    for (const std::string& name : resourceDownloadList) PES_IsResourceInstalled(name);
    resourceDownloadList.clear();
    latest_version.clear();
}

// A downloaded archive unpacked into the resource folder.
void zip(const uint8_t* data, size_t size) {
    const std::string archive = writeScratchFile("fuzz.zip", reinterpret_cast<const char*>(data), size);
    const std::string destination = scratch + "/unzip";
    fs::create_directories(destination);
    PES_UnzipArchive(archive, destination, true);
    std::error_code ignored;
    fs::remove_all(destination, ignored);
}

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"project", project}, {"vorn", vorn}, {"pes", pes},
        {"svg", svg},         {"oxsf", oxsf}, {"pack", pack},
        {"csv", csv},         {"resource_index", resourceIndex}, {"zip", zip},
    };
    return all;
}

Entry findEntry(const std::string& name) {
    for (const Target& target : targets()) {
        if (name == target.name) return target.entry;
    }
    return nullptr;
}

// The application's own hooks, as the program installs them at start-up.
void installEditorHooks() { installApplicationHooks(); }

void prepare(const std::string& contentFolder) {
    char folder[] = "/tmp/maruvel-fuzz-XXXXXX";
    if (mkdtemp(folder) != nullptr) scratch = folder;
    content = contentFolder;
    setenv("HOME", scratch.c_str(), 1);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    GUI_SetLogSink(quietSink);
    PESData::setHoopSize(200, 200);
    installEditorHooks();
}

}  // namespace fuzz
