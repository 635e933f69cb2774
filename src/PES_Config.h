#pragma once
// The settings store "config.ini" in the preference folder: window state,
// export folder, recent project files, trim length and the version of the
// content cache. Read once at start-up (loadData); rewritten whole whenever
// one of its values changes (saveData).
//
// File lines are "key = value" with CR LF ends. Keys compare without case
// and only their visible ASCII bytes count; "//" at the start of a line makes
// a comment. Numbers and flags lose every blank and split at commas; string
// values (paths) are the whole text after the first "=", trimmed at its ends.
#include <SDL_rect.h>

#include <cstdint>
#include <string>

// Number of recent project files kept.
constexpr int kOpenRecentCount = 4;
// Number of comma-separated values a line can hold.
constexpr int kIniValueSlots = 4;

// Settings.
extern SDL_Rect windowRect;                       // last normal window position and size
extern bool isWindowMaximized;                    // maximised at the last save
extern bool isWindowFullscreen;                   // covered the whole desktop at the last save
extern std::string PES_ExportDirectory;           // last export folder
extern std::string PES_CacheVersion;              // application version of the content cache
extern std::string openRecent[kOpenRecentCount];  // newest first; unused slots empty
extern int numberOfOpenRecent;                    // valid entries of openRecent, 0 to 4

// Reader state: one file open at a time.
extern char* iniBuffer;                       // the text followed by one zero byte; null when closed
extern int64_t iniBufferSize;                 // bytes of text
extern int64_t iniBufferIndex;                // scan position
extern std::string iniKey;                    // lower-cased key of the line found last
extern std::string iniValue[kIniValueSlots];  // that line's values (up to four)

SDL_Rect sdlRectMake(int x, int y, int w, int h);

char* lowercase(char* text);
float clamp(float value, float min, float max);
int clamp(int value, int min, int max);

// Loads the whole file; false when it cannot be read completely.
bool iniOpen(const char* path);
void iniClose();
// Finds the first line with this key. keepBlanks reads a string value: the
// whole text after "=", trimmed at its ends. Without it every blank and
// control byte is dropped. splitAtCommas spreads the value over the slots.
bool iniFindKey(const char* key, bool keepBlanks, bool splitAtCommas);
std::string iniReadString(const char* key, std::string& value);
bool iniReadBool(const char* key, bool* value);
bool iniReadInt(const char* key, int* value);
SDL_Rect iniReadSDLRect(const char* key, SDL_Rect* rect);

// Reads the file over the current values (a stale cache removed); true when
// the file should be rewritten (missing, or the cache version corrected).
// The application's loadData (WindowGeometry.h) wraps it.
bool loadSettingsFile();
// Rewrites the file whole; a failed write keeps the previous file.
void saveData();
// Puts a project path at the head of the recent list, then saves.
void saveOpenRecent(std::string path);
