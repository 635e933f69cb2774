#pragma once
// Small string and place helpers of the toolkit that the core utilities use.
#include <locale>
#include <sstream>
#include <string>
#include <vector>

// The locale of that name ("" is the environment's locale). A name the
// platform refuses gives the default (global) locale and a warning.
std::locale getLocale(const std::string& name);

// A value as a string stream prints it: a character pointer gives its text,
// any other pointer its address.
template <class T>
std::string guiToString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Cuts `text` at every occurrence of `delimiter`. With `trim` each piece is
// trimmed first; with `ignoreEmpty` pieces that are then empty are dropped.
// An empty delimiter gives the whole text, untrimmed, as the only piece.
std::vector<std::string> guiSplitString(const std::string& text, const std::string& delimiter,
                                        bool ignoreEmpty, bool trim);

// `text` without leading and trailing white space of the named locale
// ("" is the environment's locale; an unknown name falls back to the default).
std::string guiTrim(const std::string& text, const std::string& locale);

// Replaces every occurrence of a non-empty `pattern`, left to right; a
// replacement that contains the pattern is not replaced again.
void guiStringReplace(std::string& text, const std::string& pattern, const std::string& replacement);

// Lower-cases `text` one byte at a time by the named locale.
std::string guiToLower(const std::string& text, const std::string& locale);

// The relative resource folder: "data/" or "data/<subFolder>/".
std::string GUI_GetResourcePath(const std::string& subFolder);

// The user's "Documents" folder (home folder from the user database, no
// trailing "/"), in a static buffer that the next call overwrites.
const char* PES_getDocumentDirectory();
