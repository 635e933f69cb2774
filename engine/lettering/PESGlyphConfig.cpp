// The stitch-glyph font settings a PES carries: the metrics of the folder's
// "config.plist" and the per-glyph entries of its "extra.plist". Each
// folder's files are read once per run; a missing file reads as empty.
// The writers put the same property-list form back, in key order.

#include "engine/design/PES.h"

#include "engine/core/wkFile.h"

#include <cstdlib>

#include "engine/core/GUI_Log.h"
#include "engine/core/TextNumbers.h"

namespace {

// Metrics read from each folder's "config.plist".
std::map<std::string, std::map<std::string, int>> PES_configs;
// Test texts of the first "TestText.plist" read.
std::vector<std::string> __testTexts;
// Copies of __extraConfig taken right after a folder's "extra.plist" was read.
std::map<std::string, std::map<std::string, std::string>> PES_extra_configs;
// The extra entries of every "extra.plist" read so far.
std::map<std::string, std::string> __extraConfig;

wkBuffer readFile(const std::string& path) { return wkBufferFromFile(path, true); }

// The text between open and close on the line, when both are there.
bool between(const std::string& line, const char* open, const char* close, std::string& out) {
    const size_t a = line.find(open);
    const size_t b = line.find(close);
    if (a == std::string::npos || b == std::string::npos) return false;
    const size_t start = a + std::string(open).size();
    out = b > start ? line.substr(start, b - start) : std::string();
    return true;
}

// Key lines and the value line right after each; the value line is consumed
// whether or not it held a value of the asked kind.
template <class Store>
void readPropertyList(const wkBuffer& file, const char* open, const char* close, Store store) {
    std::vector<std::string> lines;
    for (const std::string& line : file.getLines()) lines.push_back(line);
    for (size_t i = 0; i < lines.size(); i++) {
        std::string key;
        if (!between(lines[i], "<key>", "</key>", key)) continue;
        if (i + 1 >= lines.size()) break;
        std::string value;
        if (between(lines[i + 1], open, close, value)) store(key, value);
        i++;
    }
}

struct MetricField {
    const char* key;
    int PES::*field;
};

const MetricField kMetricFields[] = {
    {"InterCharacter", &PES::interCharacter},
    {"LowerGap", &PES::lowerGap},
    {"UpperGap", &PES::upperGap},
    {"FishTail", &PES::fishTail},
    {"ElephantTail", &PES::elephantTail},
    {"OwlTail", &PES::owlTail},
    {"UpperVovelGap", &PES::upperVovelGap},
    {"LineHeight", &PES::lineHeight},
    {"SpaceGap", &PES::spaceGap},
    {"BaseGap", &PES::baseGap},
    {"__KorKai", &PES::korKai},
    {"__ZeroHeight", &PES::zeroHeight},
    {"__AHeight", &PES::aHeight},
    {"__IHeight", &PES::iHeight},
    {"__THeight", &PES::tHeight},
    {"KiteX", &PES::kiteX},
    {"KiteY", &PES::kiteY},
};

constexpr char kPlistHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<dict>\n";
constexpr char kPlistTail[] = "</dict>\n</plist>\n";

// Replaces the file at path by text as a whole; creates it when missing.
bool writeWhole(const std::string& path, const std::string& text) {
    wkFile file;
    if (!file.open(path, wkFile::ForWriting, true)) return false;
    const bool written = file.writeFromBuffer(wkBuffer(text));
    file.close();
    return written;
}

}  // namespace

void PES::saveConfig() {
    std::string text = kPlistHead;
    for (const auto& [key, value] : config) {
        text += "\t<key>" + key + "</key>\n\t<integer>" + std::to_string(value) + "</integer>\n";
    }
    text += kPlistTail;
    if (writeWhole(folder + "config.plist", text)) {
        GUI_LogNotice("", "Save config.plist done.");
    } else {
        GUI_LogError("PES::saveConfig()") << "fail!";
    }
}

void PES::saveExtraConfig() {
    std::string text = kPlistHead;
    for (const auto& [key, value] : getExtraConfig()) {
        text += "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
    }
    text += kPlistTail;
    if (writeWhole(folder + "extra.plist", text)) {
        GUI_LogNotice("", "Save extra.plist done.");
    } else {
        GUI_LogError("PES::saveExtraConfig()") << "fail!";
    }
}

std::vector<std::string> PES::getTestTexts() {
    if (__testTexts.empty()) {
        const wkBuffer file = readFile(folder + "TestText.plist");
        for (const std::string& line : file.getLines()) {
            std::string value;
            if (between(line, "<string>", "</string>", value)) __testTexts.push_back(value);
        }
    }
    return __testTexts;
}

void PES_ForgetGlyphConfigs() {
    PES_configs.clear();
    PES_extra_configs.clear();
    __extraConfig.clear();
}

void PES::loadConfig() {
    const auto stored = PES_configs.find(folder);
    if (stored == PES_configs.end()) {
        const std::string file = folder + "config.plist";
        readPropertyList(readFile(file), "<integer>", "</integer>",
                         [this, &file](const std::string& key, const std::string& value) {
                             // Packs are downloaded: a metric far beyond any letter
                             // would only overflow the layout's sums.
                             int metric = textToInt(value);
                             if (metric < -kGlyphMetricLimit || metric > kGlyphMetricLimit) {
                                 const int limited = metric < 0 ? -kGlyphMetricLimit : kGlyphMetricLimit;
                                 GUI_LogWarning("PES::loadConfig()") << file << ": " << key << " " << metric
                                                                     << " limited to " << limited;
                                 metric = limited;
                             }
                             config[key] = metric;
                         });
        PES_configs[folder] = config;
    } else if (config.empty()) {
        config = stored->second;
    }
    for (const MetricField& m : kMetricFields) this->*(m.field) = config[m.key];
}

std::map<std::string, std::string> PES::getExtraConfig() {
    const auto stored = PES_extra_configs.find(folder);
    if (stored == PES_extra_configs.end()) {
        readPropertyList(
            readFile(folder + "extra.plist"), "<string>", "</string>",
            [](const std::string& key, const std::string& value) { __extraConfig[key] = value; });
        PES_extra_configs[folder] = __extraConfig;
    } else if (__extraConfig.empty()) {
        __extraConfig = stored->second;
    }
    return __extraConfig;
}
