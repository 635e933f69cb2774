/*
 * Reads the shipped localisation tables from the source checkout line by line. Well-formed `"key"
 * = "value";` lines become entries with their line numbers, and other lines that are neither blank
 * nor comments are recorded as malformed. readShippedTable parses each line with the helpers in
 * the anonymous namespace. keysMissingFromShippedTables reads each language's table and asks find
 * for every key.
 */
#include "support/ShippedTables.h"

#include <fstream>

#include "support/TestEnvironment.h"

namespace testing_support {

namespace {

constexpr char kBlanks[] = " \t";

size_t skipBlanks(const std::string& text, size_t at) {
    const size_t next = text.find_first_not_of(kBlanks, at);
    // Running out of text gives text.size(), so callers can test for the end by comparing with the
    // size.
    return next == std::string::npos ? text.size() : next;
}

// A quoted text at `at` holding neither a quote (the loader drops every
// quote) nor an "=" (it would lose the spaces around it); moves `at` past it.
bool readQuoted(const std::string& text, size_t& at, std::string& out) {
    if (at >= text.size() || text[at] != '"') return false;
    const size_t close = text.find('"', at + 1);
    if (close == std::string::npos) return false;
    out = text.substr(at + 1, close - at - 1);
    // An empty quoted text passes, so `"" = "";` counts as an entry.
    if (out.find('=') != std::string::npos) return false;
    at = close + 1;
    return true;
}

// "key" = "value";  with blanks allowed between the parts and around them.
bool readEntry(const std::string& text, ShippedEntry& entry) {
    size_t at = skipBlanks(text, 0);
    if (!readQuoted(text, at, entry.key)) return false;
    at = skipBlanks(text, at);
    if (at >= text.size() || text[at] != '=') return false;
    at = skipBlanks(text, at + 1);
    if (!readQuoted(text, at, entry.value)) return false;
    at = skipBlanks(text, at);
    if (at >= text.size() || text[at] != ';') return false;
    // Anything but blanks after the semicolon makes the line malformed, e.g. `"a" = "b"; // note`.
    return skipBlanks(text, at + 1) == text.size();
}

}  // namespace

const std::vector<std::string> kShippedLanguages = {"en", "th", "jp"};

const std::string* ShippedTable::find(const std::string& key) const {
    // Walking backwards lets a repeated key resolve to its last value.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->key == key) return &entry->value;
    }
    return nullptr;
}

ShippedTable readShippedTable(const std::string& language) {
    ShippedTable table;
    std::ifstream file(sourcePath("data/" + language + "/Localizable.strings"), std::ios::binary);
    // A missing file leaves readable false and no entries.
    if (!file) return table;
    table.readable = true;
    std::string text;
    int number = 0;
    while (std::getline(file, text)) {
        ++number;
        // Dropping the carriage return lets files with CRLF endings parse.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const size_t start = skipBlanks(text, 0);
        if (start == text.size() || text.compare(start, 2, "//") == 0) continue;
        ShippedEntry entry;
        // The count includes blank and comment lines, so it matches the line in the file.
        entry.line = number;
        if (readEntry(text, entry)) {
            table.entries.push_back(entry);
        } else {
            table.malformedLines.push_back(number);
        }
    }
    return table;
}

std::vector<std::string> keysMissingFromShippedTables(const std::set<std::string>& keys) {
    std::vector<std::string> missing;
    for (const std::string& language : kShippedLanguages) {
        // Every call reads the file again from disk.
        const ShippedTable table = readShippedTable(language);
        if (!table.readable) {
            missing.push_back(language + ": unreadable");
            continue;
        }
        for (const std::string& key : keys) {
            if (table.find(key) == nullptr) missing.push_back(language + ": " + key);
        }
    }
    return missing;
}

}  // namespace testing_support
