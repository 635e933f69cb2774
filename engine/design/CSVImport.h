#pragma once
// The name list's merge data: CSV rows of (column name, value) pairs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

using CSVRow = std::vector<std::pair<std::string, std::string>>;

// Rows of the last imported CSV file, in file order.
extern std::vector<CSVRow> mergeData;

// How the import reaches the name-list tab's list, when the window has one.
// Both default to doing nothing, so the engine imports without a window.
struct CSVListHooks {
    std::function<void()> clearRows;
    std::function<void(const std::string& title)> addRow;
};
CSVListHooks& csvListHooks();

// Replaces mergeData with the rows of the file; throws csvstream_exception
// on an unreadable file or a row that does not match the header (the rows
// read before it are kept).
bool importCSV(std::string path);
