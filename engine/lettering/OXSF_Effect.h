#pragma once
// The text effects of scalable-font lettering: each bends a list of glyph
// paths as a whole (arch, circle, wave, chevron, slant, fades, triangles,
// bulge, italic) and some append a satin border around the text. The
// geometry of each subclass is its `body`, run once by the owner of the list:
//
//   OXSF_EffectArchTop arch;
//   arch.border = true;
//   if (arch.body) arch.body(paths);   // paths bent; one border path appended
//
// Coordinates are glyph units, y down (negative y above the text line),
// angles in degrees. The effect changes the paths in place; border paths are
// new and belong to the owner of the list. Effects are not copyable: their
// bodies read the fields of the object they were made in.
//
// Effect numbers as a scalable-text layer stores them (shapeIndex): every
// effect that can draw a border has a number of 7 or less.

#include <functional>
#include <vector>

#include "engine/geometry/guiRectangle.h"

class GUI_Path;
class GUI_Polyline;

enum OXSF_EffectNumber : int {
    kEffectNormal = 0,
    kEffectArchTop = 1,
    kEffectArchBottom = 2,
    kEffectCircle = 3,
    kEffectSineWave = 4,
    kEffectChevronUp = 6,
    kEffectChevronDown = 7,
    kEffectSlantUp = 9,
    kEffectSlantDown = 10,
    kEffectTriangleUp = 11,
    kEffectTriangleDown = 12,
    kEffectFadeRight = 13,
    kEffectFadeLeft = 14,
    kEffectFadeUp = 15,
    kEffectFadeDown = 16,
    kEffectInflate = 17,
    kLastBorderEffect = 7,  // no effect numbered above draws a border
};

// A layout value (an arch's angle and radius, a text's turn) as a layer keeps
// it: in hundredths, which is all a project file holds of it.
float OXSF_KeptValue(float value);

class OXSF_Effect {
public:
    OXSF_Effect() = default;
    OXSF_Effect(const OXSF_Effect&) = delete;
    OXSF_Effect& operator=(const OXSF_Effect&) = delete;
    // Virtual: callers make the effect by its number and delete it through the base.
    virtual ~OXSF_Effect() = default;

    std::function<void(std::vector<GUI_Path*>&)> body;  // empty for the base class
    bool italic = false;  // honouring effects finish with the italic shear, border included
    bool border = false;  // honouring effects append border paths
    int borderGapX = 0;   // OXSF_EffectNormal: margin left and right of the text box
    int borderGapY = 0;   // OXSF_EffectNormal: margin above and below

    // The box of every path of the list; (0, 0, 0, 0) for an empty list.
    static guiRectangle getBoundingBox(const std::vector<GUI_Path*>& paths);
    // A new path of two rails (side2, then side1) of a band 75 units wide
    // whose centre line runs 87.5 units left of outline: one satin column
    // 50 to 125 units from the outline.
    static GUI_Path* createBorder(const GUI_Polyline& outline);

protected:
    // The italic step of the effects that honour it.
    void finishItalic(std::vector<GUI_Path*>& paths) const;
};

// Shears x by -y * tan 20 degrees: points above the line move right.
class OXSF_EffectItalic : public OXSF_Effect {
public:
    OXSF_EffectItalic();
};

class OXSF_EffectNormal : public OXSF_Effect {
public:
    OXSF_EffectNormal();
};

// Glyphs upright on an arc above its centre (0, radius). angle and radius
// of -1 are computed (60 degrees; three widths per turn) and stored back.
class OXSF_EffectArchTop : public OXSF_Effect {
public:
    OXSF_EffectArchTop();
    float angle = -1;
    float radius = -1;
    int gapX = 0;
    int gapY = 0;
};

// Glyphs along an arc below its centre (0, -radius).
class OXSF_EffectArchBottom : public OXSF_Effect {
public:
    OXSF_EffectArchBottom();
    float angle = -1;
    float radius = -1;
    int gapX = 0;
    int gapY = 0;
};

// One full sine period across the text; the left half rises.
class OXSF_EffectSineWave : public OXSF_Effect {
public:
    OXSF_EffectSineWave();
    int magnitude = 150;
};

// The middle of the text raised (up) or lowered by tan 15 degrees of half the width.
class OXSF_EffectChevron : public OXSF_Effect {
public:
    explicit OXSF_EffectChevron(bool up);
};

// The text runs clockwise over 350 degrees of a circle, starting at the left.
class OXSF_EffectCircle : public OXSF_Effect {
public:
    OXSF_EffectCircle();
};

class OXSF_EffectSlant : public OXSF_Effect {
public:
    explicit OXSF_EffectSlant(bool up);
    int angle = 30;
};

// Full height at one end, a third of it at the other.
class OXSF_EffectFadeRight : public OXSF_Effect {
public:
    OXSF_EffectFadeRight();
};

class OXSF_EffectFadeLeft : public OXSF_Effect {
public:
    OXSF_EffectFadeLeft();
};

// The top (fade up) or bottom (fade down) narrowed by slant percent of the width on each side.
class OXSF_EffectFadeUp : public OXSF_Effect {
public:
    OXSF_EffectFadeUp();
    int slant = 10;
};

class OXSF_EffectFadeDown : public OXSF_Effect {
public:
    OXSF_EffectFadeDown();
    int slant = 10;
};

// The top edge (up) or bottom edge (down) pulled to a point over the middle.
class OXSF_EffectTriangleUp : public OXSF_Effect {
public:
    OXSF_EffectTriangleUp();
};

class OXSF_EffectTriangleDown : public OXSF_Effect {
public:
    OXSF_EffectTriangleDown();
};

// The middle grows by up to 150 units above and below.
class OXSF_EffectInflate : public OXSF_Effect {
public:
    OXSF_EffectInflate();
};
