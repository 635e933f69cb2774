#pragma once
// Small string and place helpers of the toolkit that the core utilities use.
#include <cstdarg>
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

#if defined(__GNUC__)
#define GUI_UTILS_PRINTF(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define GUI_UTILS_PRINTF(formatIndex, firstArgument)
#endif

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

// The user's "Documents" folder: $HOME (the user database's home folder
// when $HOME is unset) followed by "/Documents", no trailing "/", in a
// static buffer that the next call overwrites. Nothing creates it: the
// first file written there does.
const char* PES_getDocumentDirectory();

// ---- more text helpers (byte for byte; UTF-8 is never decoded here) -------

// Pieces between single-character delimiters; empty pieces are dropped.
std::vector<std::string> split_string(const std::string& text, const char& delimiter);
std::string guiJoinString(const std::vector<std::string>& items, const std::string& delimiter);
std::string guiTrimFront(const std::string& text, const std::string& locale);
std::string guiTrimBack(const std::string& text, const std::string& locale);
// Tab, line feed, carriage return and space only.
bool isspace(char c);

bool guiIsStringInString(const std::string& haystack, const std::string& needle);
bool guiIsStringEndsWith(const std::string& text, const std::string& suffix);
bool guiIsStringStartsWith(const std::string& text, const std::string& prefix);
// Non-overlapping occurrences.
int guiStringTimesInString(const std::string& haystack, const std::string& needle);
// Every byte is '0'..'9' (true for the empty text).
bool guiStringIsDigits(const std::string& text);
std::string guiToUpper(const std::string& text, const std::string& locale);

// Stream extraction: leading blanks skipped, reading stops at the first byte
// that does not fit; 0 (false, '\0') when nothing could be read. Out-of-range
// integers give the largest or smallest value.
int guiToInt(const std::string& text);
long long guiToInt64(const std::string& text);
float guiToFloat(const std::string& text);
double guiToDouble(const std::string& text);
bool guiToBool(const std::string& text);
char guiToChar(const std::string& text);

// Hexadecimal and binary forms.
std::string guiToHex(const std::string& text);
std::string guiToHex(const char* text);
int guiHexToInt(const std::string& text);
char guiHexToChar(const std::string& text);
float guiHexToFloat(const std::string& text);
std::string guiHexToString(const std::string& text);
std::string guiToBinary(const std::string& text);
std::string guiToBinary(const char* text);
unsigned int guiBinaryToInt(const std::string& text);
char guiBinaryToChar(const std::string& text);
float guiBinaryToFloat(const std::string& text);
std::string guiBinaryToString(const std::string& text);

// What printf would print, whole, whatever its length; "" for a null format.
std::string guiVAArgsToString(const char* format, ...) GUI_UTILS_PRINTF(1, 2);
std::string guiVAArgsToString(const char* format, va_list args) GUI_UTILS_PRINTF(1, 0);

// Fixed-point text with exactly `precision` decimals (0: no decimal point).
template <class T>
std::string guiToString(const T& value, int precision);
template <>
std::string guiToString<float>(const float& value, int precision);

// The user's "Documents" folder, as PES_getDocumentDirectory gives it (same buffer).
const char* GUI_getDocumentDirectory();
