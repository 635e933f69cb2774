#pragma once
// The document: one design object per layer, in drawing order (object 0 is
// drawn first), with the change flag, the clipboard and the undo history,
// and the raw layer operations that keep the objects and the layer list's
// rows (reached through PESDocumentHooks) in step. Row i shows object i.
//
// The layer operations are not undoable by themselves: the edit commands
// call them. Every index outside its documented range changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/design/PESData.h"
#include "engine/design/UndoRedo.h"

extern std::vector<PESData> pesdataList;
extern UndoRedo undoRedo;
extern PESData clipboardData;     // the layer last copied or cut
extern bool hasClipboard;         // clipboardData holds a layer
extern bool hasChange;            // changed since the canvas last refreshed the status
extern std::string pes_app_hint;  // application hint text
// Counts every copy into the clipboard, so an undo can tell whether the
// clipboard still holds what it put there.
extern unsigned clipboardGeneration;

// A design holds at most this many layers; every insertion refuses more.
constexpr size_t kMaxLayers = 16;
// Room for one more layer.
bool canInsertLayer();
// The pixels a picture layer's bytes declare (0 for every other layer), and
// those of all the document's picture layers together.
uint64_t PES_LayerPicturePixels(const PESData& object);
uint64_t PES_DesignPicturePixels();
// Whether the object's picture fits beside the document's pictures within
// kDesignPicturePixelLimit (an object without a picture always does); every
// insertion refuses one that does not.
bool PES_PictureFitsDesign(const PESData& object);

// Marks the document changed.
void flagChange();
// Stores the hint when it differs from the stored one.
void setApplicationHint(const std::string& text);

void copyLayer(int i);
// Copies, then deletes (a locked layer is copied and stays); always flags a change.
void cutLayer(int i);
// Removes object and row i unless the object is locked.
void deleteLayer(int i);
// Swaps objects i and i - 1; the moved layer ends selected at i - 1.
void sendBackward(int i);
// Swaps objects i and i + 1; the moved layer ends selected at i + 1.
void bringForward(int i);
// Merges object i + 1 into object i and removes row i + 1 (unless locked).
void mergeDownLayer(int i);
// Inserts an unlocked, visible, untagged copy of object i at i + 1, moved by (25, 25).
void duplicateLayer(int i);
// Removes object and row i whether locked or not: the undo of an insertion
// takes back exactly what it put in.
void removeInsertedLayer(int i);

// The design data of an object for the undo history and the clipboard:
// everything but the canvas state (selection, drags, thumbnail slot) and
// the picture texture, which the window makes again from the picture bytes.
PESData PES_DesignSnapshot(const PESData& object);
// The same, taking the object over instead of copying it.
PESData PES_DesignSnapshot(PESData&& object);
// Makes the picture texture of a restored background picture again.
void PES_RestorePictureTexture(PESData& object);

// The row of the layer with this serial (PESData::layerSerial); -1 when no
// layer of the document has it (0 never does).
int PES_LayerIndexOf(uint64_t serial);
// The serial of row i (given now when the row has none yet), 0 for a row
// outside the document. A command takes it when it is made and finds its
// layer by it whenever it runs.
uint64_t PES_LayerSerialAt(int i);
// Gives object its own serial unless it has one no other layer holds:
// every way into the document runs it, so a layer put back by an undo or
// a redo keeps the serial later commands know it by.
void PES_GiveLayerSerial(PESData& object);

// The one way a new object enters the design: inserted after the selected
// layer (after the last one when none is selected), its row inserted,
// thumbnails redrawn from the anchor row on, the new row selected. Returns
// the new object's index, or -1 (logged, nothing changed) when the design
// already holds kMaxLayers layers or the object's picture does not fit
// beside the design's pictures.
// The forms taking an rvalue move the object in, and leave it untouched
// when it is refused.
int insertLayer(const PESData& object);
int insertLayer(PESData&& object);
// The same after a given row (-1: at the top of the list, row 0); a redo
// puts a layer back where its first run put it.
int insertLayerAfter(int anchor, const PESData& object);
int insertLayerAfter(int anchor, PESData&& object);
// The appending form: the object and its row go last, only the new row is
// drawn, and the last row is selected. Returns the new object's index, or -1
// as insertLayer.
int appendLayer(const PESData& object);
int appendLayer(PESData&& object);
