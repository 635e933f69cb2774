#pragma once
// The largest picture a picture layer takes. A picture is held decoded as
// four bytes a pixel, once as pixels and once as a texture: at 8192 pixels a
// side that is half a gigabyte, while a header of a few bytes can declare
// 60000 x 60000 (14 GB). One pixel is a design unit (0.1 mm): 8192 pixels
// are 82 cm, beyond every hoop. The size is read from the header and checked
// before anything is decoded.
//
// The pictures of one design share a limit too: each layer within the side
// limit, sixteen layers would still hold 4 GB. Their pixels together may be
// those of two pictures of the largest side (512 MB decoded), room for a
// full-size picture and a traced copy of it; the editor refuses a picture
// layer past it as the project reader does, so every design it saves opens
// again.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint32_t kPictureSideLimit = 8192;  // pixels
constexpr uint64_t kDesignPicturePixelLimit = 2ull * kPictureSideLimit * kPictureSideLimit;

// The width and height that PNG bytes declare in their header; false when
// the bytes do not begin with a PNG signature and header chunk.
bool PES_PNGSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height);

// The formats whose header the program reads, and so the only ones it decodes.
enum class PictureFormat { None, PNG, JPEG, GIF, BMP };
// The format whose signature the bytes begin with; the picture is decoded
// as that format and no other, so what was checked is what is decoded.
PictureFormat PES_PictureFormat(const unsigned char* bytes, size_t size);

// The width and height that PNG, JPEG, GIF or BMP bytes declare in their
// header; false when the bytes begin as none of these (or are cut short of
// the size).
bool PES_PictureSize(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height);

// True when width and height are both within kPictureSideLimit.
inline bool PES_PictureSizeWithinLimit(uint32_t width, uint32_t height) {
    return width <= kPictureSideLimit && height <= kPictureSideLimit;
}

// What picture bytes may become, told from their header alone.
enum class PictureCheck {
    Fits,      // a PNG, JPEG, GIF or BMP header within kPictureSideLimit a side
    TooLarge,  // such a header declaring more than kPictureSideLimit a side
    NoHeader,  // none of those headers: nothing the program decodes
};
// The one check every picture passes before it is decoded; width and
// height are set unless the bytes have no header.
PictureCheck PES_CheckPicture(const unsigned char* bytes, size_t size, uint32_t& width, uint32_t& height);

// The pixels the bytes' header declares (width x height); 0 without a header.
uint64_t PES_PicturePixels(const unsigned char* bytes, size_t size);

// The log texts of the two refusals: one picture beyond the side limit,
// and a design whose pictures with one more pass kDesignPicturePixelLimit.
std::string PES_PictureTooLargeText(uint32_t width, uint32_t height);
std::string PES_PicturesTooLargeText(uint64_t pixels);
