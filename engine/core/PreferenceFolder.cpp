/*
 * Gives pref_path, or SDL's per-user preference folder when pref_path is empty. The result is
 * empty, or ends in '/'.
 */
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include "engine/core/AppState.h"

std::string APP_PreferenceFolder() {
    std::string folder = pref_path;
    if (folder.empty()) {
        char* sdlPath = SDL_GetPrefPath("VornShop", "Maruvel2");
        if (sdlPath != nullptr) {
            folder = sdlPath;
            SDL_free(sdlPath);
        }
    }
    // An SDL failure leaves the folder empty, and it is returned empty.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}
