#pragma once
// EMBFillOrder: which sections of a fill touch one another, so the section
// loop can avoid choosing a section that would leave others cut off. Two
// sections touch when runs of neighbouring rows overlap along the row: the
// fabric between them is inside the region, and travel can pass under it
// while it is still to be sewn. A section whose removal splits the sections
// still to be sewn into more groups strands all but one of them: each
// further group costs a jump later, so the loop charges for it now (the
// rule Fleury's walk follows for bridges).
#include <cstddef>
#include <vector>

#include "emb/EMBFill.h"

class EMBFillOrder {
public:
    // sections: every section of the fill, indexed as markSewn names them;
    // rows at rowAngle degrees, rowSpacing units apart.
    EMBFillOrder(const EMBFill::Sections& sections, float rowAngle, float rowSpacing);

    void markSewn(size_t index);
    // Per section: how many more groups the sections still to be sewn fall
    // into once it is sewn too (0 for sewn sections and for sections whose
    // removal splits nothing).
    const std::vector<int>& splits();

private:
    void computeSplits();

    std::vector<std::vector<size_t>> neighbours;
    std::vector<bool> sewn;
    std::vector<int> splitCounts;
    bool stale = true;
};
