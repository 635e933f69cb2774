// The shipped English, Thai and Japanese tables: they read back through the
// program's own loader exactly as written, hold the same keys, keep the
// printf conversions and the trailing spaces the callers rely on, and cover
// every key the sources name literally.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "engine/core/LocalizedString.h"
#include "engine/core/wkFilePath.h"
#include "support/ShippedTables.h"
#include "support/TestEnvironment.h"

namespace {

using testing_support::kShippedLanguages;
using testing_support::readShippedTable;
using testing_support::ShippedTable;

class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts from a fresh read of each shipped table, one map entry per language.
        for (const std::string& language : kShippedLanguages) tables[language] = readShippedTable(language);
    }
    void TearDown() override {
        // Undoes what the tests change (the loaded strings, the locale and the data root), so the
        // next test runs with English and the temporary data folder again.
        LSTR_clear();
        LSTR_setLocale("en");
        wkSetDataPathRoot(testing_support::temporaryDataFolder());
    }
    std::map<std::string, ShippedTable> tables;
};

TEST_F(ShippedTables, EachTableReadsBackThroughTheLoaderWithNoRepeatOrEmptyEntry) {
    // Points the data root at the source tree's data folder, so LSTR_load below reads from there
    // and not from the temporary folder TearDown restores.
    wkSetDataPathRoot(testing_support::sourcePath("data/"));
    for (const std::string& language : kShippedLanguages) {
        SCOPED_TRACE(language);
        const ShippedTable& table = tables[language];
        // A fatal failure returns from the whole test, so an unreadable table also skips the
        // languages after it.
        ASSERT_TRUE(table.readable);
        EXPECT_GT(table.entries.size(), 0u);
        // Google Test streams the message only when the check fails, so front() is reached only
        // when the list is non-empty.
        EXPECT_TRUE(table.malformedLines.empty()) << "first bad line " << table.malformedLines.front();
        std::set<std::string> seen;
        for (const auto& entry : table.entries) {
            // insert reports false in second for a key already in the set, which flags the second
            // and later occurrences.
            EXPECT_TRUE(seen.insert(entry.key).second) << "line " << entry.line << " repeats " << entry.key;
            EXPECT_FALSE(entry.key.empty()) << "line " << entry.line;
            EXPECT_FALSE(entry.value.empty()) << "line " << entry.line << " " << entry.key;
        }
        // Loading and selecting the locale first makes LSTR answer from this language's table.
        // Each entry must then come back exactly as the reader parsed it.
        LSTR_load(language);
        LSTR_setLocale(language);
        for (const auto& entry : table.entries) EXPECT_EQ(LSTR(entry.key), entry.value) << entry.key;
    }
}

TEST_F(ShippedTables, EveryLanguageHoldsTheSameKeys) {
    auto keysOf = [](const ShippedTable& table) {
        std::set<std::string> keys;
        for (const auto& entry : table.entries) keys.insert(entry.key);
        return keys;
    };
    const std::set<std::string> english = keysOf(tables["en"]);
    for (const std::string& language : kShippedLanguages) {
        SCOPED_TRACE(language);
        const std::set<std::string> keys = keysOf(tables[language]);
        // Both directions are checked: a key English has and the language lacks, and a key only
        // the language has. For "en" itself both loops pass.
        for (const std::string& key : english) EXPECT_TRUE(keys.count(key)) << "missing " << key;
        for (const std::string& key : keys) EXPECT_TRUE(english.count(key)) << "not in en: " << key;
    }
}

// The printf conversions of a text, in order ("%%" included).
std::vector<std::string> conversions(const std::string& text) {
    // Walks each '%' through flags, width, precision, length and conversion letter. For "%5.2lf":
    // the flags end at '5', the width digits end at '.', the precision digits end at 'l', "l" is
    // taken as the length, and 'f' closes it, giving "%5.2lf" and resuming after it.
    std::vector<std::string> found;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        // npos means nothing follows the '%'; the width step then starts at the text's end.
        size_t end = text.find_first_not_of("-+ #0", at + 1);
        auto skipCount = [&text](size_t from) {
            if (from < text.size() && text[from] == '*') return from + 1;
            const size_t next = text.find_first_not_of("0123456789", from);
            return next == std::string::npos ? text.size() : next;
        };
        end = skipCount(end == std::string::npos ? text.size() : end);
        if (end < text.size() && text[end] == '.') end = skipCount(end + 1);
        // Two-letter modifiers come before their one-letter prefixes, so "%lld" takes "ll" rather
        // than stopping at "l" and failing on the second 'l'.
        for (const char* length : {"hh", "ll", "h", "l", "L", "j", "z", "t"}) {
            if (text.compare(end, std::char_traits<char>::length(length), length) == 0) {
                end += std::char_traits<char>::length(length);
                break;
            }
        }
        // '%' counts as a conversion letter, so "%%" parses with no flags, no width and the letter
        // '%', and is kept as one entry.
        if (end < text.size() && std::string("diouxXeEfFgGaAcspn%").find(text[end]) != std::string::npos) {
            found.push_back(text.substr(at, end + 1 - at));
            at = end + 1;
        } else {
            found.push_back(text.substr(at, end - at));  // incomplete: still differs from a key without it
            // end is always at least at + 1, so the loop advances even past a lone trailing '%'.
            at = end;
        }
    }
    return found;
}

TEST_F(ShippedTables, ConversionsAndTrailingSpacesOfTheKeyStayInTheValue) {
    EXPECT_EQ(conversions("Size: %.1f x %.1f mm.  Total stitches: %i"),
              (std::vector<std::string>{"%.1f", "%.1f", "%i"}));
    EXPECT_EQ(conversions("%5.2lf of %s, 100%%"), (std::vector<std::string>{"%5.2lf", "%s", "%%"}));
    for (const std::string& language : kShippedLanguages) {
        SCOPED_TRACE(language);
        for (const auto& entry : tables[language].entries) {
            // The value must keep the key's conversions in the same order. A translation may move
            // words around them but not reorder, drop or change them.
            EXPECT_EQ(conversions(entry.value), conversions(entry.key)) << entry.key << " -> " << entry.value;
            const bool keyEndsInSpace = !entry.key.empty() && entry.key.back() == ' ';
            const bool valueEndsInSpace = !entry.value.empty() && entry.value.back() == ' ';
            // A trailing space of the key must be kept and none added. Comparing two booleans lets
            // an empty key or value count as not ending in a space.
            EXPECT_EQ(valueEndsInSpace, keyEndsInSpace) << "\"" << entry.key << "\" -> \"" << entry.value << "\"";
        }
    }
}

// The C string literal that opens at `at` (a quote), escapes kept as
// written; `at` moves past its closing quote.
bool readLiteral(const std::string& line, size_t& at, std::string& out) {
    // Escapes are copied as two characters, which keeps an escaped quote from ending the literal.
    // at moves only on success. A literal not closed on this line, or a backslash as the last
    // character, returns false with out holding the partial text.
    out.clear();
    for (size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            out += line.substr(i, 2);
            ++i;
        } else if (line[i] == '"') {
            at = i + 1;
            return true;
        } else {
            out += line[i];
        }
    }
    return false;
}

// The cast keeps bytes above 0x7F, which are negative in a signed char, out of isalnum's undefined
// range.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Adds the literal after every `opening` (which ends in a quote) that is
// not the tail of a longer name, and when `closing` is given, only a
// literal followed by it.
void collectAfter(const std::string& line, const std::string& opening, const char* closing,
                  std::set<std::string>& keys) {
    size_t at = line.find(opening);
    while (at != std::string::npos) {
        size_t next = at + 1;
        // Rejects an opening preceded by a letter, digit or underscore, so "setCommand(\"" is not
        // read as "Command(\"".
        if (at == 0 || !isIdentifierChar(line[at - 1])) {
            size_t quote = at + opening.size() - 1;
            std::string literal;
            if (readLiteral(line, quote, literal)) {
                // Resumes after the closing quote, so quotes inside the literal are not read as
                // new openings. An unclosed literal resumes one character further.
                next = quote;
                // closing must follow the quote at once: Command("Move") is collected,
                // Command("Move", x) is not.
                if (closing == nullptr || line.compare(quote, std::strlen(closing), closing) == 0) keys.insert(literal);
            }
        }
        at = line.find(opening, next);
    }
}

// Keys the sources hand to LSTR as literals: LSTR("..."), the titles of the
// tooltips and the names of undoable commands.
std::set<std::string> literalKeysInSources() {
    std::set<std::string> keys;
    for (const char* folder : {"engine", "toolkit", "app"}) {
        for (const auto& item :
             boost::filesystem::recursive_directory_iterator(testing_support::sourcePath(folder))) {
            const boost::filesystem::path& path = item.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (path.stem() == "LocalizedString") continue;
            const bool commandFile = path.stem().string().find("Command") != std::string::npos;
            std::ifstream file(path.string());
            std::string line;
            while (std::getline(file, line)) {
                const size_t code = line.find_first_not_of(" \t");
                // Only lines whose first non-blank characters are "//" are skipped. Trailing and
                // block comments are still scanned.
                if (code != std::string::npos && line.compare(code, 2, "//") == 0) continue;
                collectAfter(line, "LSTR(\"", ")", keys);
                collectAfter(line, "Command(\"", ")", keys);
                // A command's name set in its body: "name = ", "command.name = " or "command->name = ".
                const size_t name = line.find("name = \"");
                // "name" must start the code or follow '.' or '>', so "filename = \"" does not
                // count. When name == code succeeds, name - 1 is never read at index zero.
                if (commandFile && name != std::string::npos &&
                    (name == code || line[name - 1] == '.' || line.compare(name - 1, 1, ">") == 0)) {
                    // Passing the tail from the match puts it at index zero, past the identifier
                    // check. ';' must close the literal. Only the first match on a line is
                    // considered.
                    collectAfter(line.substr(name), "name = \"", ";", keys);
                }
                if (line.find("setToolTip(") != std::string::npos) collectAfter(line, "\"", nullptr, keys);
            }
        }
    }
    // Drops the empty literal, such as a tooltip set to "", which the first test forbids as a key.
    keys.erase("");
    return keys;
}

TEST_F(ShippedTables, EveryLiteralKeyOfTheSourcesIsInEveryTable) {
    const std::set<std::string> keys = literalKeysInSources();
    // The scan itself: one key of each kind it looks for.
    for (const char* known : {"STITCH_WARNING_MSG", "MEMORY_WARNING_MSG",
                              "Preview", "Border", "Move", "Set layer's tag name", "Click to expand"}) {
        // Each name comes from one of the patterns the scan reads, so a broken scan fails here
        // instead of the coverage check passing vacuously.
        EXPECT_TRUE(keys.count(known)) << known;
    }
    for (const std::string& language : kShippedLanguages) {
        SCOPED_TRACE(language);
        for (const std::string& key : keys) EXPECT_NE(tables[language].find(key), nullptr) << "missing \"" << key << "\"";
    }
    // The identifiers read as sentences in every language, never as themselves.
    for (const std::string& language : kShippedLanguages) {
        for (const char* identifier : {"STITCH_WARNING_MSG", "MEMORY_WARNING_MSG"}) {
            const std::string* value = tables[language].find(identifier);
            // ASSERT returns from the test when the entry is missing, so the dereference below
            // only sees a found value.
            ASSERT_NE(value, nullptr) << language << " " << identifier;
            EXPECT_NE(*value, identifier) << language;
            // size() counts the stored string's bytes, not characters.
            EXPECT_GT(value->size(), 40u) << language << " " << identifier;
        }
    }
}

}  // namespace
