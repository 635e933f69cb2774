#include "PES/MachineStitchWalk.h"

#include <cmath>
#include <cstdlib>

#include "PES/PESData.h"
#include "PES/PESWriter.h"

int machineStitchType(int type, bool jump) {
    if (type == StitchTrim) {
        return StitchTrim;
    }
    if (jump || type == StitchJump) {
        return StitchJump;
    }
    return StitchNormal;
}

void walkMachineRecords(const PESData& design, const MachineWalkRules& rules,
                        const std::function<void(int block)>& blockChange,
                        const std::function<void(const MachineRecord&)>& record) {
    double px = 0;
    double py = 0;
    for (size_t i = 0; i < design.blocks.size(); ++i) {
        if (i > 0) {
            blockChange(static_cast<int>(i));
        }
        for (const Stitch& s : design.blocks[i].stitches) {
            // Markers write nothing, so the needle stays put: measuring the
            // next stitch from a marker would shift everything after it.
            if (s.type == StitchColorChange || s.type == StitchEnd) {
                continue;
            }
            const int dx = pes_roundDouble(s.x - px);
            const int dy = pes_roundDouble(s.y - py);
            px += dx;
            py += dy;
            int type = machineStitchType(s.type, s.jump);
            if (std::abs(dx) <= rules.maxMove && std::abs(dy) <= rules.maxMove) {
                if (rules.shortJumpLength > 0 &&
                    std::sqrt(double(dx) * dx + double(dy) * dy) <= rules.shortJumpLength) {
                    type = StitchNormal;
                }
                record({dx, dy, type});
                continue;
            }
            const int longest = std::abs(dx) > std::abs(dy) ? dx : dy;
            const int n = (1 + std::abs(longest) + rules.maxMove - 1) / rules.maxMove;
            int doneX = 0;
            int doneY = 0;
            for (int k = 1; k <= n; ++k) {
                const int toX = pes_movePieceEnd(dx, k, n);
                const int toY = pes_movePieceEnd(dy, k, n);
                record({toX - doneX, toY - doneY, type});
                doneX = toX;
                doneY = toY;
            }
        }
    }
}
