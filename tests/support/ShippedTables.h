#pragma once
// The localisation tables shipped in the checkout's data folder, read
// strictly: every line that is not blank or a "//" comment must be one
// entry  "key" = "value";  so that nothing the program's loader would
// silently skip goes unnoticed.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// The languages the program loads at start-up, in its order.
extern const std::vector<std::string> kShippedLanguages;

struct ShippedEntry {
    int line = 0;  // 1-based
    std::string key;
    std::string value;
};

struct ShippedTable {
    std::vector<ShippedEntry> entries;  // in file order, repeats kept
    std::vector<int> malformedLines;    // 1-based, neither blank, comment nor entry
    bool readable = false;

    // The value of the last entry with this key, or nullptr.
    const std::string* find(const std::string& key) const;
};

// Reads "data/<language>/Localizable.strings" of the source checkout.
ShippedTable readShippedTable(const std::string& language);

// Every key that a shipped table lacks, as "<language>: <key>"; a table that
// cannot be read gives "<language>: unreadable".
std::vector<std::string> keysMissingFromShippedTables(const std::set<std::string>& keys);

}  // namespace testing_support
