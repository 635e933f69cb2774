#pragma once

// The settings of one design object: its kind, text and tag, font and size,
// thread colours, effect values, shape values and the stroke and fill
// settings its stitches are generated from.
//
// The types live in PESDataTypes, the base of PESData, so that they are
// reached as PESData::Parameter, PESData::ObjectType, PESData::StrokeSatin
// while this header stays light enough for code that needs only settings.
//
// Colour fields hold zero-based thread colours: the palette index minus 1.
// Fields in millimetres are multiplied by 10 by their users.

#include "engine/core/wkBuffer.h"
#include "engine/geometry/guiRectangle.h"
#include "engine/stitch/EMBStrokeLimits.h"

#include <cstdint>
#include <string>

struct PESDataTypes {
    // Object kind. Plain ints so that stored and menu values assign directly.
    using ObjectType = int32_t;
    enum : int32_t {
        ObjectStitchText = 0,  // stitch-glyph text
        ObjectStitch = 1,      // imported stitch file or the result of a merge
        ObjectShape = 2,       // shape
        ObjectPicture = 3,     // background picture
        ObjectVector = 4,      // paths with generated stitches
    };

    using StrokeType = int32_t;
    enum : int32_t {
        StrokeNone = 0,           // no outline stitches
        StrokeRunning = 1,        // one running pass
        StrokeRunningDouble = 2,  // two passes
        StrokeRunningTriple = 3,  // three passes
        StrokeRunningBean = 4,    // every stitch forward, back and forward
        StrokeSatin = 5,          // satin centred on the outline
        StrokeSatinOuter = 6,     // satin outside the outline
        StrokeSatinInner = 7,     // satin inside the outline
        StrokeMotif = 8,          // motif repeated along the outline
    };

    using FillType = int32_t;
    enum : int32_t {
        FillSVG = 0,          // no fill stitches
        FillStep = 1,         // step fill
        FillPattern = 2,      // tile pattern fill
        FillMotif = 3,        // motif fill
        FillSatinColumn = 4,  // satin between rail pairs
        FillColor = 5,        // no fill stitches
        FillDisable = 6,      // no fill stitches
    };

    // Motif stroke ("motif." keys of the project file).
    struct MotifParameter {
        float size = 2.5f;   // mm
        float spacing = 0;   // mm
        float runPitch = 5;  // mm
        int32_t patternIndex = 0;
        std::string patternName = "motif001";
    };

    // Step fill ("fill." keys).
    struct FillParameter {
        bool underlay = false;
        float density = 2.5f;      // lines per mm
        int32_t sewDirection = 0;  // degrees
        int32_t presetIndex = 0;
    };

    // Tile pattern fill ("patternFill." keys).
    struct PatternFillParameter {
        bool underlay = false;
        float density = 2.5f;      // lines per mm
        int32_t sewDirection = 0;  // degrees
        int32_t patternIndex = 0;
        std::string patternName = "pat01";
        float patternSize = 8;  // mm
    };

    // Motif fill (not stored in the project file).
    struct MotifFillParameter {
        float size = 2.5f;     // mm
        float spacing = 0;     // mm
        float rowSpacing = 0;  // mm
        int32_t patternIndex = 0;
        std::string patternName = "motif001";
    };

    struct Parameter {
        ObjectType type = ObjectStitchText;
        std::string text = "Text";
        std::string Tag;
        int32_t fontIndex = 0;
        int32_t fontSizeIndex = 0;  // -1: free size after a handle scale
        int32_t colorIndex = 10;
        int32_t baselineIndex = 0;
        float radiusValue = 0.5f;      // -1 on vector objects: automatic
        float angleValue = 0.1f;       // -1 on vector objects: automatic
        float rotateValue = 0.5f;      // fraction (types 0..3) or degrees (type 4)
        int32_t extraLetterSpace = 0;  // design units
        int32_t extraSpace = 0;        // design units
        bool locked = false;
        bool visible = true;
        wkBuffer picture;        // image bytes of a background picture
        int32_t shapeIndex = 0;  // shape kind, or effect number of scalable text
        float width = 0;         // mm
        float height = 0;        // mm
        float lineWidth = 0;     // mm
        float density = 0;
        bool convertToStitch = false;
        StrokeType strokeType = StrokeNone;
        int32_t strokeTypeIndex = 0;
        float strokeRunPitch = kStrokeRunPitchDefault;  // mm
        float strokeWidth = kStrokeWidthDefault;        // mm
        float strokeDensity = kStrokeDensityDefault;    // lines per mm
        float strokeRunningInset = 0;  // mm: positive grows closed outlines, negative shrinks them
        int32_t strokeJoinType = 0;    // 0 square, 1 round, 2 miter
        int32_t strokeJoinTypeIndex = 0;
        bool isCubicSuperPath = false;
        bool isOXSFPath = false;
        bool isTTFPath = false;
        float pullCompensate = 0;
        int32_t fontWeight = 100;
        guiRectangle bound;
        MotifParameter motif;
        FillType fillType = FillSVG;
        int32_t fillTypeIndex = 0;
        int32_t fillColorIndex = 10;
        FillParameter fill;
        PatternFillParameter patternFill;
        MotifFillParameter motifFill;
        bool italic = false;
        bool border = false;
        int32_t borderColorIndex = 10;
        int32_t waveMagnitude = 150;
        int32_t slantUpAngle = 30;
        int32_t slantDownAngle = 30;
        int32_t fadeUpSlant = 10;
        int32_t fadeDownSlant = 10;
        float oxsfScaleX = 1;
        float oxsfScaleY = 1;
        int32_t lastFontSizeIndex = 0;
        int32_t borderGap = 0;
        int32_t borderGapY = 0;
        bool oxsfReverseChar = false;
        bool oxsfReverseSegment = false;

        Parameter() = default;

        // Stores t and resets the fields of that kind to its defaults.
        void setType(ObjectType t);
    };
};
