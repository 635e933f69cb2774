#pragma once
// The stitch walk shared by the DST, EXP, JEF and XXX writers: each stitch
// becomes relative moves that fit one record of the format.
#include <functional>

class PESData;

// One record: a relative move in design units and the type it is written
// with (0 stitch, 1 jump, 2 trim).
struct MachineRecord {
    int dx = 0;
    int dy = 0;
    int type = 0;
};

struct MachineWalkRules {
    int maxMove = 0;          // largest |dx| and |dy| one record holds
    int shortJumpLength = 0;  // jumps up to this length are sewn as stitches; 0: no such rule
};

// Walks the blocks in order. blockChange(i) runs before the records of
// every block i > 0. Colour-change and end stitches write nothing: colour
// changes come only from block boundaries. A move longer than maxMove is
// split into n pieces that add up exactly to the move, so nothing sewn
// after it shifts.
void walkMachineRecords(const PESData& design, const MachineWalkRules& rules,
                        const std::function<void(int block)>& blockChange,
                        const std::function<void(const MachineRecord&)>& record);

// The type a writer gives a stitch: a jump when its jump flag is set or
// its type says jump, a trim when its type says trim, else a stitch.
int machineStitchType(int type, bool jump);
