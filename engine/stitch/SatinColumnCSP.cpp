/*
 * Turns two rail paths into satin stitches. The constructor checks the paths, flattens each
 * segment of each rail into its own polyline and records the knots in facing pairs in commandLine.
 * If a check fails, the rails are left empty and every doSatin overload emits nothing. Each
 * overload resamples segment i of both rails to one shared rung count, set by the longer perimeter
 * and the spacing. It then writes zigzag points, a StitchBlock, or the resampled rails with their
 * midpoints. The first overload rounds the rung count and the others truncate it.
 */
#include "engine/stitch/SatinColumnCSP.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GUI_Log.h"
#include "engine/design/Stitch.h"
#include "engine/geometry/GUI_Path.h"

namespace {

const char* const kModule = "SatinColumnCSP";
// Vertices per Bezier rail segment.
constexpr int kBezierResolution = 20;
// More rungs than this in one segment means the spacing is unusable (it
// would only exhaust memory).
constexpr double kMaxRungsPerSegment = 1000000;

guiVec2f unit(guiVec2f v) { return v.normalize(); }

// Rungs of a segment: lengthRatio taken to an int by `toInt`; -1 when the
// ratio cannot be a rung count.
template <class ToInt>
int rungCount(float longest, float spacing, ToInt toInt) {
    // The quotient is taken in float before toInt, so an infinite spacing gives 0 rungs. For
    // example, a longest rail of 10 and a spacing of 0.4 give 25.
    const double ratio = toInt(static_cast<double>(longest / spacing));
    // The negated test also rejects NaN, such as an infinite perimeter divided by an infinite
    // spacing. Each caller treats -1 by logging and stopping the whole column.
    if (!(ratio >= 0) || ratio > kMaxRungsPerSegment) return -1;
    return static_cast<int>(ratio);
}

// Halves away from zero, as the rails' rung count is taken.
int roundedRungs(float longest, float spacing) {
    // A longest rail of 1.0 at spacing 0.4 gives 2.5, which rounds to 3 rungs here but truncates
    // to 2 below.
    return rungCount(longest, spacing, [](double v) { return std::round(v); });
}

// Towards zero, as the further forms take it.
int truncatedRungs(float longest, float spacing) {
    return rungCount(longest, spacing, [](double v) { return std::trunc(v); });
}

// An infinite spacing (density 0) is usable: no rungs beyond the knots.
bool usableSpacing(float spacing) {
    // Zero, negative and NaN spacings fail this test, while infinity passes it.
    if (spacing > 0) return true;
    GUI_LogError(kModule) << "invalid spacing " << spacing;
    return false;
}

// Pushes both points of every rung apart by pull along the rung.
void compensatePull(std::vector<guiVec2f>& a, std::vector<guiVec2f>& b, float pull) {
    for (size_t k = 0; k < a.size(); ++k) {
        // a[k] moves first, away from b[k]. b[k] then moves away from the moved point, which lies
        // on the same line, so the rung grows by twice pull. A negative pull shortens the rung.
        a[k] += unit(a[k] - b[k]) * pull;
        b[k] += unit(b[k] - a[k]) * pull;
    }
}

}  // namespace

SatinColumnCSP::SatinColumnCSP(const std::vector<GUI_Path*>& paths) {
    // A wrong path count or a null path returns without logging and leaves the rails empty.
    if (paths.size() != 2 || !paths[0] || !paths[1]) return;
    // On failure, both rails and the knot line are cleared, so a rejected pair never sews a
    // partial column.
    if (!buildRails(*paths[0], *paths[1])) {
        rails[0].clear();
        rails[1].clear();
        commandLine.clear();
    }
}

bool SatinColumnCSP::buildRails(const GUI_Path& rail0, const GUI_Path& rail1) {
    using Type = GUI_PathCommandRecord::Type;
    // Rails drawn as polylines carry no knots.
    if (rail0.getMode() != GUI_Path::Mode::Commands || rail1.getMode() != GUI_Path::Mode::Commands) {
        return false;
    }
    const std::vector<GUI_Path::Command>* commands[2] = {&rail0.getCommands(), &rail1.getCommands()};
    const size_t n = commands[0]->size();
    // Equal command counts give both rails the same number of segments, which railsMatch relies
    // on.
    if (n == 0 || commands[1]->size() != n) return false;
    for (const auto* list : commands) {
        // One figure per rail: its move first and no other.
        if ((*list)[0].type != Type::moveTo) return false;
        for (size_t k = 1; k < n; ++k) {
            const Type type = (*list)[k].type;
            if (type != Type::lineTo && type != Type::bezierTo) return false;
        }
    }

    // The knot line alternates rail 0 and rail 1 at every knot index, starting from the two moveTo
    // points.
    commandLine.add(guiVec2f((*commands[0])[0].point));
    commandLine.add(guiVec2f((*commands[1])[0].point));
    for (size_t k = 1; k < n; ++k) {
        for (int r = 0; r < 2; ++r) {
            const GUI_Path::Command& command = (*commands[r])[k];
            GUI_Polyline segment;
            // Each segment starts at the previous command's end point, so neighbouring segment
            // polylines share a vertex.
            segment.add(guiVec2f((*commands[r])[k - 1].point));
            if (command.type == Type::lineTo) {
                segment.add(guiVec2f(command.point));
            } else {
                segment.bezierTo(guiVec2f(command.control1), guiVec2f(command.control2),
                                 guiVec2f(command.point), kBezierResolution);
            }
            rails[r].push_back(std::move(segment));
            commandLine.add(guiVec2f(command.point));
        }
    }
    return true;
}

bool SatinColumnCSP::railsMatch() const {
    if (rails[0].size() == rails[1].size()) return true;
    GUI_LogError(kModule) << "csp segments size not equal";
    return false;
}

void SatinColumnCSP::doSatin(float spacing, GUI_Polyline& out) {
    if (!railsMatch()) return;
    if (rails[0].empty()) return;
    if (!usableSpacing(spacing)) return;
    // The parameters are in millimetres. At 10 units per mm, a threshold of 0.3 becomes 3 design
    // units.
    const float units = static_cast<float>(parameters.unitsPerMm);
    const float threshold = parameters.shortStitchThreshold * units;
    const float shortLength = parameters.shortStitchLength * units;
    const float pull = parameters.pullCompensation * units;

    for (size_t i = 0; i < rails[0].size(); ++i) {
        const float length0 = rails[0][i].getPerimeter();
        const float length1 = rails[1][i].getPerimeter();
        const int rungs = roundedRungs(std::max(length0, length1), spacing);
        if (rungs < 0) {
            GUI_LogError(kModule) << "invalid spacing " << spacing;
            return;
        }

        // Short stitches where the rungs crowd on the shorter (inner) rail.
        bool shortOn = false;
        bool innerIsRail0 = true;
        if (parameters.shortStitches && rungs > 0) {
            const float step0 = length0 / static_cast<float>(rungs);
            const float step1 = length1 / static_cast<float>(rungs);
            // Take 10 rungs, with length0 20 and length1 40. The steps are 2 and 4, and 3 > 2
            // switches short stitches on. Rail 0 is then inner because !(2 > 4). Equal steps also
            // pick rail 0.
            if (threshold > std::min(step0, step1)) {
                shortOn = true;
                innerIsRail0 = !(step0 > step1);
            }
        }

        std::vector<guiVec2f> a = rails[0][i].getResampledByCount2(rungs).getVertices();
        std::vector<guiVec2f> b = rails[1][i].getResampledByCount2(rungs).getVertices();
        // A segment whose two resamplings differ in size, or are empty, is skipped and leaves a
        // gap.
        if (a.size() != b.size() || a.empty()) continue;
        if (pull != 0) compensatePull(a, b, pull);

        // Every segment adds its own first pair, unlike the StitchBlock form, which adds a[0] only
        // for segment 0.
        out.add(a[0]);
        out.add(b[0]);
        for (size_t k = 1; k < a.size(); ++k) {
            if (shortOn && k % 2 == 1) {
                // Odd rungs stop short on the inner rail. The shortening is capped at half the
                // rung, so a shortLength of 5 on a 6-unit rung shortens it by 3.
                const float shortening = std::min(shortLength, a[k].distance(b[k]) / 2);
                if (innerIsRail0) {
                    out.add(a[k] + unit(b[k] - a[k]) * shortening);
                    out.add(b[k]);
                } else {
                    out.add(a[k]);
                    out.add(b[k] + unit(a[k] - b[k]) * shortening);
                }
            } else {
                out.add(a[k]);
                out.add(b[k]);
            }
        }
    }
}

// pull here is in design units and parameters are not read. There are no short stitches in this
// form.
StitchBlock SatinColumnCSP::doSatin(float spacing, float pull, GUI_Polyline* center) {
    StitchBlock block;
    if (!railsMatch()) return block;
    if (rails[0].empty()) return block;
    if (!usableSpacing(spacing)) return block;
    for (size_t i = 0; i < rails[0].size(); ++i) {
        const int rungs =
            truncatedRungs(std::max(rails[0][i].getPerimeter(), rails[1][i].getPerimeter()), spacing);
        if (rungs < 0) {
            GUI_LogError(kModule) << "invalid spacing " << spacing;
            return block;
        }
        std::vector<guiVec2f> a = rails[0][i].getResampledByCount2(rungs).getVertices();
        std::vector<guiVec2f> b = rails[1][i].getResampledByCount2(rungs).getVertices();
        if (a.size() != b.size() || a.empty()) continue;
        if (pull != 0) compensatePull(a, b, pull);
        // Every segment starts on the rail-0 knot the previous one ended on.
        if (i == 0) block.addStitch(a[0]);
        // b[0] is added for every segment, but a[0] only for the first.
        block.addStitch(b[0]);
        for (size_t k = 1; k < a.size(); ++k) {
            block.addStitch(a[k]);
            block.addStitch(b[k]);
        }
        if (center) {
            // Every rung, including the segment's first, adds a midpoint.
            for (size_t k = 0; k < a.size(); ++k) center->add(a[k].getMiddle(b[k]));
        }
    }
    return block;
}

void SatinColumnCSP::doSatin(float spacing, GUI_Polyline& left, GUI_Polyline& right, GUI_Polyline& center) {
    if (!railsMatch()) return;
    if (rails[0].empty()) return;
    if (!usableSpacing(spacing)) return;
    for (size_t i = 0; i < rails[0].size(); ++i) {
        const int rungs =
            truncatedRungs(std::max(rails[0][i].getPerimeter(), rails[1][i].getPerimeter()), spacing);
        if (rungs < 0) {
            GUI_LogError(kModule) << "invalid spacing " << spacing;
            return;
        }
        const std::vector<guiVec2f> a = rails[0][i].getResampledByCount2(rungs).getVertices();
        const std::vector<guiVec2f> b = rails[1][i].getResampledByCount2(rungs).getVertices();
        // No pull is applied here. An empty resampling adds nothing rather than being skipped.
        if (a.size() != b.size()) continue;
        left.add(a);
        right.add(b);
        for (size_t k = 0; k < a.size(); ++k) center.add(a[k].getMiddle(b[k]));
    }
    // A size mismatch is only logged, and the partly filled outputs are kept.
    if (left.size() != right.size() || left.size() != center.size()) {
        GUI_LogError(kModule) << "left, right and center segments size not equal";
    }
}
