/*
 * Tests the DST writer at two levels: PES_dstEncodeRecord turns one move and stitch type into a
 * three-byte record, and PES_CreateDSTBuffer puts a 512-byte text header in front of the records
 * from PES_createDSTStitch. The helpers record and recordsOf turn the writer's wkBuffer output
 * into byte vectors, so whole sequences can be compared. The home position is static state on
 * PESData, so TearDown puts it back to the origin after every test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/design/DSTWriter.h"
#include "engine/design/MachineTestDesigns.h"

using namespace machine_test;

namespace {

// Encodes one record into a fresh buffer; flags is a stitch type such as StitchNormal or
// StitchJump.
std::vector<uint8_t> record(int x, int y, int flags) {
    wkBuffer out;
    PES_dstEncodeRecord(out, x, y, flags);
    return bytesOf(out);
}

// Returns only the stitch records, without the header; the count pointer is null, so nothing is
// counted.
std::vector<uint8_t> recordsOf(PESData design) { return bytesOf(PES_createDSTStitch(&design, nullptr)); }

class DSTWriter : public ::testing::Test {
protected:
    void TearDown() override { PESData::setHomePosition(0, 0); }
};

}  // namespace

TEST_F(DSTWriter, RecordEncodings) {
    struct Case {
        int x, y, flags;
        std::vector<uint8_t> bytes;
    };
    // Jump and trim both encode as 00 00 83 at zero length, and the end record ignores its 40,3
    // move, coming out as 00 00 F3.
    const std::vector<Case> cases = {
        {0, 0, StitchNormal, {0x00, 0x00, 0x03}},      {1, -1, StitchNormal, {0x41, 0x00, 0x03}},
        {121, -121, StitchNormal, {0x55, 0x55, 0x17}}, {-121, 121, StitchNormal, {0xAA, 0xAA, 0x2B}},
        {0, 0, StitchJump, {0x00, 0x00, 0x83}},        {0, 0, StitchTrim, {0x00, 0x00, 0x83}},
        {0, 0, StitchColorChange, {0x00, 0x00, 0xC3}}, {40, 3, StitchEnd, {0x00, 0x00, 0xF3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record(c.x, c.y, c.flags), c.bytes) << c.x << "," << c.y << " type " << c.flags;
    }
}

// The decoder below adds or subtracts the digits 1, 3, 9, 27 and 81, so the largest reachable move
// is 1+3+9+27+81 = 121; looping over -121..121 with y = -v checks every value on both axes.
TEST_F(DSTWriter, EveryMoveInRangeDecodesToItself) {
    for (int v = -121; v <= 121; ++v) {
        const std::vector<uint8_t> b = record(v, -v, StitchNormal);
        // x: byte0 bits 0/1 (+1/-1), 2/3 (+9/-9); byte1 bits 0/1 (+3/-3), 2/3 (+27/-27); byte2 bits 2/3
        // (+81/-81)
        const int x = ((b[0] & 0x01) ? 1 : 0) - ((b[0] & 0x02) ? 1 : 0) + ((b[0] & 0x04) ? 9 : 0) -
                      ((b[0] & 0x08) ? 9 : 0) + ((b[1] & 0x01) ? 3 : 0) - ((b[1] & 0x02) ? 3 : 0) +
                      ((b[1] & 0x04) ? 27 : 0) - ((b[1] & 0x08) ? 27 : 0) + ((b[2] & 0x04) ? 81 : 0) -
                      ((b[2] & 0x08) ? 81 : 0);
        const int y = ((b[0] & 0x80) ? 1 : 0) - ((b[0] & 0x40) ? 1 : 0) + ((b[0] & 0x20) ? 9 : 0) -
                      ((b[0] & 0x10) ? 9 : 0) + ((b[1] & 0x80) ? 3 : 0) - ((b[1] & 0x40) ? 3 : 0) +
                      ((b[1] & 0x20) ? 27 : 0) - ((b[1] & 0x10) ? 27 : 0) + ((b[2] & 0x20) ? 81 : 0) -
                      ((b[2] & 0x10) ? 81 : 0);
        EXPECT_EQ(x, v);
        EXPECT_EQ(y, -v);
    }
}

TEST_F(DSTWriter, OutOfRangeRecordIsLoggedAndStillWritten) {
    testing::internal::CaptureStderr();
    // 130 exceeds the 121 limit; the error goes to stderr, but a full three-byte record is still
    // returned.
    EXPECT_EQ(record(130, 0, StitchNormal).size(), 3u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("dst_encode_record: x is not in valid range [-121,121] , x = 130"), std::string::npos);
    // The second message reports the 9 left over: 130 - 121 = 9.
    EXPECT_NE(err.find("dst_encode_record: x should be zero yet x = 9"), std::string::npos);
}

TEST_F(DSTWriter, OneStitchFileHeaderAndTrailer) {
    PESData design = makeDesign({{at(0, 0)}});
    const std::vector<uint8_t> file = bytesOf(PES_CreateDSTBuffer(&design));
    // 512 header bytes, then three records: the one stitch, the end record and a final three-byte
    // tail.
    ASSERT_EQ(file.size(), 512u + 3 + 3 + 3);
    const std::string header(file.begin(), file.begin() + 125);
    EXPECT_EQ(header.substr(0, 20), "LA:Untitled        \r");
    EXPECT_EQ(header.substr(20, 11), "ST:      1\r");
    EXPECT_EQ(header.substr(31, 7), "CO:  0\r");
    // Fields sit at fixed offsets: LA takes 20 bytes, ST 11, CO 7, the four extents 38 to 74, AX
    // to MY 40, PD 10; byte 124 is 0x1A and the rest up to 512 is spaces.
    EXPECT_EQ(header.substr(74, 40), "AX:+    0\rAY:+    0\rMX:+    0\rMY:+    0\r");
    EXPECT_EQ(header.substr(114, 10), "PD:******\r");
    EXPECT_EQ(file[124], 0x1A);
    for (size_t i = 125; i < 512; ++i) {
        ASSERT_EQ(file[i], ' ') << i;
    }
    EXPECT_EQ(slice(file, 512, 9),
              (std::vector<uint8_t>{0x00, 0x00, 0x03, 0x00, 0x00, 0xF3, 0xA1, 0x00, 0x00}));
}

TEST_F(DSTWriter, HeaderExtentsAreTheDesignBounds) {
    PESData design = makeDesign({{at(-30, -40), at(50, 60)}});
    const std::vector<uint8_t> file = bytesOf(PES_CreateDSTBuffer(&design));
    const std::string header(file.begin(), file.begin() + 74);
    // Extents are written as magnitudes: stitches at -30,-40 and 50,60 give +X 50, -X 30, +Y 60
    // and -Y 40.
    EXPECT_EQ(header.substr(38, 36), "+X:   50\r-X:   30\r+Y:   60\r-Y:   40\r");
}

TEST_F(DSTWriter, JumpsAreNeverSewnAndLongMovesSplitExactly) {
    // However short, a jump stays a jump: sewing it would stitch where the
    // design travels.
    EXPECT_EQ(recordsOf(makeDesign({{at(0, 0), at(20, 0, StitchJump, true)}})),
              (std::vector<uint8_t>{0, 0, 0x03, 0x0A, 0x05, 0x83, 0, 0, 0xF3}));
    // 21 units also stays one jump record: the third byte of the second record still carries 0x83.
    const std::vector<uint8_t> jump21 = recordsOf(makeDesign({{at(0, 0), at(21, 0, StitchJump, true)}}));
    EXPECT_EQ(jump21[5], 0x83);
    // Lead-in stitches carry the jump flag with type 0: still a jump.
    const std::vector<uint8_t> leadIn = recordsOf(makeDesign({{at(0, 0), at(5, 0, StitchNormal, true)}}));
    // Masking with 0x83 allows extra bits, so only the jump bits are required.
    EXPECT_EQ(leadIn[5] & 0x83, 0x83);

    int count = 0;
    // 300 units exceed one record's 121, so the move is cut into three equal parts of 100; count 4
    // is the first stitch plus those three, with the end record not counted.
    PESData design = makeDesign({{at(0, 0), at(300, 0)}});
    const std::vector<uint8_t> split = bytesOf(PES_createDSTStitch(&design, &count));
    EXPECT_EQ(count, 4);
    const std::vector<uint8_t> hundred = record(100, 0, StitchNormal);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(slice(split, 3 + 3 * k, 3), hundred);
    }
}

TEST_F(DSTWriter, TrimsAreThreeSmallJumpsBeforeTheTravel) {
    int count = 0;
    // From 10 to 15 with a trim: jumps of +2,+2, then -4,-4, then +2,+2 cancel out, a 5-unit jump
    // travels to 15 and a 5-unit stitch sews to 20, so 10+2-4+2+5+5 = 20, with seven records
    // before the end.
    PESData design = makeDesign({{at(0, 0), at(10, 0), at(15, 0, StitchTrim), at(20, 0)}});
    const std::vector<uint8_t> records = bytesOf(PES_createDSTStitch(&design, &count));
    std::vector<uint8_t> wanted = record(0, 0, StitchNormal);
    for (const auto& part : {record(10, 0, StitchNormal), record(2, 2, StitchJump),
                             record(-4, -4, StitchJump), record(2, 2, StitchJump), record(5, 0, StitchJump),
                             record(5, 0, StitchNormal), std::vector<uint8_t>{0, 0, 0xF3}})
        wanted.insert(wanted.end(), part.begin(), part.end());
    EXPECT_EQ(records, wanted);
    EXPECT_EQ(count, 7);
}

TEST_F(DSTWriter, BlocksAreSeparatedByTrimAndColourChange) {
    int count = 0;
    PESData design = makeDesign({{at(0, 0)}, {at(0, 0)}});
    // Between the blocks, a zero-length record coded like a jump stands for the trim, followed by
    // the colour change 00 00 C3; with both stitches, that makes five counted records.
    const std::vector<uint8_t> records = bytesOf(PES_createDSTStitch(&design, &count));
    // Then the travel into the block (a jump, here of length 0) and the
    // needle drop of its first stitch.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(slice(records, 3, 12), (std::vector<uint8_t>{0, 0, 0x83, 0, 0, 0xC3, 0, 0, 0x83, 0, 0, 0x03}));
}

TEST_F(DSTWriter, HomePositionMovesTheDesignWhenEitherCoordinateIsSet) {
    struct Case {
        int homeX, homeY;
        std::string extents;
    };
    const std::vector<Case> cases = {
        {5, 10, "+X:   50\r-X:   50\r+Y:  100\r-Y:  100\r"},
        {5, 0, "+X:   50\r-X:   50\r+Y:    0\r-Y:    0\r"},
        {0, 0, "+X:    0\r-X:    0\r+Y:    0\r-Y:    0\r"},
    };
    for (const Case& c : cases) {
        // Home (5,10) moves the extents out by 50 and 100 on both sides, ten units per home unit;
        // setting only X still moves X.
        PESData::setHomePosition(c.homeX, c.homeY);
        PESData design = makeDesign({{at(0, 0)}});
        const std::vector<uint8_t> file = bytesOf(PES_CreateDSTBuffer(&design));
        EXPECT_EQ(std::string(file.begin() + 38, file.begin() + 74), c.extents) << c.homeX << "," << c.homeY;
    }
}

