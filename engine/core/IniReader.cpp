#include "engine/core/IniReader.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/GenericHelpers.h"

char* iniBuffer = nullptr;
int64_t iniBufferSize = 0;
int64_t iniBufferIndex = 0;
std::string iniKey;
std::string iniValue[kIniValueSlots];

namespace {

// Keys keep only the visible ASCII bytes (a key written "cache Version" is
// the key "cacheversion"); numbers and flags lose everything else too.
bool isVisibleByte(char byte) {
    const unsigned char value = static_cast<unsigned char>(byte);
    return value >= 0x21 && value <= 0x7F;
}

// What string values lose at their start.
bool isBlankOrControl(char byte) { return static_cast<unsigned char>(byte) <= 0x20; }

std::string dropLeadingBlanks(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && isBlankOrControl(text[first])) ++first;
    return text.substr(first);
}

void clearFoundLine() {
    iniKey.clear();
    for (std::string& value : iniValue) value.clear();
}

// Numbers and flags: only visible bytes, "=" dropped; a comma moves on to
// the next slot, and a fifth or later value overwrites the fourth slot from
// its first byte.
void readPackedValues(const char* first, const char* last, bool splitAtCommas) {
    int slot = 0;
    size_t writePosition = 0;
    for (const char* byte = first; byte != last; ++byte) {
        if (*byte == ',' && splitAtCommas) {
            slot = clamp(slot + 1, 0, kIniValueSlots - 1);
            writePosition = 0;
            continue;
        }
        if (*byte == '=' || !isVisibleByte(*byte)) continue;
        std::string& value = iniValue[slot];
        if (writePosition < value.size()) {
            value[writePosition] = *byte;
        } else {
            value.push_back(*byte);
        }
        ++writePosition;
    }
}

// Strings (paths): the text as it stands without its leading blanks; inner
// and trailing blanks stay (a folder name may end in one). Split at commas,
// the last slot keeps the rest of the line.
void readStringValues(const char* first, const char* last, bool splitAtCommas) {
    std::string text(first, last);
    int slot = 0;
    size_t start = 0;
    while (splitAtCommas && slot < kIniValueSlots - 1) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) break;
        iniValue[slot++] = dropLeadingBlanks(text.substr(start, comma - start));
        start = comma + 1;
    }
    iniValue[slot] = dropLeadingBlanks(text.substr(start));
}

// Reads one line into iniKey / iniValue when its key is the wanted one.
bool matchLine(const char* first, const char* last, const std::string& wanted, bool keepBlanks,
               bool splitAtCommas) {
    const char* visible = first;
    while (visible != last && !isVisibleByte(*visible)) ++visible;
    // A comment is a whole line; "//" further on is ordinary text (paths).
    if (last - visible >= 2 && visible[0] == '/' && visible[1] == '/') return false;

    const char* equals = static_cast<const char*>(std::memchr(first, '=', static_cast<size_t>(last - first)));
    const char* keyEnd = equals != nullptr ? equals : last;
    std::string key;
    for (const char* byte = first; byte != keyEnd; ++byte) {
        if (isVisibleByte(*byte)) key.push_back(asciiLower(*byte));
    }
    if (key != wanted) return false;

    clearFoundLine();
    iniKey = key;
    if (equals != nullptr) {
        if (keepBlanks) {
            readStringValues(equals + 1, last, splitAtCommas);
        } else {
            readPackedValues(equals + 1, last, splitAtCommas);
        }
    }
    return true;
}

// The decimal integer at the start of the text (optional sign); 0 without
// digits. Saturates at the int range instead of overflowing.
int leadingInteger(const std::string& text) {
    size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        magnitude = magnitude * 10 + (text[position] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

bool iniOpen(const char* path) {
    iniClose();
    // Plain C streams: a program that only converts designs loads no SDL.
    std::FILE* stream = std::fopen(path, "rb");
    if (stream == nullptr) return false;
    long size = -1;
    if (std::fseek(stream, 0, SEEK_END) == 0) size = std::ftell(stream);
    if (size < 0 || std::fseek(stream, 0, SEEK_SET) != 0) {
        std::fclose(stream);
        return false;
    }
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (!text) {
        std::fclose(stream);
        return false;
    }
    const size_t received = std::fread(text.get(), 1, static_cast<size_t>(size), stream);
    std::fclose(stream);
    if (received < static_cast<size_t>(size)) return false;
    text[static_cast<size_t>(size)] = '\0';
    iniBuffer = text.release();
    iniBufferSize = size;
    iniBufferIndex = 0;
    return true;
}

void iniClose() {
    delete[] iniBuffer;
    iniBuffer = nullptr;
    iniBufferSize = 0;
}

bool iniFindKey(const char* key, bool keepBlanks, bool splitAtCommas) {
    std::string wanted(key);
    for (char& byte : wanted) byte = asciiLower(byte);
    clearFoundLine();
    if (iniBuffer == nullptr) return false;

    int64_t position = 0;
    while (position < iniBufferSize) {
        const char* lineStart = iniBuffer + position;
        int64_t lineEnd = position;
        while (lineEnd < iniBufferSize && iniBuffer[lineEnd] != '\r' && iniBuffer[lineEnd] != '\n') ++lineEnd;
        // One LF directly after the byte that ended the line belongs to the
        // same line end, so CR LF, LF and CR all end a line.
        int64_t next = lineEnd;
        if (next < iniBufferSize) {
            ++next;
            if (next < iniBufferSize && iniBuffer[next] == '\n') ++next;
        }
        if (matchLine(lineStart, iniBuffer + lineEnd, wanted, keepBlanks, splitAtCommas)) {
            iniBufferIndex = next;
            return true;
        }
        position = next;
    }
    iniBufferIndex = position;
    return false;
}

std::string iniReadString(const char* key, std::string& value) {
    const bool found = iniFindKey(key, true, false);
    value = found ? iniValue[0] : std::string();
    return value;
}

bool iniReadBool(const char* key, bool* value) {
    if (iniFindKey(key, false, true) && !iniValue[0].empty()) *value = iniValue[0] == "true";
    return *value;
}

bool iniReadInt(const char* key, int* value) {
    if (iniFindKey(key, false, true) && !iniValue[0].empty()) *value = leadingInteger(iniValue[0]);
    return *value != 0;
}

SDL_Rect iniReadSDLRect(const char* key, SDL_Rect* rect) {
    if (iniFindKey(key, false, true) && !iniValue[0].empty()) {
        rect->x = leadingInteger(iniValue[0]);
        rect->y = leadingInteger(iniValue[1]);
        rect->w = leadingInteger(iniValue[2]);
        rect->h = leadingInteger(iniValue[3]);
    }
    return *rect;
}
