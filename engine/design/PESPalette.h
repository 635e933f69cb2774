#pragma once
// The thread palette: every thread colour in the program is an index into
// pesThreads. Index 0 is the fallback entry that stands for every index
// outside 1..64 (entries 62..64 are appliqué markers, not threads).
//
// Also the two constant pictures the PES version 5 thread block copies:
// one 57-byte record per palette index and the word "EMBROIDERY".

#include <SDL_pixels.h>

#include <cstddef>
#include <cstdint>

struct PESThread {
    SDL_Color color;   // alpha is 0 in the table
    const char* name;  // display name
    const char* code;  // catalog code: three digits, or "x" and a digit for appliqué
};

constexpr int kPaletteSize = 65;          // entries 0..64
constexpr int kFallbackPaletteIndex = 0;  // "Default", grey

extern const PESThread pesThreads[kPaletteSize];

// Version 5 thread record: index byte, 52-byte one-bit picture (rows of six
// bytes, least significant bit first), R, G, B, 00.
constexpr size_t kPes5ThreadRecordSize = 57;    // bytes
constexpr size_t kPes5ThreadPictureOffset = 1;  // picture bytes 1..52
constexpr size_t kPes5ThreadPictureSize = 52;
constexpr size_t kPes5ThreadColorOffset = 53;  // R, G, B
constexpr size_t kPes5ExtraCodeSize = 44;      // bytes of the "EMBROIDERY" picture

// Entry p - 1 is the record of palette index p (1..64); entry 64 repeats
// entry 63.
extern const uint8_t* const pes5threadCode[kPaletteSize];
extern const uint8_t pes5extraCode[kPes5ExtraCodeSize];

// The record of any palette index: 1..64 their own, every other index the
// record of the fallback entry, so no caller reads outside the table.
const uint8_t* getPES5ThreadRecord(int index);

// Lookups map an index outside 1..64 to 0 first.
SDL_Color getEmbroideryColor(int index);            // alpha 255
const char* getEmbroideryColorName(int index);      // "Red (800)"; appliqué: bare name
const char* getEmbroideryCatalogNumber(int index);  // the code
PESThread getPESThread(int index);                  // the entry as stored (alpha 0)
// Entries 62..64 stand for appliqué material, its position and the
// appliqué itself, not for threads.
bool isAppliquePaletteIndex(int index);
