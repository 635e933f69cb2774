#pragma once
// A reading position in attribute text (path data, point lists, transform
// lists), with the matching rules of scanf formats: a blank matches any run
// of white space, a number skips the white space before it. Every read is
// linear in what it consumes, so long path data stays linear as a whole.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

class svgTextCursor {
public:
    explicit svgTextCursor(const std::string& text)
        : position(text.c_str()), end(text.c_str() + text.size()) {}

    bool atEnd() const { return position >= end; }
    const char* here() const { return position; }

    void skipSpace() {
        while (position < end && std::isspace(static_cast<unsigned char>(*position))) ++position;
    }

    bool consumeChar(char c) {
        if (position < end && *position == c) {
            ++position;
            return true;
        }
        return false;
    }

    // The exact word at the current position (no white space skipped).
    bool consumeWord(const char* word) {
        const size_t length = std::strlen(word);
        if (static_cast<size_t>(end - position) < length || std::strncmp(position, word, length) != 0)
            return false;
        position += length;
        return true;
    }

    // After white space, one of the letters; stores it.
    bool readLetter(const char* letters, char& letter) {
        skipSpace();
        if (position < end && *position != '\0' && std::strchr(letters, *position) != nullptr) {
            letter = *position++;
            return true;
        }
        return false;
    }

    // After white space, a finite decimal number, read as strtof reads it.
    // Infinities and NaN are refused: they would poison every coordinate
    // computed from them.
    bool readFloat(float& value) {
        skipSpace();
        if (position >= end) return false;
        // from_chars rounds alike and is many times faster; what it reads
        // otherwise or not at all (a plus sign, hexadecimal, a value out of
        // range) goes to strtof.
        float read = 0;
        const char* stop = nullptr;
        const std::from_chars_result quick = std::from_chars(position, end, read);
        if (quick.ec == std::errc() && (quick.ptr == end || (*quick.ptr != 'x' && *quick.ptr != 'X'))) {
            stop = quick.ptr;
        } else {
            char* slowStop = nullptr;
            read = std::strtof(position, &slowStop);
            stop = slowStop;
        }
        if (stop == position || stop > end || !std::isfinite(read)) return false;
        value = read;
        position = stop;
        return true;
    }

private:
    const char* position;
    const char* end;
};
