#pragma once
// RGBA render-target textures that remember their pixel size, in one
// registry indexed by a small id: the layer thumbnails. A slot, once made, is
// reused for whatever layer holds that row later; nothing removes a slot
// while the program runs.
#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_stdinc.h>

#include <memory>
#include <vector>

class GUI_View;

class SDLSmartTexture {
public:
    // The valid texture of slot `id`, or a new one of the size put there
    // (appended when `id` is the registry's size); empty when creation failed.
    static std::shared_ptr<SDLSmartTexture> add(Uint8 id, Uint32 width, Uint32 height);
    // The valid texture of slot `id`, or empty; never creates anything.
    static std::shared_ptr<SDLSmartTexture> get(Uint8 id);
    static size_t count();
    // Empties the registry (shutdown, tests).
    static void clear();

    bool isvalid() const;
    Uint32 width() const { return pixelWidth; }
    Uint32 height() const { return pixelHeight; }
    SDL_Texture* texture() const { return handle; }
    // Always blends, whatever mode is asked for: every caller draws with alpha.
    void setBlendMode(SDL_BlendMode mode);
    void setAlphaMod(Uint8 alpha);
    // Draws into this texture from fully transparent pixels on.
    void setRenderTarget(SDL_Renderer* renderer);
    void renderCopy(SDL_Renderer* renderer, const SDL_Rect* source, const SDL_Rect* target);
    void renderCopyEX(SDL_Renderer* renderer, const SDL_Rect* source, const SDL_Rect* target, double angle,
                      const SDL_Point* centre, SDL_RendererFlip flip);
    // The view shows this texture as a shared icon, so it never frees it.
    void renderCopyTexIcon(GUI_View* view);

private:
    SDLSmartTexture(Uint32 width, Uint32 height);
    SDL_Texture* handle = nullptr;
    Uint32 pixelWidth = 0;
    Uint32 pixelHeight = 0;
    static std::vector<std::shared_ptr<SDLSmartTexture>> mTextures;
};
