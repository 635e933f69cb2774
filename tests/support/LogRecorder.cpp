/*
 * Captures log lines into one function-static list that every recorder shares. The constructor
 * saves the current sink and level and installs a sink that appends to that list. The destructor
 * puts the saved sink back, and the saved level too when it was changed. Because the list is
 * shared, two live recorders see the same lines, and either one's clear or destruction empties it.
 */
#include "support/LogRecorder.h"

namespace testing_support {

namespace {

std::vector<LogLine>& recordedLines() {
    static std::vector<LogLine> lines;
    return lines;
}

void recordLine(GUI_LOGLEVEL_ level, const std::string& module, const std::string& message) {
    recordedLines().push_back(LogLine{level, module, message});
}

}  // namespace

LogRecorder::LogRecorder() : previousSink(GUI_GetLogSink()), previousLevel(GUI_GetLogLevel()) {
    recordedLines().clear();
    GUI_SetLogSink(recordLine);
}

// Delegating first saves the old level before it is changed.
LogRecorder::LogRecorder(GUI_LOGLEVEL_ level) : LogRecorder() {
    restoreLevel = true;
    GUI_SetLogLevel(level);
}

LogRecorder::~LogRecorder() {
    GUI_SetLogSink(previousSink);
    if (restoreLevel) GUI_SetLogLevel(previousLevel);
    recordedLines().clear();
}

const std::vector<LogLine>& LogRecorder::lines() const { return recordedLines(); }

std::string LogRecorder::text() const {
    std::string all;
    for (const LogLine& line : recordedLines()) {
        all += line.text();
        all += '\n';
    }
    return all;
}

bool LogRecorder::contains(const std::string& fragment) const {
    for (const LogLine& line : recordedLines()) {
        if (line.text().find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogRecorder::clear() { recordedLines().clear(); }

}  // namespace testing_support
