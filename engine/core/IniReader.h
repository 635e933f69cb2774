#pragma once
// Reader of "config.ini" text: the whole file in memory, one key looked up
// at a time.
//
// File lines are "key = value" with CR, LF or CR LF ends. Keys compare
// without case and only their visible ASCII bytes count; "//" at the start
// of a line makes a comment. Numbers and flags lose every blank and split at
// commas; string values (paths) are the text after the first "=" without
// its leading blanks (inner and trailing blanks stay).
#include <SDL_rect.h>

#include <cstdint>
#include <string>

// Number of comma-separated values a line can hold.
constexpr int kIniValueSlots = 4;

// Reader state: one file open at a time.
extern char* iniBuffer;                       // the text followed by one zero byte; null when closed
extern int64_t iniBufferSize;                 // bytes of text
extern int64_t iniBufferIndex;                // scan position
extern std::string iniKey;                    // lower-cased key of the line found last
extern std::string iniValue[kIniValueSlots];  // that line's values (up to four)

// Loads the whole file; false when it cannot be read completely.
bool iniOpen(const char* path);
void iniClose();
// Finds the first line with this key. keepBlanks reads a string value: the
// whole text after "=" without its leading blanks. Without it every blank
// and control byte is dropped. splitAtCommas spreads the value over the
// slots.
bool iniFindKey(const char* key, bool keepBlanks, bool splitAtCommas);
std::string iniReadString(const char* key, std::string& value);
bool iniReadBool(const char* key, bool* value);
bool iniReadInt(const char* key, int* value);
SDL_Rect iniReadSDLRect(const char* key, SDL_Rect* rect);
