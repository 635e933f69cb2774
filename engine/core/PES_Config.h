#pragma once
// The settings store "config.ini" in the preference folder: window state,
// export folder, recent project files, trim length and the version of the
// content cache. Read once at start-up (loadData); rewritten whole whenever
// one of its values changes (saveData).
//
// The file's grammar is read by IniReader.h; the main window's geometry
// (defaults, start-up load, saving the live window) is WindowGeometry.h in
// the application.
#include <SDL_rect.h>

#include <string>

#include "engine/core/GenericHelpers.h"
#include "engine/core/IniReader.h"

// Number of recent project files kept.
constexpr int kOpenRecentCount = 4;

// Settings.
extern SDL_Rect windowRect;                       // last normal window position and size
extern bool isWindowMaximized;                    // maximised at the last save
extern bool isWindowFullscreen;                   // covered the whole desktop at the last save
extern std::string PES_ExportDirectory;           // last export folder
extern std::string PES_CacheVersion;              // application version of the content cache
extern std::string openRecent[kOpenRecentCount];  // newest first; unused slots empty
extern int numberOfOpenRecent;                    // valid entries of openRecent, 0 to 4

// Reads the file over the current values (a stale cache removed); true when
// the file should be rewritten (missing, or the cache version corrected).
// The application's loadData (WindowGeometry.h) wraps it.
bool loadSettingsFile();
// Rewrites the file whole; a failed write keeps the previous file.
void saveData();
// Puts a project path at the head of the recent list, then saves. A path
// that names an existing file is kept as that file's canonical path, so
// each file has one entry however its path was spelt.
void saveOpenRecent(std::string path);
