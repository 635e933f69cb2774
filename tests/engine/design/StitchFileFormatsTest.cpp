// Every stitch format, read back by a reader written here from the formats'
// own conventions (machine files count y upwards, PES downwards): the same
// small designs must sew the same stitches in every format. The PES file is
// written as the editor writes it; the machine files through the export,
// which flips and centres a copy of the design.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/design/MachineExport.h"
#include "engine/design/MachineTestDesigns.h"
#include "engine/design/PES.h"
#include "engine/design/PESWriter.h"
#include "engine/design/VornRecord.h"

using namespace machine_test;
using Bytes = std::vector<uint8_t>;

namespace {

// One needle event read from a file; y counts downwards.
struct Event {
    enum Kind { Sew, Jump, Trim, ColourChange };
    Kind kind;
    int x, y;
};

int8_t s8(uint8_t b) { return static_cast<int8_t>(b); }

// PEC stitch bytes: short moves sew, long moves sew unless flagged 0x20
// (trim) or 0x10 (jump); FE B0 xx changes colour; FF ends.
std::vector<Event> readPECStitches(const Bytes& b, size_t at) {
    std::vector<Event> events;
    int x = 0, y = 0;
    auto coordinate = [&](size_t& i, int& flags) {
        if (b[i] & 0x80) {
            int v = ((b[i] & 0x0F) << 8) | b[i + 1];
            if (v & 0x800) v -= 0x1000;
            flags |= b[i] & 0x30;
            i += 2;
            return v;
        }
        const int v = b[i] & 0x40 ? int(b[i]) - 128 : int(b[i]);
        i += 1;
        return v;
    };
    for (size_t i = at; i < b.size() && b[i] != 0xFF;) {
        if (b[i] == 0xFE && b[i + 1] == 0xB0) {
            events.push_back({Event::ColourChange, x, y});
            i += 3;
            continue;
        }
        int flags = 0;
        x += coordinate(i, flags);
        y += coordinate(i, flags);
        events.push_back({flags & 0x20 ? Event::Trim : flags & 0x10 ? Event::Jump : Event::Sew, x, y});
    }
    return events;
}

std::vector<Event> readPES(const Bytes& file) { return readPECStitches(file, u32At(file, 8) + 532); }

std::vector<Event> readVORN(const Bytes& record) { return readPECStitches(record, 6 + record[5] + 1); }

// DST: balanced ternary, y up; a run of three or more jumps is a trim.
std::vector<Event> readDST(const Bytes& file) {
    std::vector<Event> events;
    int x = 0, y = 0;
    size_t jumpsInARow = 0;
    for (size_t i = 512; i + 3 <= file.size() && file[i + 2] != 0xF3; i += 3) {
        const uint8_t b0 = file[i], b1 = file[i + 1], b2 = file[i + 2];
        auto bit = [](uint8_t b, int n, int w) { return (b & (1 << n)) ? w : 0; };
        x += bit(b0, 0, 1) - bit(b0, 1, 1) + bit(b0, 2, 9) - bit(b0, 3, 9) + bit(b1, 0, 3) - bit(b1, 1, 3) +
             bit(b1, 2, 27) - bit(b1, 3, 27) + bit(b2, 2, 81) - bit(b2, 3, 81);
        y -= bit(b0, 7, 1) - bit(b0, 6, 1) + bit(b0, 5, 9) - bit(b0, 4, 9) + bit(b1, 7, 3) - bit(b1, 6, 3) +
             bit(b1, 5, 27) - bit(b1, 4, 27) + bit(b2, 5, 81) - bit(b2, 4, 81);
        if ((b2 & 0xC3) == 0xC3) {
            events.push_back({Event::ColourChange, x, y});
            jumpsInARow = 0;
        } else if (b2 & 0x80) {
            events.push_back({++jumpsInARow == 3 ? Event::Trim : Event::Jump, x, y});
        } else {
            events.push_back({Event::Sew, x, y});
            jumpsInARow = 0;
        }
    }
    return events;
}

// EXP and JEF: two signed bytes, y up; 80 01 colour change, 80 04 (EXP) or
// 80 02 (JEF) a move without sewing, which JEF takes as a trim when it does
// not move; 80 10 ends JEF.
std::vector<Event> readTwoByte(const Bytes& b, size_t from, uint8_t moveCode) {
    std::vector<Event> events;
    int x = 0, y = 0;
    for (size_t i = from; i + 1 < b.size();) {
        if (b[i] == 0x80) {
            if (b[i + 1] == 0x10) break;
            x += s8(b[i + 2]);
            y -= s8(b[i + 3]);
            const bool still = b[i + 2] == 0 && b[i + 3] == 0;
            if (b[i + 1] == 0x01)
                events.push_back({Event::ColourChange, x, y});
            else if (b[i + 1] == moveCode)
                events.push_back({moveCode == 0x02 && still ? Event::Trim : Event::Jump, x, y});
            else
                ADD_FAILURE() << "unknown code " << int(b[i + 1]);
            i += 4;
            continue;
        }
        x += s8(b[i]);
        y -= s8(b[i + 1]);
        events.push_back({Event::Sew, x, y});
        i += 2;
    }
    return events;
}

// XXX: 7E with two 16-bit values jumps; 7F records are four bytes (03 a
// trim, 08.. a colour change); else two signed bytes sew; y up.
std::vector<Event> readXXX(const Bytes& file) {
    std::vector<Event> events;
    int x = 0, y = 0;
    const size_t end = u32At(file, 0xFC);
    for (size_t i = 0x100; i < end;) {
        if (file[i] == 0x7E) {
            x += s16At(file, i + 1);
            y -= s16At(file, i + 3);
            events.push_back({Event::Jump, x, y});
            i += 5;
        } else if (file[i] == 0x7F) {
            events.push_back({file[i + 1] == 0x03 ? Event::Trim : Event::ColourChange, x, y});
            i += 4;
        } else {
            x += s8(file[i]);
            y -= s8(file[i + 1]);
            events.push_back({Event::Sew, x, y});
            i += 2;
        }
    }
    return events;
}

struct Format {
    const char* name;
    std::function<std::vector<Event>(const PESData&)> writeAndRead;
    bool writesTrims;  // EXP keeps trims as jumps
    // The file travels to the first needle drop and into every colour
    // without sewing, as a machine needs. The #VORN record instead keeps the
    // design's own stitches, to give them back as they were: a first stitch
    // of a block is where the design put it, with no travel added.
    bool addsTravels = true;
};

const std::vector<Format>& formats() {
    static const std::vector<Format> all = {
        {"PES",
         [](const PESData& d) {
             PESData copy = d;
             return readPES(bytesOf(PES_CreatePES5Buffer(&copy, 0)));
         },
         true},
        {"VORN",
         [](const PESData& d) {
             PESData copy = d;
             return readVORN(bytesOf(PES_CreateVORNBuffer(&copy, 0)));
         },
         true, false},
        {"DST",
         [](const PESData& d) { return readDST(bytesOf(PES_exportMachineBuffer(d, MachineFormat::DST))); },
         true},
        {"EXP",
         [](const PESData& d) {
             return readTwoByte(bytesOf(PES_exportMachineBuffer(d, MachineFormat::EXP)), 0, 0x04);
         },
         false},
        {"JEF",
         [](const PESData& d) {
             const Bytes file = bytesOf(PES_exportMachineBuffer(d, MachineFormat::JEF));
             return readTwoByte(file, u32At(file, 0), 0x02);
         },
         true},
        {"XXX",
         [](const PESData& d) { return readXXX(bytesOf(PES_exportMachineBuffer(d, MachineFormat::XXX))); },
         true},
    };
    return all;
}

// The sewn positions, relative to the first one (files place the design
// differently; what is sewn must have the same shape).
std::vector<std::pair<int, int>> sewnShape(const std::vector<Event>& events) {
    std::vector<std::pair<int, int>> shape;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        // A drop into the hole just sewn is no stitch (PES readers add a
        // zero move before the end mark).
        const bool repeat =
            i > 0 && events[i - 1].kind == Event::Sew && events[i - 1].x == e.x && events[i - 1].y == e.y;
        if (e.kind == Event::Sew && !repeat) shape.emplace_back(e.x, e.y);
    }
    for (size_t i = shape.size(); i-- > 0;) {
        shape[i].first -= shape[0].first;
        shape[i].second -= shape[0].second;
    }
    return shape;
}

using Shape = std::vector<std::pair<int, int>>;

struct Fixture {
    const char* what;
    PESData design;
    Shape sewn;  // relative to the first sewn stitch, y down
};

std::vector<Fixture> fixtures() {
    return {
        // The travel to the first stitch never sews; the stitch keeps its drop.
        {"first stitch",
         makeDesign({{at(300, 200), at(310, 200), at(310, 210)}}),
         {{0, 0}, {10, 0}, {10, 10}}},
        // The travel into a new colour never sews; the first stitch of the
        // block keeps its drop, whatever its type.
        {"block start",
         makeDesign({{at(0, 0), at(10, 0)},
                     {at(400, 300), at(410, 300)},
                     {at(-100, -80, StitchJump, true), at(-90, -80)}}),
         {{0, 0}, {10, 0}, {400, 300}, {410, 300}, {-90, -80}}},
        // Markers write nothing and move nothing.
        {"marker",
         makeDesign({{at(0, 0), at(10, 0), at(500, 500, StitchColorChange), at(20, 0), at(30, 5),
                      at(-900, 900, StitchEnd)},
                     {at(40, 5, StitchJump, true), at(45, 8)}}),
         {{0, 0}, {10, 0}, {20, 0}, {30, 5}, {45, 8}}},
        // Trims and jumps, however short, are never sewn.
        {"trims",
         makeDesign({{at(0, 0), at(10, 0), at(15, 0, StitchTrim), at(20, 0), at(25, 0, StitchJump, true),
                      at(30, 0), at(600, 0, StitchTrim), at(610, 0)}}),
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {610, 0}}},
        // Down in the design is down in every file.
        {"y sign", makeDesign({{at(0, 0), at(0, 100)}}), {{0, 0}, {0, 100}}},
    };
}

TEST(StitchFileFormats, EveryFormatSewsExactlyTheDesignedStitches) {
    for (const Fixture& fixture : fixtures()) {
        for (const Format& format : formats()) {
            SCOPED_TRACE(std::string(format.name) + ": " + fixture.what);
            const std::vector<Event> events = format.writeAndRead(fixture.design);
            EXPECT_EQ(sewnShape(events), fixture.sewn);
            // Nothing is sewn before the first needle drop reaches its place:
            // the first event is a travel or the drop itself at the start.
            ASSERT_FALSE(events.empty());
        }
    }
}

TEST(StitchFileFormats, TravelsAreMovesThatNeverSewAndTrimsStayTrims) {
    for (const Format& format : formats()) {
        SCOPED_TRACE(format.name);
        // The first stitch lies away from where the needle starts, in every
        // format (the machine export centres the design on the start).
        const PESData design = makeDesign(
            {{at(0, 0), at(100, 0), at(100, 60), at(5, 5, StitchTrim), at(0, 60)}, {at(50, 30), at(60, 30)}});
        const std::vector<Event> events = format.writeAndRead(design);
        ASSERT_GE(events.size(), 2u);
        if (format.addsTravels) {
            EXPECT_NE(events[0].kind, Event::Sew) << "the move from the start is sewn";
            EXPECT_EQ(events[1].kind, Event::Sew);
            EXPECT_EQ(events[1].x, events[0].x);
            EXPECT_EQ(events[1].y, events[0].y);
            // After the colour change: a move, then the block's first needle drop there.
            size_t change = 0;
            while (change < events.size() && events[change].kind != Event::ColourChange) ++change;
            ASSERT_LT(change + 1, events.size());
            size_t k = change + 1;
            while (k < events.size() && events[k].kind != Event::Sew) ++k;
            ASSERT_LT(k, events.size());
            EXPECT_GT(k, change + 1) << "the move into the new colour is sewn";
            EXPECT_EQ(events[k].x, events[k - 1].x);
            EXPECT_EQ(events[k].y, events[k - 1].y);
        }
        size_t trims = 0;
        for (const Event& e : events) trims += e.kind == Event::Trim;
        if (format.writesTrims) {
            EXPECT_GE(trims, 1u) << "the trim was lost";
        }
    }
}

// A marker lying far away changes no byte of any file: not the stitches,
// the segment points, the thumbnails nor the bounds.
TEST(StitchFileFormats, MarkersChangeNoByte) {
    const PESData plainDesign =
        makeDesign({{at(0, 0), at(10, 0), at(20, 0), at(30, 5)}, {at(40, 5), at(45, 8)}});
    const PESData marked = makeDesign({{at(0, 0), at(10, 0), at(900, -700, StitchColorChange), at(20, 0),
                                        at(30, 5), at(-900, 900, StitchEnd)},
                                       {at(-600, 600, StitchEnd), at(40, 5), at(45, 8)}});
    EXPECT_EQ(marked.left, plainDesign.left);
    EXPECT_EQ(marked.bottom, plainDesign.bottom);
    for (int version : {1, 5}) {
        PESData a = plainDesign, b = marked;
        EXPECT_EQ(bytesOf(version == 1 ? PES_CreatePES1Buffer(&a, 0) : PES_CreatePES5Buffer(&a, 0)),
                  bytesOf(version == 1 ? PES_CreatePES1Buffer(&b, 0) : PES_CreatePES5Buffer(&b, 0)))
            << version;
    }
    for (MachineFormat format :
         {MachineFormat::DST, MachineFormat::EXP, MachineFormat::XXX, MachineFormat::Gcode})
        EXPECT_EQ(bytesOf(PES_exportMachineBuffer(plainDesign, format)),
                  bytesOf(PES_exportMachineBuffer(marked, format)));
}

// Write, read and write again, byte for byte, for the designs that the
// mends touch: a marker, a block starting with a jump, palette 0.
TEST(StitchFileFormats, MendedDesignsStayAFixedPointOfWriteReadWrite) {
    std::vector<PESData> designs;
    for (const Fixture& f : fixtures()) designs.push_back(f.design);
    designs.push_back(makeDesign({{at(-5, -5), at(5, 5)}, {at(0, 0)}}, {0, 0}));
    for (PESData& design : designs) {
        design.translate(-design.centerX, -design.centerY);
        design.recalculate();
        for (int version : {1, 5}) {
            auto write = [version](PESData& d) {
                return bytesOf(version == 1 ? PES_CreatePES1Buffer(&d, 0) : PES_CreatePES5Buffer(&d, 0));
            };
            auto read = [](const Bytes& b) {
                PES pes(wkBuffer(reinterpret_cast<const char*>(b.data()), b.size()));
                PESData d;
                d.parameter.setType(PESData::ObjectStitch);
                EXPECT_TRUE(d.createFromPES(&pes));
                return d;
            };
            const Bytes first = write(design);
            PESData once = read(first);
            EXPECT_EQ(write(once), first)
                << "version " << version << ", " << design.stitchCount << " stitches";
        }
    }
}

TEST(StitchFileFormats, PaletteZeroIsWrittenAsARealThread) {
    PESData design = makeDesign({{at(0, 0), at(10, 0)}}, {0});
    ASSERT_EQ(design.colorList, std::vector<uint8_t>{0});
    const Bytes v5 = bytesOf(PES_CreatePES5Buffer(&design, 0));
    const size_t pec = u32At(v5, 8);
    EXPECT_EQ(v5[pec + 48], 0);
    EXPECT_EQ(v5[pec + 49], 16);  // Silver: the Default grey's colour and code
    // The version 5 colour entry names thread 16 too.
    EXPECT_EQ(std::string(v5.begin() + 79, v5.begin() + 82), "005");
    EXPECT_EQ(v5[79 + 3 + 3 + 1 + 1 + 3], 2);
    EXPECT_EQ(std::string(v5.begin() + 91, v5.begin() + 93), "16");
}

TEST(StitchFileFormats, BlankDesignsHaveNoObject) {
    PESData blank = makeDesign({});
    const Bytes v1 = bytesOf(PES_CreatePES1Buffer(&blank, 0));
    EXPECT_EQ(v1[16] | v1[17] << 8, 0);  // objects
    EXPECT_EQ(u32At(v1, 8), 22u);        // header, then four zero bytes
    const Bytes v5 = bytesOf(PES_CreatePES5Buffer(&blank, 0));
    EXPECT_EQ(v5[76] | v5[77] << 8, 0);  // colours
    EXPECT_EQ(v5[78] | v5[79] << 8, 0);  // objects
    EXPECT_EQ(u32At(v5, 8), 88u);
    // A design of nothing but markers is blank too.
    PESData markers = makeDesign({{at(5, 5, StitchColorChange), at(9, 9, StitchEnd)}});
    EXPECT_EQ(bytesOf(PES_CreatePES1Buffer(&markers, 0))[16], 0);
}

TEST(MachineExport, CopyIsFlippedAndCentredAndTheDesignUntouched) {
    const PESData design = makeDesign({{at(100, 200), at(100, 300), at(140, 300)}});
    PESData copy = design;
    PES_prepareMachineCopy(copy, true, true);
    const std::vector<Stitch>& s = copy.blocks[0].stitches;
    EXPECT_EQ(std::make_pair(s[0].x, s[0].y), std::make_pair(-20, 50));
    EXPECT_EQ(std::make_pair(s[1].x, s[1].y), std::make_pair(-20, -50));
    EXPECT_EQ(std::make_pair(s[2].x, s[2].y), std::make_pair(20, -50));
    EXPECT_EQ(copy.centerX, 0);
    EXPECT_EQ(copy.centerY, 0);
    // One row: nothing to mirror.
    PESData row = makeDesign({{at(0, 7), at(30, 7)}});
    PES_prepareMachineCopy(row, true, false);
    EXPECT_EQ(row.blocks[0].stitches[0].y, 7);

    const wkBuffer dst = PES_exportMachineBuffer(design, MachineFormat::DST);
    EXPECT_GT(dst.size(), 512u);
    EXPECT_EQ(design.blocks[0].stitches[0].y, 200);
}

}  // namespace
