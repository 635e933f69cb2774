/*
 * Holds the document's global state (the layer list, one clipboard object, the change flag and the
 * application hint) and edits the layer list by index. Each edit checks its index against
 * pesdataList and then calls the PES_Hook functions, so the layer rows, thumbnails and selection
 * follow the list.
 */
#include "PES/PESDocument.h"

#include <utility>

#include "PES/PESDocumentHooks.h"

std::vector<PESData> pesdataList;
UndoRedo undoRedo;
PESData clipboardData;
bool hasClipboard = false;
bool hasChange = true;
std::string pes_app_hint;

namespace {

// A duplicate lands this far right of and below its source, design units (2.5 mm).
constexpr int kDuplicateOffset = 25;

// Tests the sign before the cast, so a negative index never turns into a huge size_t.
bool validIndex(int i) { return i >= 0 && static_cast<size_t>(i) < pesdataList.size(); }

// Re-renders each row from `from` to the end of the list; a negative `from` renders nothing.
void renderRows(int from) {
    for (int j = from; validIndex(j); ++j) PES_HookRenderLayer(j);
}

}  // namespace

void flagChange() { hasChange = true; }

void setApplicationHint(const std::string& text) {
    if (text != pes_app_hint) pes_app_hint = text;
}

void copyLayer(int i) {
    if (!validIndex(i)) return;
    clipboardData = pesdataList[i];
    hasClipboard = true;
}

// On a locked layer the copy still happens but deleteLayer keeps the layer, so cutting it only
// copies it.
void cutLayer(int i) {
    if (validIndex(i)) {
        copyLayer(i);
        deleteLayer(i);
    }
    flagChange();
}

// Locked layers stay. The change flag is set, and an empty list clears the selection, even when
// nothing was removed.
void deleteLayer(int i) {
    if (validIndex(i) && pesdataList[i].parameter.locked) return;
    if (validIndex(i)) {
        pesdataList[i].clear();
        pesdataList.erase(pesdataList.begin() + i);
        PES_HookDeleteLayerRow(i);
        PES_HookRelinkLayerThumbnails(i);
    }
    if (pesdataList.empty()) PES_HookSelectLayer(-1);
    flagChange();
}

void sendBackward(int i) {
    if (!validIndex(i) || !validIndex(i - 1)) return;
    std::swap(pesdataList[i], pesdataList[i - 1]);
    PES_HookRenderLayer(i);
    PES_HookRenderLayer(i - 1);
    PES_HookSelectLayer(i);
    // The last selection is i - 1, where the moved layer now sits.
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

void mergeDownLayer(int i) {
    if (!validIndex(i) || !validIndex(i + 1)) return;
    pesdataList[i].merge(pesdataList[i + 1]);
    PES_HookRenderLayer(i);
    pesdataList[i].storeMergedData();
    deleteLayer(i + 1);
    PES_HookSelectLayer(i);
}

void duplicateLayer(int i) {
    if (!validIndex(i)) return;
    PESData copy = pesdataList[i];
    copy.parameter.locked = false;
    copy.parameter.visible = true;
    const std::string title = pesdataList[i].parameter.text;
    pesdataList.insert(pesdataList.begin() + i + 1, std::move(copy));
    // Taken after the insert, which may reallocate the list and move every layer.
    PESData& inserted = pesdataList[i + 1];
    inserted.parameter.Tag = "";
    inserted.translate(kDuplicateOffset, kDuplicateOffset);
    inserted.recalculate();
    PES_HookInsertLayerRow(i + 1, title);
    PES_HookSelectLayer(i + 1);
    renderRows(i + 1);
}

int insertLayer(const PESData& object) {
    int anchor = PES_HookSelectedLayer();
    // With no valid selection the object goes after the last layer: on an empty list the anchor is
    // -1 and the object lands at 0.
    if (anchor < 0 || static_cast<size_t>(anchor) >= pesdataList.size()) {
        anchor = static_cast<int>(pesdataList.size()) - 1;
    }
    const int index = anchor + 1;
    pesdataList.insert(pesdataList.begin() + index, object);
    PES_HookInsertLayerRow(index, object.parameter.text);
    renderRows(anchor < 0 ? 0 : anchor);
    PES_HookSelectLayer(index);
    return index;
}

int appendLayer(const PESData& object) {
    pesdataList.push_back(object);
    const int index = static_cast<int>(pesdataList.size()) - 1;
    PES_HookInsertLayerRow(index, object.parameter.text);
    PES_HookRenderLayer(index);
    PES_HookSelectLayer(index);
    return index;
}
