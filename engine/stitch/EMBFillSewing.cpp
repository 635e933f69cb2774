// EMBFill, ordering and travel: which section is sewn next, from which
// corner, and the way from the end of one section to the next.
#include "engine/stitch/EMBFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GenerationBudget.h"
#include "engine/stitch/EMBFillCorners.h"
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
    EMBFillCorners unsewnCorners(saved);
    std::vector<bool> sewn(saved.size(), false);
    size_t unsewn = saved.size();
    size_t firstUnsewn = 0;
    int here = -1;  // the junction the last section ended at
    // What a walk through the corners cost, charged as it ends: false when
    // the design is refused.
    const auto charge = [](const EMBFillCorners::Walk& walk) {
        return PES_ChargeGeneration(GenerationWork::FillSteps, walk.steps());
    };
    // Whether sewing this section from this corner leaves a way on: a
    // section still to be sewn beside its last row, or some other section
    // within reach of its last needle point by travel or a short stitch,
    // its own rows closed to travel by then. The corners looked at are the
    // kOnwardCorners nearest; among corners as near as the last of them,
    // those nearer the needle come first.
    std::vector<std::pair<float, const EMBFillCorners::Corner*>> onward;
    auto leadsOn = [&](size_t section, const ofVec3f& corner, const guiVec2f& needle) {
        if (unsewn <= 1) {
            return true;
        }
        Section oriented = saved[section];
        orientSection(oriented, corner);
        const guiVec2f exit = walkEnd(oriented);
        EMBFillCorners::Walk nearestFirst(unsewnCorners, exit, section);
        onward.clear();
        const EMBFillCorners::Corner* next = nullptr;
        float distance = 0;
        while (nearestFirst.next(next, distance) &&
               (onward.size() < kOnwardCorners || distance == onward.back().first)) {
            onward.push_back({distance, next});
        }
        if (!charge(nearestFirst)) {
            return true;  // the design is refused: any answer ends the walk soonest
        }
        if (onward.size() > kOnwardCorners) {
            const float last = onward[kOnwardCorners - 1].first;
            auto tied = std::find_if(onward.begin(), onward.end(),
                                     [last](const auto& entry) { return entry.first == last; });
            std::stable_sort(tied, onward.end(), [&needle](const auto& l, const auto& r) {
                const float a = l.second->point.distance(needle), b = r.second->point.distance(needle);
                const float left = std::isfinite(a) ? a : std::numeric_limits<float>::max();
                const float right = std::isfinite(b) ? b : std::numeric_limits<float>::max();
                return left < right;
            });
            onward.resize(kOnwardCorners);
        }
        const size_t mark = travel.markTrial(section, oriented);
        bool found = false;
        for (size_t i = 0; i < onward.size() && !found; ++i) {
            found = onward[i].first < kShortConnection || travel.way(exit, onward[i].second->point, nullptr) >= 0;
        }
        travel.undoTrial(section, mark);
        return found;
    };
    // The next section: the corner cheapest to reach, by travel along the
    // boundary or under rows still to be sewn, a short stitch, or a jump
    // with its trim; plus what the walk rules charge, and a jump for a
    // section whose last row ends where no way leads on. Travel is never
    // shorter than the straight line, so corners are weighed nearest first
    // and only while that could win.
    auto nearest = [&](const ofVec3f& from, bool mayTravel, ofVec3f& corner, bool& enteredOnLastRow) {
        const guiVec2f position(from.x, from.y);
        const std::vector<bool>& bridges = order.bridges();
        EMBFillCorners::Walk nearestFirst(unsewnCorners, position);
        int best = -1;
        float bestCost = std::numeric_limits<float>::infinity();
        const EMBFillCorners::Corner* c = nullptr;
        float bound = 0;
        while (nearestFirst.next(c, bound)) {
            if (bound * kTravelCostFactor >= bestCost) {
                break;
            }
            const size_t section = c->section;
            const bool onLastRow = c->k >= 2;
            const int entry = order.junction(section, onLastRow);
            float stranding = 0;
            if (here >= 0 && entry != here && order.unsewnAt(here) > 0) {
                stranding += kLeaveJunctionCost;
            }
            if (bridges[section] && order.unsewnAt(entry) > 1) {
                stranding += kBridgeCost;
            }
            float cost = bound < kShortConnection ? bound : bound + kJumpCost;
            if (mayTravel && bound * kTravelCostFactor < cost) {
                const float along = travel.way(position, c->point, nullptr);
                if (along >= 0) {
                    cost = std::min(cost, along * kTravelCostFactor);
                }
            }
            cost += stranding;
            if (cost < bestCost && !leadsOn(section, ofVec3f(c->point), position)) {
                cost += kJumpCost;
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = static_cast<int>(section);
                corner = ofVec3f(c->point);
                enteredOnLastRow = onLastRow;
            }
        }
        return charge(nearestFirst) ? best : -1;
    };

    std::vector<Patch> patches;
    ofVec3f current;
    if (hasEntryPoint) {
        current = ofVec3f(entryPoint.x, entryPoint.y, 0);
    }
    bool first = true;
    std::vector<guiVec2f> travelPoints;
    while (unsewn > 0) {
        while (sewn[firstUnsewn]) {
            ++firstUnsewn;
        }
        size_t chosen = firstUnsewn;
        Section section;
        if (current.length() > 0) {
            ofVec3f corner;
            bool enteredOnLastRow = false;
            const int found = nearest(current, !first, corner, enteredOnLastRow);
            if (found < 0) {
                break;
            }
            chosen = static_cast<size_t>(found);
            section = saved[chosen];
            if (!first) {
                Patch way;
                if (travel.way(guiVec2f(current.x, current.y), guiVec2f(corner.x, corner.y), &travelPoints) >= 0) {
                    way.add(travelPoints);
                }
                patches.push_back(way);
            }
            orientSection(section, corner);
            here = order.junction(chosen, !enteredOnLastRow);
        } else {
            section = saved[chosen];
            here = order.junction(chosen, true);
        }
        patches.push_back(stitchSection(section));
        travel.markSewn(chosen, section);
        order.markSewn(chosen);
        unsewnCorners.remove(chosen);
        sewn[chosen] = true;
        --unsewn;
        first = false;
        if (patches.back().size() > 0) {
            const guiVec2f& last = patches.back()[static_cast<int>(patches.back().size()) - 1];
            current = ofVec3f(last.x, last.y, 0);
        }
    }
    sections = saved;
    return patches;
}
