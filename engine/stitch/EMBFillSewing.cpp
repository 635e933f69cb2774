// EMBFill, ordering and travel: which section is sewn next, from which
// corner, and the way from the end of one section to the next.
#include "engine/stitch/EMBFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GenerationBudget.h"
#include "engine/stitch/EMBFillOrder.h"
#include "engine/stitch/EMBFillTravel.h"

namespace {

constexpr float kTravelStep = 10.0f;  // travel stitch length along the perimeter, units (1 mm)
// Choosing the next section: a jump costs its length and this much for its
// trim; a stitch shorter than kShortConnection costs its length; travel
// along the perimeter costs this share of its length (it is covered by
// rows later).
constexpr float kJumpCost = 300.0f;         // units
constexpr float kShortConnection = 50.0f;   // units (5 mm), as the fill dispatcher sews it
constexpr float kTravelCostFactor = 0.5f;
// A section whose last row leads to none of this many nearest corners by
// travel or a short stitch is taken to end in a jump.
constexpr size_t kOnwardCorners = 16;
// Sewing sections as one walk through their junctions (EMBFillOrder):
// crossing a bridge while other sections end at the junction strands them
// behind it, a jump later; leaving a junction where sections still end
// means coming back for them. The second is charged less than a jump, so
// that a real way on still beats a jump to stay.
constexpr float kBridgeCost = kJumpCost;
constexpr float kLeaveJunctionCost = 0.6f * kJumpCost;

bool samePoint(const ofVec3f& q, const guiVec2f& p) { return q.x == p.x && q.y == p.y; }

}  // namespace

void EMBFill::forgetPerimeterIndices() { perimeterIndexCache.clear(); }

const EMBFill::PerimeterPlace& EMBFill::perimeterPlace(const ofVec3f& p) {
    const uint64_t key = EMBPointKey(p.x, p.y);
    const auto found = perimeterIndexCache.find(key);
    if (found != perimeterIndexCache.end()) {
        return found->second;
    }
    unsigned int index = 0;
    const ofVec3f closest = perimeter.getClosestPoint(ofVec3f(p.x, p.y, 0), &index);
    const float distance = guiVec2f(closest.x, closest.y).distance(guiVec2f(p.x, p.y));
    return perimeterIndexCache.emplace(key, PerimeterPlace{static_cast<int>(index), distance}).first->second;
}

int EMBFill::perimeterIndex(const ofVec3f& p) { return perimeterPlace(p).index; }

float EMBFill::perimeter_distance(const ofVec3f& p, const ofVec3f& q) {
    if (perimeter.size() < 2) {
        return 0;
    }
    const int ip = perimeterIndex(p);
    const int iq = perimeterIndex(q);
    float d = perimeter.getLengthAtIndex(iq) - perimeter.getLengthAtIndex(ip);
    const float total = perimeter.getPerimeter();
    if (std::fabs(d) > total / 2) {
        if (d < 0) {
            d += total;
        } else if (d > 0) {
            d -= total;
        }
    }
    return d;
}

int EMBFill::find_nearest_section(const Sections& candidates, const ofVec3f& from, ofVec3f& corner) {
    float best = std::numeric_limits<float>::infinity();
    int bestIndex = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        for (const ofVec3f& candidate : get_corner_points(candidates[i])) {
            const float key = std::fabs(perimeter_distance(candidate, from));
            if (key < best) {
                best = key;
                bestIndex = static_cast<int>(i);
                corner = candidate;
            }
        }
    }
    // A perimeter that yields no finite distance still enters some section.
    if (bestIndex < 0 && !candidates.empty() && !candidates.front().empty()) {
        bestIndex = 0;
        corner = ofVec3f(candidates.front().front().start);
    }
    return bestIndex;
}

EMBFill::Patch EMBFill::connect_points(const ofVec3f& from, const ofVec3f& to) {
    if (perimeter.size() < 2) {
        return Patch();
    }
    return walkPerimeter(perimeter.getLengthAtIndex(perimeterIndex(from)), perimeter_distance(from, to));
}

EMBFill::Patch EMBFill::walkPerimeter(float position, float signedLength) {
    Patch patch;
    const float total = perimeter.getPerimeter();
    const float steps = std::fabs(signedLength / kTravelStep);
    if (!std::isfinite(steps) || !std::isfinite(total) || !std::isfinite(position)) {
        return patch;
    }
    const int count = static_cast<int>(steps);
    const float step = signedLength < 0 ? -kTravelStep : kTravelStep;
    for (int i = 0; i < count; ++i) {
        position += step;
        if (position > total) {
            position -= total;
        } else if (position < 0) {
            position += total;
        }
        patch.addStitch(perimeter.getPointAtLength(position));
    }
    return patch;
}

guiVec2f EMBFill::walkEnd(const Section& section) {
    if (section.empty()) {
        return guiVec2f();
    }
    // The row walk sews every second run backwards.
    return section.size() % 2 == 1 ? section.back().end : section.back().start;
}

void EMBFill::orientSection(Section& section, const ofVec3f& corner) {
    if (section.empty()) {
        return;
    }
    if (!samePoint(corner, section.front().start) && !samePoint(corner, section.front().end)) {
        std::reverse(section.begin(), section.end());
    }
    if (!samePoint(corner, section.front().start)) {
        for (Line& run : section) {
            std::swap(run.start, run.end);
        }
    }
}

std::vector<EMBFill::Patch> EMBFill::sewSections(const std::function<Patch(Section&)>& stitchSection) {
    if (sections.empty()) {
        sections = buildSections(spacing, angle);
    }
    const Sections saved = sections;
    EMBFillTravel travel(boundaryLoops, saved, angle, spacing);
    EMBFillOrder order(saved, angle, spacing);
    std::vector<size_t> remaining(saved.size());
    for (size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = i;
    }
    // A candidate corner and the least it can cost to reach.
    struct Candidate {
        float bound;
        size_t slot;
        ofVec3f corner;
        bool onLastRow;
    };
    int here = -1;  // the junction the last section ended at
    std::vector<Candidate> candidates;
    std::vector<std::pair<float, size_t>> onward;
    // Whether sewing the section in this slot from this corner leaves a way
    // on: a section still to be sewn beside its last row, or some other
    // section within reach of its last needle point by travel or a short
    // stitch, its own rows closed to travel by then.
    auto leadsOn = [&](size_t slot, const ofVec3f& corner) {
        if (remaining.size() <= 1) {
            return true;
        }
        if (!PES_ChargeGeneration(GenerationWork::FillSteps, static_cast<long long>(candidates.size()))) {
            return true;  // the design is refused: any answer ends the walk soonest
        }
        Section oriented = saved[remaining[slot]];
        orientSection(oriented, corner);
        const guiVec2f exit = walkEnd(oriented);
        onward.clear();
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (candidates[i].slot != slot) {
                onward.push_back({guiVec2f(candidates[i].corner.x, candidates[i].corner.y).distance(exit), i});
            }
        }
        const size_t looked = std::min(onward.size(), kOnwardCorners);
        std::partial_sort(onward.begin(), onward.begin() + static_cast<std::ptrdiff_t>(looked), onward.end());
        const size_t mark = travel.markTrial(remaining[slot], oriented);
        bool found = false;
        for (size_t i = 0; i < looked && !found; ++i) {
            const ofVec3f& next = candidates[onward[i].second].corner;
            found = onward[i].first < kShortConnection || travel.way(exit, guiVec2f(next.x, next.y), nullptr) >= 0;
        }
        travel.undoTrial(remaining[slot], mark);
        return found;
    };
    // The next section: the corner cheapest to reach, by travel along the
    // boundary or under rows still to be sewn, a short stitch, or a jump
    // with its trim; plus what the walk rules charge, and a jump for a
    // section whose last row ends where no way leads on. Travel is never
    // shorter than the straight line, so it is looked for only where that
    // could win.
    auto nearest = [&](const ofVec3f& from, bool mayTravel, ofVec3f& corner, bool& enteredOnLastRow) {
        const guiVec2f position(from.x, from.y);
        const std::vector<bool>& bridges = order.bridges();
        candidates.clear();
        for (size_t slot = 0; slot < remaining.size(); ++slot) {
            const std::vector<ofVec3f> corners = get_corner_points(saved[remaining[slot]]);
            for (size_t k = 0; k < corners.size(); ++k) {
                const float straight = guiVec2f(corners[k].x, corners[k].y).distance(position);
                candidates.push_back({std::isfinite(straight) ? straight : std::numeric_limits<float>::max(), slot,
                                      corners[k], k >= 2});
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& l, const Candidate& r) { return l.bound < r.bound; });
        int best = -1;
        float bestCost = std::numeric_limits<float>::infinity();
        for (const Candidate& c : candidates) {
            if (c.bound * kTravelCostFactor >= bestCost) {
                break;
            }
            // Every corner weighed costs a way along the boundary and a look
            // onward: a region cut into thousands of sections weighs
            // millions of them.
            if (!PES_ChargeGeneration(GenerationWork::FillSteps, 1)) {
                return -1;
            }
            const size_t section = remaining[c.slot];
            const int entry = order.junction(section, c.onLastRow);
            float stranding = 0;
            if (here >= 0 && entry != here && order.unsewnAt(here) > 0) {
                stranding += kLeaveJunctionCost;
            }
            if (bridges[section] && order.unsewnAt(entry) > 1) {
                stranding += kBridgeCost;
            }
            float cost = c.bound < kShortConnection ? c.bound : c.bound + kJumpCost;
            if (mayTravel && c.bound * kTravelCostFactor < cost) {
                const float along = travel.way(position, guiVec2f(c.corner.x, c.corner.y), nullptr);
                if (along >= 0) {
                    cost = std::min(cost, along * kTravelCostFactor);
                }
            }
            cost += stranding;
            if (cost < bestCost && !leadsOn(c.slot, c.corner)) {
                cost += kJumpCost;
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = static_cast<int>(c.slot);
                corner = c.corner;
                enteredOnLastRow = c.onLastRow;
            }
        }
        return best;
    };

    std::vector<Patch> patches;
    ofVec3f current;
    if (hasEntryPoint) {
        current = ofVec3f(entryPoint.x, entryPoint.y, 0);
    }
    bool first = true;
    std::vector<guiVec2f> travelPoints;
    while (!remaining.empty()) {
        size_t slot = 0;
        Section section;
        if (current.length() > 0) {
            ofVec3f corner;
            bool enteredOnLastRow = false;
            const int found = nearest(current, !first, corner, enteredOnLastRow);
            if (found < 0) {
                break;
            }
            slot = static_cast<size_t>(found);
            section = saved[remaining[slot]];
            if (!first) {
                Patch way;
                if (travel.way(guiVec2f(current.x, current.y), guiVec2f(corner.x, corner.y), &travelPoints) >= 0) {
                    way.add(travelPoints);
                }
                patches.push_back(way);
            }
            orientSection(section, corner);
            here = order.junction(remaining[slot], !enteredOnLastRow);
        } else {
            section = saved[remaining[slot]];
            here = order.junction(remaining[slot], true);
        }
        patches.push_back(stitchSection(section));
        travel.markSewn(remaining[slot], section);
        order.markSewn(remaining[slot]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(slot));
        first = false;
        if (patches.back().size() > 0) {
            const guiVec2f& last = patches.back()[static_cast<int>(patches.back().size()) - 1];
            current = ofVec3f(last.x, last.y, 0);
        }
    }
    sections = saved;
    return patches;
}
