/*
 * Wraps SDL textures together with their pixel size and keeps a registry of shared textures
 * indexed by small ids. createTexture makes every texture, sets it to blend and records it in a
 * live set. The destructor destroys a texture only while it is still in that set, so
 * releaseTextures can destroy them all before the renderer goes, and later destructors of
 * surviving shared pointers do nothing. A texture whose creation failed keeps size 0 and reports
 * invalid, and add and get treat such slots as empty.
 */
#include "toolkit/drawing/SDLSmartTexture.h"

#include <SDL_error.h>

#include <algorithm>
#include <unordered_set>

#include "engine/core/GUI_Log.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

std::vector<std::shared_ptr<SDLSmartTexture>> SDLSmartTexture::mTextures;

namespace {

// Every texture made here and not yet freed: the renderer frees its
// textures when it goes, so they are let go of before that.
std::unordered_set<SDL_Texture*>& liveTextures() {
    static std::unordered_set<SDL_Texture*> live;
    return live;
}

SDL_Texture* createTexture(int access, Uint32 width, Uint32 height) {
    // With no renderer or a zero size, the result is null and SDL is not called.
    if (!GUI_renderer || width == 0 || height == 0) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_ARGB8888, access, static_cast<int>(width),
                                          static_cast<int>(height));
    if (made == nullptr) {
        GUI_LogError("SDLSmartTexture") << "SDL_CreateTexture" << " fail";
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    liveTextures().insert(made);
    return made;
}

}  // namespace

SDLSmartTexture::SDLSmartTexture(SDL_Texture* made, Uint32 width, Uint32 height) : handle(made) {
    // A failed creation keeps both sizes at 0, which isvalid reads as invalid.
    if (handle == nullptr) return;
    pixelWidth = width;
    pixelHeight = height;
}

SDLSmartTexture::~SDLSmartTexture() {
    // erase returns 0 once releaseTextures has destroyed the texture, so each texture is destroyed
    // at most once.
    if (handle != nullptr && liveTextures().erase(handle) != 0) SDL_DestroyTexture(handle);
}

std::shared_ptr<SDLSmartTexture> SDLSmartTexture::fromPixels(const Uint32* pixels, Uint32 width, Uint32 height) {
    std::shared_ptr<SDLSmartTexture> made(
        new SDLSmartTexture(createTexture(SDL_TEXTUREACCESS_STATIC, width, height), width, height));
    if (!made->isvalid()) return nullptr;
    // The pitch is the width times 4 bytes: a 64-pixel row is 256 bytes.
    SDL_UpdateTexture(made->handle, nullptr, pixels, static_cast<int>(width * sizeof(Uint32)));
    return made;
}

bool SDLSmartTexture::replacePixels(const Uint32* pixels) {
    return isvalid() && SDL_UpdateTexture(handle, nullptr, pixels, static_cast<int>(pixelWidth * sizeof(Uint32))) == 0;
}

std::shared_ptr<SDLSmartTexture> SDLSmartTexture::add(Uint8 id, Uint32 width, Uint32 height) {
    // An existing valid slot wins, and width and height are then ignored.
    if (id < mTextures.size() && mTextures[id] && mTextures[id]->isvalid()) {
        return mTextures[id];
    }
    std::shared_ptr<SDLSmartTexture> made(
        new SDLSmartTexture(createTexture(SDL_TEXTUREACCESS_TARGET, width, height), width, height));
    if (id >= mTextures.size()) mTextures.resize(static_cast<size_t>(id) + 1);
    // Even a failed texture is stored, so the slot holds an invalid entry, which get reports as
    // empty.
    mTextures[id] = made;
    return made->isvalid() ? made : nullptr;
}

std::shared_ptr<SDLSmartTexture> SDLSmartTexture::get(Uint8 id) {
    if (id >= mTextures.size() || !mTextures[id] || !mTextures[id]->isvalid()) {
        return nullptr;
    }
    return mTextures[id];
}

void SDLSmartTexture::put(Uint8 id, std::shared_ptr<SDLSmartTexture> texture) {
    if (id >= mTextures.size()) mTextures.resize(static_cast<size_t>(id) + 1);
    mTextures[id] = std::move(texture);
}

void SDLSmartTexture::insertSlot(Uint8 id) {
    // An id at or past the end leaves the registry unchanged: only existing slots move.
    if (id >= mTextures.size()) return;
    mTextures.insert(mTextures.begin() + id, nullptr);
}

void SDLSmartTexture::removeSlot(Uint8 id) {
    if (id < mTextures.size()) mTextures.erase(mTextures.begin() + id);
}

size_t SDLSmartTexture::count() { return mTextures.size(); }

void SDLSmartTexture::clear() { mTextures.clear(); }

void SDLSmartTexture::releaseTextures() {
    // The registry is emptied first, then every texture still live is destroyed, whoever else
    // holds it.
    mTextures.clear();
    for (SDL_Texture* texture : liveTextures()) SDL_DestroyTexture(texture);
    liveTextures().clear();
}

bool SDLSmartTexture::isvalid() const {
    // When invalid, it also sets the SDL error message.
    if (pixelWidth > 0 && pixelHeight > 0) {
        return true;
    }
    SDL_SetError("Texture dimensions can't be 0");
    return false;
}

void SDLSmartTexture::setBlendMode(SDL_BlendMode) { SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND); }

void SDLSmartTexture::setAlphaMod(Uint8 alpha) { SDL_SetTextureAlphaMod(handle, alpha); }

void SDLSmartTexture::setRenderTarget(SDL_Renderer* renderer) {
    SDL_SetRenderTarget(renderer, handle);
    // Cleared to transparent black so that earlier content does not show through.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
}

void SDLSmartTexture::renderCopy(SDL_Renderer* renderer, const SDL_Rect* source, const SDL_Rect* target) {
    SDL_RenderCopy(renderer, handle, source, target);
}

void SDLSmartTexture::renderCopyEX(SDL_Renderer* renderer, const SDL_Rect* source, const SDL_Rect* target,
                                   double angle, const SDL_Point* centre, SDL_RendererFlip flip) {
    SDL_RenderCopyEx(renderer, handle, source, target, angle, centre, flip);
}

void SDLSmartTexture::renderCopyTexIcon(GUI_View* view) { view->setIcon(handle, true); }
