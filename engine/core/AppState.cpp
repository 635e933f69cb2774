#include "engine/core/AppState.h"

// APP_PreferenceFolder, which asks SDL, lives in PreferenceFolder.cpp: code
// that only reads these values (the settings file, the converter) does not
// pull SDL in with them.
char pref_path[kPrefPathCapacity] = "";

const char* defaultText = "Vornจักรปัก สวัสดีค่ะ";
