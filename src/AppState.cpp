/*
 * Works out the folder for preference files: a non-empty pref_path is used as given, otherwise
 * SDL's per-user preference path is asked for.
 */
#include "AppState.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

char pref_path[kPrefPathCapacity] = "";

const char* defaultText = "Vornจักรปัก สวัสดีค่ะ";
std::string APP_PreferenceFolder() {
    std::string folder = pref_path;
    if (folder.empty()) {
        char* sdlPath = SDL_GetPrefPath("VornShop", "Maruvel2");
        if (sdlPath != nullptr) {
            folder = sdlPath;
            SDL_free(sdlPath);
        }
    }
    // Adds a trailing slash so a file name can be appended; an empty result stays empty.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}
