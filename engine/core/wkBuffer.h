#pragma once
// wkBuffer: a growable byte sequence. Every binary file format is assembled
// here with the little-endian writers below, then written in one piece;
// whole files are read into one and walked as text lines with getLines().
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class wkBuffer {
public:
    using Position = std::vector<char>::const_iterator;

    // One text line of a byte range, without its line ending. Also the
    // iterator of a line walk: LF, CR and CR LF end a line, and a NUL as the
    // very last byte of the range ends the last one.
    class Line {
    public:
        Line(Position start, Position bufferEnd);

        const std::string& operator*() const { return text; }
        const std::string* operator->() const { return &text; }
        const std::string& asString() const { return text; }

        Line& operator++();
        Line operator++(int);

        // Lines compare by place only, not by text.
        bool operator==(const Line& other) const;
        bool operator!=(const Line& other) const;

        // True only for the end-of-range line, not for a blank line.
        bool empty() const;

    private:
        void readLine();

        std::string text;
        Position next;
        Position start;
        Position bufferEnd;
    };

    class Lines {
    public:
        Lines(Position first, Position end);
        Line begin() const;
        Line end() const;

    private:
        Position first;
        Position last;
    };

    wkBuffer() = default;
    wkBuffer(const char* data, size_t length);
    explicit wkBuffer(const std::string& text);
    wkBuffer(std::istream& stream, size_t chunkSize);

    void set(const char* data, size_t length);
    void set(const std::string& text);
    wkBuffer& operator=(const std::string& text);
    // Replaces the content with the rest of the stream, read in chunks.
    // False only when the stream is bad on entry (the buffer is then empty).
    bool set(std::istream& stream, size_t chunkSize);

    void append(const char* data, size_t length);
    void append(const std::string& text);

    void clear();
    void setall(char value);
    void resize(size_t n);
    void allocate(size_t n);
    void reserve(size_t n);

    size_t size() const { return bytes.size(); }
    char* getData() { return bytes.data(); }
    const char* getData() const { return bytes.data(); }
    std::string getText() const;
    operator std::string() const { return getText(); }

    std::vector<char>::iterator begin() { return bytes.begin(); }
    std::vector<char>::iterator end() { return bytes.end(); }
    std::vector<char>::const_iterator begin() const { return bytes.begin(); }
    std::vector<char>::const_iterator end() const { return bytes.end(); }
    std::vector<char>::reverse_iterator rbegin() { return bytes.rbegin(); }
    std::vector<char>::reverse_iterator rend() { return bytes.rend(); }
    std::vector<char>::const_reverse_iterator rbegin() const { return bytes.rbegin(); }
    std::vector<char>::const_reverse_iterator rend() const { return bytes.rend(); }

    // Writes all bytes in one write; true when the stream is good afterwards.
    bool writeTo(std::ostream& stream) const;

    // The lines of the current bytes; valid until the buffer changes.
    Lines getLines() const;

    // Little-endian writers: least significant byte first on every host.
    void appendU32(uint32_t v);
    void appendU16(uint16_t v);
    void appendS16(int16_t v);
    void appendU8(uint8_t v);
    void appendU8(uint8_t v, int count);
    void append(int v);
    void append(unsigned int v);
    void append(short v);
    void append(unsigned short v);
    void append(float v);
    void appendString(const char* s);
    // Length-prefixed strings of the PES header and block records; both forms
    // cut the string to kMaxPESStringLength bytes.
    void appendPESString(const char* s);
    void appendPESString2(const char* s);

    static constexpr size_t kMaxPESStringLength = 255;  // bytes, for both length widths

private:
    std::vector<char> bytes;
};

std::ostream& operator<<(std::ostream& stream, const wkBuffer& buffer);
std::istream& operator>>(std::istream& stream, wkBuffer& buffer);
