// The JSON design summary: overall size and stitch count of the document,
// this object's threads, and every layer's tag and text settings.
#include "engine/design/DesignJSON.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/wkFile.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESPalette.h"
#include "engine/lettering/ScalableFontTables.h"

namespace {

const char kJsonEnding[] = ".json";

// One layer's entry: its parameters as stored, plus the scalable-font size and name, looked up
// only when the indexes fall inside those tables.
nlohmann::json layerSummary(const PESData::Parameter& p) {
    nlohmann::json layer;
    layer["type"] = static_cast<int>(p.type);
    layer["text"] = p.text;
    layer["tag"] = p.Tag;
    layer["fontIndex"] = p.fontIndex;
    layer["fontSizeIndex"] = p.fontSizeIndex;
    // Stitch-font objects carry font indexes beyond the scalable-font tables:
    // those get "" and -1 instead of a read past the table.
    if (p.fontSizeIndex >= 0 && p.fontSizeIndex < kScalableFontSizeCount) {
        layer["fontSize"] = oxsfSize[p.fontSizeIndex];
    } else {
        layer["fontSize"] = -1;
    }
    layer["fontName"] = (p.fontIndex >= 0 && p.fontIndex < kScalableFontCount) ? oxsfName[p.fontIndex] : "";
    layer["colorIndex"] = p.colorIndex;
    layer["fontWeight"] = p.fontWeight;
    layer["extraSpace"] = p.extraSpace;
    layer["extraLetterSpace"] = p.extraLetterSpace;
    return layer;
}

}  // namespace

// Sizes, stitches, tags and layers cover every layer in pesdataList, the whole document, while the
// colours come only from this object's colorList.
wkBuffer PESData::toJSON() {
    nlohmann::json summary;
    int minLeft = INT_MAX;
    int minTop = INT_MAX;
    int maxRight = INT_MIN;
    int maxBottom = INT_MIN;
    long long stitches = 0;
    // Null until the first push_back turns it into an array, so an empty document writes null for
    // tags and layers, and no colours writes null for colors.
    nlohmann::json tags = nullptr;
    nlohmann::json layers = nullptr;
    for (const PESData& object : pesdataList) {
        minLeft = std::min<int>(minLeft, object.left);
        minTop = std::min<int>(minTop, object.top);
        maxRight = std::max<int>(maxRight, object.right);
        maxBottom = std::max<int>(maxBottom, object.bottom);
        stitches += object.stitchCount;
        tags.push_back(object.parameter.Tag);
        layers.push_back(layerSummary(object.parameter));
    }
    const bool empty = pesdataList.empty();
    // Extents of all layers together, subtracted in long long so far-apart edges cannot overflow
    // int; an empty document gives 0 instead of subtracting the INT_MAX and INT_MIN starting
    // values.
    summary["width"] = empty ? 0 : static_cast<long long>(maxRight) - minLeft;
    summary["height"] = empty ? 0 : static_cast<long long>(maxBottom) - minTop;
    summary["stitches"] = stitches;
    summary["tags"] = tags;
    summary["layers"] = layers;

    nlohmann::json colors = nullptr;
    for (uint8_t index : colorList) {
        const PESThread thread = getPESThread(index);
        nlohmann::json color;
        // The thread colour as an array of its three components, red, green, blue.
        color["color"] = {thread.color.r, thread.color.g, thread.color.b};
        color["name"] = getEmbroideryColorName(index);
        colors.push_back(color);
    }
    summary["colors"] = colors;

    wkBuffer out;
    // Compact output with no indentation; text that is not valid UTF-8 is replaced instead of
    // making dump throw.
    out.append(summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return out;
}

bool PESData::saveAsJSON(std::string path) {
    const std::string ending = kJsonEnding;
    // The ending check is case-sensitive: "a.json" stays, "a.JSON" becomes "a.JSON.json", and ""
    // becomes ".json".
    if (path.size() < ending.size() ||
        path.compare(path.size() - ending.size(), ending.size(), ending) != 0) {
        path += ending;
    }
    wkBuffer text = toJSON();
    if (!wkBufferToFile(path, text, false)) {
        GUI_LogError("saveAsOXPJ()") << "write fail";
        return false;
    }
    return true;
}

bool pes2json(std::string pesPath, std::string jsonPath) {
    PES pes(pesPath);
    PESData design;
    // createFromPES runs only when the file loaded; either failure logs the reader's error and
    // writes nothing.
    if (!pes.isLoaded() || !design.createFromPES(&pes)) {
        GUI_LogError("pes2json") << pesPath << ": " << pes.getError();
        return false;
    }
    design.saveAsJSON(jsonPath);
    design.clear();
    return true;
}
