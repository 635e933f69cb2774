/*
 * Builds the stitches of text and shape layers from their settings and wraps each rebuild in a
 * Command. A constructor takes a design snapshot of the layer and assembles a Parameter from the
 * layer and, for SettingsSource::Panels, from the panels' widgets. Execute finds the layer again
 * by its serial and regenerates its stitches: a font for text, or an outline zigzagged or
 * satin-stitched for shapes. It centres them on the origin, bends them onto the baseline, turns
 * them, moves them back to the old centre and refreshes the row through finishRebuild. Undo writes
 * the snapshot back, and the two PES_Rebuild functions run such a command once without recording
 * it.
 */
#include "app/commands/TextShapeCommands.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GUI_Log.h"
#include "engine/geometry/GUI_Math.h"
#include "app/commands/LayerCommands.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDataHooks.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "engine/design/PESPalette.h"
#include "engine/lettering/SatinFrame.h"
#include "engine/stitch/SatinOutline.h"
#include "engine/geometry/Shaper.h"
#include "app/panels/PES_EffectBox.h"
#include "app/panels/PES_FontBox.h"
#include "app/panels/PES_ShapeBox.h"
#include "engine/stitch/ZigZagger.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_Slider.h"
#include "engine/core/GUI_Utils.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kTextMargin = 20;           // design units around text for the warp and frame
// radiusValue is kept in 0..1, and 1 stands for 1500 design units.
constexpr float kMaxRadius = 1500;        // design units at radiusValue 1
constexpr float kFirstArcDegrees = 60;    // half the angle range of a first arc
// rotateValue maps 0..1 onto -pi..pi, so 0.5 is a turn of zero and 0.75 a quarter turn.
constexpr float kNoRotation = 0.5f;       // rotateValue that turns nothing
constexpr float kShapeSatinDensity = 50;  // satinOutlineRenderStitches density
// A shape 5 cm wide becomes 500 design units.
constexpr float kCmToUnits = 100;         // shape sizes are cm, design units 0.1 mm
constexpr int kEllipseResolution = 64;

// The values Parameter::shapeIndex holds, as read from ddShape; getShape gives no outline for any
// other value.
enum ShapeKind {
    Line = 0,
    Triangle = 1,
    Rectangle = 2,
    OldEllipse = 3,
    SatinLine = 4,
    SharpTriangle = 5,
    SharpRectangle = 6,
    Ellipse = 8
};
// The warp only tells these two apart: any other non-zero index bends along the arc the way
// CircleBottom does not.
enum Baseline { NoBaseline = 0, CircleBottom = 2 };

bool validIndex(int i) { return i >= 0 && static_cast<size_t>(i) < pesdataList.size(); }

// The panels' settings, each only where its widget exists and shows a
// choice; everything else stays as the parameter holds it.
void readFontPanel(PESData::Parameter& p) {
    if (ddFontName == nullptr) return;
    const int font = ddFontName->getSelectedIndex();
    if (font >= 0 && font < kStitchGlyphFontCount) {
        p.fontIndex = font;
        GUI_Dropdown* sizes = ddFontSize[font];
        if (sizes != nullptr && sizes->getSelectedIndex() >= 0) p.fontSizeIndex = sizes->getSelectedIndex();
    }
}

void readThreadChoice(PESData::Parameter& p) {
    if (ddColor != nullptr && ddColor->getSelectedIndex() >= 0) p.colorIndex = ddColor->getSelectedIndex();
}

void readEffectPanel(PESData::Parameter& p) {
    if (ddWordArt == nullptr) return;
    if (ddWordArt->getSelectedIndex() >= 0) p.baselineIndex = ddWordArt->getSelectedIndex();
    if (radiusSlider != nullptr) p.radiusValue = radiusSlider->getValue();
    if (angleSlider != nullptr) p.angleValue = angleSlider->getValue();
    if (rotateSlider != nullptr) p.rotateValue = rotateSlider->getValue();
}

void readShapePanel(PESData::Parameter& p) {
    if (ddShape != nullptr && ddShape->getSelectedIndex() >= 0) p.shapeIndex = ddShape->getSelectedIndex();
    if (tbshapeWidth != nullptr) p.width = guiToFloat(tbshapeWidth->title);
    if (tbshapeHeight != nullptr) p.height = guiToFloat(tbshapeHeight->title);
    if (tblineWidth != nullptr) p.lineWidth = guiToFloat(tblineWidth->title);
    if (tbDensity != nullptr) p.density = guiToFloat(tbDensity->title);
}

// The common tail of every execute and undo here: the layer is selected and drawn again, then the
// status bar is refreshed and the row count checked.
void finishRebuild(int i) {
    PES_HookSelectLayer(i);
    PES_HookRenderLayer(i);
    PES_HookUpdateStatusBar();
    PES_CheckLayerRows();
}

void restore(int i, const PESData& snapshot) {
    // A serial no longer found gives -1, and the undo then does nothing.
    if (!validIndex(i)) return;
    pesdataList[i] = snapshot;
    finishRebuild(i);
}

void colourFirstBlock(PESData& object) {
    // Only the first block is coloured, with colorIndex + 1, the same offset used whenever this
    // file asks the palette for a colour.
    if (!object.blocks.empty()) object.blocks[0].setColorFromIndex(object.parameter.colorIndex + 1);
}

// Bends the object (centred on the origin) onto a circle by its baseline
// settings; a first arc (previous baseline none) picks a circle three
// times the object's width around and a 120-degree range.
void baselineWarp(PESData& o, int margin, int previousBaseline, bool withTempPoints) {
    PESData::Parameter& p = o.parameter;
    if (p.baselineIndex == NoBaseline) return;
    const float xl = static_cast<float>(o.left);
    const float xr = static_cast<float>(o.right);
    // For textureWidth 1000, a circle 3000 around has radius about 477.5, so radiusValue becomes
    // about 0.318; angleValue 1/3 gives a range of -pi/3..pi/3, so the text spans a third of that
    // circle.
    if (previousBaseline == NoBaseline) {
        p.radiusValue = guiMap(static_cast<float>(3.0f * o.textureWidth / kTwoPi), 0, kMaxRadius, 0, 1);
        p.angleValue = guiMap(kFirstArcDegrees, 0, 180, 0, 1);
    }
    const float a = guiMap(p.angleValue, 0, 1, 0, kPi);
    float start = -a, end = a;
    float r = guiMap(p.radiusValue, 0, 1, 0, kMaxRadius);
    const float height = static_cast<float>(o.textureHeight);
    // The radius moves to the other side and the angle range is negated: height 200 and r 477.5
    // give r = -677.5.
    if (p.baselineIndex == CircleBottom) {
        r = -(height + r);
        start = -start;
        end = -end;
    }
    // x maps linearly from xl - margin to xr + margin onto start..end, so the width's middle gets
    // angle 0; y becomes the point's distance along (0, y - height/2 - r) before that vector is
    // turned.
    auto bend = [&](Stitch& s) {
        const float t = guiMap(static_cast<float>(s.x), xl - margin, xr + margin, start, end);
        guiVec2f v(0, static_cast<float>(s.y) - 0.5f * height - r);
        v.rotateRad(t);
        s.x = static_cast<int32_t>(v.x);
        s.y = static_cast<int32_t>(v.y);
    };
    for (StitchBlock& block : o.blocks)
        for (Stitch& s : block.stitches) bend(s);
    // Text passes its frame points too, so the frame follows the same arc as the letters.
    if (withTempPoints)
        for (Stitch& s : o.tempPoints) bend(s);
    o.recalculate();
}

void rotation(PESData& o) {
    // Only exactly 0.5 skips the turn; the turn is about the origin, so the object must be centred
    // there first.
    if (o.parameter.rotateValue == kNoRotation) return;
    const float angle = guiMap(o.parameter.rotateValue, 0, 1, -kPi, kPi);
    for (StitchBlock& block : o.blocks) {
        for (Stitch& s : block.stitches) {
            guiVec2f v(static_cast<float>(s.x), static_cast<float>(s.y));
            v.rotateRad(angle);
            s.x = static_cast<int32_t>(v.x);
            s.y = static_cast<int32_t>(v.y);
        }
    }
    o.recalculate();
}

std::vector<guiVec2f> firstOutline(const PESData::Parameter& p) {
    const std::vector<GUI_Polyline> outline = getShape(p);
    // Only the first polyline is used; a shape with no outline gives no points.
    return outline.empty() ? std::vector<guiVec2f>() : outline[0].getVertices();
}

// The shape's stitches as one entered block.
void shapeStitches(PESData& o) {
    const PESData::Parameter& p = o.parameter;
    const std::vector<guiVec2f> points = firstOutline(p);
    GUI_LogNotice("", "/////// Begin shape ////////");
    std::vector<guiVec2f> stitches;
    // With fewer than two points the stitches stay empty, and an empty block is still added.
    if (points.size() >= 2) {
        if (p.shapeIndex == Triangle || p.shapeIndex == Rectangle) {
            ZigZagger zigzag;
            const std::vector<ZigZagger::Points> rings =
                zigzag.apply({points}, p.density * 10, p.lineWidth * kCmToUnits);
            if (!rings.empty()) stitches = rings[0];
        } else {
            SatinOutline_ outline;
            satinOutlineGenerate(points, p.lineWidth * kCmToUnits, outline, false);
            stitches = satinOutlineRenderStitches(outline, kShapeSatinDensity);
        }
    }
    GUI_LogNotice("", "/////// End shape ////////");
    addEnteredStitchBlock(o, stitches, p.colorIndex + 1);
    o.recalculate();
}

// The zigzag of the effect command: rings for most kinds, a turned zigzag
// along each segment for lines and ellipses.
void effectStitches(PESData& o) {
    const PESData::Parameter& p = o.parameter;
    const std::vector<guiVec2f> points = firstOutline(p);
    std::vector<guiVec2f> stitches;
    ZigZagger zigzag;
    if (points.size() >= 2) {
        // Triangles, rectangles and the sharp and satin kinds take the rings; only Line and
        // Ellipse walk their segments.
        if (p.shapeIndex != Line && p.shapeIndex != Ellipse) {
            const std::vector<ZigZagger::Points> rings =
                zigzag.apply({points}, p.density * 10, p.lineWidth * kCmToUnits);
            if (!rings.empty()) stitches = rings[0];
        } else {
            const float step = 10 * p.density;
            for (size_t j = 1; j < points.size(); ++j) {
                // Each segment's start point leads its zigzag.
                stitches.push_back(points[j - 1]);
                const float length = points[j - 1].distance(points[j]);
                // Repeated points give a zero-length segment, skipped so that step / length is
                // never a division by zero.
                if (length <= 0) continue;
                const ZigZagger::Points turn = zigzag.getZigzagifiedTurn(
                    {points[j - 1], points[j]}, p.lineWidth * kCmToUnits, step / length);
                stitches.insert(stitches.end(), turn.begin(), turn.end());
            }
            // The ellipse is closed back at its first point.
            if (p.shapeIndex == Ellipse) stitches.push_back(points[0]);
        }
    }
    addEnteredStitchBlock(o, stitches, p.colorIndex + 1);
    o.recalculate();
    o.storeMergedData();
}

// The object moved back so that its centre is (cx, cy).
void centreAt(PESData& o, int cx, int cy) {
    // A centre at (30, -10) moved to (100, 50) translates by (70, 60).
    o.translate(cx - o.centerX, cy - o.centerY);
    o.recalculate();
}

// A new stitch-glyph text object reading "Text" with its frame points.
PESData newText() {
    PESData text;
    text.parameter.setType(PESData::ObjectStitchText);
    text.createFont(LSTR("Text"), 0, 0, 0, 0);
    text.recalculate();
    // The frame points go round the text with kTextMargin to spare.
    PES_AddEnvelopePoints(text);
    return text;
}

// The shape built from the new settings, keeping the snapshot's centre.
void rebuildShape(PESData& o, const PESData::Parameter& settings, const PESData& snapshot, bool effect) {
    PESData shape;
    shape.parameter = settings;
    if (effect) {
        effectStitches(shape);
    } else {
        shapeStitches(shape);
    }
    const uint64_t serial = o.layerSerial;  // still the same layer to the history
    // The fresh shape replaces all stitches and settings, so only what settings holds carries
    // over.
    o = shape;
    o.layerSerial = serial;
    o.recalculate();
    // getShape centres outlines on the origin, so the warp and the turn work about the shape's
    // centre. Passing the snapshot's baseline as the previous one means that a shape gaining a
    // baseline gets the first-arc radius and angle.
    baselineWarp(o, 0, snapshot.parameter.baselineIndex, false);
    rotation(o);
    centreAt(o, snapshot.centerX, snapshot.centerY);
}

// The shape rebuilt from the layer's settings, with the panels' over them
// when asked (the effect's zigzag when effect is set); undo puts the layer
// back as it was.
void setShapeActions(Command& command, int i, bool effect, SettingsSource source) {
    if (!validIndex(i)) return;
    auto snapshot = std::make_shared<PESData>(PES_DesignSnapshot(pesdataList[i]));
    PESData::Parameter settings = snapshot->parameter;
    // The panels are read once here, so a redo rebuilds with the same settings even after the
    // panels have changed.
    if (source == SettingsSource::Panels) {
        readShapePanel(settings);
        readThreadChoice(settings);
        readEffectPanel(settings);
    }
    const uint64_t serial = PES_LayerSerialAt(i);
    // The serial, not the row, is captured, so the command still finds its layer after rows above
    // it were added, removed or moved.
    command.execute = [serial, snapshot, settings, effect] {
        const int i = PES_LayerIndexOf(serial);
        if (!validIndex(i)) return;
        rebuildShape(pesdataList[i], settings, *snapshot, effect);
        colourFirstBlock(pesdataList[i]);
        finishRebuild(i);
    };
    command.undo = [serial, snapshot] { restore(PES_LayerIndexOf(serial), *snapshot); };
}

}  // namespace

std::vector<GUI_Polyline> getShape(const PESData::Parameter& p) {
    // Both sizes are in cm, scaled by 100; every outline below is centred on the origin.
    const float w = p.width * kCmToUnits;
    const float h = p.height * kCmToUnits;
    Shaper shaper;
    switch (p.shapeIndex) {
        case Line:
        case SatinLine:
            shaper.moveTo(-w / 2, 0);
            shaper.lineTo(w / 2, 0);
            break;
        case Triangle:
            shaper.triangle(guiVec2f(0, -h / 2), guiVec2f(w / 2, h / 2), guiVec2f(-w / 2, h / 2));
            break;
        case Rectangle:
            shaper.rectangle(-w / 2, -h / 2, w, h);
            break;
        case SharpTriangle:
            // The outline starts at the bottom edge's middle and is closed with close(false).
            shaper.moveTo(0, h / 2);
            shaper.lineTo(-w / 2, h / 2);
            shaper.lineTo(0, -h / 2);
            shaper.lineTo(w / 2, h / 2);
            shaper.close(false);
            break;
        case SharpRectangle:
            // Starts at the top edge's middle and goes clockwise round the corners.
            shaper.moveTo(0, -h / 2);
            shaper.lineTo(w / 2, -h / 2);
            shaper.lineTo(w / 2, h / 2);
            shaper.lineTo(-w / 2, h / 2);
            shaper.lineTo(-w / 2, -h / 2);
            shaper.close(false);
            break;
        case OldEllipse:
        case Ellipse:
            shaper.setCircleResolution(kEllipseResolution);
            shaper.ellipse(guiVec2f(0, 0), w, h);
            break;
        default:
            // Any other index has no outline, so callers get no points.
            return {};
    }
    return shaper.getOutline();
}

void PES_AddEnvelopePoints(PESData& text) {
    const int m = kTextMargin;
    // With left -100, right 100 and textureWidth 200, x0 is -120, w is 240 and the top points fall
    // at x = -120, -60, 0, 60 and 120.
    const int x0 = text.left - m, y0 = text.top - m, x1 = text.right + m, y1 = text.bottom + m;
    const float w = static_cast<float>(text.textureWidth + 2 * m);
    // Ten points round the frame: five along the top from left to right, then five along the
    // bottom from right to left.
    text.addTempPoint(x0, y0);
    text.addTempPoint(static_cast<int>(x0 + 0.25f * w), y0);
    text.addTempPoint(static_cast<int>(x0 + 0.5f * w), y0);
    text.addTempPoint(static_cast<int>(x0 + 0.75f * w), y0);
    text.addTempPoint(x1, y0);
    text.addTempPoint(x1, y1);
    text.addTempPoint(static_cast<int>(x1 - 0.25f * w), y1);
    text.addTempPoint(static_cast<int>(x1 - 0.5f * w), y1);
    text.addTempPoint(static_cast<int>(x1 - 0.75f * w), y1);
    text.addTempPoint(x0, y1);
}

TextEffectCommand::TextEffectCommand(int i, const char* name, int extraLetterSpace, int extraSpace,
                                     const char* text, SettingsSource source)
    : Command(name ? name : "") {
    if (!validIndex(i)) return;
    auto snapshot = std::make_shared<PESData>(PES_DesignSnapshot(pesdataList[i]));
    const PESData::Parameter& old = snapshot->parameter;
    // A fresh text Parameter: only the fields copied below carry over from the layer, and
    // everything else keeps its defaults.
    PESData::Parameter p;
    p.setType(PESData::ObjectStitchText);
    const bool fromPanels = source == SettingsSource::Panels;
    if (text != nullptr) {
        p.text = text;
    } else {
        // ::text is the panel's text field; other sources keep the layer's own text.
        p.text = fromPanels && ::text != nullptr ? ::text->title : old.text;
    }
    p.fontIndex = old.fontIndex;
    p.fontSizeIndex = old.fontSizeIndex;
    p.colorIndex = old.colorIndex;
    p.baselineIndex = old.baselineIndex;
    p.radiusValue = old.radiusValue;
    p.angleValue = old.angleValue;
    p.rotateValue = old.rotateValue;
    if (fromPanels) {
        // The font and thread are read only when the font dropdown exists; the effect panel checks
        // its own widgets.
        if (ddFontName != nullptr) {
            readFontPanel(p);
            readThreadChoice(p);
        }
        readEffectPanel(p);
    }
    // Rebuilds that leave the spacing alone pass zero: typing or a new font
    // keeps the layer's spacing.
    p.extraLetterSpace = extraLetterSpace != 0 ? extraLetterSpace : old.extraLetterSpace;
    p.extraSpace = extraSpace != 0 ? extraSpace : old.extraSpace;
    // Lock, visibility and Tag are copied so that a rebuild never changes them.
    p.locked = old.locked;
    p.visible = old.visible;
    p.Tag = old.Tag;
    const int previousBaseline = old.baselineIndex;
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial, p, previousBaseline] {
        const int i = PES_LayerIndexOf(serial);
        if (!validIndex(i)) return;
        PESData& o = pesdataList[i];
        o.parameter = p;
        // The old centre is kept before createFont replaces the stitches, so the rebuilt text
        // returns to where the layer was.
        const int cx = o.centerX, cy = o.centerY;
        o.createFont(p.text, p.fontIndex, p.fontSizeIndex, p.extraLetterSpace, p.extraSpace);
        o.recalculate();
        // The frame is rebuilt from nothing: the ten envelope points plus the two added below,
        // then connected.
        o.clearTempPoints();
        PES_AddEnvelopePoints(o);
        o.addTempPoint(o.centerX, o.centerY);
        const float w = static_cast<float>(o.textureWidth + 2 * kTextMargin);
        o.addTempPoint(static_cast<int>(o.left - kTextMargin + 0.5f * w),
                       static_cast<int>(o.top - kTextMargin + 0.5f * w));
        o.connectTempPoint();
        // Centred on the origin, because the warp and the turn both work about it.
        o.translate(-o.centerX, -o.centerY);
        o.recalculate();
        colourFirstBlock(o);
        // The warp's margin equals the frame's, so the frame's ends land on the arc's ends.
        baselineWarp(o, kTextMargin, previousBaseline, true);
        rotation(o);
        // When the new centre already equals the old one, the frame stays connected and nothing
        // moves.
        if (o.centerX != cx || o.centerY != cy) {
            o.disconnectTempPoint();
            centreAt(o, cx, cy);
        }
        finishRebuild(i);
    };
    undo = [serial, snapshot] { restore(PES_LayerIndexOf(serial), *snapshot); };
}

AddTextCommand::AddTextCommand(int i) : Command("Add Text") {
    // The serial of the layer the run put in (0: none), so the undo takes
    // out that layer wherever it has moved.
    auto recorded = std::make_shared<uint64_t>(0);
    // The anchor is held by serial, so a redo inserts after the same layer wherever it now sits.
    const uint64_t anchorSerial = PES_LayerSerialAt(i);
    execute = [anchorSerial, recorded] {
        const int i = PES_LayerIndexOf(anchorSerial);
        const int rows = static_cast<int>(pesdataList.size());
        // An insert needs both a selection and an anchor still in the list; otherwise the new text
        // is appended.
        const bool anchored = rows > 0 && PES_HookSelectedLayer() >= 0 && validIndex(i);
        if (anchored && pesdataList[i].parameter.type == PESData::ObjectStitchText) {
            const size_t before = pesdataList.size();
            // A selected text layer is duplicated with its settings instead of a fresh "Text"
            // being built; the copy is taken as row i + 1, and 0 is recorded when the list did not
            // grow.
            duplicateLayer(i);
            *recorded = pesdataList.size() > before ? PES_LayerSerialAt(i + 1) : 0;
        } else {
            const PESData text = newText();
            const int row = anchored ? insertLayerAfter(i, text) : appendLayer(text);
            *recorded = PES_LayerSerialAt(row);
            if (row >= 0) {
                PES_HookSetLayerRowColor(row, getEmbroideryColor(text.parameter.colorIndex + 1));
                // When a new text's default baseline is set, an unrecorded TextEffectCommand bends
                // it at once.
                if (text.parameter.baselineIndex != NoBaseline) {
                    TextEffectCommand effect(row, "", 0, 0, nullptr);
                    effect.execute();
                }
                // Only appended text becomes the selection; an inserted one leaves the selection
                // as it was.
                if (!anchored) PES_HookSelectLayer(static_cast<int>(pesdataList.size()) - 1);
            }
        }
        PES_CheckLayerRows();
    };
    undo = [recorded] {
        // Undo removes by the recorded serial, which is then reset to 0 so the slot holds no layer
        // until the next run.
        removeInsertedLayer(PES_LayerIndexOf(*recorded));
        *recorded = 0;
        PES_CheckLayerRows();
    };
}

CreateShapeCommand::CreateShapeCommand() : Command("Create Shape") {
    PESData shape;
    shape.parameter.setType(PESData::ObjectShape);
    // The default colour is set first, so readThreadChoice keeps it when no thread is chosen.
    shape.parameter.colorIndex = PESData::Parameter().colorIndex;
    readShapePanel(shape.parameter);
    readThreadChoice(shape.parameter);
    // The stitches are built once, here, so a redo adds the same shape.
    shapeStitches(shape);
    auto appended = std::make_shared<uint64_t>(0);  // serial of the new layer
    execute = [shape, appended] {
        PESData o = shape;
        const int s = PES_HookSelectedLayer();
        // Centred on the selected text, when text is selected.
        if (validIndex(s) && pesdataList[s].parameter.type == PESData::ObjectStitchText) {
            // The shape was built around the origin, so translating it by the text's centre
            // centres it there; the selection is read at each run.
            o.translate(pesdataList[s].centerX, pesdataList[s].centerY);
            o.recalculate();
        }
        colourFirstBlock(o);
        // Always appended, whatever the selection.
        const int row = appendLayer(o);
        *appended = PES_LayerSerialAt(row);
        if (row >= 0) PES_HookSetLayerRowColor(row, getEmbroideryColor(o.parameter.colorIndex + 1));
        PES_CheckLayerRows();
    };
    undo = [appended] {
        removeInsertedLayer(PES_LayerIndexOf(*appended));
        *appended = 0;
        PES_CheckLayerRows();
    };
}

EditShapeCommand::EditShapeCommand(int i, SettingsSource source) : Command("Edit Shape") {
    setShapeActions(*this, i, false, source);
}

ShapeEffectCommand::ShapeEffectCommand(int i) : Command("Base Line") {
    // It takes the same "Base Line" name as PESEffectCommand and always reads the panels.
    setShapeActions(*this, i, true, SettingsSource::Panels);
}

PESEffectCommand::PESEffectCommand(int i) : Command("Base Line") {
    if (!validIndex(i)) return;
    auto snapshot = std::make_shared<PESData>(PES_DesignSnapshot(pesdataList[i]));
    PESData::Parameter settings = snapshot->parameter;
    // Only the effect panel is read; the other settings stay as the layer holds them.
    readEffectPanel(settings);
    const uint64_t serial = PES_LayerSerialAt(i);
    execute = [serial, snapshot, settings] {
        const int i = PES_LayerIndexOf(serial);
        if (!validIndex(i)) return;
        PESData& o = pesdataList[i];
        o.parameter = settings;
        // Every run starts again from the stitches as imported or merged, so
        // effects never pile up.
        o.restoreMergedData();
        o.recalculate();
        o.translate(-o.centerX, -o.centerY);
        o.recalculate();
        colourFirstBlock(o);
        // The snapshot's baseline counts as the previous one, so a first arc gets the default
        // radius and angle.
        baselineWarp(o, 0, snapshot->parameter.baselineIndex, false);
        rotation(o);
        centreAt(o, snapshot->centerX, snapshot->centerY);
        finishRebuild(i);
    };
    undo = [serial, snapshot] { restore(PES_LayerIndexOf(serial), *snapshot); };
}

void PES_RebuildStitchGlyphTextLayer(int row) {
    if (!validIndex(row)) return;
    const PESData::Parameter& p = pesdataList[row].parameter;
    // SettingsSource::Layer leaves the panels out, and the layer's own spacing is passed back in;
    // the command runs once and nothing is recorded.
    TextEffectCommand command(row, "Text Effect", p.extraLetterSpace, p.extraSpace, nullptr, SettingsSource::Layer);
    if (command.execute) command.execute();
}

void PES_RebuildShapeLayer(int row) {
    EditShapeCommand command(row, SettingsSource::Layer);
    // execute stays empty when setShapeActions found no such row, hence the check.
    if (command.execute) command.execute();
}
