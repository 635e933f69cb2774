#include "AppState.h"

char pref_path[kPrefPathCapacity] = "";

const char* defaultText = "Vornจักรปัก สวัสดีค่ะ";
