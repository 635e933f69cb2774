#pragma once
// Records every log line while it lives, instead of letting it reach a
// stream; restores the previous sink when it goes.
//
//   LogRecorder recorder;
//   loadSomething();
//   EXPECT_TRUE(recorder.contains("PES: bad header"));
//
// Chatter is verbose and dropped by the default level; to check it, record
// with the level lowered (restored when the recorder goes):
//
//   LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
#include <string>
#include <vector>

#include "engine/core/GUI_Log.h"

namespace testing_support {

struct LogLine {
    GUI_LOGLEVEL_ level;
    std::string module;
    std::string message;
    // "module: message", or the message alone when there is no module.
    std::string text() const { return module.empty() ? message : module + ": " + message; }
};

class LogRecorder {
public:
    LogRecorder();
    // Also sets the global level while recording.
    explicit LogRecorder(GUI_LOGLEVEL_ level);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogLine>& lines() const;
    // Every recorded line as "module: message\n", in order.
    std::string text() const;
    // True when some line's text contains `fragment`.
    bool contains(const std::string& fragment) const;
    void clear();

private:
    GUI_LogSink previousSink;
    GUI_LOGLEVEL_ previousLevel;
    bool restoreLevel = false;
};

}  // namespace testing_support
