#include "AppState.h"

char pref_path[kPrefPathCapacity] = "";
