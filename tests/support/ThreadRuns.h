#pragma once
// Which thread every stitch of a machine file is sewn in, worked out from
// the file's own bytes (its colour list, its colour changes, the colour of
// each PES segment), and the PES files from elsewhere that test it: colour
// runs given one by one, a run that holds only a jump among them. Shared by
// the writer tests, the command-line tests and the window's tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/wkBuffer.h"
#include "engine/design/JEFWriter.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/design/PESPalette.h"
#include "engine/design/PESWriter.h"
#include "engine/design/StitchListCSV.h"
#include "engine/design/VornRecord.h"
#include "support/DSTRecord.h"
#include "support/LongStitchFiles.h"

namespace thread_runs {

constexpr int kRed = 5;
constexpr int kBlue = 2;
constexpr int kGreen = 14;
constexpr int kYellow = 13;

// One colour run of a file: stitches sewn in a zigzag one after the other,
// or (stitches 0) nothing but one long jump.
struct Run {
    int palette;
    int stitches;
};

// A needle drop: where it lands, from the first drop of the design, and
// its thread in the terms of the format (a palette index, a JEF thread,
// an RGB colour, or the number of the colour run for formats without a
// colour list).
struct Drop {
    int64_t x = 0, y = 0;
    int thread = 0;
    bool operator==(const Drop& o) const { return x == o.x && y == o.y && thread == o.thread; }
};

inline std::ostream& operator<<(std::ostream& out, const Drop& d) {
    return out << "(" << d.x << ", " << d.y << " in " << d.thread << ")";
}

// What a file says of its threads.
struct Decoded {
    std::vector<Drop> drops;  // needle drops in order, each with its thread
    int colours = -1;         // entries of its colour list, -1 for a format without one
    int colourChanges = 0;    // the colour changes between the stitches
    int64_t longestSewnMove = 0;  // the largest x or y of a sewn move (design units)
    std::string fault;        // what does not add up, empty when all does

    // A move to (x, y) from (fromX, fromY), sewn in thread when sewn.
    void move(int64_t fromX, int64_t fromY, int64_t x, int64_t y, bool sewn, int thread) {
        if (!sewn) return;
        const int64_t dx = x > fromX ? x - fromX : fromX - x, dy = y > fromY ? y - fromY : fromY - y;
        longestSewnMove = std::max(longestSewnMove, std::max(dx, dy));
        drops.push_back({x, y, thread});
    }
};

// A zigzag stitch of a run: 1 mm across, 0.2 mm down; the long jump of a
// run without stitches: 40 mm right, 30 mm down.
constexpr int kZigzagX = 10, kZigzagY = 2;
constexpr int kJumpX = 400, kJumpY = 300;

inline void appendLongJump(std::string& bytes, int value) {
    bytes += char(0x80 | 0x10 | ((value >> 8) & 0x0F));
    bytes += char(value & 0xFF);
}

// The PEC stitch bytes of the runs, a colour change between every two.
inline std::string stitchBytesOf(const std::vector<Run>& runs) {
    std::string bytes;
    for (size_t k = 0; k < runs.size(); ++k) {
        if (k > 0) bytes += {char(0xFE), char(0xB0), char(k % 2 == 1 ? 2 : 1)};
        if (runs[k].stitches == 0) {
            appendLongJump(bytes, kJumpX);
            appendLongJump(bytes, kJumpY);
        }
        for (int i = 0; i < runs[k].stitches; ++i) {
            bytes += char(uint8_t(i % 2 == 0 ? kZigzagX : -kZigzagX) & 0x7F);
            bytes += char(kZigzagY);
        }
    }
    bytes += {char(0xFF), char(0x00)};
    return bytes;
}

// A PES file (version 1, as files from elsewhere often are) of the runs:
// the writer's file of a two-stitch design with its stitch bytes, length
// field and colour list replaced by the runs'.
inline wkBuffer pesOf(const std::vector<Run>& runs) {
    PESData seed;
    seed.parameter.type = PESData::ObjectStitch;
    StitchBlock block;
    block.stitches = {Stitch(0, 0, false), Stitch(kZigzagX, 0, false)};
    block.setColorFromIndex(runs.front().palette);
    seed.blocks.push_back(block);
    seed.recalculate();
    std::vector<uint8_t> palettes;
    for (const Run& run : runs) palettes.push_back(uint8_t(run.palette));
    return long_stitch_files::pesWithStitchBytes(PES_CreatePES1Buffer(&seed, 0), stitchBytesOf(runs), palettes);
}

// Files from elsewhere with a colour of only a jump among their runs.
struct FileCase {
    const char* name;
    std::vector<Run> runs;
};

inline const std::vector<FileCase>& jumpOnlyColourFiles() {
    static const std::vector<FileCase> files = {
        {"red, a jump-only blue, red, green", {{kRed, 100}, {kBlue, 0}, {kRed, 100}, {kGreen, 100}}},
        {"a jump-only blue first and last", {{kBlue, 0}, {kRed, 100}, {kGreen, 100}, {kBlue, 0}}},
        {"a jump-only blue between red and green", {{kRed, 100}, {kBlue, 0}, {kGreen, 100}}},
        {"two jump-only colours between the reds",
         {{kRed, 100}, {kBlue, 0}, {kYellow, 0}, {kRed, 100}, {kGreen, 100}}},
    };
    return files;
}

inline std::string textOf(const wkBuffer& bytes) { return std::string(bytes.getData(), bytes.size()); }

// The needle drops of the runs, each with its palette index.
inline std::vector<Drop> dropsOf(const std::vector<Run>& runs) {
    std::vector<Drop> drops;
    int64_t x = 0, y = 0;
    for (const Run& run : runs) {
        if (run.stitches == 0) {
            x += kJumpX;
            y += kJumpY;
        }
        for (int i = 0; i < run.stitches; ++i) {
            x += i % 2 == 0 ? kZigzagX : -kZigzagX;
            y += kZigzagY;
            drops.push_back({x, y, run.palette});
        }
    }
    for (size_t i = drops.size(); i-- > 0;) {
        drops[i].x -= drops[0].x;
        drops[i].y -= drops[0].y;
    }
    return drops;
}

// The drops with every thread put in a format's terms.
template <class Thread>
std::vector<Drop> inTermsOf(std::vector<Drop> drops, Thread thread) {
    for (Drop& d : drops) d.thread = thread(d.thread);
    return drops;
}

// The drops with each thread replaced by the number of its colour run: what
// a format without a colour list can tell.
inline std::vector<Drop> byRun(std::vector<Drop> drops) {
    int run = 0;
    int previous = drops.empty() ? 0 : drops[0].thread;
    for (Drop& d : drops) {
        if (d.thread != previous) ++run;
        previous = d.thread;
        d.thread = run;
    }
    return drops;
}

inline int jefThread(int palette) { return PES_jefFindNearestColorIndex(getEmbroideryColor(palette)); }
inline int rgbThread(int palette) {
    const SDL_Color c = getEmbroideryColor(palette);
    return (c.r << 16) | (c.g << 8) | c.b;
}

// ---- Decoding ----------------------------------------------------------

inline uint8_t byteAt(const std::string& f, size_t at) { return at < f.size() ? uint8_t(f[at]) : 0; }
inline int u16At(const std::string& f, size_t at) { return byteAt(f, at) | (byteAt(f, at + 1) << 8); }
inline int s16At(const std::string& f, size_t at) { return int16_t(uint16_t(u16At(f, at))); }
inline uint32_t u32At(const std::string& f, size_t at) {
    return uint32_t(u16At(f, at)) | (uint32_t(u16At(f, at + 2)) << 16);
}

// The drops moved so that drop `origin` lies at (0, 0), and mirrored in y
// when the file counts y upwards as machines do.
inline std::vector<Drop> movedTo(const std::vector<Drop>& drops, size_t origin, bool mirrored) {
    std::vector<Drop> moved = drops;
    if (origin >= drops.size()) return moved;
    const Drop first = drops[origin];
    for (Drop& p : moved) {
        p.x -= first.x;
        p.y = mirrored ? first.y - p.y : p.y - first.y;
    }
    return moved;
}

// Moves the drops so that the first lies at (0, 0); a file whose second
// drop lies mirrored is read mirrored back.
inline void fromFirstDrop(Decoded& d, const std::vector<Drop>& expected) {
    bool mirrored = false;
    for (size_t i = 1; i < d.drops.size() && i < expected.size(); ++i) {
        const int64_t y = d.drops[i].y - d.drops[0].y;
        if (y != 0 || expected[i].y != 0) {
            mirrored = y != 0 && y == -expected[i].y;
            break;
        }
    }
    d.drops = movedTo(d.drops, 0, mirrored);
}

inline int colourOfRun(const std::vector<int>& list, int run, std::string& fault) {
    if (run < int(list.size())) return list[size_t(run)];
    if (fault.empty()) fault = "colour change " + std::to_string(run) + " past the colour list of " +
                               std::to_string(list.size()) + " entries";
    return -1;
}

// The PEC section of a PES file: the header's colour list, and the stitch
// bytes with FE B0 xx between the colours.
inline Decoded decodePEC(const std::string& file) {
    Decoded d;
    const size_t pec = u32At(file, 8);
    const int count = byteAt(file, pec + 48) + 1;
    std::vector<int> list;
    for (int k = 0; k < count; ++k) list.push_back(byteAt(file, pec + 49 + size_t(k)));
    d.colours = count;
    int64_t x = 0, y = 0;
    int run = 0;
    for (size_t i = pec + 532; i < file.size();) {
        if (byteAt(file, i) == 0xFF) break;
        if (byteAt(file, i) == 0xFE && byteAt(file, i + 1) == 0xB0) {
            ++run;
            ++d.colourChanges;
            i += 3;
            continue;
        }
        bool travel = false;
        int64_t move[2];
        for (int64_t& v : move) {
            const uint8_t b = byteAt(file, i);
            if (b & 0x80) {
                travel = travel || (b & 0x30) != 0;
                const int value = ((b & 0x0F) << 8) | byteAt(file, i + 1);
                v = value >= 0x800 ? value - 0x1000 : value;
                i += 2;
            } else {
                v = b >= 0x40 ? b - 0x80 : b;
                i += 1;
            }
        }
        d.move(x, y, x + move[0], y + move[1], !travel, travel ? 0 : colourOfRun(list, run, d.fault));
        x += move[0];
        y += move[1];
    }
    return d;
}

// The PES section (CEmbOne, CSewSeg): the segments with their colour, and
// the colour table of (first segment, colour) per block, which must have
// one entry per colour and end where the file's next part begins.
// Version 1 names palette indices; version 5 positions in its header's
// colour list, which are put back into palette indices here.
inline Decoded decodePESSection(const std::string& file) {
    Decoded d;
    const bool five = file.compare(4, 4, "0050") == 0;
    const size_t pec = u32At(file, 8);
    std::vector<int> list;  // version 5: the header's colour list
    if (five) {
        size_t at = 76;
        const int count = u16At(file, at);
        at += 2;
        for (int k = 0; k < count; ++k) {
            at += 1 + byteAt(file, at);  // catalog code
            at += 3 + 1 + 1 + 3;         // R G B, 00, 0A, 00 00 00
            const size_t length = byteAt(file, at);
            list.push_back(std::atoi(file.substr(at + 1, length).c_str()));
            at += 1 + length;
            at += 1 + byteAt(file, at);  // "EMBROIDERY"
            at += 1;
        }
    }
    const size_t name = file.find("CSewSeg");
    if (name == std::string::npos) {
        d.fault = "no CSewSeg";
        return d;
    }
    const int segments = u16At(file, name - 2 - 4 - 2);
    size_t at = name + 7;
    std::vector<int> segmentColour;
    int64_t lastX = 0, lastY = 0;
    bool lastSewn = false;  // the last point was a stitch point already counted
    struct Point {
        int64_t x, y;
        size_t segment;
    };
    std::vector<Point> stitchPoints;
    for (int s = 0; s < segments; ++s) {
        if (s > 0) {
            if (u16At(file, at) != 0x8003) d.fault = "no 03 80 between segments";
            at += 2;
        }
        const int type = u16At(file, at);
        segmentColour.push_back(u16At(file, at + 2));
        const int n = u16At(file, at + 4);
        at += 6;
        for (int k = 0; k < n; ++k, at += 4) {
            const int64_t x = s16At(file, at), y = s16At(file, at + 2);
            // A segment starts at the last point of the one before; a
            // stitch segment's first point after a jump is its needle drop.
            const bool repeat = lastSewn && x == lastX && y == lastY;
            if (type == 0 && !repeat) stitchPoints.push_back({x, y, size_t(s)});
            lastSewn = type == 0;
            // Within a stitch segment every move after its first point is sewn.
            if (type == 0 && k > 0) {
                const int64_t dx = x > lastX ? x - lastX : lastX - x, dy = y > lastY ? y - lastY : lastY - y;
                d.longestSewnMove = std::max(d.longestSewnMove, std::max(dx, dy));
            }
            lastX = x;
            lastY = y;
        }
    }
    d.colours = u16At(file, at);
    at += 2;
    std::vector<int> blockStart, blockColour;
    for (int k = 0; k < d.colours; ++k, at += 4) {
        blockStart.push_back(u16At(file, at));
        blockColour.push_back(u16At(file, at + 2));
    }
    const size_t tail = five ? 8 + 8 * size_t(d.colours) : 4;
    if (at + tail != pec) d.fault = "the colour table does not end where the file's next part begins";
    if (five && int(list.size()) != d.colours) d.fault = "the header's colour list and the colour table differ in length";
    d.colourChanges = d.colours - 1;
    auto paletteOf = [&](int colour) {
        if (!five) return colour;
        return colour < int(list.size()) ? list[size_t(colour)] : -1;
    };
    for (const Point& p : stitchPoints) {
        // The block a segment belongs to is the last whose first segment is not after it.
        int block = -1;
        for (int k = 0; k < d.colours; ++k)
            if (size_t(blockStart[size_t(k)]) <= p.segment) block = k;
        const int colour = block < 0 ? -1 : blockColour[size_t(block)];
        if (segmentColour[p.segment] != colour && d.fault.empty())
            d.fault = "segment " + std::to_string(p.segment) + " has colour " +
                      std::to_string(segmentColour[p.segment]) + ", its block " + std::to_string(colour);
        d.drops.push_back({p.x, p.y, paletteOf(colour)});
    }
    return d;
}

// DST: 512-byte header (CO: the colour changes), 3-byte records.
inline Decoded decodeDST(const std::string& file) {
    Decoded d;
    d.colours = std::atoi(file.substr(file.find("CO:") + 3, 3).c_str()) + 1;
    int64_t x = 0, y = 0, fromX = 0, fromY = 0;
    int run = 0;
    for (size_t i = 512; i + 3 <= file.size(); i += 3, fromX = x, fromY = y) {
        const uint8_t b0 = byteAt(file, i), b1 = byteAt(file, i + 1), b2 = byteAt(file, i + 2);
        if (b2 == 0xF3) break;
        int64_t dx = 0, dy = 0;
        dst_record::move(b0, b1, b2, dx, dy);
        x += dx;
        y += dy;
        if ((b2 & 0xC3) == 0xC3) {
            ++run;
            ++d.colourChanges;
            continue;
        }
        d.move(fromX, fromY, x, y, (b2 & 0x83) != 0x83, run);
    }
    return d;
}

// EXP and JEF records: two bytes a stitch, 80 cc dx dy for the others.
inline void decodeTwoByteRecords(const std::string& file, size_t from, const std::vector<int>& list, Decoded& d) {
    int64_t x = 0, y = 0;
    int run = 0;
    for (size_t i = from; i + 1 < file.size();) {
        if (byteAt(file, i) == 0x80) {
            const uint8_t code = byteAt(file, i + 1);
            if (code == 0x10) break;
            x += int8_t(byteAt(file, i + 2));
            y += int8_t(byteAt(file, i + 3));
            i += 4;
            if (code == 0x01) {
                ++run;
                ++d.colourChanges;
            }
            continue;
        }
        const int64_t toX = x + int8_t(byteAt(file, i)), toY = y + int8_t(byteAt(file, i + 1));
        d.move(x, y, toX, toY, true, list.empty() ? run : colourOfRun(list, run, d.fault));
        x = toX;
        y = toY;
        i += 2;
    }
}

inline Decoded decodeEXP(const std::string& file) {
    Decoded d;
    decodeTwoByteRecords(file, 0, {}, d);
    return d;
}

// JEF: the stitches from the offset in bytes 0..3, the colour count at 24,
// the JEF thread of each colour from 116.
inline Decoded decodeJEF(const std::string& file) {
    Decoded d;
    d.colours = int(u32At(file, 24));
    std::vector<int> list;
    for (int k = 0; k < d.colours; ++k) list.push_back(int(u32At(file, 116 + 4 * size_t(k))));
    if (u32At(file, 0) != 116 + 8 * uint32_t(d.colours)) d.fault = "the stitches do not follow the colour table";
    decodeTwoByteRecords(file, u32At(file, 0), list, d);
    return d;
}

// XXX: records from 0x100 to the trailer, 7F 08 00 00 a colour change; the
// trailer's colour entries (00 R G B) after its six opening bytes.
inline Decoded decodeXXX(const std::string& file) {
    Decoded d;
    d.colours = u16At(file, 0x27);
    const size_t trailer = u32At(file, 0xFC);
    std::vector<int> list;
    for (int k = 0; k < d.colours; ++k) {
        const size_t at = trailer + 6 + 4 * size_t(k);
        list.push_back((byteAt(file, at + 1) << 16) | (byteAt(file, at + 2) << 8) | byteAt(file, at + 3));
    }
    int64_t x = 0, y = 0;
    int run = 0;
    for (size_t i = 0x100; i < trailer;) {
        const uint8_t b = byteAt(file, i);
        if (b == 0x7E) {
            x += s16At(file, i + 1);
            y += s16At(file, i + 3);
            i += 5;
        } else if (b == 0x7F) {
            if (byteAt(file, i + 1) == 0x08) {
                ++run;
                ++d.colourChanges;
            }
            i += 4;
        } else {
            const int64_t toX = x + int8_t(b), toY = y + int8_t(byteAt(file, i + 1));
            d.move(x, y, toX, toY, true, colourOfRun(list, run, d.fault));
            x = toX;
            y = toY;
            i += 2;
        }
    }
    return d;
}

// G-code: "M0" alone stops for the next colour; "M0 G0\tX.. Y..\tM4 S.."
// is a needle stroke (the knots too), in millimetres with one decimal.
inline Decoded decodeGcode(const std::string& text) {
    Decoded d;
    std::istringstream lines(text);
    std::string line;
    int run = 0;
    while (std::getline(lines, line)) {
        if (line == "M0") {
            ++run;
            ++d.colourChanges;
            continue;
        }
        if (line.rfind("M0 G0\tX", 0) != 0) continue;
        const size_t xAt = line.find('X') + 1, yAt = line.find(" Y") + 2;
        const double x = std::atof(line.substr(xAt).c_str()), y = std::atof(line.substr(yAt).c_str());
        d.drops.push_back({std::llround(x * 10), std::llround(y * 10), run});
    }
    return d;
}

// The stitch list: x,y,type,palette a line; type 0 is sewn.
inline Decoded decodeStitchList(const std::string& text) {
    Decoded d;
    std::istringstream lines(text);
    std::string line;
    int64_t fromX = 0, fromY = 0;
    bool first = true;
    while (std::getline(lines, line)) {
        int64_t x = 0, y = 0;
        int type = 0, palette = 0;
        char comma;
        std::istringstream fields(line);
        if (!(fields >> x >> comma >> y >> comma >> type >> comma >> palette)) continue;
        // Nothing comes before the first stitch: its move is no stitch.
        if (first) fromX = x, fromY = y;
        d.move(fromX, fromY, x, y, type == 0, palette);
        fromX = x;
        fromY = y;
        first = false;
    }
    return d;
}

// A design as the program's own reader left it: every stitch that is no
// travel, in its block's palette index.
inline Decoded dropsOfDesign(const PESData& design) {
    Decoded d;
    d.colours = int(design.colorList.size());
    d.colourChanges = int(design.blocks.size()) - 1;
    bool first = true;
    int64_t fromX = 0, fromY = 0;
    for (const StitchBlock& block : design.blocks)
        for (const Stitch& s : block.stitches) {
            if (s.type == StitchColorChange || s.type == StitchEnd) continue;
            if (first) fromX = s.x, fromY = s.y;
            d.move(fromX, fromY, s.x, s.y, !s.isJumpOrTrim(), block.colorIndex);
            fromX = s.x;
            fromY = s.y;
            first = false;
        }
    return d;
}

// Drops after each other at one place are one needle drop.
inline void withoutRepeats(Decoded& d) {
    std::vector<Drop> kept;
    for (const Drop& p : d.drops)
        if (kept.empty() || !(kept.back() == p)) kept.push_back(p);
    d.drops = std::move(kept);
}

// Every expected drop appears, in order and in its thread, among the
// decoded ones (G-code sews knots and long strokes in pieces between them).
inline bool containsInOrder(const std::vector<Drop>& decoded, const std::vector<Drop>& expected) {
    size_t k = 0;
    for (const Drop& p : decoded)
        if (k < expected.size() && p == expected[k]) ++k;
    return k == expected.size();
}

// ---- Checking ----------------------------------------------------------

// The design the program's PES reader makes of the file.
inline PESData readPES(const std::string& bytes) {
    PES pes{wkBuffer(bytes.data(), bytes.size())};
    PESData design;
    EXPECT_TRUE(design.createFromPES(&pes));
    return design;
}

// How a format names a thread, in terms of the drops' palette indices.
enum class Terms { Palette, JEF, RGB, Run };

inline std::vector<Drop> expectedIn(Terms terms, const std::vector<Drop>& drops) {
    switch (terms) {
        case Terms::Palette: return drops;
        case Terms::JEF: return inTermsOf(drops, jefThread);
        case Terms::RGB: return inTermsOf(drops, rgbThread);
        case Terms::Run: return byRun(drops);
    }
    return drops;
}

inline int runsOf(const std::vector<Drop>& drops) { return drops.empty() ? 0 : byRun(drops).back().thread + 1; }

// What a check of a file asks.
enum class Check {
    Structure,      // the drops one by one, and the colour list and changes one to one with the runs
    DropsOnly,      // the drops one by one: the stitches as a layer holds them, each colour as it was
    PiecesBetween,  // the drops among the format's own (knots, pieces), and the colour changes
};

// A file read back: each needle drop in the input's thread, no move sewn
// that the input does not sew (a travel joined into the run before would
// drag the thread across the design), the colour list (where the format
// has one) naming each colour run once, and one colour change between
// every two runs.
inline void expectThreadsAsInInput(Decoded decoded, Terms terms, const std::vector<Drop>& input,
                                   Check check = Check::Structure) {
    EXPECT_EQ(decoded.fault, "");
    const std::vector<Drop> expected = expectedIn(terms, input);
    if (check == Check::PiecesBetween) {
        // Knots may come before the first drop: any of the first strokes
        // may be it, the file mirrored or not.
        bool found = false;
        for (size_t origin = 0; origin < decoded.drops.size() && origin < 8 && !found; ++origin)
            for (bool mirrored : {false, true})
                found = found || containsInOrder(movedTo(decoded.drops, origin, mirrored), expected);
        EXPECT_TRUE(found) << decoded.drops.size() << " strokes";
    } else {
        fromFirstDrop(decoded, expected);
        withoutRepeats(decoded);
        ASSERT_EQ(decoded.drops.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(decoded.drops[i], expected[i]) << "needle drop " << i;
        }
    }
    EXPECT_LE(decoded.longestSewnMove, kZigzagX);
    if (check == Check::DropsOnly) return;
    EXPECT_EQ(decoded.colourChanges, runsOf(input) - 1);
    if (decoded.colours >= 0) {
        EXPECT_EQ(decoded.colours, runsOf(input));
    }
}

inline bool endsWith(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

// Every check the file's format allows, by the ending of its name: each
// part of a PES file and the program's reader of it, the records and
// colours of the machine formats, the stitch list and the project's record
// read back as the program reads them.
inline void expectFileKeepsThreads(const std::string& name, const std::string& bytes, const std::vector<Drop>& input) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(bytes.empty()) << "nothing written";
    if (endsWith(name, ".pes")) {
        {
            SCOPED_TRACE("PEC part");
            expectThreadsAsInInput(decodePEC(bytes), Terms::Palette, input);
        }
        {
            SCOPED_TRACE("PES part");
            expectThreadsAsInInput(decodePESSection(bytes), Terms::Palette, input);
        }
        SCOPED_TRACE("read again");
        expectThreadsAsInInput(dropsOfDesign(readPES(bytes)), Terms::Palette, input);
    } else if (endsWith(name, ".dst")) {
        expectThreadsAsInInput(decodeDST(bytes), Terms::Run, input);
    } else if (endsWith(name, ".exp")) {
        expectThreadsAsInInput(decodeEXP(bytes), Terms::Run, input);
    } else if (endsWith(name, ".jef")) {
        expectThreadsAsInInput(decodeJEF(bytes), Terms::JEF, input);
    } else if (endsWith(name, ".xxx")) {
        expectThreadsAsInInput(decodeXXX(bytes), Terms::RGB, input);
    } else if (endsWith(name, ".gcode")) {
        expectThreadsAsInInput(decodeGcode(bytes), Terms::Run, input, Check::PiecesBetween);
    } else if (endsWith(name, ".csv")) {
        expectThreadsAsInInput(decodeStitchList(bytes), Terms::Palette, input, Check::DropsOnly);
        PESData back;
        EXPECT_TRUE(PES_ReadStitchCSV(wkBuffer(bytes.data(), bytes.size()), back));
        SCOPED_TRACE("read again");
        expectThreadsAsInInput(dropsOfDesign(back), Terms::Palette, input, Check::DropsOnly);
    } else if (endsWith(name, ".vorn")) {
        PESData back;
        EXPECT_TRUE(PES_DecodeVORN(wkBuffer(bytes.data(), bytes.size()), back));
        expectThreadsAsInInput(dropsOfDesign(back), Terms::Palette, input, Check::DropsOnly);
    } else {
        ADD_FAILURE() << "no check for " << name;
    }
}

}  // namespace thread_runs
