#include "engine/stitch/EMBMotif.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GenerationBudget.h"
#include "engine/design/DesignUnits.h"
#include "engine/stitch/EMBBlockStitching.h"
#include "engine/stitch/EMBFill.h"
#include "engine/stitch/EMBFillLimits.h"
#include "engine/stitch/EMBFillRegions.h"
#include "engine/stitch/EMBPatternFile.h"
#include "engine/stitch/EMBRouting.h"

namespace {

// A motif is drawn in a square of this many units; its start is (0, 512).
constexpr float kMotifDrawingSide = 1024.0f;
// The line's end gets a stitch of its own when the last motif ends farther
// away than this.
constexpr float kLineEndMinDistance = 1.0f;  // units
// Travel whose first point lies farther than this from the needle would
// begin with a long stitch.
constexpr float kTravelReach = 15.0f;  // units
// Resampling steps beyond this are refused (a line 100 m long at 1 mm).
constexpr float kMaxMotifSteps = 100000.0f;

// Motif vertices closer than the shortest sound stitch to the last needle
// point are left out; jumps always stay.
void appendStitch(StitchBlock& block, const guiVec2f& point, bool jump) {
    if (!jump && block.size() > 0 && !block.stitches.back().isJumpOrTrim() &&
        point.distance(EMBLastStitchPoint(block)) < kMinStitchLength) {
        return;
    }
    Stitch stitch;
    stitch.setFromVec(point, jump, jump ? StitchJump : StitchNormal);
    block.addStitch(stitch);
}

float motifWidthOf(float sizeMm) { return EMBClampPatternSize(sizeMm) * kUnitsPerMm; }

// The motifs of one fill row. A row sewn backwards keeps the motifs facing
// as on the forward rows: they are placed from the row's start and sewn in
// reverse. Needle points beyond the region's outline are moved onto it.
void placeRowMotifs(const GUI_Path& region, const EMBFill::Line& row, bool backwards, const GUI_Path& motif,
                    float width, float pitch, StitchBlock& block) {
    GUI_Polyline line;
    line.add(row.start);
    line.add(row.end);
    StitchBlock placed;
    EMBPlaceMotifs(EMBMotifResample(line, pitch), motif, width, 0, placed);
    if (backwards) {
        std::reverse(placed.stitches.begin(), placed.stitches.end());
    }
    for (size_t i = 0; i < placed.stitches.size(); ++i) {
        const guiVec2f point(static_cast<float>(placed.stitches[i].x), static_cast<float>(placed.stitches[i].y));
        appendStitch(block, EMBClampToRegion(region, point), i == 0);
    }
}

// Needle points one motif makes: each point of its drawing and a stitch after it.
long long pointsPerMotif(const GUI_Path& motif) {
    const std::vector<GUI_Polyline>& outline = motif.getOutline();
    return outline.empty() ? 1 : static_cast<long long>(outline[0].size()) + 1;
}

// The needle points the motifs of these rows make.
long long motifPointsOf(const EMBFill::Section& rows, const GUI_Path& motif, float pitch) {
    double motifs = 0;
    for (const EMBFill::Line& row : rows) motifs += 1 + row.start.distance(row.end) / pitch;
    return static_cast<long long>(std::min(motifs * static_cast<double>(pointsPerMotif(motif)), 1e18));
}

}  // namespace

GUI_Path EMBLoadMotif(const std::string& patternName, float sizeMm) {
    GUI_Path motif = LoadNamedPattern(patternName, "pmf");
    const float factor = motifWidthOf(sizeMm) / kMotifDrawingSide;
    motif.scale(factor, factor);
    return motif;
}

GUI_Polyline EMBMotifResample(const GUI_Polyline& line, float pitch) {
    if (line.size() == 0) {
        return GUI_Polyline();
    }
    float steps = pitch > 0 ? line.getPerimeter() / pitch : 0.0f;
    if (!std::isfinite(steps)) {
        return GUI_Polyline();
    }
    steps = std::min(steps, kMaxMotifSteps);
    return line.getResampledByCount2(static_cast<int>(steps));
}

void EMBPlaceMotifs(const GUI_Polyline& resampled, const GUI_Path& motif, float motifWidth, float runStep,
                    StitchBlock& block) {
    const std::vector<GUI_Polyline>& outline = motif.getOutline();
    if (resampled.size() == 0 || outline.empty() || outline[0].size() == 0) {
        return;
    }
    const std::vector<guiVec2f>& drawing = outline[0].getVertices();
    // Running stitches never come closer than the dialog allows.
    if (runStep > 0) {
        runStep = std::max(runStep, kMotifRunPitchMin * kUnitsPerMm);
    }
    const int count = static_cast<int>(resampled.size()) + (resampled.isClosed() ? 1 : 0);
    guiVec2f previous = resampled[0];
    bool firstMotif = true;
    for (int i = 1; i < count; ++i) {
        const guiVec2f current = resampled[resampled.getWrappedIndex(i)];
        if (current.distance(previous) == 0) {
            continue;
        }
        const float a = guiVec2f(1, 0).angle(current - previous);
        // The motif's start (0, W / 2) lands on the previous point and its x
        // axis runs towards the current one.
        guiVec2f start(0, motifWidth / 2);
        start.rotate(a);
        const guiVec2f offset = previous - start;
        guiVec2f last;
        for (size_t j = 0; j < drawing.size(); ++j) {
            guiVec2f vertex = drawing[j];
            vertex.rotate(a);
            vertex += offset;
            // The first motif of a line is reached by a jump.
            appendStitch(block, vertex, firstMotif && j == 0);
            last = vertex;
        }
        firstMotif = false;

        // Running stitches bridge the gap from the motif's end to the next
        // point; counted from the motif's end, they never fall back onto it.
        const float gap = last.distance(current);
        if (runStep > 0 && gap > runStep) {
            guiVec2f direction = current - last;
            direction.normalize();
            for (float t = runStep; t < gap; t += runStep) {
                appendStitch(block, last + direction * t, false);
            }
        }
        previous = current;
    }
    if (block.size() > 0 && previous.distance(EMBLastStitchPoint(block)) > kLineEndMinDistance) {
        appendStitch(block, previous, false);
    }
}

void EMBMotifFill(const GUI_Path& path, const GUI_Path& motif,
                  const PESDataTypes::MotifFillParameter& settings, StitchBlock& block) {
    const float sizeMm = EMBClampPatternSize(settings.size);
    const float width = sizeMm * kUnitsPerMm;
    const float pitch = width + EMBClampMotifSpacing(settings.spacing) * kUnitsPerMm;
    const float rowPitchMm = sizeMm + EMBClampMotifRowSpacing(settings.rowSpacing);

    for (const GUI_Path& region : EMBFillRegions(path)) {
        EMBFill engine(region);
        EMBFill::Sections sections = engine.createMFSections(rowPitchMm, 0);
        ofVec3f current;
        while (!sections.empty()) {
            EMBFill::Section rows;
            if (current.length() > 0) {
                ofVec3f corner;
                const int index = engine.find_nearest_section(sections, current, corner);
                if (index < 0) {
                    break;
                }
                // Travel starts on the outer boundary; from a row that ended at
                // a hole the next row's jump is the way there.
                const EMBFill::Patch travel = engine.connect_points(current, corner);
                if (travel.size() > 0 && travel[0].distance(guiVec2f(current.x, current.y)) <= kTravelReach) {
                    for (const guiVec2f& point : travel) {
                        appendStitch(block, point, false);
                    }
                }
                rows = sections[static_cast<size_t>(index)];
                EMBFill::orientSection(rows, corner);
                sections.erase(sections.begin() + index);
            } else {
                rows = sections.front();
                sections.pop_front();
            }
            if (!PES_GenerationFits(GenerationWork::Stitches, motifPointsOf(rows, motif, pitch))) {
                return;
            }
            for (size_t k = 0; k < rows.size(); ++k) {
                placeRowMotifs(region, rows[k], k % 2 == 1, motif, width, pitch, block);
            }
            if (block.size() > 0) {
                current = ofVec3f(EMBLastStitchPoint(block));
            }
        }
    }
}

void EMBMotifStroke(const GUI_Path& path, const GUI_Path& motif, const PESDataTypes::MotifParameter& settings,
                    StitchBlock& block) {
    if (!path.isStroke()) {
        return;
    }
    const float width = motifWidthOf(settings.size);
    const float pitch = width + EMBClampMotifSpacing(settings.spacing) * kUnitsPerMm;
    const float runStep = EMBClampMotifRunPitch(settings.runPitch) * kUnitsPerMm;

    const std::vector<GUI_Polyline>& contours = path.getOutline();
    // Motifs face the same way on clockwise and counter-clockwise outlines:
    // the direction of the largest contour decides for all of them.
    const int biggest = FindBiggestContourIndex(contours);
    const bool reversed = biggest >= 0 && contours[static_cast<size_t>(biggest)].getArea() < 0;

    for (const GUI_Polyline& contour : contours) {
        GUI_Polyline resampled = EMBMotifResample(contour, pitch);
        if (resampled.size() == 0) {
            continue;
        }
        const long long motifs = static_cast<long long>(resampled.size());
        if (!PES_GenerationFits(GenerationWork::Stitches, motifs * pointsPerMotif(motif))) {
            return;
        }
        if (reversed) {
            std::vector<guiVec2f>& points = resampled.getVertices();
            std::reverse(points.begin(), points.end());
        }
        if (contour.isClosed()) {
            resampled.close();
        }
        EMBPlaceMotifs(resampled, motif, width, runStep, block);
    }
}
