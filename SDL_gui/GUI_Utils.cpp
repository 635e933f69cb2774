/*
 * Locale-dependent string helpers plus resource and documents path helpers. Each locale comes from
 * getLocale, which falls back to the default locale with a warning. Splitting and trimming share
 * trimWithLocale.
 */
#include "GUI_Utils.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <locale>
#include <stdexcept>

#include "GUI_Log.h"

namespace {

// When the text is all white space, last stops at first and the result is empty.
std::string trimWithLocale(const std::string& text, const std::locale& locale) {
    size_t first = 0;
    while (first < text.size() && std::isspace(text[first], locale)) {
        ++first;
    }
    size_t last = text.size();
    while (last > first && std::isspace(text[last - 1], locale)) {
        --last;
    }
    return text.substr(first, last - first);
}

}  // namespace

std::locale getLocale(const std::string& name) {
    try {
        // std::locale throws runtime_error for a name the platform does not know.
        return std::locale(name.c_str());
    } catch (const std::runtime_error&) {
        std::locale fallback;
        GUI_LogWarning("GUI_Utils") << "Couldn't create locale " << name << " using default, "
                                    << fallback.name();
        return fallback;
    }
}

std::vector<std::string> guiSplitString(const std::string& text, const std::string& delimiter,
                                        bool ignoreEmpty, bool trim) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    // Made once per call, not once per piece: locale construction is slow.
    const std::locale locale = trim ? getLocale("") : std::locale();
    auto addPiece = [&](std::string piece) {
        if (trim) {
            piece = trimWithLocale(piece, locale);
        }
        if (ignoreEmpty && piece.empty()) {
            return;
        }
        pieces.push_back(std::move(piece));
    };
    // Splitting "a,,b" on "," gives "a", "", "b", and ignoreEmpty drops the middle piece. A
    // trailing delimiter yields an empty last piece.
    size_t start = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos;
         found = text.find(delimiter, start)) {
        addPiece(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    addPiece(text.substr(start));
    return pieces;
}

std::string guiTrim(const std::string& text, const std::string& locale) {
    return trimWithLocale(text, getLocale(locale));
}

void guiStringReplace(std::string& text, const std::string& pattern, const std::string& replacement) {
    if (pattern.empty()) {
        return;
    }
    for (size_t found = text.find(pattern); found != std::string::npos;
         found = text.find(pattern, found + replacement.size())) {
        text.replace(found, pattern.size(), replacement);
    }
}

std::string guiToLower(const std::string& text, const std::string& locale) {
    const std::locale loc = getLocale(locale);
    std::string lower(text);
    for (char& c : lower) {
        // Each byte is lowered on its own, so multi-byte UTF-8 characters are not lowered as
        // characters.
        c = std::tolower(c, loc);
    }
    return lower;
}

std::string GUI_GetResourcePath(const std::string& subFolder) {
    if (subFolder.empty()) {
        return "data/";
    }
    return "data/" + subFolder + "/";
}

const char* PES_getDocumentDirectory() {
    static std::string documents;
    const passwd* user = getpwuid(getuid());
    // Without a user record the environment is the only hint left.
    const char* home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : std::getenv("HOME");
    // With no home at all the result is "/Documents".
    documents = std::string(home != nullptr ? home : "") + "/Documents";
    return documents.c_str();
}
