// Reading OXPJ project files into the document.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/GenerationBudget.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/PES_Config.h"
#include "engine/core/TextNumbers.h"
#include "engine/core/wkFile.h"
#include "engine/core/wkFilePath.h"
#include "engine/design/PES.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/FileReport.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PictureLimit.h"
#include "engine/design/ProjectFile.h"
#include "engine/design/ProjectKeys.h"
#include "engine/design/ProjectText.h"
#include "engine/design/VornRecord.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/svg/StoredOutline.h"

std::string loadedOXPJFilename;
int PESBackgroundWidth = 0;
int PESBackgroundHeight = 0;

ProjectText PES_ReadProjectText(const wkBuffer& buffer) {
    ProjectText text;
    const char* bytes = buffer.getData();
    const size_t size = buffer.size();
    size_t position = 0;
    while (position < size) {
        size_t end = position;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r' &&
               !(bytes[end] == '\0' && end == size - 1)) {
            ++end;
        }
        std::string line(bytes + position, end - position);
        size_t next = end;
        if (end < size)
            next = (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') ? end + 2 : end + 1;
        if (line == kProjectDataMarker || line == kProjectPESDataMarker) {
            text.marker = line == kProjectDataMarker ? DataMarker::Vorn : DataMarker::PES;
            text.dataStart = next;
            break;
        }
        if (!line.empty()) text.lines.push_back(std::move(line));
        position = next;
    }
    return text;
}

ProjectPayload PES_TakeProjectPayload(const wkBuffer& buffer, size_t& position, char first, long long length,
                                      int layer, wkBuffer& payload, const char* module) {
    const char* bytes = buffer.getData();
    const size_t size = buffer.size();
    const void* found = position < size ? std::memchr(bytes + position, first, size - position) : nullptr;
    if (found == nullptr) {
        GUI_LogError(module) << "layer " << layer << ": payload missing";
        return ProjectPayload::Missing;
    }
    position = static_cast<size_t>(static_cast<const char*>(found) - bytes);
    if (length < 0 || static_cast<unsigned long long>(length) > size - position) {
        GUI_LogError(module) << "layer " << layer << ": byteLength " << length << " runs past the end";
        return ProjectPayload::PastEnd;
    }
    payload.set(bytes + position, static_cast<size_t>(length));
    position += static_cast<size_t>(length);
    return ProjectPayload::Taken;
}

namespace {

// The file keeps the bound to two decimals: a box that differs by no more
// than that is the same box, not a resize to undo.
constexpr float kBoundPrecision = 0.01f;  // design units
constexpr char kPNGFirstByte = '\x89';

constexpr char kModule[] = "loadOXPJ";

// The name of the project being read, for the log lines that name a field.
std::string readingName = "project";
// Where the read tells why it stopped (null: nobody asked).
FileReport* readingReport = nullptr;

// The layer that stopped the read; false, for `return layerFailed(...)`.
bool layerFailed(int layer) {
    return PES_FailFile(readingReport, FileFailure::LayerUnreadable, readingName, layer);
}

// A number of the file limited to its key's range, with a line naming the
// file, the layer (-1: the document) and the field when it was outside.
template <class Number>
Number limitToRange(const std::string& key, Number value, int layer) {
    const double v = static_cast<double>(value);
    const double limited = projectLimitedValue(key, v);
    if (limited == v) return value;
    const ProjectRange* range = projectKeyRange(key);
    GUI_LogWarning(kModule) << readingName << ": " << (layer >= 0 ? "layer " + std::to_string(layer) + " " : "")
                            << key << " " << v << " outside " << range->lowest << ".." << range->highest
                            << ", read as " << limited;
    return static_cast<Number>(limited);
}

// The field of a table key limited to its range.
void limitField(const ProjectKey& entry, PESData::Parameter& parameter, int layer) {
    void* field = entry.field(parameter);
    if (entry.format == ProjectValue::Int) {
        auto& number = *static_cast<int32_t*>(field);
        number = limitToRange(entry.key, number, layer);
    } else if (entry.format == ProjectValue::Float2 || entry.format == ProjectValue::Float1) {
        auto& number = *static_cast<float*>(field);
        number = limitToRange(entry.key, number, layer);
    }
}

// The project's layers while it is read, apart from the document.
struct ProjectLayers {
    std::vector<PESData> objects;
    std::vector<long long> byteLengths;
    // The checked stitch record of each stitch layer, decoded once the old
    // document is gone (its memory then holds the new stitches).
    std::vector<wkBuffer> records;
    std::vector<PECStreamScan> scans;  // each record's scan, made by the check
    int numLayer = 0;
};

// One layer key of the selected object; false for a value that makes the
// file unreadable.
bool readLayerKey(ProjectLayers& layers, int index, const std::string& key, const std::string& value) {
    PESData& object = layers.objects[static_cast<size_t>(index)];
    PESData::Parameter& parameter = object.parameter;
    if (key == "centerx") {
        object.centerX = limitToRange(key, textToInt(value), index);
    } else if (key == "centery") {
        object.centerY = limitToRange(key, textToInt(value), index);
    } else if (key == "numColorChange") {
        object.numColorChange = limitToRange(key, textToInt(value), index);
    } else if (key == "byteLength") {
        const long long length = textToInt(value);
        if (length < 0) {
            GUI_LogError(kModule) << readingName << ": layer " << index << ": negative byteLength " << length;
            return layerFailed(index);
        }
        layers.byteLengths[static_cast<size_t>(index)] = length;
    } else if (key == "text" && parameter.type == PESData::ObjectStitch) {
        parameter.text = defaultText;
    } else if (const ProjectKey* entry = findProjectKey(key)) {
        readProjectValue(*entry, parameter, value);
        if (key == "type" && (parameter.type < PESData::ObjectStitchText || parameter.type > PESData::ObjectVector)) {
            // No reader knows such a layer: it would be kept as an empty one.
            GUI_LogError(kModule) << readingName << ": layer " << index << ": unknown type " << parameter.type;
            return false;
        }
        limitField(*entry, parameter, index);
        // Old shape layers kept a shape number that is 8 today; on scalable
        // text the same key is the effect, where 3 is the circle.
        if (key == "shapeIndex" && parameter.type == PESData::ObjectShape && parameter.shapeIndex == 3) {
            parameter.shapeIndex = 8;
        }
    }
    return true;
}

// A vector layer's arch values below 1 mean automatic, read as -1; a file
// without their lines means the same, not the settings' own defaults, which
// would be written back as values that then read as automatic.
void automaticArchValues(std::vector<PESData>& objects) {
    for (PESData& object : objects) {
        PESData::Parameter& parameter = object.parameter;
        if (parameter.type != PESData::ObjectVector) continue;
        if (parameter.radiusValue < 1) parameter.radiusValue = -1;
        if (parameter.angleValue < 1) parameter.angleValue = -1;
    }
}

bool readProjectKeys(const ProjectText& text, ProjectLayers& layers) {
    int selected = -1;
    for (const std::string& line : text.lines) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "numLayer") {
            // A design holds at most kMaxLayers layers; more cannot come
            // from the editor and would only cost time and memory (each is
            // rebuilt, drawn and given a row).
            const int limit = static_cast<int>(kMaxLayers);
            int count = std::max(0, textToInt(value));
            if (readingReport != nullptr) readingReport->layersInFile = count;
            if (count > limit) {
                GUI_LogWarning(kModule) << readingName << ": numLayer " << count << " capped at " << limit;
                count = limit;
            }
            if (static_cast<size_t>(count) > layers.objects.size()) {
                layers.objects.resize(static_cast<size_t>(count));
                layers.byteLengths.resize(static_cast<size_t>(count), 0);
                layers.records.resize(static_cast<size_t>(count));
                layers.scans.resize(static_cast<size_t>(count));
            }
            layers.numLayer = count;
        } else if (key == "BackgroundWidth") {
            PESBackgroundWidth = limitToRange(key, textToInt(value), -1);
        } else if (key == "BackgroundHeight") {
            PESBackgroundHeight = limitToRange(key, textToInt(value), -1);
        } else if (key == "LayerId") {
            selected = textToInt(value);
        } else if (selected >= 0 && selected < layers.numLayer) {
            if (!readLayerKey(layers, selected, key, value)) return false;
        }
    }
    automaticArchValues(layers.objects);
    return true;
}

// A file that ends before its data line, a payload or its end mark was cut
// short (a copy or download that stopped): what is left of it would read as
// another design, its missing layers the defaults.
bool cutShort(const char* missing) {
    GUI_LogError(kModule) << readingName << ": the file is cut short: " << missing << " missing";
    return PES_FailFile(readingReport, FileFailure::CutShort, readingName);
}

bool findAndTakePayload(const wkBuffer& buffer, size_t& position, char first, long long length, int layer,
                        wkBuffer& payload) {
    switch (PES_TakeProjectPayload(buffer, position, first, length, layer, payload, kModule)) {
        case ProjectPayload::Taken: return true;
        case ProjectPayload::Missing: return cutShort("a payload");
        // The file stops inside the payload.
        case ProjectPayload::PastEnd: return cutShort("the end of a payload");
    }
    return layerFailed(layer);
}

// The file ends with an empty line, as the writer ends every layer block
// (and the header): a file cut inside a line, or after a block's last
// setting, does not.
bool endsWithEmptyLine(const wkBuffer& buffer) {
    const char* bytes = buffer.getData();
    size_t end = buffer.size();
    // One line end (LF, CR LF or CR) taken off the end; false when there is none.
    auto takeLineEnd = [&]() {
        if (end == 0 || (bytes[end - 1] != '\n' && bytes[end - 1] != '\r')) return false;
        end -= (bytes[end - 1] == '\n' && end >= 2 && bytes[end - 2] == '\r') ? 2 : 1;
        return true;
    };
    return takeLineEnd() && takeLineEnd();
}

// A file without its data line holds the layers' settings alone, as a
// hand-made file may. It is whole when every layer it declares has its
// block and none declares a payload: payloads follow the data line, so a
// file that declares one and lacks that line stopped before it.
bool settingsWhole(const ProjectText& text, const ProjectLayers& layers) {
    std::vector<bool> blockFound(static_cast<size_t>(layers.numLayer), false);
    for (const std::string& line : text.lines) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos || line.compare(0, equals, "LayerId") != 0) continue;
        const int layer = textToInt(line.substr(equals + 1));
        if (layer >= 0 && layer < layers.numLayer) blockFound[static_cast<size_t>(layer)] = true;
    }
    if (std::find(blockFound.begin(), blockFound.end(), false) != blockFound.end()) return cutShort("a layer block");
    for (int layer = 0; layer < layers.numLayer; ++layer) {
        if (layers.byteLengths[static_cast<size_t>(layer)] > 0) return cutShort("the data line");
    }
    return true;
}

bool endMarkFollows(const wkBuffer& buffer, size_t position) {
    const char* bytes = buffer.getData();
    const char* end = bytes + buffer.size();
    const char* from = bytes + std::min(position, buffer.size());
    return std::search(from, end, kProjectEndMark, kProjectEndMark + kProjectEndMarkSize) != end;
}

// False when the bytes are no readable PES (the decoder logged why).
bool stitchesFromPES(PESData& object, wkBuffer pesBytes) {
    PES pes(std::move(pesBytes));
    return object.createFromPES(&pes);
}

// The load fails on a layer whose payload does not decode: an empty layer
// reported as loaded would be exported as an empty design.
bool undecodable(int layer, const char* what) {
    GUI_LogError(kModule) << readingName << ": layer " << layer << ": the " << what << " does not decode";
    return layerFailed(layer);
}

// The outline of a vector object fitted to the bound it was saved with;
// false (logged) when the fitted outline would reach beyond the outline range.
bool fitToBound(PESData& object) {
    const guiRectangle& bound = object.parameter.bound;
    if (bound.isEmpty()) return true;
    guiRectangle box = object.getSVGBoundingBox();
    const bool sameSize = std::fabs(bound.width - box.width) <= kBoundPrecision &&
                          std::fabs(bound.height - box.height) <= kBoundPrecision;
    if (!sameSize && box.width != 0 && box.height != 0) {
        const float sx = bound.width / box.width, sy = bound.height / box.height;
        for (GUI_Path* path : object.paths) path->scale(sx, sy);
        if (!object.outlinesWithinLimit(kModule)) return false;
        box = object.getSVGBoundingBox();
    }
    const ofVec3f d = bound.getCenter() - box.getCenter();
    if (d.length() != 0) object.translate(truncateToInt(d.x), truncateToInt(d.y));
    object.recalculate();
    return object.outlinesWithinLimit(kModule);
}

// A layer whose stitches would take the design past its generation budget
// is refused: the project would cost minutes and gigabytes to open.
// The report names the layer's kind and text and the work it took too much
// of, so the user is told what to change.
bool overBudget(int layer, const PESData& object) {
    GUI_LogError(kModule) << readingName << ": layer " << layer
                          << ": building its stitches takes the design beyond what one design may cost";
    PES_FailFile(readingReport, FileFailure::LayerTooCostly, readingName, layer);
    if (readingReport != nullptr) readingReport->sewing = PES_DescribeRefusedLayer(object);
    return false;
}

// A picture is checked from its header before anything of the project is
// decoded: no more pixels a side than a picture layer takes, and no more
// pixels, with the pictures of the layers before it, than one design's
// pictures may hold. `pixels` counts those of the layers before.
bool pictureWithinLimits(const wkBuffer& picture, int layer, uint64_t& pixels) {
    uint32_t width = 0, height = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(picture.getData());
    const PictureCheck check = PES_CheckPicture(bytes, picture.size(), width, height);
    if (check == PictureCheck::NoHeader) return true;  // left to the decoder, which refuses it
    if (check == PictureCheck::TooLarge) {
        GUI_LogError(kModule) << readingName << ": layer " << layer << ": " << PES_PictureTooLargeText(width, height);
        return PES_FailFile(readingReport, FileFailure::PictureTooLarge, readingName, layer);
    }
    pixels += static_cast<uint64_t>(width) * height;
    if (pixels <= kDesignPicturePixelLimit) return true;
    GUI_LogError(kModule) << readingName << ": layer " << layer << ": " << PES_PicturesTooLargeText(pixels);
    return PES_FailFile(readingReport, FileFailure::PicturesTooLarge, readingName, layer);
}

// The picture textures, made once every picture of the project has passed
// its limits: none is decoded for a project that is refused.
bool decodePictures(std::vector<PESData>& objects) {
    for (size_t k = 0; k < objects.size(); ++k) {
        PESData& object = objects[k];
        if (object.parameter.type != PESData::ObjectPicture || object.parameter.picture.size() == 0) continue;
        if (!PES_HookLoadPictureTexture(object)) return undecodable(static_cast<int>(k), "picture payload");
    }
    return true;
}

void rebuildVectorStitches(PESData& object) {
    PESData::Parameter& parameter = object.parameter;
    if (parameter.fillType != PESData::FillSVG && parameter.fillType != PESData::FillColor) {
        if (parameter.isOXSFPath) {
            object.applyOXSFFill();
            if (!object.blocks.empty()) {
                object.blocks[0].setColorFromIndex(parameter.colorIndex + 1);
                if (parameter.border && object.blocks.size() == 2) {
                    object.blocks[1].setColorFromIndex(parameter.borderColorIndex + 1);
                }
            }
        } else {
            object.applyFill(true);
        }
    }
    if (parameter.strokeType != PESData::StrokeNone) object.applyStroke(true);
}

bool readPayloads(const wkBuffer& buffer, const ProjectText& text, ProjectLayers& layers) {
    size_t position = text.dataStart;
    bool foundPESStart = false;
    wkBuffer payload;
    uint64_t picturePixels = 0;
    for (size_t k = 0; k < layers.objects.size(); ++k) {
        PESData& object = layers.objects[k];
        const int layer = static_cast<int>(k);
        const long long length = layers.byteLengths[k];
        const int type = object.parameter.type;
        if (text.marker == DataMarker::PES) {
            // Older files: whole PES files one after the other from the first "#".
            if (type != PESData::ObjectStitch) continue;
            // The first is found by its "#", the others follow right after.
            const char first = foundPESStart && position < buffer.size() ? buffer.getData()[position] : '#';
            if (!findAndTakePayload(buffer, position, first, length, layer, payload)) return false;
            foundPESStart = true;
            if (!stitchesFromPES(object, payload)) return undecodable(layer, "PES payload");
            continue;
        }
        if (type == PESData::ObjectStitch) {
            wkBuffer& record = layers.records[k];
            if (!findAndTakePayload(buffer, position, '#', length, layer, record)) return false;
            // Checked now, decoded straight into the layer when the document
            // takes it (a record of no stitches is an empty layer the editor
            // wrote, not a fault).
            if (!PES_CheckVORN(record, &layers.scans[k])) return undecodable(layer, "stitch record");
        } else if (type == PESData::ObjectPicture) {
            if (!findAndTakePayload(buffer, position, kPNGFirstByte, length, layer, payload)) return false;
            if (!pictureWithinLimits(payload, layer, picturePixels)) return false;
            object.parameter.picture = payload;
        } else if (type == PESData::ObjectVector) {
            // Scalable text of a hand-made project may come without its
            // outline: it is laid out from its font once the file is read.
            if (length == 0 && object.parameter.isOXSFPath) continue;
            if (!findAndTakePayload(buffer, position, '<', length, layer, payload)) return false;
            // Each layer costs what it cost the window that sewed it, whatever
            // the layers before it cost.
            const GenerationAccountScope account;
            // An outline whose sweep spent the budget reads as no outline.
            const bool decoded = PES_ReadStoredOutline(object, payload) && fitToBound(object);
            if (PES_GenerationBudgetSpent()) return overBudget(layer, object);
            if (!decoded) return undecodable(layer, "vector payload");
            rebuildVectorStitches(object);
            if (PES_GenerationBudgetSpent()) return overBudget(layer, object);
            // Its drawing is worked out in its account, as at its import.
            PES_SweepShownOutlines(object);
            if (PES_GenerationBudgetSpent()) return overBudget(layer, object);
        }
    }
    if (!endMarkFollows(buffer, position)) return cutShort("the end mark");
    return decodePictures(layers.objects);
}

bool usesOneThread(const PESData& object) {
    if (object.blocks.empty()) return false;
    return std::all_of(object.blocks.begin(), object.blocks.end(),
                       [&](const StitchBlock& b) { return b.colorIndex == object.blocks[0].colorIndex; });
}

// False (logged) when a layer's stitches took the design past its
// generation budget: the document is then the one it was.
bool replaceDocument(ProjectLayers& layers) {
    std::vector<PESData>& objects = layers.objects;
    // The old document is kept until the new one is built: a layer that
    // passes the generation budget while it is sewn gives the user's design
    // back as it was.
    std::vector<PESData> old = std::move(pesdataList);
    pesdataList.clear();
    PES_HookDeleteAllLayerRows();
    pesdataList.reserve(objects.size());
    for (size_t k = 0; k < objects.size(); ++k) {
        const int row = static_cast<int>(k);
        wkBuffer& record = layers.records[k];
        if (record.size() != 0) {
            // Checked while the file was read: the decoder refuses nothing.
            PES_DecodeVORN(record, objects[k], nullptr, &layers.scans[k]);
            record.clear();
        }
        pesdataList.push_back(std::move(objects[k]));
        PES_GiveLayerSerial(pesdataList.back());
        const GenerationAccountScope account;
        PES_HookInsertLayerRow(row, "");
        PESData& object = pesdataList.back();
        switch (object.parameter.type) {
            case PESData::ObjectStitchText:
                PES_HookSelectLayer(row);
                PES_HookRebuildStitchGlyphText(row);
                break;
            case PESData::ObjectStitch:
                // Effects start again from the stitches as read.
                object.storeMergedData();
                PES_HookSelectLayer(row);
                if (usesOneThread(object)) {
                    object.blocks[0].setColorFromIndex(object.parameter.colorIndex + 1);
                    object.recalculate();
                }
                break;
            case PESData::ObjectShape:
                PES_HookSelectLayer(row);
                PES_HookRebuildShape(row);
                break;
            case PESData::ObjectPicture:
                PES_HookSelectLayer(row);
                break;
            case PESData::ObjectVector:
                PES_HookSelectLayer(row);
                PES_HookSetLayerRowColor(row, getEmbroideryColor(object.parameter.colorIndex + 1));
                if (!object.isOXSF()) object.applyStroke(true);
                break;
            default:
                break;
        }
        if (PES_GenerationBudgetSpent()) {
            const PESData refused = std::move(object);
            pesdataList = std::move(old);
            PES_HookDeleteAllLayerRows();
            for (size_t r = 0; r < pesdataList.size(); ++r) PES_HookInsertLayerRow(static_cast<int>(r), "");
            return overBudget(row, refused);
        }
    }
    // Every thumbnail is drawn once, by refreshLayers after the load.
    for (size_t k = 0; k < pesdataList.size(); ++k) {
        if (pesdataList[k].parameter.visible) {
            PES_HookSelectLayer(static_cast<int>(k));
            break;
        }
    }
    undoRedo.clear();
    return true;
}

// Scalable-font text whose outline the project did not store is rebuilt
// from its font, around the centre the file gives, before the document
// takes it (its layer rows recalculate an empty layer's centre to 0). A
// stored outline is the design as it was saved (moved, turned, scaled,
// arched): laying the text out again from its settings would change it.
bool rebuildTextWithoutOutline(std::vector<PESData>& objects) {
    for (size_t k = 0; k < objects.size(); ++k) {
        PESData& object = objects[k];
        if (object.parameter.type == PESData::ObjectVector && object.parameter.isOXSFPath && object.paths.empty()) {
            const GenerationAccountScope account;
            PES_HookRebuildScalableText(object);
            if (PES_GenerationBudgetSpent()) return overBudget(static_cast<int>(k), object);
        }
    }
    return true;
}

// Every thumbnail redrawn, whatever the load did.
void refreshLayers() {
    for (size_t k = 0; k < pesdataList.size(); ++k) PES_HookRenderLayer(static_cast<int>(k));
}

bool endsWithProjectExtension(const std::string& path) {
    const std::string name = guiToLower(wkFilePath::getFileName(path, true), "");
    const std::string extension = kProjectExtension;
    return name.size() >= extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

}  // namespace

bool loadOXPJFromBuffer(const wkBuffer& buffer, const std::string& name, FileReport* report) {
    readingName = name;
    readingReport = report;
    if (report != nullptr) *report = FileReport{FileFailure::None, name};
    PESBackgroundWidth = 0;
    PESBackgroundHeight = 0;
    bool loaded = false;
    if (buffer.size() != 0) {
        const GenerationBudgetScope budget;
        const ProjectText text = PES_ReadProjectText(buffer);
        ProjectLayers layers;
        const bool settingsOnly = text.marker == DataMarker::None;
        loaded = (!settingsOnly || endsWithEmptyLine(buffer) || cutShort("the data line")) &&
                 readProjectKeys(text, layers) &&
                 (settingsOnly ? settingsWhole(text, layers) : readPayloads(buffer, text, layers)) &&
                 rebuildTextWithoutOutline(layers.objects) && replaceDocument(layers);
    }
    refreshLayers();
    if (!loaded && report != nullptr && report->failure == FileFailure::None) {
        PES_FailFile(report, FileFailure::Unreadable, name);
    }
    readingReport = nullptr;
    return loaded;
}

bool PES_IsProjectAddress(const std::string& path) { return path.rfind("http://", 0) == 0; }

bool loadOXPJ(std::string path, FileReport* report) {
    if (!endsWithProjectExtension(path)) return PES_FailFile(report, FileFailure::Unreadable, path);
    bool loaded = false;
    if (PES_IsProjectAddress(path)) {
        wkBuffer body;
        if (PES_HookDownloadProject(path, body) && body.size() != 0) {
            loaded = loadOXPJFromBuffer(body, path, report);
            GUI_Log("Success: %i\n", loaded ? 1 : 0);
        } else {
            PES_FailFile(report, FileFailure::Unreadable, path);
        }
    } else {
        loaded = loadOXPJFromBuffer(wkBufferFromFile(path, true), path, report);
        if (loaded) {
            // A project that failed to open is not taken as the current file.
            loadedOXPJFilename = wkFilePath::getFileName(path, true);
            PES_HookSetCurrentOpenFile(path);
        }
    }
    if (loaded) {
        saveOpenRecent(path);
    } else {
        GUI_LogError("loadOXPJ") << "Cannot open OXPJ file!";
    }
    return loaded;
}
