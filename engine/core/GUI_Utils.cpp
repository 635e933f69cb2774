/*
 * Implements the toolkit's string helpers: locale-aware trimming and case changes, splitting and
 * joining, substring tests and counts, number parsing through string streams, hexadecimal and
 * binary encodings, printf-style formatting into a string, and the resource and Documents folder
 * paths. Each locale-dependent helper gets its locale from getLocale, which gives the global
 * locale and a warning instead of throwing for an unknown name. The work is done one byte at a
 * time. The number readers share one extraction template, and the hex and binary readers build on
 * guiHexToInt and guiBinaryToInt.
 */
#include "engine/core/GUI_Utils.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "engine/core/GUI_Log.h"

namespace {

std::string trimWithLocale(const std::string& text, const std::locale& locale) {
    size_t first = 0;
    // Each byte is tested with the given locale; for a text of only white space, first reaches the
    // end, the second loop stops there, and the result is empty.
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
        // std::locale throws std::runtime_error for a name the platform does not know.
        return std::locale(name.c_str());
    } catch (const std::runtime_error&) {
        // A default-constructed locale is a copy of the current global locale.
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
    // Each piece, the last one included, goes through the same trimming and empty test.
    auto addPiece = [&](std::string piece) {
        if (trim) {
            piece = trimWithLocale(piece, locale);
        }
        if (ignoreEmpty && piece.empty()) {
            return;
        }
        pieces.push_back(std::move(piece));
    };
    // Example: "a,,b" cut at "," gives "a", "", "b", or "a", "b" with ignoreEmpty; "a," gives a
    // last empty piece. A delimiter longer than one byte is skipped whole.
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
    // $HOME is the user's own choice (and a test's or a sandbox's); the
    // login record only stands in when it is not set.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // Reached only when $HOME is unset or empty; a failed lookup leaves home null.
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    // Trailing slashes are stripped before "/Documents" is added: "/home/u/" gives
    // "/home/u/Documents", and a home of "/" or none at all gives "/Documents".
    std::string folder = home != nullptr ? home : "";
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    documents = folder + "/Documents";
    return documents.c_str();
}

// ---- more text helpers -------------------------------------------------------

namespace {

// Integers out of range come back as the largest or smallest value, as the
// stream reports an overflow.
template <class T>
T extract(const std::string& text) {
    std::istringstream stream(text);
    T value{};
    // The value-initialised 0 stays when nothing can be read.
    stream >> value;
    return value;
}

}  // namespace

std::vector<std::string> split_string(const std::string& text, const char& delimiter) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        // Empty pieces are dropped as they close: "a,,b," gives "a", "b".
        if (c == delimiter) {
            if (!piece.empty()) {
                pieces.push_back(piece);
            }
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::string guiJoinString(const std::vector<std::string>& items, const std::string& delimiter) {
    std::string joined;
    // The delimiter goes only between items: no items give "", and one item comes back as it is.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            joined += delimiter;
        }
        joined += items[i];
    }
    return joined;
}

std::string guiTrimFront(const std::string& text, const std::string& locale) {
    const std::locale loc = getLocale(locale);
    size_t first = 0;
    while (first < text.size() && std::isspace(text[first], loc)) {
        ++first;
    }
    return text.substr(first);
}

std::string guiTrimBack(const std::string& text, const std::string& locale) {
    const std::locale loc = getLocale(locale);
    size_t last = text.size();
    while (last > 0 && std::isspace(text[last - 1], loc)) {
        --last;
    }
    return text.substr(0, last);
}

bool isspace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool guiIsStringInString(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

bool guiIsStringEndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool guiIsStringStartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

int guiStringTimesInString(const std::string& haystack, const std::string& needle) {
    if (needle.empty()) {
        return 0;
    }
    int count = 0;
    for (size_t found = haystack.find(needle); found != std::string::npos;
         found = haystack.find(needle, found + needle.size())) {
        ++count;
    }
    return count;
}

bool guiStringIsDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::string guiToUpper(const std::string& text, const std::string& locale) {
    const std::locale loc = getLocale(locale);
    std::string upper(text);
    for (char& c : upper) {
        c = std::toupper(c, loc);
    }
    return upper;
}

int guiToInt(const std::string& text) { return extract<int>(text); }
long long guiToInt64(const std::string& text) { return extract<long long>(text); }
float guiToFloat(const std::string& text) { return extract<float>(text); }
double guiToDouble(const std::string& text) { return extract<double>(text); }

bool guiToBool(const std::string& text) {
    // Only these four exact words are read as words, after trimming; "True" falls through to the
    // number, fails to extract and gives false. "2" gives true, "0.0" false.
    const std::string word = guiTrim(text, "");
    if (word == "true" || word == "TRUE") {
        return true;
    }
    if (word == "false" || word == "FALSE") {
        return false;
    }
    return extract<double>(text) != 0;
}

// Extracting a char skips leading white space and takes the next byte: " x" gives 'x'.
char guiToChar(const std::string& text) { return extract<char>(text); }

std::string guiToHex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        // High half first, in lowercase: the byte 0x4f gives "4f".
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

std::string guiToHex(const char* text) { return guiToHex(std::string(text != nullptr ? text : "")); }

int guiHexToInt(const std::string& text) {
    std::istringstream stream(text);
    unsigned int value = 0;
    // std::hex accepts an optional 0x prefix; the unsigned value is then cast, so "ffffffff" comes
    // back as -1 with a 32-bit int.
    stream >> std::hex >> value;
    return static_cast<int>(value);
}

char guiHexToChar(const std::string& text) { return static_cast<char>(guiHexToInt(text)); }

float guiHexToFloat(const std::string& text) {
    const unsigned int bits = static_cast<unsigned int>(guiHexToInt(text));
    float value = 0;
    // The bits are copied, not converted: "3f800000" gives 1.0f.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::string guiHexToString(const std::string& text) {
    std::string bytes;
    // Two digits make one byte, and the count comes from the text length, so an odd last digit is
    // ignored: "414" gives "A".
    for (size_t i = 0; bytes.size() < text.size() / 2; i += 2) {
        bytes += static_cast<char>(guiHexToInt(text.substr(i, 2)));
    }
    return bytes;
}

std::string guiToBinary(const std::string& text) {
    std::string binary;
    for (unsigned char c : text) {
        for (int bit = 7; bit >= 0; --bit) {
            // Most significant bit first, eight digits per byte: "A" gives "01000001".
            binary += (c >> bit) & 1 ? '1' : '0';
        }
    }
    return binary;
}

std::string guiToBinary(const char* text) { return guiToBinary(std::string(text != nullptr ? text : "")); }

unsigned int guiBinaryToInt(const std::string& text) {
    unsigned int value = 0;
    int used = 0;
    for (char c : text) {
        // Characters other than '0' and '1' are skipped and digits past the 32nd are ignored, so
        // "1 0 1" gives 5.
        if ((c != '0' && c != '1') || used == 32) {
            continue;
        }
        value = (value << 1) | static_cast<unsigned int>(c - '0');
        ++used;
    }
    return value;
}

char guiBinaryToChar(const std::string& text) { return static_cast<char>(guiBinaryToInt(text.substr(0, 8))); }

float guiBinaryToFloat(const std::string& text) {
    const unsigned int bits = guiBinaryToInt(text);
    float value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::string guiBinaryToString(const std::string& text) {
    std::string bytes;
    // Only whole groups of eight digits are read, and leftover digits are dropped: "0100000101"
    // gives "A".
    for (size_t i = 0; i + 8 <= text.size(); i += 8) {
        bytes += guiBinaryToChar(text.substr(i, 8));
    }
    return bytes;
}

std::string guiVAArgsToString(const char* format, va_list args) {
    if (format == nullptr) {
        return "";
    }
    va_list measure;
    va_copy(measure, args);
    // Measured with a copy first because the list can be read only once; the original is used for
    // the real print.
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) {
        return "";
    }
    // The extra byte holds the terminator, which the resize then removes.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string guiVAArgsToString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = guiVAArgsToString(format, args);
    va_end(args);
    return text;
}

template <>
std::string guiToString<float>(const float& value, int precision) {
    std::ostringstream out;
    // std::fixed makes precision the count of decimals: 3.14159 with 2 gives "3.14".
    out << std::fixed << std::setprecision(precision) << value;
    return out.str();
}

const char* GUI_getDocumentDirectory() { return PES_getDocumentDirectory(); }
