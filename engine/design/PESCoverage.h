#pragma once
// Which pixels of a picture already lie under opaque thread, so that stitches
// drawn from the last sewn back to the first can be left out once nothing of
// them would show. The answer for a strip costs about the open tiles along
// it, not its length: the pixels are counted in tiles of 8, 64, 512 ...
// pixels a side, and a tile whose pixels are all covered is passed whole.
#include <cstddef>
#include <cstdint>
#include <vector>

// A convex quadrilateral in pixel coordinates (pixel (x, y) spans x .. x + 1
// and y .. y + 1), its corners in order around it.
struct PES_Quad {
    float x[4];
    float y[4];
};

// The rectangle centred on (cx, cy) whose half extents are halfLength along
// the unit vector (ux, uy) and halfWidth across it.
PES_Quad PES_StripQuad(float cx, float cy, float ux, float uy, float halfLength, float halfWidth);

class PES_Coverage {
public:
    // width x height pixels, none covered (sides below 1 become 1).
    void reset(int width, int height);
    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }

    bool covered(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pictureWidth + x] != 0; }
    // Pixel (x, y) lies under opaque thread from now on; again is harmless.
    void cover(int x, int y);
    // Covers every pixel of the picture whose centre lies inside quad.
    void coverInside(const PES_Quad& quad);
    // Whether some pixel of the picture whose centre lies inside quad is not
    // covered yet: false when a strip there could change nothing.
    bool showsInside(const PES_Quad& quad) const;
    // Whether every pixel is covered.
    bool complete() const;

private:
    // Tiles of `side` pixels, each counting its parts (pixels, or tiles of
    // the level below) that are not yet wholly covered.
    struct Level {
        int side = 0;
        int columns = 0;
        int rows = 0;
        std::vector<uint16_t> open;
    };

    bool tileShows(std::size_t level, int column, int row, const PES_Quad& quad) const;

    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<uint8_t> pixels;
    std::vector<Level> levels;  // finest first; the last holds one tile
};
