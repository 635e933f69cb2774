#pragma once
// EMBFill: the row-fill engine. A closed region (an outline path in design
// units, 10 per mm, y down) is cut by a grating of parallel rows into runs;
// runs of consecutive rows are gathered into sections that can be sewn back
// and forth in one pass; sections are ordered so that each begins where the
// previous one ends, joined by travel along the region's boundaries or under
// rows still to be sewn, and turned into patches of needle points.
//
// Pipeline: grating (intersect_region_with_grating) -> sections (pull_runs)
// -> ordering (sewSections: EMBFillTravel for the ways between sections,
// EMBFillOrder for sections that would strand others) -> needle points
// (section_to_patch). The step fill places needle points on a fixed grid
// shifted per row by a preset (EMBFillPreset); the tile pattern fill
// (EMBTileFill.cpp) pierces rows where they cross a repeated tile pattern.
//
// Engines are plain copyable values: the fill dispatcher caches them, and
// toPatches leaves the sections as it found them, so a cached engine gives
// the same patches again.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/geometry/GUI_Math.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/geometry/GUI_Polyline.h"
#include "engine/geometry/ofVec3f.h"

class EMBFill {
public:
    // One run: the part of a grating row that lies inside the region.
    struct Line {
        guiVec2f start;
        guiVec2f end;
        int32_t row = 0;  // grating row within its contour group (empty rows count)

        Line() = default;
        Line(const guiVec2f& start, const guiVec2f& end);
    };

    // A polyline of needle points: the output unit of the fill engines.
    class Patch : public GUI_Polyline {
    public:
        Patch() = default;
        using GUI_Polyline::add;
        void addStitch(const ofVec3f& point);
        // Appends the other patch's points; returns a copy of this patch.
        Patch add(const Patch& other);
    };

    // Per-row needle offsets in millimetres, cycled by row number.
    struct Preset_ {
        std::vector<float> offsets;
    };

    // One run per row, rows increasing, never empty.
    using Section = std::vector<Line>;
    using Sections = std::deque<Section>;

    EMBFill();
    explicit EMBFill(const GUI_Path& region);
    EMBFill(const EMBFill&) = default;
    EMBFill& operator=(const EMBFill&) = default;
    EMBFill(EMBFill&&) = default;
    EMBFill& operator=(EMBFill&&) = default;
    ~EMBFill();

    // Empties region, perimeter, pattern, tiles, sections and the entry
    // point; spacing, angle and preset stay.
    void clear();
    // toPatches then begins with the section nearest this point (the end of
    // whatever was sewn before) instead of the first one.
    void setEntryPoint(const guiVec2f& point);
    void setGUIPath(const GUI_Path& newRegion);

    // Rows `density` per mm (clamped to the dialogs' range) at `angle` degrees;
    // the new sections replace the old ones and a copy is returned.
    Sections createSections(float density, float angle);
    // The same with rows `pitch` mm apart (the motif fill).
    Sections createMFSections(float pitch, float angle);

    // The needle points the sections need at the least: both ends of every
    // run and one every grid step between; what a fill asks of the design's
    // generation budget before it makes them.
    long long needlePointsAtLeast() const;

    // Step fill: a section patch, then a travel patch and a section patch for
    // every further section.
    std::vector<Patch> toPatches(const Preset_& preset);

    // Tile pattern fill (EMBTileFill.cpp). The grid of squares `size` mm
    // wide (clamped) over the region's bounds; returns the number of tiles.
    // The squares are kept as corner points: a large region at 1 mm holds
    // about 100,000 of them.
    size_t createTileGrid(float size);
    std::vector<Patch> toPatches(const GUI_Path& pattern);
    std::vector<guiVec2f> intersect(const GUI_Path& path, Line line) const;

    // Index of the section whose corner lies nearest to `from` along the
    // perimeter; that corner goes to `corner`. -1 when there is no section.
    int find_nearest_section(const Sections& candidates, const ofVec3f& from, ofVec3f& corner);
    // Travel along the perimeter from `from` towards `to`, one point per 10
    // units, neither end included.
    Patch connect_points(const ofVec3f& from, const ofVec3f& to);
    // Signed length of the shorter way along the closed perimeter from the
    // vertex nearest p to the vertex nearest q.
    float perimeter_distance(const ofVec3f& p, const ofVec3f& q);

    // The four corners: first run start, first run end, last run start, last
    // run end.
    static std::vector<ofVec3f> get_corner_points(const Section& section);
    static bool is_same_run(const Line& a, const Line& b);
    // Makes `corner` the first run's start: the runs are reversed when the
    // corner is neither end of the first run, then every run's ends are
    // swapped when it is not the first run's start (exact comparisons).
    static void orientSection(Section& section, const ofVec3f& corner);
    // Where the row walk over an oriented section ends: its last run's far
    // end as the walk sews it.
    static guiVec2f walkEnd(const Section& section);

    // Read access for callers and tests.
    const GUI_Path& getRegion() const { return region; }
    const GUI_Polyline& getPerimeter() const { return perimeter; }
    const Sections& getSections() const { return sections; }
    // The tile grid row by row: the four corners of each square, the origin
    // corner (smallest x and y) first.
    const std::vector<std::array<guiVec2f, 4>>& getTiles() const { return tiles; }
    // The same as closed square paths; built on every call.
    std::vector<GUI_Path> getTilePaths() const;
    float getSpacing() const { return spacing; }
    float getAngle() const { return angle; }
    const Preset_& getPreset() const { return preset; }

    // How a piece of a row between two crossings is judged inside the region.
    enum class RowJudging {
        Crossings,    // by the crossings before it on its row: a row costs near its crossings
        ContourWalk,  // by walking every contour from its middle: the same runs at a row's crossings
                      // times the outline's points, kept to measure the first against
    };

    // Steps of the pipeline, public so the tests can check each on its own.
    std::vector<std::vector<Line>> intersect_region_with_grating(float rowSpacing, float rowAngle,
                                                                 RowJudging judging = RowJudging::Crossings);
    static Sections pull_runs(std::vector<std::vector<Line>> rows);
    Patch section_from_corner(Section section, const ofVec3f& corner, float rowAngle, float rowSpacing,
                              float maxStitchLength, const Preset_& rowPreset);
    Patch section_to_patch(Section& section, float rowAngle, float rowSpacing, float maxStitchLength,
                           const Preset_& rowPreset);
    // Tile variant (EMBTileFill.cpp).
    Patch section_from_corner(Section section, const ofVec3f& corner, float rowAngle, float rowSpacing);
    Patch section_to_patch(Section& section, float rowAngle, float rowSpacing);

private:
    // Per point: the nearest perimeter vertex and the distance to the
    // perimeter, both found by one closest-point search.
    struct PerimeterPlace {
        int index;
        float distance;
    };
    // How the row walk decides whether a row's end is stitched.
    enum class RowEndRule {
        AtLeastMinimum,      // end at least kRowEndMinDistance from the last point (step fill)
        BeyondMinimum,       // strictly farther than that (tile fill)
    };
    // The alternating row walk shared by the step and tile fills: rows are
    // sewn in turn from start to end and back; a row start closer than
    // kRowStartSkipFactor row spacings to the previous row's end is skipped;
    // `between` appends the needle points strictly inside the run a-b.
    static void walkRows(const Section& section, float rowSpacing, RowEndRule endRule,
                         const std::function<void(const Line& run, const guiVec2f& a, const guiVec2f& b,
                                                  Patch& patch)>& between,
                         Patch& patch);
    // The needle grid of the step fill on the run a-b: points every
    // `gridStep` units along `rowDirection`, shifted by `offset`, strictly
    // before b and at least `clearance` from both ends.
    static void appendGridPoints(const guiVec2f& a, const guiVec2f& b, const guiVec2f& rowDirection, float offset,
                                 float gridStep, float clearance, Patch& patch);
    Sections buildSections(float rowSpacing, float rowAngle);
    // The section loop shared by the step and tile fills: the first section
    // as it stands, every later one entered at the corner cheapest to reach
    // from the last needle point, after a travel patch (EMBFillTravel).
    std::vector<Patch> sewSections(const std::function<Patch(Section&)>& stitchSection);
    // Perimeter vertex nearest p; remembered per point, since section
    // ordering asks for the same corners over and over.
    int perimeterIndex(const ofVec3f& p);
    // Travel points every 10 units along the perimeter from arc length
    // `position`, |signedLength| long, forwards in vertex order when positive.
    Patch walkPerimeter(float position, float signedLength);
    const PerimeterPlace& perimeterPlace(const ofVec3f& p);
    void forgetPerimeterIndices();
    // Tiles whose square may touch the segment a-b, in grid order.
    void tilesNear(const guiVec2f& a, const guiVec2f& b, std::vector<int>& out) const;

    GUI_Path patternPath;
    GUI_Path region;
    GUI_Polyline perimeter;
    // Every contour of the region, outer and hole: the ways travel between
    // sections runs along.
    std::vector<GUI_Polyline> boundaryLoops;
    // The four corners of every tile square, in path order, row by row.
    std::vector<std::array<guiVec2f, 4>> tiles;
    Sections sections;
    float spacing = 4.0f;
    float angle = 0;
    Preset_ preset;
    guiVec2f entryPoint;
    bool hasEntryPoint = false;

    // Derived data, rebuilt with the perimeter or the tile grid.
    std::unordered_map<uint64_t, PerimeterPlace> perimeterIndexCache;
    guiVec2f tileOrigin;
    float tileSide = 0;
    int tileColumns = 0;
    int tileRows = 0;
};

// The no-previous-run value of the section builder.
extern const EMBFill::Line __embNoneLine;

// (1, 0, 0) turned by `angle` degrees about z: the row direction.
ofVec3f east(float angle);
