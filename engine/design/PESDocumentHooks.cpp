/*
 * Defines the one hook table and a wrapper for each hook. Each wrapper calls its hook if the
 * application has set it, and otherwise falls back to a fixed result. Hooks that return nothing
 * then do nothing at all. Queries fall back to -1 for the selected row and the row count, and to
 * false for the font check, picture encoding and downloads. Texture loading alone falls back to
 * true.
 */
#include "engine/design/PESDocumentHooks.h"

// Empty until the application assigns its members; the wrappers read it at call time, so a hook
// may be set or replaced at any point.
PESDocumentHooks pesDocumentHooks;

// Gives -1 without a hook; selectedAnchor then inserts after the last row.
int PES_HookSelectedLayer() { return pesDocumentHooks.selectedLayer ? pesDocumentHooks.selectedLayer() : -1; }

void PES_HookSelectLayer(int row) {
    if (pesDocumentHooks.selectLayer) pesDocumentHooks.selectLayer(row);
}

void PES_HookInsertLayerRow(int row, const std::string& title) {
    if (pesDocumentHooks.insertLayerRow) pesDocumentHooks.insertLayerRow(row, title);
}

void PES_HookDeleteLayerRow(int row) {
    if (pesDocumentHooks.deleteLayerRow) pesDocumentHooks.deleteLayerRow(row);
}

void PES_HookDeleteAllLayerRows() {
    if (pesDocumentHooks.deleteAllLayerRows) pesDocumentHooks.deleteAllLayerRows();
}

void PES_HookRenderLayer(int row) {
    if (pesDocumentHooks.renderLayer) pesDocumentHooks.renderLayer(row);
}

void PES_HookRelinkLayerThumbnails(int from) {
    if (pesDocumentHooks.relinkLayerThumbnails) pesDocumentHooks.relinkLayerThumbnails(from);
}

void PES_HookSetLayerRowColor(int row, SDL_Color colour) {
    if (pesDocumentHooks.setLayerRowColor) pesDocumentHooks.setLayerRowColor(row, colour);
}

void PES_HookSetCurrentOpenFile(const std::string& path) {
    if (pesDocumentHooks.setCurrentOpenFile) pesDocumentHooks.setCurrentOpenFile(path);
}

void PES_HookRebuildStitchGlyphText(int row) {
    if (pesDocumentHooks.rebuildStitchGlyphText) pesDocumentHooks.rebuildStitchGlyphText(row);
}

void PES_HookRebuildShape(int row) {
    if (pesDocumentHooks.rebuildShape) pesDocumentHooks.rebuildShape(row);
}

void PES_HookRebuildScalableText(PESData& object) {
    if (pesDocumentHooks.rebuildScalableText) pesDocumentHooks.rebuildScalableText(object);
}

bool PES_HookScalableFontInstalled(int fontId) {
    return pesDocumentHooks.scalableFontInstalled ? pesDocumentHooks.scalableFontInstalled(fontId) : false;
}

// False without a hook, so the stored picture bytes stay as they are.
bool PES_HookEncodePicture(PESData& object) {
    return pesDocumentHooks.encodePicture ? pesDocumentHooks.encodePicture(object) : false;
}

bool PES_HookLoadPictureTexture(PESData& object) {
    // PES_RestorePictureTexture ignores this result in any case.
    return pesDocumentHooks.loadPictureTexture ? pesDocumentHooks.loadPictureTexture(object) : true;
}

bool PES_HookDownloadProject(const std::string& url, wkBuffer& body) {
    return pesDocumentHooks.downloadProject ? pesDocumentHooks.downloadProject(url, body) : false;
}

void PES_HookShowError(const std::string& title, const std::string& message) {
    if (pesDocumentHooks.showError) pesDocumentHooks.showError(title, message);
}

// Gives -1 without a hook, a value no real count can have, so a caller can tell a missing list
// from an empty one.
int PES_HookLayerRowCount() { return pesDocumentHooks.layerRowCount ? pesDocumentHooks.layerRowCount() : -1; }
