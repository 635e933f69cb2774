/*
 * Routes every log line through one level test and one sink. checkLog looks the module up in a map
 * of per-module levels, created on first use, and otherwise compares with the global level. Lines
 * that pass go to the current sink, a function pointer that GUI_SetLogSink can replace. Stream
 * loggers collect text in their ostringstream and write it from the destructor, while the message
 * and printf constructors write at once and set printed so the destructor stays silent. The free
 * GUI_Log function instead prints straight to standard output.
 */
#include "engine/core/GUI_Log.h"

#include <cstdio>
#include <map>

namespace {

// Used for any module without an entry in the map below; notice by default, so verbose lines are
// dropped.
GUI_LOGLEVEL_ currentLogLevel = GUI_LOGLEVEL_NOTICE;

// Created on first use so that loggers running during static
// initialisation of other units find it.
std::map<std::string, GUI_LOGLEVEL_>& getModules() {
    // Never deleted, so loggers that run during static destruction still find the map.
    static std::map<std::string, GUI_LOGLEVEL_>* modules = new std::map<std::string, GUI_LOGLEVEL_>();
    return *modules;
}

GUI_LogSink currentSink = GUI_DefaultLogSink;

std::string formatMessage(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    // The first pass with a null buffer only measures: vsnprintf returns the length without the
    // terminator. It reads a copy because a va_list may be read only once, and the original goes
    // to the second pass.
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) {
        return std::string();
    }
    // One extra byte holds the terminator vsnprintf writes, and the resize cuts it off again; for
    // "%d" with 42 the length is 2 and the buffer 3.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

std::string GUI_Log::padding;
bool GUI_Log::bAutoSpace = false;

void GUI_SetLogLevel(GUI_LOGLEVEL_ level) { currentLogLevel = level; }

void GUI_SetLogLevel(std::string module, GUI_LOGLEVEL_ level) { getModules()[module] = level; }

GUI_LOGLEVEL_ GUI_GetLogLevel() { return currentLogLevel; }

// Every level goes to standard error: standard output belongs to the
// command-line tools' own text (GUI_Log(format, ...)).
void GUI_DefaultLogSink(GUI_LOGLEVEL_, const std::string& module, const std::string& message) {
    FILE* out = stderr;
    if (!module.empty()) {
        std::fwrite(module.data(), 1, module.size(), out);
        std::fputs(": ", out);
    }
    std::fwrite(message.data(), 1, message.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void GUI_SetLogSink(GUI_LogSink sink) { currentSink = sink != nullptr ? sink : GUI_DefaultLogSink; }

GUI_LogSink GUI_GetLogSink() { return currentSink; }

void log(GUI_LOGLEVEL_ level, const std::string& module, const std::string& message) {
    currentSink(level, module, message);
}

void log(GUI_LOGLEVEL_ level, const std::string& module, const char* format, va_list args) {
    currentSink(level, module, formatMessage(format, args));
}

void log(GUI_LOGLEVEL_ level, const std::string& module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    log(level, module, format, args);
    va_end(args);
}

bool GUI_Log::checkLog(GUI_LOGLEVEL_ level, const std::string& module) {
    const auto& modules = getModules();
    const auto found = modules.find(module);
    // A module's own level overrides the global one in both directions: with the global level at
    // error and "LSTR" set to verbose, a verbose "LSTR" line passes.
    if (found != modules.end()) {
        return level >= found->second;
    }
    return level >= currentLogLevel;
}

void GUI_Log::_log(GUI_LOGLEVEL_ level, const std::string& module, const std::string& text) {
    if (checkLog(level, module)) {
        log(level, module, text);
    }
}

GUI_Log::GUI_Log() : level(GUI_LOGLEVEL_NOTICE), printed(false) {}

GUI_Log::GUI_Log(GUI_LOGLEVEL_ level) : level(level), printed(false) {}

GUI_Log::GUI_Log(GUI_LOGLEVEL_ level, const std::string& message) : level(level), printed(true) {
    _log(level, "", message);
}

GUI_Log::GUI_Log(GUI_LOGLEVEL_ level, const char* format, ...) : level(level), printed(true) {
    // The test comes before formatting, so a dropped line costs no vsnprintf.
    if (checkLog(level, "")) {
        va_list args;
        va_start(args, format);
        log(level, "", format, args);
        va_end(args);
    }
}

GUI_Log::GUI_Log(GUI_LOGLEVEL_ level, const std::string& module, bool printedAlready)
    : level(level), printed(printedAlready), module(module) {}

GUI_Log::~GUI_Log() {
    // The constructors that write at once set this flag, so their line is not written a second
    // time here.
    if (printed) {
        return;
    }
    // A logger runs at the end of a statement, often while unwinding: it must never throw.
    try {
        _log(level, module, message.str());
    } catch (...) {
    }
}

void GUI_Log::setAutoSpace(bool autoSpace) {
    bAutoSpace = autoSpace;
    // The blank follows every value, the last one included, so lines streamed with auto-space end
    // in a blank.
    padding = autoSpace ? " " : "";
}

#define GUI_DEFINE_LOG_LEVEL_CLASS(ClassName, classLevel)                                   \
    ClassName::ClassName(const std::string& module) : GUI_Log(classLevel, module, false) {} \
    ClassName::ClassName(const std::string& module, const std::string& message)             \
        : GUI_Log(classLevel, module, true) {                                               \
        log(classLevel, module, message);                                                   \
    }                                                                                       \
    ClassName::ClassName(const std::string& module, const char* format, ...)                \
        : GUI_Log(classLevel, module, true) {                                               \
        if (checkLog(classLevel, module)) {                                                 \
            va_list args;                                                                   \
            va_start(args, format);                                                         \
            log(classLevel, module, format, args);                                          \
            va_end(args);                                                                   \
        }                                                                                   \
    }                                                                                       \
    ClassName::~ClassName() = default;

GUI_DEFINE_LOG_LEVEL_CLASS(GUI_LogVerbose, GUI_LOGLEVEL_VERBOSE)
GUI_DEFINE_LOG_LEVEL_CLASS(GUI_LogNotice, GUI_LOGLEVEL_NOTICE)
GUI_DEFINE_LOG_LEVEL_CLASS(GUI_LogWarning, GUI_LOGLEVEL_WARNING)
GUI_DEFINE_LOG_LEVEL_CLASS(GUI_LogError, GUI_LOGLEVEL_ERROR)
GUI_DEFINE_LOG_LEVEL_CLASS(GUI_LogFatalError, GUI_LOGLEVEL_FATAL_ERROR)

#undef GUI_DEFINE_LOG_LEVEL_CLASS

void GUI_Log(const char* format, ...) {
    // Tests only the global level: module levels and the sink play no part here.
    if (GUI_GetLogLevel() > GUI_LOGLEVEL_NOTICE) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
}
