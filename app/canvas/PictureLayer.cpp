#include "app/canvas/PictureLayer.h"

#include <SDL_image.h>
#include <SDL_render.h>
#include <SDL_rwops.h>

#include <memory>

#include "app/bars/StatusBar.h"
#include "app/bars/TopBar.h"
#include "app/commands/FileCommands.h"
#include "app/shell/AppGlobals.h"
#include "app/shell/EnableRules.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkBuffer.h"
#include "engine/core/wkFile.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/FileReport.h"
#include "engine/design/PictureLimit.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/widgets/GUI_FileDialog.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {

// Pixel bytes in memory as red, green, blue, alpha.
constexpr Uint32 kRedMask = 0x000000FF;
constexpr Uint32 kGreenMask = 0x0000FF00;
constexpr Uint32 kBlueMask = 0x00FF0000;
constexpr Uint32 kAlphaMask = 0xFF000000;

// An SDL stream that appends everything written to a buffer, so a picture
// is encoded in memory rather than through a temporary file.
wkBuffer& sinkBuffer(SDL_RWops* stream) { return *static_cast<wkBuffer*>(stream->hidden.unknown.data1); }

SDL_RWops* openBufferSink(wkBuffer& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(sinkBuffer(rw).size()); };
    stream->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered: the end, where the next write goes.
        if (offset == 0 && whence != RW_SEEK_SET) return static_cast<Sint64>(sinkBuffer(rw).size());
        return SDL_SetError("picture sink cannot seek");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        sinkBuffer(rw).append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    return stream;
}

// The texture's pixels drawn into a surface of its size; null (logged) on failure.
SDL_Surface* readTexturePixels(SDL_Texture* texture) {
    const char* tag = "PES_EncodePicture";
    int w = 0, h = 0;
    if (GUI_renderer == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) {
        GUI_LogError(tag) << "no picture to encode";
        return nullptr;
    }
    SDL_Texture* target = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Surface* surface = SDL_CreateRGBSurface(0, w, h, 32, kRedMask, kGreenMask, kBlueMask, kAlphaMask);
    bool read = false;
    if (target != nullptr && surface != nullptr) {
        SDL_Texture* previous = SDL_GetRenderTarget(GUI_renderer);
        SDL_SetRenderTarget(GUI_renderer, target);
        SDL_SetRenderDrawColor(GUI_renderer, 0, 0, 0, 0);
        SDL_RenderClear(GUI_renderer);
        SDL_RenderCopy(GUI_renderer, texture, nullptr, nullptr);
        read = SDL_RenderReadPixels(GUI_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
        SDL_SetRenderTarget(GUI_renderer, previous);
    }
    if (target != nullptr) SDL_DestroyTexture(target);
    if (!read) {
        GUI_LogError(tag) << "cannot read the picture: " << SDL_GetError();
        if (surface != nullptr) SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace

bool PES_EncodePicture(PESData& object) {
    if (!object.pictureTexture) return false;
    SDL_Surface* surface = readTexturePixels(object.pictureTexture.get());
    if (surface == nullptr) return false;
    wkBuffer png;
    SDL_RWops* sink = openBufferSink(png);
    const bool encoded = sink != nullptr && IMG_SavePNG_RW(surface, sink, 1) == 0 && png.size() != 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        // The stored bytes stay: a failed encoding must not empty the picture.
        GUI_LogError("PES_EncodePicture") << "cannot encode the picture: " << SDL_GetError();
        return false;
    }
    object.parameter.picture = png;
    return true;
}

namespace {

// The picture texture from the object's bytes; false (logged, with the
// cause in report when given) when they are refused or do not decode.
bool loadPictureTexture(PESData& object, FileReport* report) {
    const wkBuffer& bytes = object.parameter.picture;
    SDL_Texture* texture = nullptr;
    if (bytes.size() != 0) {
        texture = GUI_LoadTextureFromBuffer(reinterpret_cast<const unsigned char*>(bytes.getData()),
                                            static_cast<int>(bytes.size()), report);
    }
    if (texture == nullptr) {
        GUI_LogError("PES_LoadPictureTexture") << "the picture (" << bytes.size() << " bytes) does not decode";
        if (report != nullptr && report->failure == FileFailure::None) report->failure = FileFailure::Unreadable;
        return false;
    }
    object.pictureTexture = std::shared_ptr<SDL_Texture>(texture, SDL_DestroyTexture);
    return true;
}

}  // namespace

bool PES_LoadPictureTexture(PESData& object) { return loadPictureTexture(object, nullptr); }

bool importPNGData(PESData* object, const std::string& name) {
    if (object == nullptr) return false;
    object->parameter.setType(PESData::ObjectPicture);
    FileReport report{FileFailure::None, name};
    // Checked from its header, as the loader checks its sides, so that a
    // picture the design has no room for is never decoded.
    const wkBuffer& bytes = object->parameter.picture;
    uint32_t width = 0, height = 0;
    const bool sidesFit = PES_CheckPicture(reinterpret_cast<const unsigned char*>(bytes.getData()), bytes.size(),
                                           width, height) != PictureCheck::TooLarge;
    if (sidesFit && !PES_PictureFitsDesign(*object)) {
        GUI_LogError("importPNG") << name << ": "
                                  << PES_PicturesTooLargeText(PES_DesignPicturePixels() + PES_LayerPicturePixels(*object));
        PES_FailFile(&report, FileFailure::PicturesTooLarge, name);
    } else if (loadPictureTexture(*object, &report)) {
        int w = 0, h = 0;
        SDL_QueryTexture(object->pictureTexture.get(), nullptr, nullptr, &w, &h);
        GUI_Log("background size: %i, %i\n", w, h);
        int anchor = PES_HookSelectedLayer();
        if (anchor < 0 || static_cast<size_t>(anchor) >= pesdataList.size()) anchor = -1;
        return insertLayerAfter(anchor, *object) >= 0;
    }
    // A damaged or refused picture is said here rather than ending the program.
    PES_ShowFileFailure(LSTR("Import"), report);
    return false;
}

bool importPNG(std::string path) {
    GUI_Log("import PNG: %s\n", path.c_str());
    PESData object;
    object.parameter.picture = wkBufferFromFile(path, true);
    return importPNGData(&object, path);
}

void AddBackgroundLayer() {
    PES_EnableInputEvent(false);
    auto* dialog = new GUI_FileDialog(topView, false, "png", "");
    dialog->setEventHandler(PES_CloseOnResize);
    dialog->onFile = [](const char* path) {
        const bool imported = importPNG(path);
        updatePESInfo();
        updateGUIEnableState();
        return imported;
    };
    dialog->destroyCallback = [](GUI_View*) { PES_CloseMainMenu(); };
}
