#pragma once
// The layer thumbnails: RGBA textures that remember their pixel size, in
// one registry indexed by a small id (the layer row). A slot holds the
// row's picture; its `canvasPicture` holds the same drawing at the canvas's
// zoom. Slots may be made in any order: the slots before a new one stay
// empty until their rows are drawn. Inserting and removing rows inserts and
// removes their slots, so the later rows keep their pictures.
#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_stdinc.h>

#include <memory>
#include <vector>

class GUI_View;

class SDLSmartTexture {
public:
    // The valid texture of slot `id`, or a new render target of the size put
    // there; empty when creation failed.
    static std::shared_ptr<SDLSmartTexture> add(Uint8 id, Uint32 width, Uint32 height);
    // The valid texture of slot `id`, or empty; never creates anything.
    static std::shared_ptr<SDLSmartTexture> get(Uint8 id);
    // Makes texture the content of slot `id` (empty clears the slot).
    static void put(Uint8 id, std::shared_ptr<SDLSmartTexture> texture);
    // An empty slot at `id`; the later slots move up by one.
    static void insertSlot(Uint8 id);
    // Slot `id` goes; the later slots move down by one.
    static void removeSlot(Uint8 id);
    // The number of slots, empty ones included.
    static size_t count();
    // Empties the registry (a new document, shutdown, tests).
    static void clear();
    // Frees every texture made here while the renderer still exists
    // (GUI_Quit, before the renderer goes); later frees do nothing.
    static void releaseTextures();

    // A static texture holding the 0xAARRGGBB pixels, uploaded once; blends.
    static std::shared_ptr<SDLSmartTexture> fromPixels(const Uint32* pixels, Uint32 width, Uint32 height);
    // Replaces the pixels of a texture made by fromPixels with as many
    // 0xAARRGGBB pixels; false when it cannot.
    bool replacePixels(const Uint32* pixels);

    ~SDLSmartTexture();
    SDLSmartTexture(const SDLSmartTexture&) = delete;
    SDLSmartTexture& operator=(const SDLSmartTexture&) = delete;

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

    float unitScale = 0;  // picture pixels per design unit of the drawing it holds
    std::shared_ptr<SDLSmartTexture> canvasPicture;  // the slot's drawing at the canvas zoom
    // Zoomed in beyond canvasPicture's scale: the part of the drawing the
    // window shows, whose top-left lies at (unitLeft, unitTop) drawing units.
    std::shared_ptr<SDLSmartTexture> windowPicture;
    float unitLeft = 0;
    float unitTop = 0;

private:
    SDLSmartTexture(SDL_Texture* made, Uint32 width, Uint32 height);
    SDL_Texture* handle = nullptr;
    Uint32 pixelWidth = 0;
    Uint32 pixelHeight = 0;
    static std::vector<std::shared_ptr<SDLSmartTexture>> mTextures;
};
