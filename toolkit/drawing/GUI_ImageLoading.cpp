/*
 * Turns picture paths and byte buffers into SDL surfaces and textures. Relative paths are resolved
 * into the data folder by GUI_PicturePath, and files are read whole with SDL_LoadFile. Every
 * decode, from file or memory, goes through decodeChecked, which sizes the picture from its header
 * with PES_CheckPicture before running the SDL_image decoder of the detected format. Texture
 * loaders then upload the surface to a renderer and free it, so callers receive only the texture
 * or surface they must release.
 */
#include "toolkit/drawing/GUI_ImageLoading.h"

#include <SDL_image.h>
#include <SDL_render.h>
#include <unistd.h>

#include <cstdint>

#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/design/FileReport.h"
#include "engine/design/PictureLimit.h"
#include "engine/geometry/GUI_Primitives.h"
#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// getcwd fails, and GUI_GetCurrentPath returns empty, when the folder name needs more than 1023
// characters plus its terminator.
constexpr size_t kWorkingFolderBuffer = 1024;

// A leading slash or backslash counts as absolute, and so does ':' as second character in a string
// longer than two: C:/x is absolute, C: alone is not.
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
    // Relative paths are appended to the resource folder and then passed through GUI_DataFilePath.
    return GUI_DataFilePath(GUI_GetResourcePath("") + path);
}

namespace {

// The decoder of the format the check read: SDL_image left to guess would
// take many more formats, each with sides of its own, and could take bytes
// that begin as one format for another.
SDL_Surface* decodeAs(PictureFormat format, SDL_RWops* stream) {
    switch (format) {
        case PictureFormat::PNG: return IMG_LoadPNG_RW(stream);
        case PictureFormat::JPEG: return IMG_LoadJPG_RW(stream);
        case PictureFormat::GIF: return IMG_LoadGIF_RW(stream);
        case PictureFormat::BMP: return IMG_LoadBMP_RW(stream);
        case PictureFormat::None: break;
    }
    return nullptr;
}

// The one way a picture is decoded. SDL_image's decoders allocate what a
// header declares, so the header is checked first: a few bytes can declare
// gigabytes. With pngOnly the bytes must be PNG (the payloads of picture
// layers). Null (logged, report filled) when the bytes are refused or do
// not decode.
SDL_Surface* decodeChecked(const unsigned char* bytes, size_t length, const std::string& name, bool pngOnly,
                           FileReport* report) {
    const char* module = "GUI_DecodePicture";
    uint32_t width = 0, height = 0;
    // Null bytes and lengths above INT32_MAX are treated as headerless, which also keeps the int
    // cast for SDL_RWFromConstMem below exact.
    const PictureCheck check = bytes == nullptr || length > static_cast<size_t>(INT32_MAX)
                                   ? PictureCheck::NoHeader
                                   : PES_CheckPicture(bytes, length, width, height);
    if (check == PictureCheck::TooLarge) {
        GUI_LogError(module) << name << ": " << PES_PictureTooLargeText(width, height);
        PES_FailFile(report, FileFailure::PictureTooLarge, name);
        return nullptr;
    }
    // Only a Fits result goes on to format detection; every other result leaves the format None
    // and ends in the Unreadable branch below.
    const PictureFormat format = check == PictureCheck::Fits ? PES_PictureFormat(bytes, length) : PictureFormat::None;
    SDL_Surface* surface = nullptr;
    // With pngOnly a JPEG, GIF or BMP is skipped here and so reported Unreadable.
    if (format != PictureFormat::None && (!pngOnly || format == PictureFormat::PNG)) {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(length));
        if (stream != nullptr) surface = decodeAs(format, stream);
        // The typed SDL_image loaders leave the stream open, so it is closed here whether or not
        // decoding worked.
        if (stream != nullptr) SDL_RWclose(stream);
    }
    if (surface == nullptr) {
        GUI_LogError(module) << name << ": the picture does not decode"
                             << (check == PictureCheck::NoHeader ? " (no PNG, JPEG, GIF or BMP header)" : "");
        PES_FailFile(report, FileFailure::Unreadable, name);
    }
    return surface;
}

// The picture file a picture path names, read whole and decoded as above.
SDL_Surface* decodeFile(const std::string& path, FileReport* report) {
    size_t length = 0;
    // A failed read fills the report with the path as given, without the decodeChecked log line.
    void* bytes = SDL_LoadFile(GUI_PicturePath(path).c_str(), &length);
    if (bytes == nullptr) {
        PES_FailFile(report, FileFailure::Unreadable, path);
        return nullptr;
    }
    SDL_Surface* surface = decodeChecked(static_cast<const unsigned char*>(bytes), length, path, false, report);
    SDL_free(bytes);
    return surface;
}

SDL_Texture* textureFromFile(const std::string& path, SDL_Renderer* renderer) {
    // No report is passed here, so the cause of a failure is only logged.
    SDL_Surface* surface = decodeFile(path, nullptr);
    SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface != nullptr) SDL_FreeSurface(surface);
    // Logged alike for an unreadable file, a refused picture and a failed upload.
    if (texture == nullptr) log(GUI_LOGLEVEL_NOTICE, "", "Load image %s failed.", path.c_str());
    return texture;
}

}  // namespace

SDL_Texture* GUI_LoadTexture(const std::string& path, SDL_Renderer* renderer) {
    return textureFromFile(path, renderer);
}

SDL_Texture* GUI_LoadDITexture(const std::string& path, SDL_Renderer* renderer) {
    std::string picked = path;
    if (GUI_scale != 1) {
        guiStringReplace(picked, ".png", "@2x.png");
    }
    return textureFromFile(picked, renderer);
}

SDL_Surface* GUI_LoadImageAsSurface(const std::string& path, FileReport* report) {
    // The resolved path is logged before reading, so the log shows where the file was looked for.
    log(GUI_LOGLEVEL_NOTICE, "", "LoadImageAsSurface:%s", GUI_PicturePath(path).c_str());
    SDL_Surface* surface = decodeFile(path, report);
    if (surface == nullptr) {
        log(GUI_LOGLEVEL_NOTICE, "", "LoadImageAsSurface %s failed.", path.c_str());
    }
    return surface;
}

SDL_Surface* GUI_DecodePicture(const unsigned char* bytes, size_t length) {
    return decodeChecked(bytes, length, "picture", false, nullptr);
}

SDL_Texture* GUI_LoadTextureFromBuffer(const unsigned char* bytes, int length, FileReport* report) {
    const std::string name = report != nullptr ? report->file : "picture payload";
    // A length of zero or less skips decoding, so no cause reaches the report; only the error
    // below is logged.
    SDL_Surface* surface = length > 0 ? decodeChecked(bytes, static_cast<size_t>(length), name, true, report) : nullptr;
    if (surface == nullptr) {
        GUI_LogError("GUI_LoadTextureFromBuffer", "ERROR: could not load the picture");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GUI_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        GUI_LogError("GUI_LoadTextureFromBuffer", "ERROR: could not create texture");
        return nullptr;
    }
    // Blending is turned on so the picture's alpha is kept when it is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
