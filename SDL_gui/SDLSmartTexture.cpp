/*
 * A registry of shared render-target textures indexed by a Uint8 id. add reuses a valid slot, or
 * makes a texture and stores it in place or appends it. get only looks up. A texture counts as
 * valid only when its size was stored, which happens only when SDL_CreateTexture succeeded. A
 * failed texture therefore stays in its slot but is seen as invalid and replaced by the next add.
 */
#include "SDLSmartTexture.h"

#include <SDL_error.h>

#include "GUI_Log.h"
#include "GUI_View.h"
#include "GUI_WindowGlobals.h"

std::vector<std::shared_ptr<SDLSmartTexture>> SDLSmartTexture::mTextures;

SDLSmartTexture::SDLSmartTexture(Uint32 width, Uint32 height) {
    // The texture belongs to the renderer: it lives until the renderer goes at shutdown.
    handle = SDL_CreateTexture(GUI_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                               static_cast<int>(width), static_cast<int>(height));
    if (handle == nullptr) {
        GUI_LogError("SDLSmartTexture") << "SDL_CreateTexture" << " fail";
        return;
    }
    // The size is stored only on success, so isvalid reports false for a texture SDL could not
    // make.
    pixelWidth = width;
    pixelHeight = height;
}

std::shared_ptr<SDLSmartTexture> SDLSmartTexture::add(Uint8 id, Uint32 width, Uint32 height) {
    // The bound check comes first, so indexing happens only inside the vector.
    if (id < mTextures.size() && mTextures[id]->isvalid()) {
        return mTextures[id];
    }
    std::shared_ptr<SDLSmartTexture> made(new SDLSmartTexture(width, height));
    // With three slots, id 3 is appended, id 1 is replaced and id 5 is refused.
    if (id == mTextures.size()) {
        mTextures.push_back(made);
    } else if (id < mTextures.size()) {
        mTextures[id] = made;
    } else {
        // Slots are never left empty: an id beyond the next free one is refused.
        GUI_LogError("SDLSmartTexture") << "slot " << static_cast<int>(id) << " out of order";
        return nullptr;
    }
    // A failed creation still takes the slot but returns empty.
    return made->isvalid() ? made : nullptr;
}

std::shared_ptr<SDLSmartTexture> SDLSmartTexture::get(Uint8 id) {
    if (id >= mTextures.size() || !mTextures[id]->isvalid()) {
        return nullptr;
    }
    return mTextures[id];
}

size_t SDLSmartTexture::count() { return mTextures.size(); }

void SDLSmartTexture::clear() { mTextures.clear(); }

bool SDLSmartTexture::isvalid() const {
    if (pixelWidth > 0 && pixelHeight > 0) {
        return true;
    }
    // Setting the SDL error lets callers read the reason through SDL_GetError.
    SDL_SetError("Texture dimensions can't be 0");
    return false;
}

// The mode argument is ignored.
void SDLSmartTexture::setBlendMode(SDL_BlendMode) { SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND); }

void SDLSmartTexture::setAlphaMod(Uint8 alpha) { SDL_SetTextureAlphaMod(handle, alpha); }

void SDLSmartTexture::setRenderTarget(SDL_Renderer* renderer) {
    SDL_SetRenderTarget(renderer, handle);
    // The target is cleared to transparent black before any drawing.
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
