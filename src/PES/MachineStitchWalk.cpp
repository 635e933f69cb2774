/*
 * Turns each sewn step of a design into machine records no larger than maxMove in either axis.
 * forEachSewnStep reports block changes, passed on as block indices, and each step, which is
 * written as one record or split into equal-length pieces.
 */
#include "PES/MachineStitchWalk.h"

void walkMachineRecords(const PESData& design, int maxMove, const std::function<void(int block)>& blockChange,
                        const std::function<void(const MachineRecord&)>& record) {
    forEachSewnStep(
        design, 0, 0, BlockTravel::StitchOwn, [&](size_t i) { blockChange(static_cast<int>(i)); },
        [&](const SewnStep& step) {
            // Number of records the step needs so that each piece fits within maxMove in both
            // axes.
            const int64_t n = pes_movePieceCount(step.dx, step.dy, maxMove, maxMove);
            if (n == 1) {
                record({static_cast<int>(step.dx), static_cast<int>(step.dy), step.type,
                        step.type == StitchTrim});
                return;
            }
            // Each piece is the difference between consecutive cumulative ends, so any rounding in
            // one piece is made up in the next and the pieces sum exactly to step.dx and step.dy.
            int64_t doneX = 0, doneY = 0;
            for (int64_t k = 1; k <= n; ++k) {
                const int64_t toX = pes_movePieceEnd(step.dx, k, n);
                const int64_t toY = pes_movePieceEnd(step.dy, k, n);
                record({static_cast<int>(toX - doneX), static_cast<int>(toY - doneY), step.type,
                        k == 1 && step.type == StitchTrim});
                doneX = toX;
                doneY = toY;
            }
        });
}
