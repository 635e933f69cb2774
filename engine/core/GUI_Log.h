#pragma once
// Log lines: the module tag, ": " and the message, through one sink (below)
// that writes them to standard error unless the application or a test
// points it elsewhere. No time stamp, no level word, no log file. Progress
// chatter is verbose, which is off by default.
//
//   GUI_LogError("ofDirectory") << "listDir(): directory path is empty";
//   GUI_LogWarning("LSTR", "missing key %s", key.c_str());
//
// Text that comes from outside (file names, server replies) is always passed
// as an argument of "%s", never as the format itself.
#include <cstdarg>
#include <ostream>
#include <sstream>
#include <string>

#if defined(__GNUC__)
#define GUI_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define GUI_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

enum GUI_LOGLEVEL_ {
    GUI_LOGLEVEL_VERBOSE = 0,      // progress detail, dropped by default
    GUI_LOGLEVEL_NOTICE = 1,       // the default global level
    GUI_LOGLEVEL_WARNING = 2,      // something was skipped or repaired
    GUI_LOGLEVEL_ERROR = 3,        // an operation failed
    GUI_LOGLEVEL_FATAL_ERROR = 4,  // the program cannot go on; only logged
};

// Every line that passes its level test goes through one sink: the default
// writes it to standard error; the application may point it at the status bar or a
// file, and tests at a recorder. `message` has no line end.
using GUI_LogSink = void (*)(GUI_LOGLEVEL_ level, const std::string& module, const std::string& message);
void GUI_SetLogSink(GUI_LogSink sink);  // nullptr restores the default sink
GUI_LogSink GUI_GetLogSink();
void GUI_DefaultLogSink(GUI_LOGLEVEL_ level, const std::string& module, const std::string& message);

// Global level; a module registered with its own level follows that instead.
void GUI_SetLogLevel(GUI_LOGLEVEL_ level);
void GUI_SetLogLevel(std::string module, GUI_LOGLEVEL_ level);
GUI_LOGLEVEL_ GUI_GetLogLevel();

// Writers without any level test.
void log(GUI_LOGLEVEL_ level, const std::string& module, const std::string& message);
void log(GUI_LOGLEVEL_ level, const std::string& module, const char* format, va_list args)
    GUI_PRINTF_FORMAT(3, 0);
void log(GUI_LOGLEVEL_ level, const std::string& module, const char* format, ...) GUI_PRINTF_FORMAT(3, 4);

class GUI_Log {
public:
    // Stream form: the line is written when the logger's lifetime ends.
    GUI_Log();
    explicit GUI_Log(GUI_LOGLEVEL_ level);
    // Message and printf forms: written at once, with an empty module.
    GUI_Log(GUI_LOGLEVEL_ level, const std::string& message);
    GUI_Log(GUI_LOGLEVEL_ level, const char* format, ...) GUI_PRINTF_FORMAT(3, 4);

    GUI_Log(const GUI_Log&) = delete;
    GUI_Log& operator=(const GUI_Log&) = delete;

    virtual ~GUI_Log();

    template <class T>
    GUI_Log& operator<<(const T& value) {
        message << value << padding;
        return *this;
    }
    GUI_Log& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
        manipulator(message);
        return *this;
    }

    // Puts one blank after every streamed value (process-wide).
    static void setAutoSpace(bool autoSpace);

    static bool checkLog(GUI_LOGLEVEL_ level, const std::string& module);

    static std::string padding;
    static bool bAutoSpace;

protected:
    // For the level classes.
    GUI_Log(GUI_LOGLEVEL_ level, const std::string& module, bool printedAlready);

    void _log(GUI_LOGLEVEL_ level, const std::string& module, const std::string& text);

    GUI_LOGLEVEL_ level;
    bool printed;
    std::string module;
    std::ostringstream message;
};

// The level classes: (module) streams, (module, message) writes at once
// without a level test, (module, format, ...) writes at once when the level
// test passes.
#define GUI_DECLARE_LOG_LEVEL_CLASS(ClassName)                                                 \
    class ClassName : public GUI_Log {                                                         \
    public:                                                                                    \
        explicit ClassName(const std::string& module);                                         \
        ClassName(const std::string& module, const std::string& message);                      \
        ClassName(const std::string& module, const char* format, ...) GUI_PRINTF_FORMAT(3, 4); \
        ~ClassName() override;                                                                 \
    };

GUI_DECLARE_LOG_LEVEL_CLASS(GUI_LogVerbose)
GUI_DECLARE_LOG_LEVEL_CLASS(GUI_LogNotice)
GUI_DECLARE_LOG_LEVEL_CLASS(GUI_LogWarning)
GUI_DECLARE_LOG_LEVEL_CLASS(GUI_LogError)
GUI_DECLARE_LOG_LEVEL_CLASS(GUI_LogFatalError)

#undef GUI_DECLARE_LOG_LEVEL_CLASS

// Plain formatted text to standard output, no line end added, while the
// global level is notice or verbose: console text of the command line, not a
// log line, so it bypasses the sink. Shares its name with the class: a call
// with a format string means this function.
void GUI_Log(const char* format, ...) GUI_PRINTF_FORMAT(1, 2);
