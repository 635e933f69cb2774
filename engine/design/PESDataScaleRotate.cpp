// Scale and rotation handle drags of a design object (the canvas calls these
// for the selected object). A scale drag only stretches a screen rectangle;
// its end scales the object's paths and regenerates the stitches. A rotation
// drag tracks the angle; its end rotates the object.

#include <algorithm>
#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/design/PESData.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESDataHandles.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Primitives.h"

namespace {

// The stitches of a vector object sewn from its outline as it lies.
void sewFromOutline(PESData& object) {
    if (object.isOXSF()) {
        object.applyOXSFFill();
    } else {
        object.applyStroke(true);
        object.applyFill(true);
    }
}

// The scale rectangle never collapses or turns inside out, and stays within
// the 16-bit sizes the toolkit's rectangles hold (pixels).
constexpr int kMinScaleRectSize = 1;
constexpr int kMaxScaleRectSize = 65535;

int clampedSize(double size) {
    if (!(size >= kMinScaleRectSize)) return kMinScaleRectSize;  // NaN too
    if (size >= kMaxScaleRectSize) return kMaxScaleRectSize;
    return static_cast<int>(size);
}

bool screenRect(const PESData& object, float scale, int ox, int oy, SDL_Rect& rect) {
    if (!pesDataCanvasHooks.getRect) return false;
    rect = pesDataCanvasHooks.getRect(object, scale, ox, oy);
    return true;
}

bool usableFactor(float factor) { return std::isfinite(factor) && factor > 0; }

}  // namespace

int PESData::handleScale(float scale, int ox, int oy, int mx, int my) {
    SDL_Rect rect;
    if (parameter.type != ObjectVector || !screenRect(*this, scale, ox, oy, rect)) {
        return kScaleHandleNone;
    }
    return scaleHandleAt(rect, GUI_scale, mx, my);
}

void PESData::beginScale(float scale, int ox, int oy) {
    SDL_Rect rect;
    if (parameter.type != ObjectVector || !screenRect(*this, scale, ox, oy, rect)) return;
    scaleRect = rect;
    scaling = true;
    scaleDragX = 0;
    scaleStartWidth = static_cast<float>(scaleRect.w);
    // A flat object has no proportions to keep (0).
    scaleAspect =
        textureHeight != 0 ? static_cast<float>(textureWidth) / static_cast<float>(textureHeight) : 0.f;
}

void PESData::doScale(float /*scale*/, int /*ox*/, int /*oy*/, int dx, int dy, int handle) {
    if (parameter.type != ObjectVector) return;
    scaleDragX += static_cast<float>(dx);
    switch (handle) {
        case kScaleHandleRight:
            scaleRect.w = clampedSize(static_cast<double>(scaleRect.w) + dx);
            break;
        case kScaleHandleBottom:
            scaleRect.h = clampedSize(static_cast<double>(scaleRect.h) + dy);
            break;
        case kScaleHandleCorner: {
            // Keeps the proportions the object had when the drag began.
            scaleRect.w = clampedSize(std::round(scaleStartWidth + scaleDragX));
            if (usableFactor(scaleAspect)) {
                scaleRect.h = clampedSize(std::round(scaleRect.w / static_cast<double>(scaleAspect)));
            }
            break;
        }
        default:
            break;
    }
    scaleRect.w = clampedSize(scaleRect.w);
    scaleRect.h = clampedSize(scaleRect.h);
}

void PESData::endScale(float scale, int ox, int oy) {
    if (parameter.type != ObjectVector) return;
    SDL_Rect rect = {0, 0, 0, 0};
    const bool haveRect = screenRect(*this, scale, ox, oy, rect);
    // An object without width or height on screen (a line) cannot be scaled
    // by a ratio: the paths would collapse or become non-finite.
    float sx = 0;
    float sy = 0;
    if (haveRect && rect.w != 0 && rect.h != 0) {
        sx = static_cast<float>(scaleRect.w) / static_cast<float>(rect.w);
        sy = static_cast<float>(scaleRect.h) / static_cast<float>(rect.h);
    }
    if (!usableFactor(sx) || !usableFactor(sy)) {
        GUI_LogWarning("PESData::endScale()") << "scale skipped: " << scaleRect.w << " x " << scaleRect.h
                                              << " from " << rect.w << " x " << rect.h;
        scaling = false;
        return;
    }

    if (pesDataCanvasHooks.clearScalableFontSizeSelection &&
        pesDataCanvasHooks.clearScalableFontSizeSelection()) {
        parameter.fontSizeIndex = -1;  // no longer a listed size
    }
    parameter.convertToStitch = false;
    const int oldLeft = left;
    const int oldTop = top;
    blocks.clear();

    if (isOXSF()) {
        parameter.oxsfScaleX *= sx;
        parameter.oxsfScaleY *= sy;
        GUI_Log("oxsf scale x:%.2f, y:%.2f\n", parameter.oxsfScaleX, parameter.oxsfScaleY);
    }
    for (GUI_Path* path : paths) {
        if (path) path->scale(sx, sy);
    }
    sewFromOutline(*this);

    // Scaling about the design origin moved the object: put its top-left
    // corner back.
    recalculate();
    translate(oldLeft - left, oldTop - top);
    recalculate();
    scaling = false;
}

bool PESData::handleRotate(float scale, int ox, int oy, int mx, int my) {
    SDL_Rect rect;
    if (!screenRect(*this, scale, ox, oy, rect)) return false;
    return isOnRotationHandle(rect, GUI_scale, mx, my);
}

void PESData::beginRotate(float /*scale*/, int /*ox*/, int /*oy*/) {}

void PESData::doRotate(float scale, int ox, int oy, int mx, int my) {
    if (!pesDataCanvasHooks.getBound) return;
    rotateAngle = rotationDragAngle(pesDataCanvasHooks.getBound(*this, scale, ox, oy), mx, my);
    rotating = true;
}

void PESData::endRotate(float /*scale*/, int /*ox*/, int /*oy*/) {
    parameter.rotateValue = rotationValueAfterTurn(parameter.rotateValue, rotateAngle, parameter.type);
    recalculate();
    // Scalable text is laid out again at its new turn, about its centre: the
    // same text as any later rebuild from its settings makes. In a font that
    // is not installed that would be another font: its own outline turns.
    const bool laidOut = isOXSF() && !parameter.convertToStitch && pesDocumentHooks.rebuildScalableText &&
                         PES_HookScalableFontInstalled(parameter.fontIndex);
    if (laidOut) {
        PES_HookRebuildScalableText(*this);
    } else {
        rotate(rotateAngle);
    }
    if (parameter.type == ObjectVector && !laidOut && !parameter.convertToStitch) {
        // Sewn again where the outline now lies, as opening the project or a
        // colour change sews it: turned stitches would be rounded otherwise.
        blocks.clear();
        sewFromOutline(*this);
        recalculate();
    }
    rotateAngle = 0;
    rotating = false;
}
