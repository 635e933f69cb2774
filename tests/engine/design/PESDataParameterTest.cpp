/*
 * Checks PESData::Parameter: the values a new parameter holds, and what setType changes for each
 * object type. Stitch text repairs only fields outside their ranges and drops a font size the
 * chosen font lacks. Plain stitches reset the text-layout fields, and shapes reset their own size
 * fields. A picture changes only type and text, while a vector resets colour, layout and stroke
 * fields but keeps text, font and fill. setType prints to stdout for stitch text, so those tests
 * capture the output, either to check it or just to keep it quiet.
 */
#include "engine/design/PESData.h"

#include <gtest/gtest.h>

namespace {

using Parameter = PESData::Parameter;

// Covers the top-level fields and the nested motif, fill, patternFill and motifFill groups. bound
// starts empty.
TEST(PESDataParameterTest, NewParameterHoldsTheDefaults) {
    const Parameter p;
    EXPECT_EQ(p.type, PESData::ObjectStitchText);
    EXPECT_EQ(p.text, "Text");
    EXPECT_EQ(p.Tag, "");
    EXPECT_EQ(p.colorIndex, 10);
    EXPECT_EQ(p.fillColorIndex, 10);
    EXPECT_EQ(p.borderColorIndex, 10);
    EXPECT_FLOAT_EQ(p.radiusValue, 0.5f);
    EXPECT_FLOAT_EQ(p.angleValue, 0.1f);
    EXPECT_FLOAT_EQ(p.rotateValue, 0.5f);
    EXPECT_TRUE(p.visible);
    EXPECT_FALSE(p.locked);
    EXPECT_EQ(p.picture.size(), 0u);
    EXPECT_EQ(p.strokeType, PESData::StrokeNone);
    EXPECT_FLOAT_EQ(p.strokeRunPitch, 1);
    EXPECT_FLOAT_EQ(p.strokeWidth, 1);
    EXPECT_FLOAT_EQ(p.strokeDensity, 2.5f);
    EXPECT_EQ(p.fontWeight, 100);
    EXPECT_EQ(p.fillType, PESData::FillSVG);
    EXPECT_EQ(p.waveMagnitude, 150);
    EXPECT_EQ(p.slantUpAngle, 30);
    EXPECT_EQ(p.slantDownAngle, 30);
    EXPECT_EQ(p.fadeUpSlant, 10);
    EXPECT_EQ(p.fadeDownSlant, 10);
    EXPECT_FLOAT_EQ(p.oxsfScaleX, 1);
    EXPECT_FLOAT_EQ(p.oxsfScaleY, 1);
    EXPECT_TRUE(p.bound.isEmpty());

    EXPECT_FLOAT_EQ(p.motif.size, 2.5f);
    EXPECT_FLOAT_EQ(p.motif.spacing, 0);
    EXPECT_FLOAT_EQ(p.motif.runPitch, 5);
    EXPECT_EQ(p.motif.patternName, "motif001");
    EXPECT_FALSE(p.fill.underlay);
    EXPECT_FLOAT_EQ(p.fill.density, 2.5f);
    EXPECT_EQ(p.fill.sewDirection, 0);
    EXPECT_EQ(p.fill.presetIndex, 0);
    EXPECT_FLOAT_EQ(p.patternFill.density, 2.5f);
    EXPECT_EQ(p.patternFill.patternName, "pat01");
    EXPECT_FLOAT_EQ(p.patternFill.patternSize, 8);
    EXPECT_FLOAT_EQ(p.motifFill.size, 2.5f);
    EXPECT_FLOAT_EQ(p.motifFill.rowSpacing, 0);
    EXPECT_EQ(p.motifFill.patternName, "motif001");
}

// Starting from a valid parameter with some fields pushed out of range, setType(ObjectStitchText)
// resets angleValue 3 to 0.1, fontIndex 37 to 0, baselineIndex 3 to 0, and both extra spaces to 0.
// It keeps radiusValue 0.75 and colorIndex 64, and replaces the text "Hello" with "Text".
TEST(PESDataParameterTest, StitchTextRepairsOnlyValuesOutOfRange) {
    Parameter p;
    p.angleValue = 3;
    p.radiusValue = 0.75f;
    p.fontIndex = 37;
    p.colorIndex = 64;
    p.baselineIndex = 3;
    p.extraLetterSpace = 12;
    p.extraSpace = 7;
    p.text = "Hello";
    testing::internal::CaptureStdout();
    p.setType(PESData::ObjectStitchText);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Set Type: TEXT\n"), std::string::npos);
    // The printed font line shows the index as it was given, 37, not the repaired 0.
    EXPECT_NE(out.find("Font: 37, 0 TEXT\n"), std::string::npos);
    EXPECT_EQ(p.text, "Text");
    EXPECT_FLOAT_EQ(p.angleValue, 0.1f);
    EXPECT_FLOAT_EQ(p.radiusValue, 0.75f);
    EXPECT_EQ(p.fontIndex, 0);
    EXPECT_EQ(p.colorIndex, 64);  // both ends of 0..64 are kept
    EXPECT_EQ(p.baselineIndex, 0);
    EXPECT_EQ(p.extraLetterSpace, 0);
    EXPECT_EQ(p.extraSpace, 0);
}

// A size index is kept only if the font has that many sizes. Font 3 keeps size 2 but drops size 4
// to 0. Font 2 keeps size 8. Font 36 has no sizes, so 0 stays 0. For font 0, the sizes 10 and -1
// both become 0.
TEST(PESDataParameterTest, StitchTextDropsASizeTheFontLacks) {
    struct Case {
        int font, size, expected;
    };
    // Font 3 has three sizes; font 2 nine; font 36 none.
    for (const Case& c :
         {Case{3, 4, 0}, Case{3, 2, 2}, Case{2, 8, 8}, Case{36, 0, 0}, Case{0, 10, 0}, Case{0, -1, 0}}) {
        Parameter p;
        p.fontIndex = c.font;
        p.fontSizeIndex = c.size;
        testing::internal::CaptureStdout();
        p.setType(PESData::ObjectStitchText);
        // The captured text is thrown away; it is captured only so the printing does not reach the
        // test output.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(p.fontSizeIndex, c.expected) << c.font << "/" << c.size;
    }
}

// ObjectStitch puts the text, font, size, baseline, radius, angle and rotation fields back to
// their defaults. ObjectShape keeps baselineIndex 2 but resets shapeIndex and sets a 5 x 5 size,
// line width 0.2 and density 0.4.
TEST(PESDataParameterTest, StitchesAndShapesResetTheirFields) {
    Parameter p;
    p.text = "abc";
    p.fontIndex = 5;
    p.fontSizeIndex = 3;
    p.baselineIndex = 2;
    p.radiusValue = 0.9f;
    p.angleValue = 0.9f;
    p.rotateValue = 0.9f;
    p.setType(PESData::ObjectStitch);
    EXPECT_EQ(p.type, PESData::ObjectStitch);
    EXPECT_EQ(p.text, "Text");
    EXPECT_EQ(p.fontIndex, 0);
    EXPECT_EQ(p.fontSizeIndex, 0);
    EXPECT_EQ(p.baselineIndex, 0);
    EXPECT_FLOAT_EQ(p.radiusValue, 0.5f);
    EXPECT_FLOAT_EQ(p.angleValue, 0.1f);
    EXPECT_FLOAT_EQ(p.rotateValue, 0.5f);

    Parameter shape;
    shape.baselineIndex = 2;
    shape.shapeIndex = 4;
    shape.setType(PESData::ObjectShape);
    EXPECT_EQ(shape.baselineIndex, 2);
    EXPECT_EQ(shape.shapeIndex, 0);
    EXPECT_FLOAT_EQ(shape.width, 5);
    EXPECT_FLOAT_EQ(shape.height, 5);
    EXPECT_FLOAT_EQ(shape.lineWidth, 0.2f);
    EXPECT_FLOAT_EQ(shape.density, 0.4f);
}

// Colour, font and radius keep their non-default values; only the type and the text "Real
// Material" are set.
TEST(PESDataParameterTest, PictureChangesOnlyTypeAndText) {
    Parameter p;
    p.colorIndex = 33;
    p.fontIndex = 9;
    p.radiusValue = 7;
    p.setType(PESData::ObjectPicture);
    EXPECT_EQ(p.type, PESData::ObjectPicture);
    EXPECT_EQ(p.text, "Real Material");
    EXPECT_EQ(p.colorIndex, 33);
    EXPECT_EQ(p.fontIndex, 9);
    EXPECT_FLOAT_EQ(p.radiusValue, 7);
}

// After setType(ObjectVector), colorIndex becomes 19, radius and angle become -1 and rotation
// becomes 0. The stroke fields go back to the defaults of a new parameter and bound is cleared.
// The text, fontIndex, fillType and fill.density set beforehand survive.
TEST(PESDataParameterTest, VectorResetsStrokeAndKeepsTextFontsAndFill) {
    Parameter p;
    p.text = "Kept";
    p.fontIndex = 4;
    p.strokeType = PESData::StrokeSatin;
    p.strokeTypeIndex = 5;
    p.strokeRunPitch = 3;
    p.strokeWidth = 4;
    p.strokeDensity = 6;
    p.strokeRunningInset = 1;
    p.strokeJoinType = 2;
    p.strokeJoinTypeIndex = 2;
    p.bound.set(1, 2, 3, 4);
    p.fillType = PESData::FillStep;
    p.fill.density = 4;
    p.rotateValue = 0.5f;
    p.setType(PESData::ObjectVector);
    EXPECT_EQ(p.text, "Kept");
    EXPECT_EQ(p.fontIndex, 4);
    EXPECT_EQ(p.colorIndex, 19);
    EXPECT_FLOAT_EQ(p.radiusValue, -1);
    EXPECT_FLOAT_EQ(p.angleValue, -1);
    EXPECT_FLOAT_EQ(p.rotateValue, 0);
    EXPECT_EQ(p.strokeType, PESData::StrokeNone);
    EXPECT_EQ(p.strokeTypeIndex, 0);
    EXPECT_FLOAT_EQ(p.strokeRunPitch, 1);
    EXPECT_FLOAT_EQ(p.strokeWidth, 1);
    EXPECT_FLOAT_EQ(p.strokeDensity, 2.5f);
    EXPECT_FLOAT_EQ(p.strokeRunningInset, 0);
    EXPECT_EQ(p.strokeJoinType, 0);
    EXPECT_EQ(p.strokeJoinTypeIndex, 0);
    EXPECT_FLOAT_EQ(p.bound.width, 0);
    EXPECT_FLOAT_EQ(p.bound.x, 0);
    EXPECT_EQ(p.fillType, PESData::FillStep);
    EXPECT_FLOAT_EQ(p.fill.density, 4);
}

// With type 9, only the type field changes and the text "x" stays.
TEST(PESDataParameterTest, UnknownTypeIsStoredAlone) {
    Parameter p;
    p.text = "x";
    p.setType(9);
    EXPECT_EQ(p.type, 9);
    EXPECT_EQ(p.text, "x");
}

}  // namespace
