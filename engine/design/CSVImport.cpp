/*
 * Reads a CSV file into the global mergeData, one entry per row in file order, logging each row's
 * columns and, through the optional list hooks, refilling the name list from the rows.
 */
#include "engine/design/CSVImport.h"

#include "engine/core/GUI_Log.h"
#include "engine/design/csvstream.h"

std::vector<CSVRow> mergeData;

CSVListHooks& csvListHooks() {
    static CSVListHooks hooks;
    return hooks;
}

bool importCSV(std::string path) {
    CSVListHooks& list = csvListHooks();
    mergeData.clear();
    if (list.clearRows) {
        list.clearRows();
    }
    csvstream csv(path, ',', true);
    CSVRow row;
    while (csv >> row) {
        mergeData.push_back(row);
        GUI_LogVerbose("") << "row:";
        for (const auto& [column, value] : row) {
            GUI_LogVerbose("") << "  " << column << ": " << value;
        }
        if (list.addRow) {
            // Every row adds a list entry, titled by its first value; an empty row still adds one,
            // with an empty title, so the list and mergeData keep the same count.
            list.addRow(row.empty() ? std::string() : row.front().second);
        }
    }
    return true;
}
