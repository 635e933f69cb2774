/*
 * Builds the fixed byte blocks that a PES file is assembled from around bare stitch bytes, and
 * keeps one cached buffer of each. The encode functions append their fields in file order to a
 * wkBuffer. PES_CreatePES1DefaultHeaderBuffer chains the header and the empty CEmbOne block, pads
 * the result and writes its own length into the PEC offset field. Each PES:: getter builds its
 * block on the first call that finds the cache empty and returns the cached buffer after that.
 */
#include "engine/design/PESDefaultBuffers.h"

#include "engine/design/PECWriter.h"
#include "engine/design/PES.h"
#include "engine/design/PESWriter.h"

namespace {

// The byte position of that field: it follows the 8-byte "#PES0001" tag, so the patch loop writes
// from here.
constexpr size_t kPecOffsetField = 8;  // U32 in the file header
constexpr uint32_t kBlockMarker = 0x0000FFFF;
constexpr int kDefaultStitchLength = 20;  // length field with no stitch bytes
constexpr uint8_t kPecOffsetBase = 0x90;

// An empty buffer marks a cache that has not been built yet (see the getters below).
wkBuffer __defaultHeader;
wkBuffer __defaultPecHeader;
wkBuffer __defaultGfx;

}  // namespace

// Writes 18 bytes: the 8-byte tag, a zeroed 4-byte offset and three 16-bit fields.
void PES_encodePES1DefaultHeader(wkBuffer& buf) {
    buf.appendString("#PES0001");
    buf.appendU32(0);  // PEC offset, patched by the caller
    buf.appendU16(0);  // hoop flag
    buf.appendU16(1);
    buf.appendU16(1);
}

// The segment header of an object without stitches: zeroed boundaries, the identity transform and
// a segment count of zero, so that a reader looks for no CSewSeg block after it.
void PES_encodeDefaultCSewSegHeader(wkBuffer& buf) {
    buf.appendU8(0, 16);  // two empty boundaries
    PES_encodeIdentityMatrix(buf);
    buf.appendU16(1);
    buf.appendU16(0);
    buf.appendU16(0);
    buf.appendU16(0);
    buf.appendU16(0);
    buf.appendU8(0, 8);
    buf.appendU16(0);  // no segments: no CSewSeg block follows
}

// A block marker, the block name, then the empty segment header.
void PES_encodeDefaultCEmbOne(wkBuffer& buf) {
    buf.appendU32(kBlockMarker);
    buf.appendPESString2("CEmbOne");
    PES_encodeDefaultCSewSegHeader(buf);
}

// Builds the header in a scratch buffer and appends it to out in one piece, so out may already
// hold other bytes in front of it.
void PES_encodeDefaultPEC(wkBuffer& out) {
    wkBuffer pec;
    pec.appendString("LA:");
    pec.appendU8(' ', 16);
    pec.appendU8(0x0D);
    pec.appendU8(' ', 12);
    pec.appendU8(0xFF);
    pec.appendU8(0x00);
    pec.appendU8(kPecThumbnailRowBytes);
    pec.appendU8(kPecThumbnailHeight);
    pec.appendU8(' ', 12);
    pec.appendU8(0);  // one colour entry ...
    pec.appendU8(0);  // ... palette index 0
    pec.appendU8(' ', kPecLabelBlockSize - kPecColorListOffset - 1);
    pec.appendU8(0x00);
    pec.appendU8(0x00);
    pec.appendU8(kDefaultStitchLength);
    pec.appendU8(0x00);
    pec.appendU8(0x00);
    pec.appendU8(0x31);
    pec.appendU8(0xFF);
    pec.appendU8(0xF0);
    pec.appendU16(0);  // width
    pec.appendU16(0);  // height
    pec.appendU16(480);
    pec.appendU16(432);
    pec.appendU8(kPecOffsetBase);
    pec.appendU8(0x00);
    pec.appendU8(kPecOffsetBase);
    pec.appendU8(0x00);
    out.append(pec.getData(), pec.size());
}

// After the header, the empty object and four zero bytes, the total length is written byte by byte
// with the least significant byte first, so the PEC part starts right after this buffer. With the
// 95-byte block the field holds 0x5F, 0, 0, 0.
wkBuffer PES_CreatePES1DefaultHeaderBuffer() {
    wkBuffer buf;
    PES_encodePES1DefaultHeader(buf);
    PES_encodeDefaultCEmbOne(buf);
    buf.appendU8(0, 4);
    const uint32_t size = uint32_t(buf.size());
    for (int i = 0; i < 4; i++) buf.getData()[kPecOffsetField + i] = char((size >> (8 * i)) & 0xFF);
    return buf;
}

wkBuffer PES_CreatePECDefaultHeaderBuffer() {
    wkBuffer buf;
    PES_encodeDefaultPEC(buf);
    return buf;
}

// A bordered blank PEC image, encoded in the same way as a written thumbnail.
wkBuffer PES_CreateThumbnailDefaultBuffer() {
    PECImage image;
    PES_createPecImageBorder(image);
    wkBuffer buf;
    PES_writeImage(buf, image);
    return buf;
}

// Built on the first call only; every later call returns the cached buffer.
wkBuffer PES::getDefaultHeader() {
    if (__defaultHeader.size() == 0) __defaultHeader = PES_CreatePES1DefaultHeaderBuffer();
    return __defaultHeader;
}

wkBuffer PES::getDefaultPecHeader() {
    if (__defaultPecHeader.size() == 0) __defaultPecHeader = PES_CreatePECDefaultHeaderBuffer();
    return __defaultPecHeader;
}

wkBuffer PES::getDefaultGfx() {
    if (__defaultGfx.size() == 0) __defaultGfx = PES_CreateThumbnailDefaultBuffer();
    return __defaultGfx;
}
