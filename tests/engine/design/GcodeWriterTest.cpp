#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

#include "engine/design/GcodeWriter.h"
#include "engine/design/MachineTestDesigns.h"
#include "support/LogRecorder.h"

using namespace machine_test;

namespace {

std::vector<std::string> linesOf(PESData design) {
    const std::string text = PES_CreateGcodeBuffer(&design).getText();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

size_t indexOf(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i] == line) return i;
    }
    return std::string::npos;
}

std::vector<int> strokeSpeeds(const PES_Gcode& g) {
    std::vector<int> speeds;
    for (const auto& c : g.getCommands()) {
        if (c.type == PES_Gcode::Command::Needle) speeds.push_back(c.rpm);
    }
    return speeds;
}

}  // namespace

TEST(GcodeWriter, EmptyDesignIsOriginSpeedDwellEnd) {
    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    PESData empty;
    const std::string text = PES_CreateGcodeBuffer(&empty).getText();
    const std::string log = recorder.text();
    EXPECT_EQ(text, "G92\tX0 Y0 Z0\nM4 S0\nG4 P1\nM30\n");
    EXPECT_EQ(log, "stitchCount: 0\njumpCount: 0\nlongJumpCount: 0\nnumColorChange(Machine stop): 0\n");
}

TEST(GcodeWriter, CommandTexts) {
    using C = PES_Gcode::Command;
    EXPECT_EQ(C(C::Move, ofVec3f(1.25f, -2, 0), 2400).toString(), "G1\tX1.2 Y-2.0\tF2400");
    EXPECT_EQ(C(C::Move, ofVec3f(1, 2, 0), 27000).toString(), "G0\tX1.0 Y2.0");
    C stroke(C::Needle, ofVec3f(3, 4, 0), 27000);
    stroke.rpm = 250;
    EXPECT_EQ(stroke.toString(), "M0 G0\tX3.0 Y4.0\tM4 S250");
    EXPECT_EQ(C(C::NeedleRPM, 100).toString(), "M4 S100");
    EXPECT_EQ(C(C::Delay, 1).toString(), "G4 P1");
    EXPECT_EQ(C(C::Stop).toString(), "M0");
    EXPECT_EQ(C(C::End).toString(), "M30");
    EXPECT_EQ(C(C::SetOrigin).toString(), "G92\tX0 Y0 Z0");
    // Numbers below 1,000 come from a table; the ones above are worked out.
    for (int speed : {0, 5, 9, 10, 99, 100, 101, 600, 999, 1000, 1001, 9999, 10000, 27000, -1})
        EXPECT_EQ(C(C::NeedleRPM, speed).toString(), "M4 S" + std::to_string(speed));
}

TEST(GcodeWriter, NothingFollowsTheEnd) {
    PES_Gcode g;
    g.end();
    const size_t count = g.getCommands().size();
    g.tieKnot(1, 1, 100, 100, 100);
    g.needleRPM(300);
    g.moveTo(5, 5, 2400);
    EXPECT_EQ(g.getCommands().size(), count);
    EXPECT_EQ(g.getCommands().back().type, PES_Gcode::Command::End);
}

TEST(GcodeWriter, NeedleSpeedRampsInStepsOf50) {
    PES_Gcode g;
    g.needleTo(0, 1);
    EXPECT_EQ(strokeSpeeds(g), (std::vector<int>{100}));
    // 1138.42 / sqrt(d) = 300 at d = 14.4 mm.
    float y = 1;
    for (int i = 0; i < 4; ++i) {
        y += 14.4f;
        g.needleTo(0, y);
    }
    EXPECT_EQ(strokeSpeeds(g), (std::vector<int>{100, 150, 200, 250, 300}));
    g.needleSlow();
    EXPECT_EQ(strokeSpeeds(g), (std::vector<int>{100, 150, 200, 150, 100}));
}

TEST(GcodeWriter, ASpeedWorkedOutBeforehandStandsOnlyForTheStrokeItWasWorkedOutFor) {
    // Strokes after a move (knot first) and after strokes; the speed handed
    // in is right, or was worked out from somewhere the needle is not.
    static const float kYs[] = {4.5f, 9.f, 9.5f, 20.f, 20.1f};
    auto strokes = [](bool fromElsewhere) {
        PES_Gcode g;
        g.moveTo(2, 3, 2400);
        for (float y : kYs) {
            const ofVec3f to(2, y, 0);
            const ofVec3f from = fromElsewhere ? ofVec3f(40, -7, 0) : g.lastPosition();
            g.needleTo(to.x, to.y, from, PES_Gcode::strokeRPM(from, to));
        }
        return g.getCommands();
    };
    PES_Gcode plain;
    plain.moveTo(2, 3, 2400);
    for (float y : kYs) plain.needleTo(2, y);
    for (bool fromElsewhere : {false, true}) {
        const auto commands = strokes(fromElsewhere);
        ASSERT_EQ(commands.size(), plain.getCommands().size());
        for (size_t i = 0; i < commands.size(); ++i)
            EXPECT_EQ(commands[i].toString(), plain.getCommands()[i].toString())
                << i << (fromElsewhere ? " elsewhere" : "");
    }
}

TEST(GcodeWriter, LongStitchIsSplitIntoEqualStrokes) {
    const auto lines = linesOf(makeDesign({{at(0, 0), at(250, 0)}}));
    const size_t first = indexOf(lines, "M0 G0\tX8.3 Y0.0\tM4 S150");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(lines[first + 1], "M0 G0\tX16.7 Y0.0\tM4 S150");
    EXPECT_EQ(lines[first + 2], "M0 G0\tX25.0 Y0.0\tM4 S100");
}

TEST(GcodeWriter, AStitchIsSewnInAsManyStrokesAsItsLengthAsks) {
    // Stitches of exactly 10, 20 and 100 mm along the axes and on 3-4-5
    // diagonals, a unit either side, and uneven ones: ceil(length / 10 mm)
    // strokes each, the length as hypot gives it.
    std::vector<std::pair<int, int>> moves;
    for (int k : {1, 2, 3, 7, 10}) {
        for (int d : {-1, 0, 1}) {
            moves.push_back({100 * k + d, 0});
            moves.push_back({0, -100 * k - d});
            moves.push_back({60 * k + d, 80 * k});
            moves.push_back({-80 * k, 60 * k - d});
        }
    }
    uint32_t state = 7;
    for (int i = 0; i < 400; ++i) {
        state = state * 1664525u + 1013904223u;
        moves.push_back({int(state >> 22) - 512, int((state >> 12) & 1023) - 512});
    }
    std::vector<Stitch> stitches = {at(0, 0)};
    size_t strokes = 1;  // the needle drop at the origin
    int x = 0, y = 0;
    for (const auto& [dx, dy] : moves) {
        // Back and forth, so that the design stays small.
        const int sign = x > 0 ? -1 : 1;
        const float fromX = float(x) * 0.1f, fromY = float(y) * 0.1f;
        x += sign * dx;
        y += sign * dy;
        const float toX = float(x) * 0.1f, toY = float(y) * 0.1f;
        const double length = std::hypot(double(toX - fromX), double(toY - fromY));
        strokes += length > 10 ? size_t(std::ceil(length / 10)) : 1;
        stitches.push_back(at(x, y));
    }
    size_t lines = 0;
    for (const std::string& line : linesOf(makeDesign({stitches}))) lines += line.rfind("M0 G0", 0) == 0;
    EXPECT_EQ(lines, strokes + 3);  // and the knot at the end
}

TEST(GcodeWriter, JumpsAreTravelledOrSlowedByLengthNeverSewn) {
    // 15 units: a jump all the same: knot, M4 S0 and the move, no stroke.
    auto lines = linesOf(makeDesign({{at(0, 0), at(10, 0), at(25, 0, StitchJump, true)}}));
    size_t shortMove = indexOf(lines, "G1\tX2.5 Y0.0\tF2400");
    ASSERT_NE(shortMove, std::string::npos);
    EXPECT_EQ(lines[shortMove - 1], "M4 S0");
    EXPECT_EQ(lines[shortMove - 2].rfind("M0 G0\tX1.0 Y0.0", 0), 0u);
    // 50 units: knot, M4 S0, a G1 move.
    lines = linesOf(makeDesign({{at(0, 0), at(10, 0), at(60, 0, StitchJump, true)}}));
    size_t move = indexOf(lines, "G1\tX6.0 Y0.0\tF2400");
    ASSERT_NE(move, std::string::npos);
    EXPECT_EQ(lines[move - 1], "M4 S0");
    // 150 units: knot, M4 S0, G4 P1, the move.
    lines = linesOf(makeDesign({{at(0, 0), at(10, 0), at(160, 0, StitchJump, true), at(165, 0)}}));
    move = indexOf(lines, "G1\tX16.0 Y0.0\tF2400");
    ASSERT_NE(move, std::string::npos);
    EXPECT_EQ(lines[move - 1], "G4 P1");
    EXPECT_EQ(lines[move - 2], "M4 S0");
    // After the move: speed 100 and a knot at its end point.
    EXPECT_EQ(lines[move + 1], "M4 S100");
    EXPECT_EQ(lines[move + 2], "M0 G0\tX16.0 Y-0.1\tM4 S100");
    EXPECT_EQ(lines[move + 3], "M0 G0\tX16.0 Y0.1\tM4 S150");
    // The programme end ramps the trailing strokes down: 200 becomes 150.
    EXPECT_EQ(lines[move + 4], "M0 G0\tX16.0 Y0.0\tM4 S150");
}

TEST(GcodeWriter, EveryNewBlockStopsTheMachine) {
    // A long jump into the block, and a first stitch close enough to sew through:
    // both must stop for the thread change.
    for (int firstX : {200, 15}) {
        const auto lines =
            linesOf(makeDesign({{at(0, 0), at(10, 0)}, {at(firstX, 0, StitchJump, true), at(30, 0)}}));
        size_t stops = 0;
        for (const std::string& line : lines) stops += line == "M0";
        EXPECT_EQ(stops, 1u) << firstX;
    }
}

// The writer prints millimetres without printf: the text must be what
// "%3.1f" gives, halves rounded to even and negative zero kept.
TEST(GcodeWriter, MillimetresPrintAsPrintfDoes) {
    std::vector<float> values = {0.0f,  -0.0f, 0.25f,  0.75f,    -0.25f,   1.25f, -0.04f, -0.05f,    0.05f,
                                 0.95f, 9.95f, 99.95f, -3276.7f, 3276.75f, 1e7f,  -1e9f,  123456.78f,
                                 // Either side of the last whole millimetre printed from a table.
                                 999.95f, 999.94f, -999.96f, 1000.04f, 99.95f, 9.95f,
                                 // Either side of 100,000 tenths.
                                 9999.9f, 9999.95f, 10000.0f, -10000.05f,
                                 // Beyond the fast path: the longest and the non-finite.
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // Every tenth of a millimetre up to the table's end and a little beyond,
    // as the writer computes coordinates.
    for (int n = -10010; n <= 10010; ++n) values.push_back(float(n) * 0.1f);
    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        values.push_back(float(int32_t(state >> 8) % 65536) * 0.1f + float(i % 7) * 0.01f - 3000.0f);
    }
    for (float v : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%3.1f", double(v));
        std::string text;
        PES_gcodeAppendMillimetres(text, v);
        ASSERT_EQ(text, expected) << v;
    }
}
