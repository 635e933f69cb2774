/*
 * Holds the document's global state and the raw layer operations on pesdataList. Most of these
 * operations edit the vector and then call the hooks that keep the layer rows, thumbnails and
 * selection in step. New objects from insertLayer and appendLayer go through insertAfter or
 * appendAtEnd. Both first refuse a full design or a picture past the pixel limit, then give the
 * object a serial that no other layer holds. Commands find their layer again by that serial after
 * reordering. PES_DesignSnapshot strips canvas-only state for the clipboard and the undo history.
 */
#include "engine/design/PESDocument.h"

#include <utility>

#include "engine/core/GUI_Log.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PictureLimit.h"

std::vector<PESData> pesdataList;
UndoRedo undoRedo;
PESData clipboardData;
bool hasClipboard = false;
// Starts true, so a new document counts as changed until the first status refresh.
bool hasChange = true;
std::string pes_app_hint;
unsigned clipboardGeneration = 0;

namespace {

// A duplicate lands this far right of and below its source, design units (2.5 mm).
constexpr int kDuplicateOffset = 25;

// The bounds check that every operation shares; a negative index and a past-the-end index both
// fail it.
bool validIndex(int i) { return i >= 0 && static_cast<size_t>(i) < pesdataList.size(); }

// Returns true after logging when the design is full; callers return at once on true.
bool refuseWhenFull(const char* where) {
    if (canInsertLayer()) return false;
    GUI_LogWarning(where) << "the design already holds " << kMaxLayers << " layers";
    return true;
}

// A picture layer that would take the design's pictures past their limit
// is refused, as the project reader refuses it: every design the editor
// makes opens again.
bool refusePictureBeyondLimit(const PESData& object, const char* where) {
    if (PES_PictureFitsDesign(object)) return false;
    GUI_LogWarning(where) << PES_PicturesTooLargeText(PES_DesignPicturePixels() + PES_LayerPicturePixels(object));
    return true;
}

// Erases the object, then its row, then relinks the thumbnail slots from i on, because every later
// row moved up by one.
void eraseLayer(int i) {
    pesdataList[i].clear();
    pesdataList.erase(pesdataList.begin() + i);
    PES_HookDeleteLayerRow(i);
    PES_HookRelinkLayerThumbnails(i);
}

}  // namespace

void flagChange() { hasChange = true; }

// A linear search. Serial 0 means "not assigned yet" and matches nothing, not even a layer whose
// serial is still 0.
int PES_LayerIndexOf(uint64_t serial) {
    if (serial == 0) return -1;
    for (size_t i = 0; i < pesdataList.size(); ++i) {
        if (pesdataList[i].layerSerial == serial) return static_cast<int>(i);
    }
    return -1;
}

// Gives a serial on demand to a row that does not have one yet, so the returned value is 0 only
// for an invalid index.
uint64_t PES_LayerSerialAt(int i) {
    if (!validIndex(i)) return 0;
    if (pesdataList[i].layerSerial == 0) PES_GiveLayerSerial(pesdataList[i]);
    return pesdataList[i].layerSerial;
}

// Counts the other layers that hold object's serial; the address test stops an object already in
// pesdataList from counting itself. A zero serial, or one another layer shares, is replaced by the
// next value of a counter that only rises. Example: two layers both hold 3; passing one of them
// finds one holder, so it gets a new serial.
void PES_GiveLayerSerial(PESData& object) {
    static uint64_t lastSerial = 0;
    int holders = 0;
    for (const PESData& layer : pesdataList) {
        if (object.layerSerial != 0 && layer.layerSerial == object.layerSerial && &layer != &object) ++holders;
    }
    if (object.layerSerial == 0 || holders > 0) object.layerSerial = ++lastSerial;
}

bool canInsertLayer() { return pesdataList.size() < kMaxLayers; }

// Read from the stored bytes, so no texture is needed to count the pixels.
uint64_t PES_LayerPicturePixels(const PESData& object) {
    if (object.parameter.type != PESData::ObjectPicture) return 0;
    const wkBuffer& picture = object.parameter.picture;
    return PES_PicturePixels(reinterpret_cast<const unsigned char*>(picture.getData()), picture.size());
}

uint64_t PES_DesignPicturePixels() {
    uint64_t pixels = 0;
    for (const PESData& layer : pesdataList) pixels += PES_LayerPicturePixels(layer);
    return pixels;
}

// Counts the object on top of every layer already in the document; for a duplicate this is right,
// since the copy adds its pixels again. The test uses <=, so a total exactly at the limit fits and
// one pixel more does not.
bool PES_PictureFitsDesign(const PESData& object) {
    const uint64_t added = PES_LayerPicturePixels(object);
    return added == 0 || PES_DesignPicturePixels() + added <= kDesignPicturePixelLimit;
}

// Copies first and then uses the moving form, so both forms clear the same fields.
PESData PES_DesignSnapshot(const PESData& object) { return PES_DesignSnapshot(PESData(object)); }

// Zeroes the canvas-only fields and drops the texture; a restored snapshot shows up unselected and
// idle until PES_RestorePictureTexture makes its texture again.
PESData PES_DesignSnapshot(PESData&& object) {
    PESData copy = std::move(object);
    copy.pictureTexture.reset();
    copy.selected = false;
    copy.dragging = false;
    copy.scaling = false;
    copy.rotating = false;
    copy.rotateAngle = 0;
    copy.previewRotation = 0;
    copy.drawnOnCanvas = false;
    copy.textureId = 0;
    return copy;
}

// Loads a texture only for a picture layer that has stored bytes and no texture. The hook's result
// is ignored, so bytes that do not decode leave the layer without a texture.
void PES_RestorePictureTexture(PESData& object) {
    if (object.parameter.type == PESData::ObjectPicture && !object.pictureTexture &&
        object.parameter.picture.size() != 0) {
        PES_HookLoadPictureTexture(object);
    }
}

void setApplicationHint(const std::string& text) {
    if (text != pes_app_hint) pes_app_hint = text;
}

// The generation rises on every copy, even a copy of the same layer, so an undo compares the
// number instead of the contents.
void copyLayer(int i) {
    if (!validIndex(i)) return;
    clipboardData = PES_DesignSnapshot(pesdataList[i]);
    hasClipboard = true;
    ++clipboardGeneration;
}

// An invalid index copies and deletes nothing but still flags a change.
void cutLayer(int i) {
    if (validIndex(i)) {
        copyLayer(i);
        deleteLayer(i);
    }
    flagChange();
}

// A locked layer returns before the change flag is set. An invalid index changes nothing in the
// list, but it still clears the selection when the list is empty, and it flags a change.
void deleteLayer(int i) {
    if (validIndex(i) && pesdataList[i].parameter.locked) return;
    if (validIndex(i)) eraseLayer(i);
    if (pesdataList.empty()) PES_HookSelectLayer(-1);
    flagChange();
}

void removeInsertedLayer(int i) {
    if (validIndex(i)) eraseLayer(i);
    if (pesdataList.empty()) PES_HookSelectLayer(-1);
    flagChange();
}

// Both swapped rows are redrawn. Selecting i and then i - 1 leaves i - 1 selected, and the list's
// selection action runs for each call.
void sendBackward(int i) {
    if (!validIndex(i) || !validIndex(i - 1)) return;
    std::swap(pesdataList[i], pesdataList[i - 1]);
    PES_HookRenderLayer(i);
    PES_HookRenderLayer(i - 1);
    PES_HookSelectLayer(i);
    PES_HookSelectLayer(i - 1);
}

void bringForward(int i) {
    if (!validIndex(i) || !validIndex(i + 1)) return;
    std::swap(pesdataList[i], pesdataList[i + 1]);
    PES_HookRenderLayer(i);
    PES_HookRenderLayer(i + 1);
    PES_HookSelectLayer(i);
    PES_HookSelectLayer(i + 1);
}

// The removal goes through deleteLayer, so the lock rule applies to object i + 1; row i is
// selected at the end.
void mergeDownLayer(int i) {
    if (!validIndex(i) || !validIndex(i + 1)) return;
    pesdataList[i].merge(pesdataList[i + 1]);
    PES_HookRenderLayer(i);
    pesdataList[i].storeMergedData();
    deleteLayer(i + 1);
    PES_HookSelectLayer(i);
}

// The copy's serial is set to 0 first so that PES_GiveLayerSerial always issues a new one. The
// title comes from the source. The tag is cleared, and the offset is applied to the inserted
// object and followed by recalculate.
void duplicateLayer(int i) {
    if (!validIndex(i) || refuseWhenFull("duplicateLayer()") ||
        refusePictureBeyondLimit(pesdataList[i], "duplicateLayer()")) {
        return;
    }
    PESData copy = pesdataList[i];
    copy.parameter.locked = false;
    copy.parameter.visible = true;
    const std::string title = pesdataList[i].parameter.text;
    copy.layerSerial = 0;
    PES_GiveLayerSerial(copy);
    pesdataList.insert(pesdataList.begin() + i + 1, std::move(copy));
    PESData& inserted = pesdataList[i + 1];
    inserted.parameter.Tag = "";
    inserted.translate(kDuplicateOffset, kDuplicateOffset);
    inserted.recalculate();
    PES_HookInsertLayerRow(i + 1, title);
    PES_HookSelectLayer(i + 1);
    PES_HookRenderLayer(i + 1);
}

namespace {

// Falls back to the last row when no valid row is selected; with an empty list that gives -1,
// which inserts at row 0.
int selectedAnchor() {
    const int anchor = PES_HookSelectedLayer();
    if (anchor < 0 || static_cast<size_t>(anchor) >= pesdataList.size()) {
        return static_cast<int>(pesdataList.size()) - 1;
    }
    return anchor;
}

// An anchor outside -1..size-1 becomes the last row. Example: with 3 layers, anchor 7 becomes 2
// and the object goes to index 3; anchor -1 puts it at index 0.
template <class Object>
int insertAfter(int anchor, Object&& object) {
    if (refuseWhenFull("insertLayer()") || refusePictureBeyondLimit(object, "insertLayer()")) return -1;
    if (anchor < -1 || anchor >= static_cast<int>(pesdataList.size()))
        anchor = static_cast<int>(pesdataList.size()) - 1;
    const int index = anchor + 1;
    pesdataList.insert(pesdataList.begin() + index, std::forward<Object>(object));
    // The serial is given after the insert, so the holder count sees every other layer and skips
    // the new object by its address.
    PES_GiveLayerSerial(pesdataList[index]);
    // The later rows moved up with their thumbnails: only the new one is drawn.
    PES_HookInsertLayerRow(index, pesdataList[index].parameter.text);
    PES_HookRenderLayer(index);
    PES_HookSelectLayer(index);
    return index;
}

// The same checks, serial and hooks as insertAfter, with the object always placed last.
template <class Object>
int appendAtEnd(Object&& object) {
    if (refuseWhenFull("appendLayer()") || refusePictureBeyondLimit(object, "appendLayer()")) return -1;
    pesdataList.push_back(std::forward<Object>(object));
    PES_GiveLayerSerial(pesdataList.back());
    const int index = static_cast<int>(pesdataList.size()) - 1;
    PES_HookInsertLayerRow(index, pesdataList[index].parameter.text);
    PES_HookRenderLayer(index);
    PES_HookSelectLayer(index);
    return index;
}

}  // namespace

int insertLayer(const PESData& object) { return insertAfter(selectedAnchor(), object); }
int insertLayer(PESData&& object) { return insertAfter(selectedAnchor(), std::move(object)); }
int insertLayerAfter(int anchor, const PESData& object) { return insertAfter(anchor, object); }
int insertLayerAfter(int anchor, PESData&& object) { return insertAfter(anchor, std::move(object)); }
int appendLayer(const PESData& object) { return appendAtEnd(object); }
int appendLayer(PESData&& object) { return appendAtEnd(std::move(object)); }
