#include "toolkit/drawing/GUI_ImageLoading.h"

#include <SDL_image.h>
#include <SDL_render.h>
#include <unistd.h>

#include <cstdint>


#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/design/PictureLimit.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

constexpr size_t kWorkingFolderBuffer = 1024;

bool isAbsolute(const std::string& path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 2 && path[1] == ':');
}

}  // namespace

std::string GUI_GetCurrentPath() {
    char buffer[kWorkingFolderBuffer];
    if (getcwd(buffer, sizeof(buffer)) == nullptr) {
        return "";
    }
    return buffer;
}

std::string GUI_PicturePath(const std::string& path) {
    if (isAbsolute(path)) {
        return path;
    }
    return GUI_DataFilePath(GUI_GetResourcePath("") + path);
}

SDL_Texture* GUI_LoadTexture(const std::string& path, SDL_Renderer* renderer) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, GUI_PicturePath(path).c_str());
    if (texture == nullptr) {
        log(GUI_LOGLEVEL_NOTICE, "", "Load image %s failed.", path.c_str());
    }
    return texture;
}

SDL_Texture* GUI_LoadDITexture(const std::string& path, SDL_Renderer* renderer) {
    std::string picked = path;
    if (GUI_scale != 1) {
        guiStringReplace(picked, ".png", "@2x.png");
    }
    SDL_Texture* texture = IMG_LoadTexture(renderer, GUI_PicturePath(picked).c_str());
    if (texture == nullptr) {
        log(GUI_LOGLEVEL_NOTICE, "", "Load image %s failed.", picked.c_str());
    }
    return texture;
}

SDL_Surface* GUI_LoadImageAsSurface(const std::string& path) {
    const std::string full = GUI_PicturePath(path);
    log(GUI_LOGLEVEL_NOTICE, "", "LoadImageAsSurface:%s", full.c_str());
    SDL_Surface* surface = IMG_Load(full.c_str());
    if (surface == nullptr) {
        log(GUI_LOGLEVEL_NOTICE, "", "LoadImageAsSurface %s failed.", path.c_str());
    }
    return surface;
}

namespace {

// True (logged) when the header declares more pixels than a picture may
// have: decoding would allocate what it declares.
bool declaresTooMuch(const char* module, const unsigned char* bytes, size_t length) {
    uint32_t width = 0, height = 0;
    if (!PES_PictureSize(bytes, length, width, height) || PES_PictureSizeWithinLimit(width, height)) return false;
    GUI_LogError(module) << "the picture is " << width << " x " << height << " pixels, more than "
                         << kPictureSideLimit << " a side";
    return true;
}

}  // namespace

SDL_Surface* GUI_DecodePicture(const unsigned char* bytes, size_t length) {
    if (bytes == nullptr || length == 0 || length > static_cast<size_t>(INT32_MAX) ||
        declaresTooMuch("GUI_DecodePicture", bytes, length)) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    SDL_Surface* surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (surface == nullptr) GUI_LogError("GUI_DecodePicture", "the picture does not decode");
    return surface;
}

SDL_Texture* GUI_LoadTextureFromBuffer(const unsigned char* bytes, int length) {
    if (length > 0 && declaresTooMuch("GUI_LoadTextureFromBuffer", bytes, static_cast<size_t>(length))) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, length);
    SDL_Surface* surface = stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (surface == nullptr) {
        GUI_LogError("GUI_LoadTextureFromBuffer", "ERROR: could not load bmp");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        GUI_LogError("GUI_LoadTextureFromBuffer", "ERROR: could not create texture");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
