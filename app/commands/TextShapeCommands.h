#pragma once
// The commands that build or rebuild one layer's stitches from its
// settings: stitch-glyph text, shapes, and the baseline and rotation effect
// on plain stitches. Where the optional font, effect and shape panels
// exist, the settings they show replace the layer's own (each only where
// its panel exists); the project loader runs the text and shape rebuilds
// once per loaded layer from the layer alone, without recording them.
#include <vector>

#include "engine/design/Command.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Polyline.h"

// The outline of a shape kind, centred on the origin (width and height in
// cm, outline in design units); only the first polyline is sewn.
std::vector<GUI_Polyline> getShape(const PESData::Parameter& parameter);

// The frame points a stitch-glyph text keeps around its stitches (ten), as
// the satin frame reads them.
void PES_AddEnvelopePoints(PESData& text);

// Where a rebuild takes its settings from.
enum class SettingsSource {
    Panels,  // the optional panels that exist, over the layer's own
    Layer    // the layer's stored settings only
};

class TextEffectCommand : public Command {
public:
    // text null: the font panel's text field, else the layer's own text. A
    // zero spacing keeps the layer's spacing.
    TextEffectCommand(int i, const char* name, int extraLetterSpace, int extraSpace, const char* text,
                      SettingsSource source = SettingsSource::Panels);
};

class AddTextCommand : public Command {
public:
    explicit AddTextCommand(int i);
};

class CreateShapeCommand : public Command {
public:
    CreateShapeCommand();
};

class EditShapeCommand : public Command {
public:
    explicit EditShapeCommand(int i, SettingsSource source = SettingsSource::Panels);
};

class ShapeEffectCommand : public Command {
public:
    explicit ShapeEffectCommand(int i);
};

class PESEffectCommand : public Command {
public:
    explicit PESEffectCommand(int i);
};

// The project loader's rebuilds (PESDocumentHooks): runs the text-effect
// or the shape command of layer row once from the layer's own settings,
// without recording it.
void PES_RebuildStitchGlyphTextLayer(int row);
void PES_RebuildShapeLayer(int row);
