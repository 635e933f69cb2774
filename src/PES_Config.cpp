#include "PES_Config.h"

#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include <boost/filesystem.hpp>

#include "AppState.h"
#include "GUI_Utils.h"
#include "GUI_WindowGlobals.h"
#include "PES/TrimAtLength.h"
#include "wkFile.h"

SDL_Rect windowRect = {0, 0, 0, 0};
bool isWindowMaximized = false;
bool isWindowFullscreen = false;
std::string PES_ExportDirectory;
std::string PES_CacheVersion;
std::string openRecent[kOpenRecentCount];
int numberOfOpenRecent = 0;

char* iniBuffer = nullptr;
int64_t iniBufferSize = 0;
int64_t iniBufferIndex = 0;
std::string iniKey;
std::string iniValue[kIniValueSlots];

namespace {

constexpr char kConfigFileName[] = "config.ini";
constexpr char kCacheFolder[] = "_res/cache";  // inside the preference folder
constexpr char kLineEnd[] = "\r\n";

// Keys keep only the visible ASCII bytes (a key written "cache Version" is
// the key "cacheversion"); numbers and flags lose everything else too.
bool isVisibleByte(char byte) {
    const unsigned char value = static_cast<unsigned char>(byte);
    return value >= 0x21 && value <= 0x7F;
}

// What string values lose at their two ends.
bool isBlankOrControl(char byte) { return static_cast<unsigned char>(byte) <= 0x20; }

char asciiLower(char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// A line ends at CR or LF; such a text would come back as another value.
bool canBeStored(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

std::string configFilePath() { return std::string(pref_path) + kConfigFileName; }

std::string trimBlanks(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlankOrControl(text[first])) ++first;
    while (last > first && isBlankOrControl(text[last - 1])) --last;
    return text.substr(first, last - first);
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

// Strings (paths): the text as it stands, trimmed at its ends. Split at
// commas, the last slot keeps the rest of the line.
void readStringValues(const char* first, const char* last, bool splitAtCommas) {
    std::string text(first, last);
    int slot = 0;
    size_t start = 0;
    while (splitAtCommas && slot < kIniValueSlots - 1) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) break;
        iniValue[slot++] = trimBlanks(text.substr(start, comma - start));
        start = comma + 1;
    }
    iniValue[slot] = trimBlanks(text.substr(start));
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

int saturateToInt(long long value) {
    if (value < INT_MIN) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

// Moves a window edge back onto the desktop; true when it moved.
bool keepOnDesktop(int& position, int size, int desktopSize) {
    if (position < 0) {
        position = 0;
        return true;
    }
    if (static_cast<long long>(position) + size > desktopSize) {
        position = saturateToInt(static_cast<long long>(desktopSize) - size);
        return true;
    }
    return false;
}

// Removes the downloaded-content cache; true when it is gone (or was never
// there). Never runs on a relative path: without a preference folder the
// path would point into the working folder.
bool removeContentCache() {
    if (pref_path[0] != '/') return false;
    const std::string cacheFolder = std::string(pref_path) + kCacheFolder;
    std::printf("delete cache....: %s\n", cacheFolder.c_str());
    boost::system::error_code error;
    boost::filesystem::remove_all(cacheFolder, error);
    if (error) {
        std::printf("error...........: %s\n", error.message().c_str());
        std::fflush(stdout);
        return false;
    }
    std::fflush(stdout);
    return true;
}

std::string configText() {
    char numbers[64];
    std::string text;
    text += "cacheVersion = " + (canBeStored(PES_CacheVersion) ? PES_CacheVersion : std::string()) + kLineEnd;
    std::snprintf(numbers, sizeof(numbers), "%d,%d,%d,%d", windowRect.x, windowRect.y, windowRect.w,
                  windowRect.h);
    text += std::string("window = ") + numbers + kLineEnd;
    text += std::string("isWindowMaximized = ") + (isWindowMaximized ? "true" : "false") + kLineEnd;
    text += std::string("isWindowFullscreen = ") + (isWindowFullscreen ? "true" : "false") + kLineEnd;
    text += "exportDirectory = " + (canBeStored(PES_ExportDirectory) ? PES_ExportDirectory : std::string()) +
            kLineEnd;
    const int recentCount = clamp(numberOfOpenRecent, 0, kOpenRecentCount);
    for (int index = 0; index < recentCount; ++index) {
        if (!canBeStored(openRecent[index])) continue;
        text += "openRecent" + std::to_string(index) + " = " + openRecent[index] + kLineEnd;
    }
    text += "trimAtLength = " + std::to_string(_trimAtLength) + kLineEnd;
    return text;
}

}  // namespace

SDL_Rect sdlRectMake(int x, int y, int w, int h) {
    SDL_Rect rect;
    rect.x = x;
    rect.y = y;
    rect.w = w;
    rect.h = h;
    return rect;
}

SDL_Rect getDefaultWindowRect(int width, int height) {
    const int w = GUI_windowWidth > 0 ? GUI_windowWidth : width;
    const int h = GUI_windowHeight > 0 ? GUI_windowHeight : height;
    SDL_DisplayMode desktop;
    // Without a desktop there is nothing to centre on: the top-left corner.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return sdlRectMake(0, 0, w, h);
    return sdlRectMake(saturateToInt((static_cast<long long>(desktop.w) - w) / 2),
                       saturateToInt((static_cast<long long>(desktop.h) - h) / 2), w, h);
}

void setDefaultData(int width, int height) {
    windowRect = getDefaultWindowRect(width, height);
    isWindowMaximized = false;
    isWindowFullscreen = false;
}

char* lowercase(char* text) {
    for (char* byte = text; *byte != '\0'; ++byte) *byte = asciiLower(*byte);
    return text;
}

float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

bool iniOpen(const char* path) {
    iniClose();
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (stream == nullptr) return false;
    const Sint64 size = SDL_RWsize(stream);
    if (size < 0) {
        SDL_RWclose(stream);
        return false;
    }
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (!text) {
        SDL_RWclose(stream);
        return false;
    }
    Sint64 received = 0;
    while (received < size) {
        const size_t count =
            SDL_RWread(stream, text.get() + received, 1, static_cast<size_t>(size - received));
        if (count == 0) break;
        received += static_cast<Sint64>(count);
    }
    SDL_RWclose(stream);
    if (received < size) return false;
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

void loadData(int width, int height) {
    setDefaultData(width, height);
    bool saveNeeded = false;

    if (iniOpen(configFilePath().c_str())) {
        iniReadString("cacheVersion", PES_CacheVersion);
        std::printf("APP_AppVersion..: %s\n", APP_AppVersion);
        std::printf("PES_CacheVersion: %s\n", PES_CacheVersion.c_str());
        std::fflush(stdout);
        // The cache holds content of another version: drop it once.
        if (PES_CacheVersion != APP_AppVersion && removeContentCache()) {
            PES_CacheVersion = APP_AppVersion;
            saveNeeded = true;
        }

        iniReadSDLRect("window", &windowRect);
        iniReadBool("isWindowMaximized", &isWindowMaximized);
        iniReadBool("isWindowFullscreen", &isWindowFullscreen);

        iniReadString("exportDirectory", PES_ExportDirectory);
        if (PES_ExportDirectory.empty()) PES_ExportDirectory = PES_getDocumentDirectory();

        for (std::string& slot : openRecent) slot.clear();
        iniReadInt("trimAtLength", &_trimAtLength);

        numberOfOpenRecent = 0;
        for (int index = 0; index < kOpenRecentCount; ++index) {
            std::string path;
            iniReadString(("openRecent" + std::to_string(index)).c_str(), path);
            if (path.empty()) continue;
            bool repeated = false;
            for (int kept = 0; kept < numberOfOpenRecent; ++kept)
                repeated = repeated || openRecent[kept] == path;
            if (!repeated) openRecent[numberOfOpenRecent++] = path;
        }
        iniClose();
    } else {
        saveNeeded = true;
    }

    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        SDL_Log("SDL_GetDesktopDisplayMode failed: %s", SDL_GetError());
        return;
    }
    // Only the position moves; the size stays as stored.
    if (keepOnDesktop(windowRect.x, windowRect.w, desktop.w)) saveNeeded = true;
    if (keepOnDesktop(windowRect.y, windowRect.h, desktop.h)) saveNeeded = true;

    if (saveNeeded) saveData();
}

void saveData() {
    // Without a preference folder the file would land in the working folder.
    if (pref_path[0] == '\0') return;
    wkReplaceFileContent(configFilePath(), configText());
}

void saveWindowStatus() {
    if (GUI_window == nullptr) return;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(GUI_window, &x, &y);
    SDL_GetWindowSize(GUI_window, &w, &h);
    const Uint32 flags = SDL_GetWindowFlags(GUI_window);
    SDL_DisplayMode desktop;
    const bool haveDesktop = SDL_GetDesktopDisplayMode(0, &desktop) == 0;

    // windowRect keeps the last normal geometry for the next start.
    if (haveDesktop && x == 0 && y == 0 && w == desktop.w && h == desktop.h) {
        isWindowFullscreen = true;
        isWindowMaximized = false;
    } else if ((flags & SDL_WINDOW_MAXIMIZED) != 0) {
        isWindowFullscreen = false;
        isWindowMaximized = true;
    } else {
        isWindowFullscreen = false;
        isWindowMaximized = false;
        windowRect = sdlRectMake(x, y, w, h);
    }
    saveData();
}

void saveOpenRecent(std::string path) {
    if (path.empty() || !canBeStored(path)) return;
    std::string list[kOpenRecentCount];
    int count = 0;
    list[count++] = path;
    for (const std::string& entry : openRecent) {
        if (count == kOpenRecentCount) break;
        if (!entry.empty() && entry != path) list[count++] = entry;
    }
    for (int index = 0; index < kOpenRecentCount; ++index) openRecent[index] = list[index];
    numberOfOpenRecent = count;
    saveData();
}
