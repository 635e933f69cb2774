/*
 * Converts between PEC record bytes and coordinate values. The byte helpers mask a value to 7 or
 * 12 bits, and the value helpers sign-extend it back. PEC_readRecord classifies the record at an
 * offset as an end mark, a colour change or a move of two coordinates, each of them short or long
 * on its own. It never reads at or past size: whatever does not fit comes back as Truncated, with
 * a length covering the bytes that were left.
 */
#include "PES/PECStitchCodec.h"

namespace {

constexpr int kLongValueBits = 0x0FFF;  // 12 bits
constexpr int kLongSignBit = 0x0800;
constexpr int kLongRange = 4096;
constexpr int kShortValueBits = 0x7F;
constexpr int kShortSignThreshold = 0x3F;  // above: negative
constexpr int kShortRange = 128;

// Reads one coordinate at offset; false when its bytes are not all there.
bool readCoordinate(const uint8_t* bytes, size_t size, size_t& offset, int& value, bool& isLong,
                    uint8_t& flags) {
    // No byte left for this coordinate.
    if (offset >= size) return false;
    const uint8_t first = bytes[offset];
    if (first & kPecLongFlag) {
        // A long coordinate whose second byte lies past the end.
        if (offset + 1 >= size) return false;
        value = PEC_longValue(first, bytes[offset + 1]);
        isLong = true;
        // Only the flag bits are kept; the low four bits belong to the value.
        flags = first & kPecLongFlagBits;
        offset += 2;
    } else {
        value = PEC_shortValue(first);
        isLong = false;
        flags = 0;
        offset += 1;
    }
    return true;
}

}  // namespace

int PEC_shortValue(uint8_t byte) {
    const int v = byte & kShortValueBits;
    // Sign-extends 7 bits: byte 0x7F gives 127, which is above 63, so the value is 127 - 128 = -1.
    return v > kShortSignThreshold ? v - kShortRange : v;
}

int PEC_longValue(uint8_t first, uint8_t second) {
    // Four value bits of the first byte and all of the second: 0x8F 0xFF gives 0xFFF = 4095, and
    // the sign bit makes it -1.
    const int v = ((first & 0x0F) << 8) | second;
    return (v & kLongSignBit) ? v - kLongRange : v;
}

void PEC_longBytes(int value, uint8_t flags, uint8_t out[2]) {
    const int v = value & kLongValueBits;
    // For -1 the masked value is 0xFFF, so out[0] is 0x8F plus any flag bits and out[1] is 0xFF.
    out[0] = static_cast<uint8_t>(kPecLongFlag | (flags & kPecLongFlagBits) | (v >> 8));
    out[1] = static_cast<uint8_t>(v & 0xFF);
}

uint8_t PEC_shortByte(int value) { return static_cast<uint8_t>(value & kShortValueBits); }

void PEC_appendLong(wkBuffer& buf, int value, uint8_t flags) {
    uint8_t b[2];
    PEC_longBytes(value, flags, b);
    buf.appendU8(b[0]);
    buf.appendU8(b[1]);
}

PECRecord PEC_readRecord(const uint8_t* bytes, size_t size, size_t offset) {
    PECRecord r;
    r.offset = offset;
    if (offset >= size) return r;
    const size_t left = size - offset;
    const uint8_t b1 = bytes[offset];
    const uint8_t b2 = left >= 2 ? bytes[offset + 1] : 0;
    // FF ends the stream only when followed by 00 or nothing; FF with any other second byte falls
    // through and is read as a coordinate.
    if (b1 == kPecEndMark && (left < 2 || b2 == 0x00)) {
        // A lone FF as the very last byte still ends the stream.
        r.kind = PECRecord::End;
        r.length = left >= 2 ? 2 : 1;
        return r;
    }
    if (b1 == kPecColorChangeMark && left >= 2 && b2 == kPecColorChangeSecond) {
        // FE B0 with its third byte missing is reported as Truncated over the two bytes that
        // exist.
        r.length = left >= 3 ? 3 : left;
        r.kind = left >= 3 ? PECRecord::ColorChange : PECRecord::Truncated;
        return r;
    }
    size_t pos = offset;
    if (!readCoordinate(bytes, size, pos, r.dx, r.longX, r.flagsX) ||
        !readCoordinate(bytes, size, pos, r.dy, r.longY, r.flagsY)) {
        // Kind stays Truncated from its default, and the record swallows every byte left.
        r.length = left;
        return r;
    }
    r.kind = PECRecord::Move;
    r.length = pos - offset;
    return r;
}
