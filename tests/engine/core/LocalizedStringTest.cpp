// Localised strings: table grammar, fallback to the key, language switching.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <boost/filesystem.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

namespace {

// Tables live in the test process's own data folder.
void writeTable(const std::string& language, const std::string& bytes) {
    // The data folder is used as a prefix with no separator added; each language gets its own
    // folder holding Localizable.strings.
    const std::string folder = testing_support::temporaryDataFolder() + language;
    boost::filesystem::create_directories(folder);
    // Binary mode keeps the \r\n and lone \r line ends exactly as given, and truncation lets a
    // test rewrite a table.
    std::ofstream file(folder + "/Localizable.strings", std::ios::binary | std::ios::trunc);
    file << bytes;
}

class LocalizedStrings : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Clearing and going back to en before and after each test keeps tables and the language from
    // leaking between tests.
    static void reset() {
        LSTR_clear();
        LSTR_setLocale("en");
    }
};

TEST_F(LocalizedStrings, WithoutATableEveryKeyComesBack) {
    EXPECT_EQ(LSTR("Rotate"), "Rotate");
    EXPECT_EQ(LSTR(""), "");
    // Loading a language that has no file stores nothing and reports nothing.
    LSTR_load("missing");  // no file: nothing stored, nothing reported
    LSTR_setLocale("missing");
    EXPECT_EQ(LSTR("MEMORY_WARNING_MSG"), "MEMORY_WARNING_MSG");
}

TEST_F(LocalizedStrings, TableGrammar) {
    // Each line exercises one rule; the Url line ends in a lone \r, so that counts as a line end
    // too.
    writeTable("gr",
               "// a comment\r\n"
               "   // an indented comment\n"
               "\n"
               "\"Rotate\" = \"Drehen\";\r\n"
               "  \t\"Indented\"=\"Eingerueckt\" ;  \r\n"
               "\"Trailing\" = \"x\"; // a note\n"
               "\"NoSemicolon\" = \"x\"\n"
               "\"Empty\" = \"\";\n"
               "\"A\" = \"x=y\";\n"
               "B = x = y;\n"
               "\"Url\" = \"http://host//a\";\r"
               "\"Double\" = \"v\";;\n"
               "Unquoted = plain text;\n"
               "\"Back\\slash\" = \"a\\nb\";\n"
               "\"Spaced\" = \"a = b\";\n"
               "\"Collapsed\" = \"a==b\";\n"
               "NoEquals;\n"
               "= \"orphan\";\n"
               "\"Quote\"\"Inside\" = \"q\";\n"
               "\"Thai\" = \"\xE0\xB8\x81\xE0\xB8\xB2\";\n"
               "\"Repeated\" = \"first\";\n"
               "\"Repeated\" = \"second\";\n"
               "\"Last\" = \"no line end\";");
    LSTR_load("gr");
    LSTR_setLocale("gr");

    // Each key is looked up after loading. A key with no entry comes back unchanged, so an
    // expected value equal to its key marks a line that stored nothing under that key. A later
    // entry for the same key replaces an earlier one, and the last line is read without a line
    // end.
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Rotate", "Drehen"},
        {"Indented", "Eingerueckt"},
        {"Trailing", "Trailing"},        // a trailing comment hides the entry
        {"NoSemicolon", "NoSemicolon"},  // not an entry line
        {"Empty", ""},                   // an empty value, not the key
        {"A", "x=y"},
        {"B=x=y", ""},  // unquoted with two "=": all key
        {"B", "B"},
        {"Url", "http://host//a"},
        {"Double", "v;"},
        {"Unquoted", "plain text"},
        {"Back\\slash", "a\\nb"},  // no escapes
        {"Spaced", "a=b"},         // white space next to "=" is lost
        {"Collapsed", "a=b"},
        {"NoEquals", "NoEquals"},
        {"orphan", "orphan"},
        {"QuoteInside", "q"},
        {"Thai", "\xE0\xB8\x81\xE0\xB8\xB2"},
        {"Repeated", "second"},
        {"Last", "no line end"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(LSTR(testCase.key), testCase.expected) << "key " << testCase.key;
    }
}

TEST_F(LocalizedStrings, ByteOrderMarkLosesNothing) {
    // The mark's bytes before the first quote must not become part of the first key.
    writeTable("bom", "\xEF\xBB\xBF\"First\" = \"Erste\";\r\n\"Second\" = \"Zweite\";\r\n");
    LSTR_load("bom");
    LSTR_setLocale("bom");
    EXPECT_EQ(LSTR("First"), "Erste");
    EXPECT_EQ(LSTR("Second"), "Zweite");

    // A mark alone on the first line is an empty line.
    writeTable("bom2", "\xEF\xBB\xBF\n\"First\" = \"Erste\";\n");
    LSTR_load("bom2");
    LSTR_setLocale("bom2");
    EXPECT_EQ(LSTR("First"), "Erste");
}

TEST_F(LocalizedStrings, EachLanguageHasItsOwnTable) {
    writeTable("en", "\"Rotate\" = \"Rotate\";\n");
    writeTable("th",
               "\"Rotate\" = \"\xE0\xB8\xAB\xE0\xB8\xA1\xE0\xB8\xB8\xE0\xB8\x99\";\n\"OnlyThai\" = \"x\";\n");
    // Loading fills one table per language, but lookups read only the current one, which is still
    // en here and has no OnlyThai.
    LSTR_load("en");
    LSTR_load("th");
    EXPECT_EQ(LSTR("OnlyThai"), "OnlyThai");
    LSTR_setLocale("th");
    EXPECT_EQ(LSTR("Rotate"), "\xE0\xB8\xAB\xE0\xB8\xA1\xE0\xB8\xB8\xE0\xB8\x99");
    EXPECT_EQ(LSTR("OnlyThai"), "x");
    // A language with no table falls back to the key, not to another language's table.
    LSTR_setLocale("jp");  // no table
    EXPECT_EQ(LSTR("Rotate"), "Rotate");
}

TEST_F(LocalizedStrings, LoadingAgainAddsAndReplaces) {
    writeTable("twice", "\"A\" = \"1\";\n\"B\" = \"1\";\n");
    LSTR_load("twice");
    writeTable("twice", "\"B\" = \"2\";\n\"C\" = \"2\";\n");
    // The second load of the same language merges: B is replaced, A is kept and C is added.
    LSTR_load("twice");
    LSTR_setLocale("twice");
    EXPECT_EQ(LSTR("A"), "1");
    EXPECT_EQ(LSTR("B"), "2");
    EXPECT_EQ(LSTR("C"), "2");
}

TEST_F(LocalizedStrings, ClearDropsTablesButKeepsTheLanguage) {
    writeTable("clr", "\"A\" = \"a\";\n");
    LSTR_load("clr");
    LSTR_setLocale("clr");
    // Clearing keeps the current language, so the next load fills the table that lookups read,
    // without another LSTR_setLocale.
    LSTR_clear();
    EXPECT_EQ(LSTR("A"), "A");
    LSTR_load("clr");  // still the current language
    EXPECT_EQ(LSTR("A"), "a");
}

TEST_F(LocalizedStrings, InvalidUtf8ValueIsKeptUpToTheBadByte) {
    writeTable("bad",
               "\"Bad\" = \"ab\xFF"
               "cd\";\n");
    ::testing::internal::CaptureStderr();
    // The converter reports on standard error, so that is captured; the stored value stops before
    // the bad byte.
    LSTR_load("bad");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    LSTR_setLocale("bad");
    EXPECT_EQ(LSTR("Bad"), "ab");
    // rfind at position 0 checks that the error text starts with the converter's prefix.
    EXPECT_EQ(errors.rfind("ofTextConverter::toUniChar::toUniString : ", 0), 0u) << errors;
}

TEST_F(LocalizedStrings, VerboseTraces) {
    writeTable("trace", "\"Rotate\" = \"Drehen\";\n\"K\" = \"x=y\";\n");
    // Loading traces under three modules, so all three are raised to verbose, and they are set
    // back to notice once the text is taken.
    GUI_SetLogLevel("LSTR", GUI_LOGLEVEL_VERBOSE);
    GUI_SetLogLevel("sep", GUI_LOGLEVEL_VERBOSE);
    GUI_SetLogLevel("ssep", GUI_LOGLEVEL_VERBOSE);
    testing_support::LogRecorder recorder;
    LSTR_load("trace");
    LSTR_setLocale("trace");
    const std::string found = LSTR("Rotate");
    LSTR("Missing");  // misses write nothing
    const std::string output = recorder.text();
    GUI_SetLogLevel("LSTR", GUI_LOGLEVEL_NOTICE);
    GUI_SetLogLevel("sep", GUI_LOGLEVEL_NOTICE);
    GUI_SetLogLevel("ssep", GUI_LOGLEVEL_NOTICE);

    EXPECT_EQ(found, "Drehen");
    // Each entry writes its line, then a second line under sep or, for the value holding "=",
    // under ssep.
    const std::string loadTrace =
        "LSTR: \"Rotate\" = \"Drehen\"\n"
        "sep: Rotate, Drehen\n"
        "LSTR: \"K\" = \"x=y\"\n"
        "ssep: K, x=y\n";
    ASSERT_EQ(output.substr(0, loadTrace.size()), loadTrace) << output;
    // The lookup trace names the stored value's address.
    const std::string lookupTrace = output.substr(loadTrace.size());
    const std::string prefix = "LSTR: Found, convet utf32->utf8: 0x";
    const std::string suffix = "->Drehen\n";
    ASSERT_GT(lookupTrace.size(), prefix.size() + suffix.size()) << lookupTrace;
    EXPECT_EQ(lookupTrace.substr(0, prefix.size()), prefix);
    EXPECT_EQ(lookupTrace.substr(lookupTrace.size() - suffix.size()), suffix);
    // Only lowercase hex digits may lie between the prefix and the found value.
    EXPECT_EQ(lookupTrace.find_first_not_of("0123456789abcdef", prefix.size()),
              lookupTrace.size() - suffix.size())
        << lookupTrace;
}

TEST(EndsWith, Cases) {
    // An empty suffix always matches, and a suffix longer than the text never does.
    EXPECT_TRUE(ends_with("", ""));
    EXPECT_TRUE(ends_with("abc", ""));
    EXPECT_TRUE(ends_with("\"a\" = \"b\";", ";"));
    EXPECT_TRUE(ends_with(";", ";"));
    EXPECT_FALSE(ends_with("", ";"));
    EXPECT_FALSE(ends_with("a;b", ";"));
    EXPECT_FALSE(ends_with("b", "ab"));
}

}  // namespace
