/*
 * Turns a stitch design into G-code text for a needle machine driven by spindle speed.
 * PES_CreateGcodeBuffer walks the sewn steps and drives a PES_Gcode builder: stitches become
 * needleTo strokes, jumps become moveTo travel, and each new block becomes a stopAt machine stop.
 * The builder keeps an ordered command list and reads its own tail to decide knots and speed
 * ramps, so the order of calls shapes the output. end closes the list, and later commands are
 * dropped. Coordinates are converted from design units to millimetres before they reach the
 * builder.
 */
#include "PES/GcodeWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GUI_Log.h"
#include "PES/HoopRange.h"
#include "PES/MachineStitchWalk.h"
#include "PES/PESData.h"

namespace {
constexpr int kMinRPM = 100;
constexpr int kMaxRPM = 600;
constexpr int kRampStep = 50;        // needle speed change per stroke
constexpr int kNeedleFeed = 27000;   // feed carried by needle strokes
constexpr int kTravelFeed = 2400;    // feed of every travel move
constexpr float kKnotOffset = 0.1f;  // mm between knot strokes
// Spindle speed is this value over the square root of the stroke length in mm. A 4 mm stroke gives
// 569 and a 36 mm stroke gives 189; a 1 mm stroke exceeds kMaxRPM and is clamped to 600.
constexpr double kRPMPerRootMillimetre = 1138.42;
// Design units are tenths of a millimetre.
constexpr float kMillimetresPerUnit = 0.1f;
constexpr double kLongJump = 100;  // design units after which travel slows down
constexpr float kMaxStroke = 10;   // mm: longer stitches are split
// Strokes one stitch is split into at most: enough for the diagonal of the
// largest hoop in 10 mm strokes; a wilder stitch gets longer strokes, not
// millions of lines.
constexpr int64_t kMaxStrokesPerStitch = 64;

// Truncates after clamping: 189.7 becomes 189, and 50 becomes 100.
int clampRPM(float rpm) { return static_cast<int>(std::min<float>(std::max<float>(rpm, kMinRPM), kMaxRPM)); }

// The pattern must take two doubles; output longer than 95 characters is cut off by snprintf.
std::string format(const char* pattern, double x, double y) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, x, y);
    return text;
}
}  // namespace

// value is kept only for NeedleRPM and Delay; the other types ignore it.
PES_Gcode::Command::Command(Type type, int value) : type(type) {
    if (type == NeedleRPM) {
        rpm = value;
    } else if (type == Delay) {
        delay = value;
    }
}

std::string PES_Gcode::Command::toString() const {
    char text[128];
    switch (type) {
        case Move:
            // A move at needle feed prints as a rapid G0 without a feed. moveTo always stores
            // kTravelFeed, so its moves print as G1 with F2400.
            if (feed >= kNeedleFeed) {
                return "G0" + format("\tX%3.1f Y%3.1f", position.x, position.y);
            }
            std::snprintf(text, sizeof text, "G1\tX%3.1f Y%3.1f\tF%i", position.x, position.y, feed);
            return text;
        case Needle:
            // A needle stroke stops, jumps to the point and sets the spindle speed, all in one
            // line.
            std::snprintf(text, sizeof text, "M0 G0\tX%3.1f Y%3.1f\tM4 S%i", position.x, position.y, rpm);
            return text;
        case NeedleRPM:
            std::snprintf(text, sizeof text, "M4 S%i", rpm);
            return text;
        case Delay:
            std::snprintf(text, sizeof text, "G4 P%i", delay);
            return text;
        case Stop:
            return "M0";
        case End:
            return "M30";
        case SetOrigin:
            return "G92\tX0 Y0 Z0";
    }
    return "";
}

void PES_Gcode::addCommand(const Command& command) {
    // Once End is in the list every further command is dropped, so end() must be called last.
    if (!commands.empty() && commands.back().type == Command::End) {
        return;
    }
    commands.push_back(command);
}

void PES_Gcode::resetToZero() { addCommand(Command(Command::SetOrigin)); }
void PES_Gcode::needleRPM(int rpm) { addCommand(Command(Command::NeedleRPM, rpm)); }
void PES_Gcode::delay(int t) { addCommand(Command(Command::Delay, t)); }

// Caps the trailing run of Needle commands to a ramp that ends at kMinRPM: the last stroke at most
// 100, the one before at most 150, and so on. At the twelfth stroke from the end the cap would be
// 650, which exceeds kMaxRPM, so the walk stops.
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

// Three short strokes, 0.1 mm below, above and on the point, lock the thread; each carries its own
// speed.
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

// Returns null when no Move or Needle has been added yet.
const PES_Gcode::Command* PES_Gcode::lastPositioned() const {
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it->type == Command::Move || it->type == Command::Needle) {
            return &*it;
        }
    }
    return nullptr;
}

float PES_Gcode::calcNeedleRPM(const ofVec3f& p) const {
    const Command* last = lastPositioned();
    const ofVec3f q = last != nullptr ? last->position : ofVec3f();
    // With no earlier position, the distance is taken from the origin. A zero distance divides to
    // infinity, which clampRPM turns into 600.
    return static_cast<float>(kRPMPerRootMillimetre / std::sqrt(double(q.distance(p))));
}

void PES_Gcode::needleTo(float x, float y) {
    // Coming off a travel move, a knot is sewn at the move's end at 100, 150 and 200 rpm before
    // the stroke.
    if (!commands.empty() && commands.back().type == Command::Move) {
        const ofVec3f q = commands.back().position;
        needleRPM(kMinRPM);
        tieKnot(q, 100, 150, 200);
    }
    // The starting speed is the latest Needle or NeedleRPM value; after a spindle stop it is 0.
    int last = 0;
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it->type == Command::Needle || it->type == Command::NeedleRPM) {
            last = it->rpm;
            break;
        }
    }
    const int target = clampRPM(calcNeedleRPM(ofVec3f(x, y, 0)));
    int rpm = target;
    if (last == 0) {
        // From a stopped spindle the first stroke always starts at kMinRPM.
        rpm = kMinRPM;
    } else if (std::abs(target - last) > kRampStep) {
        // The speed changes by at most 50 per stroke: a last speed of 300 and a target of 500 give
        // 350.
        rpm = target < last ? last - kRampStep : last + kRampStep;
    }
    Command stroke(Command::Needle, ofVec3f(x, y, 0), kNeedleFeed);
    stroke.rpm = rpm;
    addCommand(stroke);
}

void PES_Gcode::moveTo(float x, float y, int speed) {
    if (!commands.empty() && commands.back().type == Command::Needle) {
        const ofVec3f q = commands.back().position;
        const int r = commands.back().rpm;
        // Knot speeds step down from the last stroke: 400 gives 350, 300 and 250, while 150 gives
        // 100 three times after clamping.
        const int r1 = clampRPM(r - kRampStep);
        const int r2 = clampRPM(r1 - kRampStep);
        const int r3 = clampRPM(r2 - kRampStep);
        tieKnot(q, r1, r2, r3);
        // Only the shutdown depends on speed: a short jump just stops the spindle, while a long
        // one ramps the earlier strokes down, stops and pauses. needleSlow caps the knot just sewn
        // to 200, 150 and 100. The move itself always uses kTravelFeed.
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
    // Closes the current colour the way end() does, travels to the new block's first point, issues
    // M0 for the thread change and ties a knot there at 100 rpm. The moveTo here follows a Delay,
    // so it ties no knot of its own.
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
    // needleSlow runs before the knot, so the knot's fixed 100 rpm strokes are not ramped again.
    needleSlow();
    if (const Command* last = lastPositioned()) {
        tieKnot(last->position, 100, 100, 100);
    }
    needleRPM(0);
    delay(1);
    addCommand(Command(Command::End));
}

wkBuffer PES_CreateGcodeBuffer(PESData* design) {
    // A design outside the hoop yields an empty buffer and no text.
    if (!PES_checkHoopRange(*design, "PES_CreateGcodeBuffer")) return wkBuffer();
    PES_Gcode gcode;
    gcode.resetToZero();
    int stitchCount = 0;
    int jumpCount = 0;
    int longJumpCount = 0;
    int numColorChange = 0;
    // An empty design produces only the origin reset and the closing commands.
    if (!design->blocks.empty() && !design->blocks.front().stitches.empty()) {
        // The shared walk: markers move nothing, a jump or trim is never
        // sewn, and the travel into the design and into every later block
        // is a move (with the machine stop of the new colour).
        forEachSewnStep(
            *design, 0, 0, BlockTravel::StitchOwn, [](size_t) {},
            [&](const SewnStep& step) {
                // Each step carries its end point and its delta, so the start is the end minus the
                // delta.
                const double fromX = double(step.x - step.dx), fromY = double(step.y - step.dy);
                const double d = std::hypot(double(step.dx), double(step.dy));
                const float px = float(step.x) * kMillimetresPerUnit;
                const float py = float(step.y) * kMillimetresPerUnit;
                // The first step of each block counts as a colour change, a long jump and a jump.
                if (step.blockStart) {
                    gcode.stopAt(px, py);
                    ++numColorChange;
                    ++longJumpCount;
                    ++jumpCount;
                } else if (step.type != StitchNormal) {
                    // Jumps longer than 100 design units (10 mm) count as long jumps and get the
                    // slower shutdown in moveTo.
                    const int speed = d > kLongJump ? kTravelFeed : kNeedleFeed;
                    gcode.moveTo(px, py, speed);
                    if (speed == kTravelFeed) {
                        ++longJumpCount;
                    }
                    ++jumpCount;
                } else {
                    const float qx = float(fromX) * kMillimetresPerUnit;
                    const float qy = float(fromY) * kMillimetresPerUnit;
                    const double dm = std::hypot(double(px - qx), double(py - qy));
                    // Long stitches are split into equal strokes. A 25 mm stitch gives ceil(2.5) =
                    // 3 strokes of about 8.3 mm; a 1000 mm stitch would need 100 and is capped at
                    // 64 strokes of about 15.6 mm.
                    const int64_t n =
                        dm > kMaxStroke ? std::min<int64_t>(int64_t(std::ceil(dm / kMaxStroke)), kMaxStrokesPerStitch) : 1;
                    for (int64_t k = 1; k <= n; ++k) {
                        // The k-th stroke ends k/n of the way along the stitch, so the last stroke
                        // lands exactly on the stitch's end.
                        gcode.needleTo(qx + (px - qx) * float(k) / float(n), qy + (py - qy) * float(k) / float(n));
                        ++stitchCount;
                    }
                }
            });
    }
    gcode.end();
    GUI_LogVerbose("stitchCount") << stitchCount;
    GUI_LogVerbose("jumpCount") << jumpCount;
    GUI_LogVerbose("longJumpCount") << longJumpCount;
    GUI_LogVerbose("numColorChange(Machine stop)") << numColorChange;

    std::string text;
    // One command per line, each ending with a newline.
    for (const PES_Gcode::Command& command : gcode.getCommands()) {
        text += command.toString();
        text += "\n";
    }
    wkBuffer out;
    out.append(text);
    return out;
}
