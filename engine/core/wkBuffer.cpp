/*
 * Keeps all content in one std::vector<char>: the set overloads replace it, the append overloads
 * and the little-endian writers add to its end, and operator>> and operator<< route through
 * set(istream) and writeTo. Line walks the same vector read-only. Each Line holds the text of one
 * line and the position where the following line starts. Lines hands out a begin Line at the first
 * byte and an end Line standing at the vector's end. Because Line holds vector iterators, any
 * change to the buffer leaves earlier Lines pointing at stale storage.
 */
#include "engine/core/wkBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Used only by operator>>, which has no way to pass a chunk size of its own.
constexpr size_t kStreamChunkSize = 1024;  // bytes per read for operator>>

}  // namespace

// ---- lines ----------------------------------------------------------------

wkBuffer::Line::Line(Position start, Position bufferEnd) : next(start), start(start), bufferEnd(bufferEnd) {
    // The first line is read at once, so dereferencing begin() already gives its text.
    readLine();
}

void wkBuffer::Line::readLine() {
    // An end-of-range Line keeps next equal to start, so stepping past the end stays at the end.
    next = start;
    text.clear();
    if (start == bufferEnd) {
        return;
    }
    // Remembered so that a CR followed by LF is taken as one line ending, not as an ending plus a
    // blank line.
    bool endedWithCarriageReturn = false;
    Position stop = start;
    for (; stop != bufferEnd; ++stop) {
        const char byte = *stop;
        if (byte == '\n') {
            break;
        }
        if (byte == '\r') {
            endedWithCarriageReturn = true;
            break;
        }
        // A trailing NUL (as C strings leave behind) ends the text without being part of it.
        if (byte == '\0' && stop + 1 == bufferEnd) {
            break;
        }
    }
    // The ending byte is left out of the text; for "a\r\nb" the text is "a" and next skips both
    // the CR and the LF to reach 'b'.
    text.assign(start, stop);
    if (stop != bufferEnd) {
        // For "a\n" next lands on bufferEnd, so the walk yields "a" and then the end, with no
        // blank line after it.
        next = stop + 1;
        if (endedWithCarriageReturn && next != bufferEnd && *next == '\n') {
            ++next;
        }
    } else {
        next = bufferEnd;
    }
}

wkBuffer::Line& wkBuffer::Line::operator++() {
    // The start moves to where the previous read left off, and the text is then rebuilt from
    // there.
    start = next;
    readLine();
    return *this;
}

wkBuffer::Line wkBuffer::Line::operator++(int) {
    Line previous = *this;
    ++*this;
    return previous;
}

bool wkBuffer::Line::operator==(const Line& other) const {
    // The text is not compared, so a loop stops when start reaches the end Line made by
    // Lines::end().
    return start == other.start && bufferEnd == other.bufferEnd;
}

bool wkBuffer::Line::operator!=(const Line& other) const { return !(*this == other); }

bool wkBuffer::Line::empty() const { return start == bufferEnd; }

wkBuffer::Lines::Lines(Position first, Position end) : first(first), last(end) {}

wkBuffer::Line wkBuffer::Lines::begin() const { return Line(first, last); }

wkBuffer::Line wkBuffer::Lines::end() const { return Line(last, last); }

wkBuffer::Lines wkBuffer::getLines() const { return Lines(bytes.begin(), bytes.end()); }

// ---- content --------------------------------------------------------------

wkBuffer::wkBuffer(const char* data, size_t length) { set(data, length); }

wkBuffer::wkBuffer(const std::string& text) { set(text); }

wkBuffer::wkBuffer(std::istream& stream, size_t chunkSize) { set(stream, chunkSize); }

void wkBuffer::set(const char* data, size_t length) { bytes.assign(data, data + length); }

void wkBuffer::set(const std::string& text) { bytes.assign(text.begin(), text.end()); }

wkBuffer& wkBuffer::operator=(const std::string& text) {
    set(text);
    return *this;
}

bool wkBuffer::set(std::istream& stream, size_t chunkSize) {
    // The buffer is emptied first, so a bad stream leaves it empty.
    bytes.clear();
    if (stream.bad()) {
        return false;
    }
    // A stream that can tell how much is left (a file) is read in one piece
    // into storage of that size; what follows (a file that grew meanwhile)
    // and every other stream come in chunks.
    const std::streampos here = stream.tellg();
    // tellg gives -1 for a stream that cannot report its position; the size pass is then skipped.
    if (here != std::streampos(-1) && stream.seekg(0, std::ios::end)) {
        const std::streamoff left = stream.tellg() - here;
        stream.seekg(here);
        if (left > 0 && stream.good()) {
            bytes.resize(static_cast<size_t>(left));
            stream.read(bytes.data(), static_cast<std::streamsize>(left));
            // Shrinks to the bytes that actually arrived if the stream delivered fewer than it
            // reported.
            bytes.resize(static_cast<size_t>(stream.gcount()));
        }
    }
    // Clears the failbit left by a failed tellg or a short read, so the chunk loop can still run,
    // while eof stays set.
    stream.clear(stream.rdstate() & ~std::ios::failbit);
    // Reading exactly the reported size does not set eof, so in that case the chunk loop still
    // runs once to find the end.
    if (stream.eof()) return true;
    // A chunk of 0 bytes would never reach the end of the stream.
    chunkSize = std::max<size_t>(chunkSize, 1);
    std::vector<char> scratch(chunkSize);
    while (stream.good()) {
        stream.read(scratch.data(), static_cast<std::streamsize>(chunkSize));
        // The last, short read sets eof and fail, but gcount still counts the bytes it did get,
        // and they are kept.
        append(scratch.data(), static_cast<size_t>(stream.gcount()));
    }
    return true;
}

void wkBuffer::append(const char* data, size_t length) {
    if (length == 0) {
        return;
    }
    bytes.insert(bytes.end(), data, data + length);
}

void wkBuffer::append(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

void wkBuffer::clear() { bytes.clear(); }

void wkBuffer::setall(char value) { std::fill(bytes.begin(), bytes.end(), value); }

// New bytes are zero; shrinking drops bytes from the end.
void wkBuffer::resize(size_t n) { bytes.resize(n, 0); }

void wkBuffer::allocate(size_t n) { resize(n); }

void wkBuffer::reserve(size_t n) { bytes.reserve(n); }

std::string wkBuffer::getText() const { return std::string(bytes.begin(), bytes.end()); }

bool wkBuffer::writeTo(std::ostream& stream) const {
    if (stream.bad()) {
        return false;
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return stream.good();
}

// ---- little-endian writers ------------------------------------------------

void wkBuffer::appendU32(uint32_t v) {
    // The value 0x12345678 is written as the bytes 78 56 34 12.
    const char out[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                         static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    bytes.insert(bytes.end(), out, out + 4);
}

void wkBuffer::appendU16(uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The two's-complement bit pattern is kept: -2 becomes 0xFFFE, written as FE FF.
void wkBuffer::appendS16(int16_t v) { appendU16(static_cast<uint16_t>(v)); }

void wkBuffer::appendU8(uint8_t v) { bytes.push_back(static_cast<char>(v)); }

void wkBuffer::appendU8(uint8_t v, int count) {
    // A zero or negative count writes nothing.
    if (count <= 0) {
        return;
    }
    bytes.insert(bytes.end(), static_cast<size_t>(count), static_cast<char>(v));
}

void wkBuffer::append(int v) { appendU32(static_cast<uint32_t>(v)); }

void wkBuffer::append(unsigned int v) { appendU32(v); }

void wkBuffer::append(short v) { appendU16(static_cast<uint16_t>(v)); }

void wkBuffer::append(unsigned short v) { appendU16(v); }

void wkBuffer::append(float v) {
    uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(v), "float must be IEEE 754 single precision");
    // Copies the float's bits unchanged, so NaN payloads and negative zero are preserved.
    std::memcpy(&bits, &v, sizeof(bits));
    appendU32(bits);
}

// Only the characters are written; the terminating NUL is not.
void wkBuffer::appendString(const char* s) { append(s, std::strlen(s)); }

void wkBuffer::appendPESString(const char* s) {
    // A 300-byte string is written as the length byte 255 followed by its first 255 bytes, so the
    // prefix always fits in one byte.
    const size_t length = std::min(std::strlen(s), kMaxPESStringLength);
    appendU8(static_cast<uint8_t>(length));
    append(s, length);
}

void wkBuffer::appendPESString2(const char* s) {
    // The two-byte prefix could hold more, but the same 255-byte limit applies, so both forms cut
    // a string at the same place.
    const size_t length = std::min(std::strlen(s), kMaxPESStringLength);
    appendU16(static_cast<uint16_t>(length));
    append(s, length);
}

// ---- stream operators -----------------------------------------------------

std::ostream& operator<<(std::ostream& stream, const wkBuffer& buffer) {
    // The bool result is dropped; the caller reads failure from the stream's own state.
    buffer.writeTo(stream);
    return stream;
}

std::istream& operator>>(std::istream& stream, wkBuffer& buffer) {
    buffer.set(stream, kStreamChunkSize);
    return stream;
}
