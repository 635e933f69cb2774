#pragma once
// The scalable-font list: the OXSF font files of the resource folder "OXSF"
// in sorted order (slots), their base names, the font list of the
// scalable-text tab with one icon row per font, and the translation between
// a slot and the stable font id a layer stores. The ids come from the
// "FONTID" section of "resource.ini" (1-based slots and ids there), and for
// the fonts that ship with the program from "fontid.ini" beside them in the
// resource folder ("FONTID" section, one "base name = id" per font), so
// those fonts keep their ids without any download.
//
// The engine has no widgets: the tab hands its list in as an
// OXSF_FontListView; while there is none, only the tables are filled.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/wkFile.h"

constexpr int kOXSFSlotCount = 64;     // slots of the font tables
constexpr int kOXSFNameCapacity = 32;  // bytes of a base name, terminator included
// Shown as the last row of the list instead of in sorted order.
extern const char kReservedOXSFName[];

// The font list of the scalable-text tab, as this code needs it.
class OXSF_FontListView {
public:
    virtual ~OXSF_FontListView() = default;
    virtual int getSize() const = 0;
    virtual void deleteAll() = 0;
    // A row for one font: no caption, the icon loaded from iconPath (no icon
    // when it cannot be loaded), no draw callback, a clear background.
    virtual void addFontRow(const std::string& baseName, const std::string& iconPath) = 0;
    // Selects without running the list's selection callback.
    virtual void setSelectedIndex(int index) = 0;
};

// Display names of the stitch-glyph fonts, by stitch-glyph font number.
constexpr int kStitchGlyphFontNameCount = 37;
extern const std::string fontName[kStitchGlyphFontNameCount];

extern std::vector<wkFile> oxsf_files;
extern char __oxsf_name[kOXSFSlotCount][kOXSFNameCapacity];
extern char* oxsf[kOXSFSlotCount];
extern int32_t numOXSFFile;
extern int32_t oxsf_index[kOXSFSlotCount];
extern int32_t oxsf_index_num;
extern OXSF_FontListView* listScalableFontName;  // null until the tab exists
extern std::vector<int> listScalableFontNameIndex;

// The font folder's entries in natural order: the font files and the
// sub-folders, which take positions but no slot.
std::vector<wkFile> OXSF_ListFontFolder();
// Slot n of the name tables: the file's base name, cut to the capacity.
void OXSF_SetSlotName(int slot, const wkFile& file);
// Rescans the folder; rebuilds names and rows only when the names changed.
void updateOXSFList();
// The first slot carrying id; 0 when none does.
int oxsf_id_2_index(int id);
// The id of slot; 0 (logged) for a slot outside the tables.
int oxsf_idex_2_id(int slot);
// Whether a font file of the list carries id: a layer in a font that is not
// (from another computer, or before the fonts arrived) cannot be laid out
// again as it was made.
bool OXSF_FontInstalled(int id);

// The bundled font-id table, in the resource folder.
constexpr char kBundledFontIdFile[] = "fontid.ini";

// Reads the bundled table (base name to id); empty when there is none.
std::vector<std::pair<std::string, int>> OXSF_ReadBundledFontIds(const std::string& path);
// Every slot whose font is named in the bundled table takes that id (over
// the content server's), and a slot that carries a bundled id but now holds
// another font loses it; the count grows to cover the bundled slots.
void OXSF_ApplyBundledFontIds(const std::vector<std::pair<std::string, int>>& ids);

// One key of the "FONTID" section of "resource.ini": "ids" sets the count,
// "id<N>" (N from 1) sets slot N - 1 to the value minus 1. Other sections
// and keys are left alone; an N outside the tables is logged and skipped.
void PES_HandleFontIdEntry(const std::string& section, const std::string& key, const std::string& value);
