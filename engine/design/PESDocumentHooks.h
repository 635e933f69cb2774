#pragma once
// The calls the document makes into the editor: the layer list's rows, the
// window title, and the rebuilding of layers whose stitches come from code
// outside the file formats (stitch-glyph text, shapes, scalable text) and of
// picture textures. The engine has no window: the application fills this
// table, and until then (and in tests and tools) every hook does nothing.
#include <SDL_pixels.h>

#include <functional>
#include <string>

class PESData;
class wkBuffer;

struct PESDocumentHooks {
    // --- Layer list rows (row i shows object i of pesdataList) ---
    // The selected row, -1 when none. Without a list nothing is selected.
    std::function<int()> selectedLayer;
    // Selects a row (-1: none) and runs the list's selection action.
    std::function<void(int row)> selectLayer;
    // Inserts a decorated layer row (border 1, grey border, colour strip).
    std::function<void(int row, const std::string& title)> insertLayerRow;
    // Removes a row; the list then selects the row that took its place.
    std::function<void(int row)> deleteLayerRow;
    // Removes every row.
    std::function<void()> deleteAllLayerRows;
    // Redraws object row's thumbnail into its row (icon and title).
    std::function<void(int row)> renderLayer;
    // After row `from` was deleted: moves the deleted row's thumbnail slot to
    // the end and makes the later slots the icons of their rows again.
    std::function<void(int from)> relinkLayerThumbnails;
    // The number of rows (the document and the list hold the same count).
    std::function<int()> layerRowCount;
    // The colour strip of a row.
    std::function<void(int row, SDL_Color colour)> setLayerRowColor;

    // --- Application shell ---
    // Makes the path the current file and puts its name into the title.
    std::function<void(const std::string& path)> setCurrentOpenFile;
    // Fetches a project URL from the content server into body; false when
    // the URL is not the server's or nothing arrived.
    std::function<bool(const std::string& url, wkBuffer& body)> downloadProject;
    // Tells the user that something could not be done (a message box).
    std::function<void(const std::string& title, const std::string& message)> showError;

    // --- Layers rebuilt from their settings while a project loads ---
    // Stitch-glyph text of layer row from its font, size, spacing and effect.
    std::function<void(int row)> rebuildStitchGlyphText;
    // Shape layer row from its shape settings.
    std::function<void(int row)> rebuildShape;
    // Scalable-font text object from its font and effect (its own text kept).
    std::function<void(PESData& object)> rebuildScalableText;
    // Whether the scalable font with that id is installed, so that a rebuild
    // lays the text out in its own font (it takes the first font otherwise).
    std::function<bool(int fontId)> scalableFontInstalled;

    // --- Pictures ---
    // Re-encodes the picture as its texture shows it into parameter.picture
    // (PNG); false keeps the stored bytes.
    std::function<bool(PESData& object)> encodePicture;
    // Makes the picture texture from parameter.picture; false when the
    // bytes do not decode.
    std::function<bool(PESData& object)> loadPictureTexture;
};

extern PESDocumentHooks pesDocumentHooks;

// Callers go through these: an unset hook does nothing (and selection reads -1).
int PES_HookSelectedLayer();
void PES_HookSelectLayer(int row);
void PES_HookInsertLayerRow(int row, const std::string& title);
void PES_HookDeleteLayerRow(int row);
void PES_HookDeleteAllLayerRows();
void PES_HookRenderLayer(int row);
void PES_HookRelinkLayerThumbnails(int from);
void PES_HookSetLayerRowColor(int row, SDL_Color colour);
// The row count; -1 without a list.
int PES_HookLayerRowCount();
void PES_HookSetCurrentOpenFile(const std::string& path);
bool PES_HookDownloadProject(const std::string& url, wkBuffer& body);
void PES_HookShowError(const std::string& title, const std::string& message);
void PES_HookRebuildStitchGlyphText(int row);
void PES_HookRebuildShape(int row);
void PES_HookRebuildScalableText(PESData& object);
// False without a hook: without a font list no font is installed.
bool PES_HookScalableFontInstalled(int fontId);
bool PES_HookEncodePicture(PESData& object);
// True without a hook: nothing here can tell a picture that does not decode.
bool PES_HookLoadPictureTexture(PESData& object);
