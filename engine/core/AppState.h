#pragma once
// Application-wide values that the start-up code sets and the engine reads.
#include <string>

// Size of the preference-folder field, terminator included.
constexpr int kPrefPathCapacity = 512;

// The per-user preference folder, always ending in '/'; empty when SDL
// gives none. Set once at start-up, before the settings are loaded.
extern char pref_path[kPrefPathCapacity];

// The preference folder ending in '/': `pref_path`, or SDL's own answer when
// start-up has not set it yet; empty when there is none.
std::string APP_PreferenceFolder();

// The application version; the content cache is tagged with it.
inline constexpr char APP_AppVersion[] = "4.05.00";

// The project-format version written into project files.
inline constexpr char APP_VERSION[] = "3.00";

// The greeting of the scalable-text field; project loading gives it to every
// plain-stitch layer as its text.
extern const char* defaultText;
