#pragma once
// PES: one PES file held in memory, split into the 532-byte PEC header,
// the PEC stitch bytes (ending FF 00) and the thumbnails, with the version
// and colour list taken from the headers.
//
// Reading never ends the process: a file that cannot be read leaves the
// object without sections, isLoaded() false and getError() holding the
// error line that was logged ("PES Header ERROR", "Load PES ERROR", ...).
// Every offset taken from the file is checked against its size.
//
// The stitch-list operations (translate, appendPES, ...) edit the stitch
// bytes in place and keep the PEC length field and graphicsStart in step.

#include "engine/core/wkBuffer.h"

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PECRecord;

// Offsets and sizes of the PEC section.
// The largest stitch-glyph metric a pack's "config.plist" may give, either
// way: 100 mm, five times the tallest letter size.
constexpr int kGlyphMetricLimit = 1000;  // PEC units (0.1 mm)
constexpr int kPecHeaderSize = 532;       // label block + geometry block, bytes
constexpr int kPecLabelBlockSize = 512;   // bytes
constexpr int kPecColorCountOffset = 48;  // colour entries minus one; FF (older blank files) = none
constexpr int kPecColorListOffset = 49;
constexpr int kPecMaxColorEntries = 255;     // byte 48 = FF means "no colours"
constexpr int kPecStitchLengthOffset = 514;  // 24-bit little-endian
constexpr int kPecWidthOffset = 520;
constexpr int kPecHeightOffset = 522;
constexpr int kPecLengthFieldBase = 513;  // graphicsStart = pecOffset + 513 + length field
constexpr char kPesMagic[] = "#PES";      // the first bytes of every PES file
constexpr int kPesHeaderMinSize = 12;     // "#PES", version, PEC offset

// One decoded move of the line list.
struct PESLineRecord {
    int x1, y1, x2, y2;
    uint32_t kind;  // kPESLinePlain or kPESLineLongMove
};
constexpr uint32_t kPESLinePlain = 0x0000FFFF;
constexpr uint32_t kPESLineLongMove = 0xFF0000FF;
constexpr int kPESLineStoreSize = 400000;  // records shared by every PES

// Forgets the "config.plist" and "extra.plist" entries read so far, so that
// a folder's files are read again (a pack replaced on disk).
void PES_ForgetGlyphConfigs();

class PES {
public:
    // Reads the file at path. A missing file leaves an empty object.
    explicit PES(std::string path);
    // Splits the given bytes of a PES file. Builds no line list.
    explicit PES(wkBuffer bytes);
    // The same for a glyph of a stitch-glyph font: folder and glyphCode
    // name the font's folder (with its configuration) and the glyph.
    PES(wkBuffer bytes, std::string folder, int glyphCode);
    // Composes text from a font folder holding one PES file per glyph
    // ("%03i.PES" or "%03i.pes" by code) with the folder's metrics; not
    // centred. Without any glyph file the PES stays empty.
    PES(std::string folder, std::string text);
    PES();

    // Header test: "#PES", version, PEC offset, PES part.
    bool checkHeader(const uint8_t* bytes);
    // Splits data into the PEC header, stitches and graphics; closes a
    // stitch stream that ends on a short move with a zero long move.
    bool loadPES(const uint8_t* bytes);
    // Rebuilds the line list and bounds from the stitch bytes when dirty.
    bool createLineList(const uint8_t* stitchBytes);
    int getTotalStitch();
    void invalidate() { lineListDirty = true; }

    // True when the header and the sections were read.
    bool isLoaded() const { return loaded; }
    // The error line of the last failed read, empty when none failed.
    const std::string& getError() const { return error; }

    // A 12-bit long coordinate when high has bit 7 set, else low & 0x7F.
    static int readLSB(uint8_t low, uint8_t high);

    // The line records of the last createLineList of any PES object.
    static const std::vector<PESLineRecord>& lineStore();

    // Drawing (defined with the canvas, in the application library): the
    // line list under the zoom scale with the view offset (dx, dy, logical),
    // over a red reference cross; and the bounds on screen.
    void draw(float scale, int dx, int dy);
    SDL_Rect getRect(float scale, int dx, int dy);

    // Stitch-list operations.
    void translate(int dx, int dy);
    void addFirstJump(int dx, int dy);
    // False (logged, nothing changed) when the last move is not long.
    bool translateLastPoint(int dx, int dy);
    // False (logged, both unchanged) without an end mark or a long last move.
    bool appendPES(PES* other, float gap);
    bool appendPESLine(PES* other, float dy);
    void center();

    // Stitch-glyph font configuration of folder. Every metric is limited to
    // kGlyphMetricLimit either way (a line names the file and the key).
    void loadConfig();
    std::map<std::string, std::string> getExtraConfig();
    // Write config (the metrics) or the extra entries as the folder's
    // "config.plist" or "extra.plist"; the result is logged.
    void saveConfig();
    void saveExtraConfig();
    // The test texts of the first "TestText.plist" read this run.
    std::vector<std::string> getTestTexts();

    // Default blocks for composing a PES in memory: the 95-byte PES part,
    // the 532-byte PEC header and the 228-byte thumbnail. Copies.
    static wkBuffer getDefaultHeader();
    static wkBuffer getDefaultPecHeader();
    static wkBuffer getDefaultGfx();

    int version = 0;          // atoi of the four characters after "#PES"
    int fileSize = 0;         // grows by 4 when the reader closes the stream
    int colorCount = 0;       // PEC byte 48 + 1 (0 for FF)
    std::vector<int> colors;  // palette index per colour block
    float stitchMinX = 0, stitchMinY = 0, stitchMaxX = 0, stitchMaxY = 0;  // plain stitches
    float minX = 0, minY = 0, maxX = 0, maxY = 0;                          // every point
    float centerX = 0, centerY = 0;  // centre of the plain-stitch bounds
    int pecWidth = 0, pecHeight = 0;
    wkBuffer data;               // the whole file
    wkBuffer pecHeader;          // the 532 bytes from pecOffset
    wkBuffer stitches;           // stitch bytes ending FF 00
    wkBuffer graphics;           // thumbnails
    float lastX = 0, lastY = 0;  // position after the last move
    bool appended = false;

    // Stitch-glyph font metrics (design units) from the folder's "config.plist".
    std::map<std::string, int> config;
    int interCharacter = 0;  // "InterCharacter"
    int lowerGap = 0;        // "LowerGap"
    int upperGap = 0;        // "UpperGap"
    int fishTail = 0;        // "FishTail"
    int elephantTail = 0;    // "ElephantTail"
    int owlTail = 0;         // "OwlTail"
    int upperVovelGap = 0;   // "UpperVovelGap"
    int lineHeight = 0;      // "LineHeight"
    int spaceGap = 0;        // "SpaceGap"
    int baseGap = 0;         // "BaseGap"
    int korKai = 0;          // "__KorKai"
    int zeroHeight = 0;      // "__ZeroHeight"
    int aHeight = 0;         // "__AHeight"
    int iHeight = 0;         // "__IHeight"
    int tHeight = 0;         // "__THeight"
    int kiteX = 0;           // "KiteX"
    int kiteY = 0;           // "KiteY"

    std::string name;             // file name (path constructor)
    std::string folder;           // the file's or the glyph font's folder
    int extra[4] = {0, 0, 0, 0};  // the glyph's "Xtra%03i" values
    int glyphCode = 0;
    bool showJumps = true;  // long moves become line records
    bool showRect = false;
    int sourceKind = 0;     // 0 path constructor, 2 buffer constructor
    int pecOffset = 0;      // bytes 8..11
    int stitchStart = 0;    // pecOffset + 532
    int graphicsStart = 0;  // pecOffset + 513 + the length field
    int lineCount = 0;
    bool lineListDirty = true;

private:
    void fail(const std::string& errorLine);
    // Checks the header and loads the sections of the bytes in data; false
    // (with the error line) when either fails.
    bool readSections();
    // Takes bytes held in memory as data and reads their sections.
    void readBytes(wkBuffer bytes);
    void readGlyphExtra();
    // Sets the PEC length field and graphicsStart from the size of stitches.
    void updateStitchLength();
    // The end of appendPES and appendPESLine: the stitches from `keep` on
    // (the last move and the end mark) give way to other's stitches, whose
    // first move (`join`) is rewritten to lead to (x, y) as a jump.
    void spliceAt(size_t keep, const PES& other, const PECRecord& join, int x, int y);

    bool loaded = false;
    std::string error;
};
