/*
 * Shows one texture in a view, scaled to fit, and can swap it for a picture fetched through the
 * application's fetcher. A download holds only a weak copy of the view's shared self pointer,
 * which the destructor also sets to null, so a late reply never touches a deleted view. A reply is
 * decoded, made a texture on GUI_renderer and passed to setIcon.
 */
#include "toolkit/drawing/GUI_Image.h"

#include <SDL_image.h>
#include <SDL_log.h>
#include <SDL_render.h>

#include <algorithm>

#include "engine/core/wkBuffer.h"
#include "toolkit/drawing/GUI_ImageLoading.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

namespace {
GUI_ImageFetcher imageFetcher;
}  // namespace

void GUI_SetImageFetcher(GUI_ImageFetcher fetcher) { imageFetcher = std::move(fetcher); }

GUI_Image::GUI_Image(GUI_View* parent, SDL_Texture* texture, int x, int y, int w, int h, int)
    : GUI_View(parent, "", x, y, w, h, cClear), self(std::make_shared<GUI_Image*>(this)) {
    setIcon(texture, false);
    // With a zero size and a 64 x 32 texture the view becomes 64 x 32; without a texture it stays
    // 0 wide.
    if (w == 0) {
        area.w = texture != nullptr ? iconRect.w : 0;
    }
    if (h == 0) {
        area.h = texture != nullptr ? iconRect.h : 0;
    }
    setBorder(0);
}

// Clearing the pointee as well means a reply that has already locked the token still sees null.
GUI_Image::~GUI_Image() { *self = nullptr; }

void GUI_Image::download(const std::string& host, int port, const std::string& path) {
    if (!imageFetcher) {
        return;
    }
    SDL_Log("Download: %s", host.c_str());
    std::weak_ptr<GUI_Image*> token = self;
    imageFetcher(host, port, path, [token](const wkBuffer& body) {
        const std::shared_ptr<GUI_Image*> alive = token.lock();
        if (!alive || *alive == nullptr || body.size() == 0) {
            return;
        }
        SDL_Surface* surface =
            GUI_DecodePicture(reinterpret_cast<const unsigned char*>(body.getData()), body.size());
        SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(GUI_renderer, surface) : nullptr;
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        (*alive)->setIcon(texture, false);
    });
}

void GUI_Image::draw() {
    if (!isVisible()) {
        return;
    }
    predraw();
    if (icon != nullptr && iconRect.w > 0 && iconRect.h > 0) {
        if (iconColor.a != 0) {
            SDL_SetTextureColorMod(icon, iconColor.r, iconColor.g, iconColor.b);
        }
        // The fit factor is the smaller ratio: area 200 x 100 and picture 400 x 100 give f = 0.5,
        // drawn 200 x 50.
        const float f = std::min(static_cast<float>(area.w) / iconRect.w, static_cast<float>(area.h) / iconRect.h);
        const SDL_Rect target{0, 0, static_cast<int>(iconRect.w * f), static_cast<int>(iconRect.h * f)};
        SDL_RenderCopyEx(GUI_renderer, icon, nullptr, &target, 0, nullptr, SDL_FLIP_NONE);
    }
    if (drawCallback) {
        drawCallback(this);
    }
    if (border > 0) {
        drawBorderOutline(borderColor);
        narrowClipInsideBorder();
    }
}
