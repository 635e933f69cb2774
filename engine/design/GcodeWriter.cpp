#include "engine/design/GcodeWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GUI_Log.h"
#include "engine/design/HoopRange.h"
#include "engine/design/MachineStitchWalk.h"
#include "engine/design/PESData.h"

namespace {
constexpr int kMinRPM = 100;
constexpr int kMaxRPM = 600;
constexpr int kRampStep = 50;        // needle speed change per stroke
constexpr int kNeedleFeed = 27000;   // feed carried by needle strokes
constexpr int kTravelFeed = 2400;    // feed of every travel move
constexpr float kKnotOffset = 0.1f;  // mm between knot strokes
constexpr double kRPMPerRootMillimetre = 1138.42;
constexpr float kMillimetresPerUnit = 0.1f;
constexpr double kLongJump = 100;  // design units after which travel slows down
constexpr float kMaxStroke = 10;   // mm: longer stitches are split
// Strokes one stitch is split into at most: enough for the diagonal of the
// largest hoop in 10 mm strokes; a wilder stitch gets longer strokes, not
// millions of lines.
constexpr int64_t kMaxStrokesPerStitch = 64;
// Commands held before the settled ones are written out, and the text
// reserved for a design: a stitch takes about 35 bytes with its share of
// knots and travel; a design that needs more grows the buffer.
constexpr size_t kCommandBatch = 4096;
constexpr size_t kCommandBatchSlack = 64;  // commands one step may add beyond it (a stop adds a dozen)
constexpr size_t kTextBytesPerStitch = 40;
constexpr size_t kTextBytesSlack = 4096;
constexpr size_t kTextBatchBytes = 65536;  // text handed to the sink at once

int clampRPM(float rpm) { return static_cast<int>(std::min<float>(std::max<float>(rpm, kMinRPM), kMaxRPM)); }

// A step of the walk as the programme takes it. Steps are planned a batch
// at a time, so that the speeds of the needle strokes (two square roots
// and a division each) are worked out together, where the processor
// overlaps them, instead of every stroke waiting on its own.
struct PlannedStep {
    enum Kind : uint8_t { Stop, Move, Stroke };
    Kind kind = Stroke;
    int speed = 0;  // of a move: the feed its length asks for
    ofVec3f from;   // where the needle is before the step
    ofVec3f to;
    float rpm = 0;  // of a stroke: PES_Gcode::strokeRPM(from, to)
};
constexpr size_t kPlannedSteps = 1024;

// Gives every planned stroke its speed, PES_Gcode::strokeRPM(from, to).
// Two square roots and a division a stroke are the dearest part of the
// planning; with SSE2 (every x86-64) four steps share each instruction:
// the same correctly rounded operations in the same order as strokeRPM,
// so the same bits. Steps that are no stroke get a speed never read.
void workOutStrokeSpeeds(PlannedStep* steps, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128d rpmPerRoot = _mm_set1_pd(kRPMPerRootMillimetre);
    for (; i + 4 <= count; i += 4) {
        PlannedStep* const s = steps + i;
        const __m128 dx = _mm_setr_ps(s[0].from.x - s[0].to.x, s[1].from.x - s[1].to.x,
                                      s[2].from.x - s[2].to.x, s[3].from.x - s[3].to.x);
        const __m128 dy = _mm_setr_ps(s[0].from.y - s[0].to.y, s[1].from.y - s[1].to.y,
                                      s[2].from.y - s[2].to.y, s[3].from.y - s[3].to.y);
        const __m128 dz = _mm_setr_ps(s[0].from.z - s[0].to.z, s[1].from.z - s[1].to.z,
                                      s[2].from.z - s[2].to.z, s[3].from.z - s[3].to.z);
        const __m128 squared =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128 length = _mm_sqrt_ps(squared);
        const __m128d first = _mm_div_pd(rpmPerRoot, _mm_sqrt_pd(_mm_cvtps_pd(length)));
        const __m128d second =
            _mm_div_pd(rpmPerRoot, _mm_sqrt_pd(_mm_cvtps_pd(_mm_movehl_ps(length, length))));
        alignas(16) float rpm[4];
        _mm_store_ps(rpm, _mm_movelh_ps(_mm_cvtpd_ps(first), _mm_cvtpd_ps(second)));
        for (int k = 0; k < 4; ++k) s[k].rpm = rpm[k];
    }
#endif
    for (; i < count; ++i) steps[i].rpm = PES_Gcode::strokeRPM(steps[i].from, steps[i].to);
}

// Strokes a stitch of (dx, dy) millimetres is sewn in: its length (as
// hypot gives it) over the longest stroke, rounded up. Found without
// hypot, square root or division nearly always: the squares of float
// differences are exact in a double, so their sum is within a unit in the
// last place of the square of hypot's length, and k strokes are enough
// exactly when it is at most (k longest strokes)^2 - unless it lies within
// a hair of that (a stitch of exactly 20 mm), where hypot decides.
int64_t strokesFor(double dx, double dy) {
    constexpr double kHair = 1e-9;  // relative; the two squares differ by under 1e-15
    const double squared = dx * dx + dy * dy;
    for (int64_t k = 1; k < kMaxStrokesPerStitch; ++k) {
        const double reach = double(k * k) * double(kMaxStroke * kMaxStroke);  // exact
        if (squared < reach * (1 - kHair)) return k;
        if (squared <= reach * (1 + kHair)) break;
    }
    const double length = std::hypot(dx, dy);
    if (!(length > kMaxStroke)) return 1;
    return std::min<int64_t>(int64_t(std::ceil(length / kMaxStroke)), kMaxStrokesPerStitch);
}

// Numbers and commands are written into character arrays: the longest
// number "%3.1f" can print for a float (39 digits, the point, one decimal
// and the sign), and the longest command line.
constexpr size_t kLongestNumber = 48;
constexpr size_t kLongestCommand = 2 * kLongestNumber + 64;

template <size_t N>
char* writeText(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

// "00" to "99", for writing two digits at once.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The text of every number below 1,000 (the millimetres of a hoop, needle
// speeds), built by the compiler: its digits in memory order, the first
// in the low byte, and their count in the high byte. Such a number is
// then a load from a table small enough to stay in the cache and a store,
// instead of divisions and branches on its length.
constexpr uint32_t kNumbersInTable = 1000;
struct NumberTexts {
    uint32_t text[kNumbersInTable] = {};

    constexpr NumberTexts() {
        for (uint32_t v = 0; v < kNumbersInTable; ++v) {
            const uint32_t length = v >= 100 ? 3 : v >= 10 ? 2 : 1;
            uint32_t word = length << 24;
            for (uint32_t i = 0, rest = v; i < length; ++i, rest /= 10)
                word |= uint32_t('0' + rest % 10) << (8 * (length - 1 - i));
            text[v] = word;
        }
    }
};
constexpr NumberTexts kNumberTexts;

// The four bytes of word at p, the low byte first.
void storeLowByteFirst(char* p, uint32_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(p, &word, sizeof word);
#else
    for (size_t i = 0; i < sizeof word; ++i) p[i] = char(word >> (8 * i));
#endif
}

// v < 10,000 without leading zeros; writes four bytes at p, though the
// number may be shorter.
char* writeSmall(char* p, uint32_t v) {
    if (v < kNumbersInTable) {
        const uint32_t text = kNumberTexts.text[v];
        storeLowByteFirst(p, text);
        return p + (text >> 24);
    }
    std::memcpy(p, kDigitPairs + 2 * (v / 100), 2);
    std::memcpy(p + 2, kDigitPairs + 2 * (v % 100), 2);
    return p + 4;
}

char* writeInt(char* p, long long value) {
    // Nearly every number is below 10,000 (millimetres in a hoop, speeds,
    // feeds).
    if (value < 0 || value >= 10000) return std::to_chars(p, p + kLongestNumber, value).ptr;
    return writeSmall(p, uint32_t(value));
}

// writeMillimetres for tenths beyond 100,000 (no hoop reaches them) and
// for non-finite values, the sign written.
char* writeLargeMillimetres(char* p, float value, double exact, double tenths) {
    if (!std::isfinite(exact) || std::fabs(exact) > 1e15) {
        const int length = std::snprintf(p, kLongestNumber - 1, "%3.1f", double(std::fabs(value)));
        return p + std::min<int>(std::max(length, 0), int(kLongestNumber) - 2);
    }
    const long long n = static_cast<long long>(tenths);
    p = writeInt(p, n / 10);
    *p++ = '.';
    *p++ = char('0' + n % 10);
    return p;
}

inline char* writeMillimetres(char* p, float value) {
    // What "%3.1f" prints, without printf: ten times a float is exact in a
    // double, and adding and taking away 1.5 * 2^52 rounds it to an integer
    // with halves to even, as printf does (no library call per number).
    constexpr double kRoundToInteger = 6755399441055744.0;
    const double exact = double(value) * 10.0;
    const double tenths = std::fabs((exact + kRoundToInteger) - kRoundToInteger);
    // The sign without a branch: coordinates change sign too often for the
    // processor to guess.
    *p = '-';
    p += std::signbit(value) ? 1 : 0;
    if (!(tenths < 100000)) return writeLargeMillimetres(p, value, exact, tenths);  // NaN too
    const uint32_t n = uint32_t(tenths);  // the hoop's millimetres, in 32-bit arithmetic
    p = writeSmall(p, n / 10);
    p[0] = '.';
    p[1] = char('0' + n % 10);
    return p + 2;
}

// The command's line without its line end, at p (room for kLongestCommand).
char* writeCommand(char* p, const PES_Gcode::Command& command) {
    using Command = PES_Gcode::Command;
    auto writePosition = [&] {
        p = writeText(p, "\tX");
        p = writeMillimetres(p, command.position.x);
        p = writeText(p, " Y");
        p = writeMillimetres(p, command.position.y);
    };
    switch (command.type) {
        case Command::Move:
            if (command.feed >= kNeedleFeed) {
                p = writeText(p, "G0");
                writePosition();
                return p;
            }
            p = writeText(p, "G1");
            writePosition();
            p = writeText(p, "\tF");
            return writeInt(p, command.feed);
        case Command::Needle:
            p = writeText(p, "M0 G0");
            writePosition();
            p = writeText(p, "\tM4 S");
            return writeInt(p, command.rpm);
        case Command::NeedleRPM:
            p = writeText(p, "M4 S");
            return writeInt(p, command.rpm);
        case Command::Delay:
            p = writeText(p, "G4 P");
            return writeInt(p, command.delay);
        case Command::Stop:
            return writeText(p, "M0");
        case Command::End:
            return writeText(p, "M30");
        case Command::SetOrigin:
            return writeText(p, "G92\tX0 Y0 Z0");
    }
    return p;
}

}  // namespace

void PES_gcodeAppendMillimetres(std::string& out, float value) {
    char text[kLongestNumber];
    out.append(text, writeMillimetres(text, value));
}

PES_Gcode::Command::Command(Type type, int value) : type(type) {
    if (type == NeedleRPM) {
        rpm = value;
    } else if (type == Delay) {
        delay = value;
    }
}

void PES_Gcode::Command::appendTo(std::string& out) const {
    char line[kLongestCommand];
    out.append(line, writeCommand(line, *this));
}

std::string PES_Gcode::Command::toString() const {
    std::string text;
    appendTo(text);
    return text;
}

bool PES_Gcode::ended() const { return !commands.empty() && commands.back().type == Command::End; }

void PES_Gcode::addCommand(const Command& command) {
    if (!ended()) commands.push_back(command);
}

void PES_Gcode::resetToZero() { addCommand(Command(Command::SetOrigin)); }
void PES_Gcode::needleRPM(int rpm) { addCommand(Command(Command::NeedleRPM, rpm)); }
void PES_Gcode::delay(int t) { addCommand(Command(Command::Delay, t)); }

void PES_Gcode::needleSlow() {
    int k = 0;
    for (auto it = commands.rbegin(); it != commands.rend() && it->type == Command::Needle; ++it, ++k) {
        const int limit = kMinRPM + kRampStep * k;
        if (limit > kMaxRPM) {
            break;
        }
        it->rpm = std::min(it->rpm, limit);
    }
}

void PES_Gcode::needleStop() {
    needleSlow();
    needleRPM(0);
}

void PES_Gcode::tieKnot(const ofVec3f& p, int r1, int r2, int r3) {
    Command first(Command::Needle, ofVec3f(p.x, p.y - kKnotOffset, 0), kNeedleFeed);
    first.rpm = r1;
    Command second(Command::Needle, ofVec3f(p.x, p.y + kKnotOffset, 0), kNeedleFeed);
    second.rpm = r2;
    Command third(Command::Needle, ofVec3f(p.x, p.y, 0), kNeedleFeed);
    third.rpm = r3;
    addCommand(first);
    addCommand(second);
    addCommand(third);
}

void PES_Gcode::tieKnot(float x, float y, int r1, int r2, int r3) { tieKnot(ofVec3f(x, y, 0), r1, r2, r3); }

size_t PES_Gcode::settledCount() const {
    // needleSlow caps at most this many trailing strokes (the next limit
    // is above the highest speed).
    constexpr size_t kSlowedStrokes = (kMaxRPM - kMinRPM) / kRampStep + 1;
    size_t settled = commands.size() > kSlowedStrokes ? commands.size() - kSlowedStrokes : 0;
    bool stroke = false, positioned = false;
    for (size_t i = commands.size(); i-- > 0 && !(stroke && positioned);) {
        const Command::Type type = commands[i].type;
        if (!stroke && (type == Command::Needle || type == Command::NeedleRPM)) {
            stroke = true;
            settled = std::min(settled, i);
        }
        if (!positioned && (type == Command::Move || type == Command::Needle)) {
            positioned = true;
            settled = std::min(settled, i);
        }
    }
    return settled;
}

const PES_Gcode::Command* PES_Gcode::lastPositioned() const {
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it->type == Command::Move || it->type == Command::Needle) {
            return &*it;
        }
    }
    return nullptr;
}

float PES_Gcode::strokeRPM(const ofVec3f& from, const ofVec3f& to) {
    // The length is ofVec3f::distance's arithmetic, spelt out so that it
    // joins the caller's loop instead of being a call per stroke.
    const float dx = from.x - to.x, dy = from.y - to.y, dz = from.z - to.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    return static_cast<float>(kRPMPerRootMillimetre / std::sqrt(double(length)));
}

ofVec3f PES_Gcode::lastPosition() const {
    const Command* last = lastPositioned();
    return last != nullptr ? last->position : ofVec3f();
}

float PES_Gcode::calcNeedleRPM(const ofVec3f& p) const { return strokeRPM(lastPosition(), p); }

void PES_Gcode::needleTo(float x, float y) {
    const ofVec3f from = lastPosition();
    needleTo(x, y, from, strokeRPM(from, ofVec3f(x, y, 0)));
}

void PES_Gcode::needleTo(float x, float y, const ofVec3f& from, float rpmFrom) {
    if (!commands.empty() && commands.back().type == Command::Move) {
        const ofVec3f q = commands.back().position;
        needleRPM(kMinRPM);
        tieKnot(q, 100, 150, 200);
    }
    if (ended()) return;
    // The speed ramps from the last stroke or speed command, and the stroke
    // starts where the last positioned command left the needle: after a
    // stroke (nearly always) both are that stroke, found without a search.
    int last = 0;
    ofVec3f start;
    if (!commands.empty() && commands.back().type == Command::Needle) {
        last = commands.back().rpm;
        start = commands.back().position;
    } else {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
            if (it->type == Command::Needle || it->type == Command::NeedleRPM) {
                last = it->rpm;
                break;
            }
        }
        start = lastPosition();
    }
    const ofVec3f p(x, y, 0);
    const int target = clampRPM(start == from ? rpmFrom : strokeRPM(start, p));
    // A running needle changes speed by at most one ramp step a stroke
    // (worked out without branches: the speeds of strokes one after the
    // other are too uneven for the processor to guess).
    const int rpm = last == 0 ? kMinRPM : std::clamp(target, last - kRampStep, last + kRampStep);
    // Built where it is kept: a command put together beside it and copied
    // over makes every stroke wait for its own stores.
    commands.emplace_back(Command::Needle, p, kNeedleFeed).rpm = rpm;
}

void PES_Gcode::moveTo(float x, float y, int speed) {
    if (!commands.empty() && commands.back().type == Command::Needle) {
        const ofVec3f q = commands.back().position;
        const int r = commands.back().rpm;
        const int r1 = clampRPM(r - kRampStep);
        const int r2 = clampRPM(r1 - kRampStep);
        const int r3 = clampRPM(r2 - kRampStep);
        tieKnot(q, r1, r2, r3);
        if (speed >= kNeedleFeed) {
            needleRPM(0);
        } else {
            needleSlow();
            needleRPM(0);
            delay(1);
        }
    }
    addCommand(Command(Command::Move, ofVec3f(x, y, 0), kTravelFeed));
}

void PES_Gcode::stopAt(float x, float y) {
    needleSlow();
    if (const Command* last = lastPositioned()) {
        tieKnot(last->position, 100, 100, 100);
    }
    needleRPM(0);
    delay(1);
    moveTo(x, y, kTravelFeed);
    addCommand(Command(Command::Stop));
    tieKnot(x, y, 100, 100, 100);
}

void PES_Gcode::end() {
    needleSlow();
    if (const Command* last = lastPositioned()) {
        tieKnot(last->position, 100, 100, 100);
    }
    needleRPM(0);
    delay(1);
    addCommand(Command(Command::End));
}

wkBuffer PES_CreateGcodeBuffer(PESData* design) {
    wkBuffer out;
    if (design != nullptr) out.reserve(size_t(design->stitchCount) * kTextBytesPerStitch + kTextBytesSlack);
    PES_WriteGcode(design, [&out](const char* text, size_t length) { out.append(text, length); });
    return out;
}

bool PES_WriteGcode(PESData* design, const PES_TextSink& sink) {
    if (design == nullptr) return false;
    PESData sewnOnly;
    design = PES_designAsSewn(design, sewnOnly);
    if (!PES_checkHoopRange(*design, "PES_CreateGcodeBuffer")) return false;
    if (!PES_checkBlockLimit(design->blocks, "PES_CreateGcodeBuffer")) return false;
    // The text goes out in batches of settled commands, so that neither the
    // commands of a whole design nor its whole text are held.
    std::vector<char> batch(kTextBatchBytes);
    PES_Gcode gcode;
    auto writeSettled = [&](size_t count) {
        std::vector<PES_Gcode::Command>& commands = gcode.getCommands();
        char* p = batch.data();
        for (size_t i = 0; i < count; ++i) {
            if (p + kLongestCommand + 1 > batch.data() + batch.size()) {
                sink(batch.data(), size_t(p - batch.data()));
                p = batch.data();
            }
            p = writeCommand(p, commands[i]);
            *p++ = '\n';
        }
        if (p > batch.data()) sink(batch.data(), size_t(p - batch.data()));
        commands.erase(commands.begin(), commands.begin() + std::ptrdiff_t(count));
    };
    // Room for a batch and the commands added before it is written out, so
    // that the list never grows.
    gcode.getCommands().reserve(kCommandBatch + kCommandBatchSlack);
    gcode.resetToZero();
    // A batch of planned steps and the strokes of the stitch that ends it,
    // in a list that never grows: planning a step is then a few stores.
    std::vector<PlannedStep> planned(kPlannedSteps + kMaxStrokesPerStitch);
    size_t plannedCount = 0;
    ofVec3f needle;  // where the programme leaves the needle (it starts at the origin)
    auto plan = [&](PlannedStep::Kind kind, float x, float y, int speed) {
        // Filled in where it is kept (see needleTo).
        PlannedStep& step = planned[plannedCount++];
        step.kind = kind;
        step.speed = speed;
        step.from = needle;
        step.to = needle = ofVec3f(x, y, 0);
    };
    auto takePlannedSteps = [&] {
        workOutStrokeSpeeds(planned.data(), plannedCount);
        for (size_t i = 0; i < plannedCount; ++i) {
            const PlannedStep& step = planned[i];
            switch (step.kind) {
                case PlannedStep::Stop:
                    gcode.stopAt(step.to.x, step.to.y);
                    break;
                case PlannedStep::Move:
                    gcode.moveTo(step.to.x, step.to.y, step.speed);
                    break;
                case PlannedStep::Stroke:
                    gcode.needleTo(step.to.x, step.to.y, step.from, step.rpm);
                    break;
            }
            if (gcode.getCommands().size() >= kCommandBatch) writeSettled(gcode.settledCount());
        }
        plannedCount = 0;
    };
    int stitchCount = 0;
    int jumpCount = 0;
    int longJumpCount = 0;
    int numColorChange = 0;
    if (!design->blocks.empty() && !design->blocks.front().stitches.empty()) {
        // The shared walk: markers move nothing, a jump or trim is never
        // sewn, and the travel into the design and into every later block
        // is a move (with the machine stop of the new colour).
        forEachSewnStep(
            *design, 0, 0, BlockTravel::StitchOwn, [](size_t) {},
            [&](const SewnStep& step) {
                const double fromX = double(step.x - step.dx), fromY = double(step.y - step.dy);
                const float px = float(step.x) * kMillimetresPerUnit;
                const float py = float(step.y) * kMillimetresPerUnit;
                if (step.blockStart) {
                    plan(PlannedStep::Stop, px, py, kTravelFeed);
                    ++numColorChange;
                    ++longJumpCount;
                    ++jumpCount;
                } else if (step.type != StitchNormal) {
                    const double d = std::hypot(double(step.dx), double(step.dy));
                    const int speed = d > kLongJump ? kTravelFeed : kNeedleFeed;
                    plan(PlannedStep::Move, px, py, speed);
                    if (speed == kTravelFeed) {
                        ++longJumpCount;
                    }
                    ++jumpCount;
                } else {
                    const float qx = float(fromX) * kMillimetresPerUnit;
                    const float qy = float(fromY) * kMillimetresPerUnit;
                    const int64_t n = strokesFor(double(px - qx), double(py - qy));
                    if (n == 1) {
                        // The loop's one stroke, its multiplication and
                        // division by 1 (which change nothing) left out.
                        plan(PlannedStep::Stroke, qx + (px - qx), qy + (py - qy), kNeedleFeed);
                        ++stitchCount;
                    } else {
                        for (int64_t k = 1; k <= n; ++k) {
                            plan(PlannedStep::Stroke, qx + (px - qx) * float(k) / float(n),
                                 qy + (py - qy) * float(k) / float(n), kNeedleFeed);
                            ++stitchCount;
                        }
                    }
                }
                if (plannedCount >= kPlannedSteps) takePlannedSteps();
            });
    }
    takePlannedSteps();
    gcode.end();
    GUI_LogVerbose("stitchCount") << stitchCount;
    GUI_LogVerbose("jumpCount") << jumpCount;
    GUI_LogVerbose("longJumpCount") << longJumpCount;
    GUI_LogVerbose("numColorChange(Machine stop)") << numColorChange;

    writeSettled(gcode.getCommands().size());
    return true;
}
