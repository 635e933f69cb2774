/*
 * Tests a CSV reader and the CSV import built on it. A csvstream reads the header once at
 * construction, then each `>>` yields one row as (column name, value) pairs in header order, or as
 * a map in the lenient test. The cases cover line endings, quoting, the byte-order mark, strict
 * row-length errors and their messages, and failures to open or read the header. The last test
 * swaps the global list hooks and mergeData, runs importCSV on real files, and resets the hooks at
 * the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/design/CSVImport.h"
#include "engine/design/csvstream.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

namespace {

using Rows = std::vector<CSVRow>;

// The third constructor argument is true here, which makes rows of the wrong length throw (compare
// the lenient test). Rows are read until the stream converts to false.
Rows readAll(const std::string& text) {
    std::istringstream input(text);
    csvstream csv(input, ',', true);
    Rows rows;
    CSVRow row;
    while (csv >> row) {
        rows.push_back(row);
    }
    return rows;
}

// Binary mode keeps the line endings exactly as given. The full path is returned because
// importCSV's error text repeats it.
std::string writeFile(const std::string& name, const std::string& bytes) {
    std::string path = testing_support::temporaryHome() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Each row pairs every header name with its value, so a row compares equal only if its column
// order and values both match.
const Rows kTwoRows = {{{"id", "x1"}, {"size", "10"}}, {{"id", "x2"}, {"size", "12"}}};

}  // namespace

// LF, CRLF, lone CR and a missing final newline must all give the same two rows.
TEST(CsvStream, LineEndingsGiveTheSameRows) {
    for (const std::string text : {"id,size\nx1,10\nx2,12\n", "id,size\r\nx1,10\r\nx2,12\r\n",
                                   "id,size\rx1,10\rx2,12\r", "id,size\nx1,10\nx2,12"}) {
        EXPECT_EQ(readAll(text), kTwoRows) << text;
    }
}

TEST(CsvStream, FieldGrammar) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    // Quotes keep commas and newlines inside a field, and a doubled quote becomes one quote. A
    // backslash is kept as a literal character and escapes nothing. A lone comma gives two empty
    // fields.
    const std::vector<Case> cases = {
        {"\"x, y\",3\n", {"x, y", "3"}},           {"\"line\nbreak\",3\n", {"line\nbreak", "3"}},
        {"\"O\"\"Brien\",3\n", {"O\"Brien", "3"}}, {"a\\,b,3\n", {"a\\,b", "3"}},
        {"\"q\\\"x\",3\n", {"q\\\"x", "3"}},       {",\n", {"", ""}},
    };
    for (const Case& c : cases) {
        Rows rows = readAll("h1,h2\n" + c.line);
        ASSERT_EQ(rows.size(), 1u) << c.line;
        ASSERT_EQ(rows[0].size(), 2u);
        EXPECT_EQ(rows[0][0].second, c.fields[0]) << c.line;
        EXPECT_EQ(rows[0][1].second, c.fields[1]) << c.line;
    }
}

// The mark is removed only at the very start of the input. The same bytes at the start of the
// second line stay in the value.
TEST(CsvStream, ByteOrderMarkLeavesOnlyTheFirstColumnName) {
    Rows rows = readAll("\xEF\xBB\xBFid,size\n\xEF\xBB\xBFx,1\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].first, "id");
    EXPECT_EQ(rows[0][0].second, "\xEF\xBB\xBFx");
}

// The line number counts data rows, so the first row after the header is L1.
TEST(CsvStream, RowThatDoesNotMatchTheHeaderNamesFileAndLine) {
    std::string path = writeFile("names.csv", "id,size\nx1,10,3\n");
    try {
        importCSV(path);
        FAIL() << "no exception";
    } catch (const csvstream_exception& e) {
        EXPECT_EQ(std::string(e.what()), "Number of items in row does not match header. " + path +
                                             ":L1 header.size() = 2 row.size() = 3 ");
    }
}

// The blank line reads as a one-field row, so strict mode throws on it. Input from a stream has no
// name, so the message shows "[no filename]".
TEST(CsvStream, BlankLineAfterTheLastRowIsAMismatchedRow) {
    std::istringstream input("id,size\nx1,10\n\n");
    csvstream csv(input, ',', true);
    CSVRow row;
    ASSERT_TRUE(static_cast<bool>(csv >> row));
    try {
        csv >> row;
        FAIL() << "no exception";
    } catch (const csvstream_exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Number of items in row does not match header. [no filename]:L2 header.size() = 2 "
                  "row.size() = 1 ");
    }
}

// Both failures surface while constructing the stream, before any row is read.
TEST(CsvStream, OpenAndHeaderFailures) {
    EXPECT_THROW(csvstream("/nonexistent/none.csv", ',', true), csvstream_exception);
    try {
        csvstream csv("/nonexistent/none.csv", ',', true);
    } catch (const csvstream_exception& e) {
        EXPECT_STREQ(e.what(), "Error opening file: /nonexistent/none.csv");
    }
    std::istringstream empty("");
    try {
        csvstream csv(empty, ',', true);
        FAIL() << "no exception";
    } catch (const csvstream_exception& e) {
        EXPECT_STREQ(e.what(), "error reading header");
    }
}

// With false, a short row is padded with empty values and a long row's extra field is dropped.
TEST(CsvStream, LenientModePadsAndCutsRows) {
    std::istringstream input("a,b\n1\n1,2,3\n");
    csvstream csv(input, ',', false);
    std::map<std::string, std::string> row;
    ASSERT_TRUE(static_cast<bool>(csv >> row));
    EXPECT_EQ(row, (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}}));
    ASSERT_TRUE(static_cast<bool>(csv >> row));
    EXPECT_EQ(row, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
}

TEST(ImportCSV, FillsMergeDataAndTheListAndLogsEachRow) {
    std::vector<std::string> titles;
    int clears = 0;
    // The hooks capture locals by reference. They must be reset before this test returns.
    csvListHooks().clearRows = [&] {
        ++clears;
        titles.clear();
    };
    csvListHooks().addRow = [&](const std::string& title) { titles.push_back(title); };
    // The stale row shows that importCSV replaces mergeData rather than appending to it.
    mergeData = {{{"old", "row"}}};

    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    EXPECT_TRUE(importCSV(writeFile("rows.csv", "id,size\nx1,10\nx2,12\n")));
    std::string out = recorder.text();

    EXPECT_EQ(mergeData, kTwoRows);
    EXPECT_EQ(clears, 1);
    // Each list title is the value of the row's first column.
    EXPECT_EQ(titles, (std::vector<std::string>{"x1", "x2"}));
    EXPECT_EQ(out, "row:\n  id: x1\n  size: 10\nrow:\n  id: x2\n  size: 12\n");

    // A header with no rows still succeeds, and it empties both mergeData and the list.
    EXPECT_TRUE(importCSV(writeFile("header.csv", "id,size\n")));
    EXPECT_TRUE(mergeData.empty());
    EXPECT_TRUE(titles.empty());
    csvListHooks() = CSVListHooks{};
}
