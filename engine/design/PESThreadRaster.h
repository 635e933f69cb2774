#pragma once
// A design object's stitches drawn on the processor straight into a pixel
// buffer, at the size the picture is shown: the layer thumbnails of the list
// rows and of the canvas. Each sewn stitch becomes a thread strip in its
// block's colour, shaded across like the stitch picture the renderer tints
// (full in the middle, darker towards the lower edge, optionally with the
// light band along the upper third), or a flat line (display mode 2). The
// buffer is uploaded once; no per-stitch renderer call is made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/design/PESCoverage.h"

class PESData;
struct Stitch;

// A jump with a machine command (trim, colour change) is no sewn segment.
bool PES_SkipStitchPair(const Stitch& cur);

// Pixels as 0xAARRGGBB words, row after row; 0 (transparent) where nothing
// is sewn.
struct PES_ThreadPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Working memory of the drawing, kept so that the next drawing into
    // this picture allocates nothing.
    std::vector<uint32_t> scratch;
    PES_Coverage coverage;  // the pixels already opaque

    // width x height transparent pixels (sides below 1 become 1).
    void reset(int w, int h);
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct PES_ThreadRasterStyle {
    float scale = 1;             // picture pixels per design unit
    float originX = 0;           // design units added to every stitch before scaling
    float originY = 0;
    float thickness = 4;         // thread width, design units; never drawn thinner than one pixel
    bool shaded = true;          // false: flat colour (display mode 2 lines)
    bool lit = false;            // the light band along each strip (display mode 1)
    bool mirrorLeftward = true;  // a leftward strip keeps its shaded edge below
    bool widenLeftward = true;   // a leftward strip grows half a unit (not satin columns)
    float needleRadius = 0;      // > 0: a dot of this radius (design units) at every needle point of block 0
};

// Draws every sewn stitch of object into picture (its size kept, its pixels
// cleared first). A jump that carries a machine command is no sewn stitch.
void PES_RasteriseThreads(const PESData& object, const PES_ThreadRasterStyle& style, PES_ThreadPicture& picture);

// The same drawing spread over several calls, so that a big picture never
// holds up one frame: each `resume` draws on for a while. The object must be
// the one the job was made for, unchanged, at every call.
class PES_ThreadRasterJob {
public:
    // A transparent width x height picture of object in style, not yet
    // drawn; `reuse` lends its memory (take it back with `picture()`).
    PES_ThreadRasterJob(const PESData& object, const PES_ThreadRasterStyle& style, int width, int height,
                        PES_ThreadPicture reuse = PES_ThreadPicture());
    ~PES_ThreadRasterJob();
    PES_ThreadRasterJob(const PES_ThreadRasterJob&) = delete;
    PES_ThreadRasterJob& operator=(const PES_ThreadRasterJob&) = delete;

    // Draws until the picture is complete or about `seconds` have passed;
    // true once it is complete.
    bool resume(const PESData& object, double seconds);
    // The picture: complete once `resume` has returned true.
    const PES_ThreadPicture& picture() const;
    PES_ThreadPicture& picture();

private:
    struct State;
    std::unique_ptr<State> state;
};
