#include "engine/core/LocalizedString.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/ofUTF8.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"

namespace {

// Relative to the data folder, after the language code.
constexpr char kTableFileName[] = "/Localizable.strings";
// Some editors put a byte-order mark in front of UTF-8 files; it is not part
// of the first key.
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8ByteOrderMarkLength = 3;  // bytes

using LanguageTable = std::map<std::string, std::u32string>;

// Function-local so that a lookup made during another file's static
// initialisation still finds them constructed.
std::map<std::string, LanguageTable>& localizedStrings() {
    static std::map<std::string, LanguageTable> tables;
    return tables;
}

LSTR_KeyObserver& keyObserver() {
    static LSTR_KeyObserver observer;
    return observer;
}

std::string& currentLanguage() {
    static std::string language = "en";
    return language;
}

std::string joinPieces(const std::vector<std::string>& pieces, size_t first, size_t last) {
    std::string joined;
    for (size_t index = first; index < last; ++index) {
        if (index > first) joined += "=";
        joined += pieces[index];
    }
    return joined;
}

void storeEntry(const std::string& language, std::string key, std::string value, const char* traceModule) {
    guiStringReplace(key, "\"", "");
    guiStringReplace(value, "\"", "");
    GUI_LogVerbose(traceModule) << key << ", " << value;
    localizedStrings()[language][key] = ofTextConverter::toUnicode(value);
}

// One table line after trimming: "key" = "value" without its final ';'.
void readEntry(const std::string& language, const std::string& line) {
    const std::vector<std::string> pieces = guiSplitString(line, "=", true, true);
    if (pieces.size() < 2) return;
    if (pieces.size() == 2) {
        storeEntry(language, pieces[0], pieces[1], "sep");
        return;
    }
    // A key or value holding "=": the key runs up to the first piece that
    // closes a quote; without one every piece is key.
    size_t keyPieces = pieces.size();
    for (size_t index = 0; index < pieces.size(); ++index) {
        if (ends_with(pieces[index], "\"")) {
            keyPieces = index + 1;
            break;
        }
    }
    storeEntry(language, joinPieces(pieces, 0, keyPieces), joinPieces(pieces, keyPieces, pieces.size()),
               "ssep");
}

}  // namespace

void LSTR_load(const std::string& language) {
    const wkBuffer buffer = wkBufferFromFile(language + kTableFileName, false);
    if (buffer.size() == 0) return;
    bool firstLine = true;
    for (const std::string& text : buffer.getLines()) {
        std::string line = text;
        if (firstLine && line.compare(0, kUtf8ByteOrderMarkLength, kUtf8ByteOrderMark) == 0) {
            line.erase(0, kUtf8ByteOrderMarkLength);
        }
        firstLine = false;
        if (line.empty()) continue;
        line = guiTrim(line, "");
        if (line.compare(0, 2, "//") == 0) continue;
        // Also skips an entry followed by a trailing comment.
        if (!ends_with(line, ";")) continue;
        line.pop_back();
        GUI_LogVerbose("LSTR") << line;
        readEntry(language, line);
    }
}

void LSTR_setLocale(std::string language) { currentLanguage() = std::move(language); }

std::string LSTR_withValues(const std::string& key, const std::vector<std::string>& values) {
    std::string text = LSTR(key);
    for (size_t i = 0; i < values.size(); ++i) guiStringReplace(text, "%" + std::to_string(i + 1), values[i]);
    return text;
}

std::string LSTR_locale() { return currentLanguage(); }

std::string LSTR_keyOf(const std::string& text, const std::string& language) {
    const auto table = localizedStrings().find(language);
    if (table == localizedStrings().end()) return text;
    const std::u32string wanted = ofTextConverter::toUnicode(text);
    for (const auto& [key, value] : table->second) {
        if (value == wanted) return key;
    }
    // A key without an entry in that language was shown as itself.
    return text;
}

std::string LSTR(const std::string& key) {
    if (keyObserver()) keyObserver()(key);
    const auto table = localizedStrings().find(currentLanguage());
    if (table == localizedStrings().end()) return key;
    const auto entry = table->second.find(key);
    if (entry == table->second.end()) return key;

    std::string text = ofTextConverter::toUTF8(entry->second);
    if (!ofUTF8::isValid(text)) {
        GUI_LogNotice("") << "repair";
        ofUTF8::repairInPlace(text, ofUTF8::kInvalidCodePoint);
    }
    // Every label asks here on each layout: build the trace only when shown.
    if (GUI_Log::checkLog(GUI_LOGLEVEL_VERBOSE, "LSTR")) {
        GUI_LogVerbose("LSTR") << "Found, convet utf32->utf8: " << guiToString(&entry->second) << "->"
                               << text;
    }
    return text;
}

void LSTR_clear() { localizedStrings().clear(); }

void LSTR_setKeyObserver(LSTR_KeyObserver observer) { keyObserver() = std::move(observer); }

bool ends_with(const std::string& text, const std::string& suffix) {
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
