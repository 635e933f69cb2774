#pragma once
// EMBFillOrder: how the sections of a fill meet, so the section loop can sew
// them as one walk. Each section is sewn row after row from one end row to
// the other; the end rows of sections that touch across neighbouring rows
// meet at a junction (the fabric between them is inside the region, and
// travel passes under rows still to be sewn). Sections are then the edges
// of a graph on the junctions, and sewing them without jumps is a walk
// through every edge once. Two rules of such walks guide the choice: leave
// a junction only when no section still to be sewn ends there, and cross a
// bridge (a section whose sewing cuts the rest in two) only when nothing
// else is left at the junction (Fleury's rule).
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/stitch/EMBFill.h"

class EMBFillOrder {
public:
    // sections: every section of the fill, indexed as markSewn names them;
    // rows at rowAngle degrees, rowSpacing units apart.
    EMBFillOrder(const EMBFill::Sections& sections, float rowAngle, float rowSpacing);

    void markSewn(size_t index);
    // The junction of a section's first or last row.
    int junction(size_t index, bool lastRow) const;
    // How many ends of sections still to be sewn lie at this junction.
    int unsewnAt(int junction) const;
    // Per section: whether it is a bridge among the sections still to be
    // sewn (false for sewn sections).
    const std::vector<bool>& bridges();

private:
    void computeBridges();

    std::vector<bool> sewn;
    std::vector<int> junctions;   // two per section: first row, last row
    std::vector<int> unsewnEnds;  // per junction
    // Per junction: (the junction at the section's other end, section).
    std::vector<std::vector<std::pair<int, size_t>>> incident;
    std::vector<bool> bridgeFlags;
    bool stale = true;
};
