#include "engine/lettering/OXSF_LayerRebuild.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/GUI_Log.h"
#include "engine/design/PESData.h"
#include "engine/geometry/GUI_Path.h"
#include "engine/lettering/OXSF_Effect.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/lettering/OXSF_Reader.h"
#include "engine/lettering/UnsewnCharacters.h"

// 1 / k for each font's own scale k.
const float ThaiFontScale[kThaiFontScaleCount] = {
    1 / 0.82f, 1 / 0.84f, 1 / 0.81f, 1 / 0.81f, 1 / 0.81f, 1 / 0.84f, 1 / 0.83f, 1 / 0.85f,
    1 / 0.77f, 1 / 0.77f, 1 / 1.05f, 1 / 0.75f, 1 / 0.76f, 1 / 0.76f, 1 / 0.75f, 1 / 0.70f,
    1 / 0.78f, 1 / 0.72f, 1 / 0.70f, 1 / 0.82f, 1 / 0.85f, 1 / 0.80f, 1 / 0.70f, 1 / 0.83f,
    1 / 0.81f, 1 / 0.76f, 1 / 0.75f, 1 / 0.76f, 1 / 0.78f, 0,         0,         0,
};

namespace {

constexpr char kModule[] = "recalcOXFPath()";
// Size factor of a font id outside the table.
constexpr float kDefaultFontScale = 1 / 0.80f;
constexpr double kSizeDivisor = 30;
constexpr float kNormalFontWeight = 100;  // percent

template <class Arch>
std::unique_ptr<OXSF_Effect> makeArch(const PESData::Parameter& p) {
    auto arch = std::make_unique<Arch>();
    arch->angle = p.angleValue;
    arch->radius = p.radiusValue;
    arch->gapX = p.borderGap;
    arch->gapY = p.borderGapY;
    return arch;
}

}  // namespace

std::unique_ptr<OXSF_Effect> OXSF_MakeEffect(const PESData::Parameter& p) {
    std::unique_ptr<OXSF_Effect> effect;
    switch (p.shapeIndex) {
        case kEffectNormal: {
            auto normal = std::make_unique<OXSF_EffectNormal>();
            normal->borderGapX = p.borderGap;
            normal->borderGapY = p.borderGapY;
            effect = std::move(normal);
            break;
        }
        case kEffectArchTop:
            effect = makeArch<OXSF_EffectArchTop>(p);
            break;
        case kEffectArchBottom:
            effect = makeArch<OXSF_EffectArchBottom>(p);
            break;
        case kEffectCircle:
            effect = std::make_unique<OXSF_EffectCircle>();
            break;
        case kEffectSineWave: {
            auto wave = std::make_unique<OXSF_EffectSineWave>();
            wave->magnitude = p.waveMagnitude;
            effect = std::move(wave);
            break;
        }
        case kEffectChevronUp:
            effect = std::make_unique<OXSF_EffectChevron>(true);
            break;
        case kEffectChevronDown:
            effect = std::make_unique<OXSF_EffectChevron>(false);
            break;
        case kEffectSlantUp: {
            auto slant = std::make_unique<OXSF_EffectSlant>(true);
            slant->angle = p.slantUpAngle;
            effect = std::move(slant);
            break;
        }
        case kEffectSlantDown: {
            auto slant = std::make_unique<OXSF_EffectSlant>(false);
            slant->angle = p.slantDownAngle;
            effect = std::move(slant);
            break;
        }
        case kEffectTriangleUp:
            effect = std::make_unique<OXSF_EffectTriangleUp>();
            break;
        case kEffectTriangleDown:
            effect = std::make_unique<OXSF_EffectTriangleDown>();
            break;
        case kEffectFadeRight:
            effect = std::make_unique<OXSF_EffectFadeRight>();
            break;
        case kEffectFadeLeft:
            effect = std::make_unique<OXSF_EffectFadeLeft>();
            break;
        case kEffectFadeUp: {
            auto fade = std::make_unique<OXSF_EffectFadeUp>();
            fade->slant = p.fadeUpSlant;
            effect = std::move(fade);
            break;
        }
        case kEffectFadeDown: {
            auto fade = std::make_unique<OXSF_EffectFadeDown>();
            fade->slant = p.fadeDownSlant;
            effect = std::move(fade);
            break;
        }
        case kEffectInflate:
            effect = std::make_unique<OXSF_EffectInflate>();
            break;
        default:
            return nullptr;
    }
    effect->italic = p.italic;
    effect->border = p.border;
    return effect;
}

namespace {

// The reader of the font with that id, or of the first font for an unknown
// id; null (logged) when there is no font or it cannot be read. path is the
// file's.
std::unique_ptr<OXSF_Reader> openFont(int fontId, std::string& path) {
    if (oxsf_files.empty()) {
        GUI_LogError(kModule) << "no scalable fonts installed";
        return nullptr;
    }
    const int slot = OXSF_FontInstalled(fontId) ? oxsf_id_2_index(fontId) : 0;
    path = oxsf_files[slot].path();
    try {
        return std::make_unique<OXSF_Reader>(path.c_str());
    } catch (const std::exception& e) {
        GUI_LogError(kModule) << "cannot read font " << path << ": " << e.what();
        return nullptr;
    }
}

bool isSizeRow(int row) { return row >= 0 && row < kScalableFontSizeCount; }

// The size of the layer's row; writes back the row and resets the free
// scale when a row is chosen.
int layerSize(PESData::Parameter& p) {
    if (p.fontSizeIndex >= 0) {
        int row = p.fontSizeIndex;
        if (!isSizeRow(row)) {
            GUI_LogError(kModule) << "size row " << row << " outside the size list";
            row = kDefaultFontSizeRow;
        }
        p.lastFontSizeIndex = row;
        p.oxsfScaleX = 1;
        p.oxsfScaleY = 1;
        return std::atoi(oxsfSize[row]);
    }
    const int row = isSizeRow(p.lastFontSizeIndex) ? p.lastFontSizeIndex : kDefaultFontSizeRow;
    return std::atoi(oxsfSize[row]);
}

}  // namespace

std::vector<uint32_t> OXSF_UnsewnCharacters(int fontId, const std::string& text) {
    std::string path;
    std::unique_ptr<OXSF_Reader> reader = openFont(fontId, path);
    return reader ? reader->unsewnCharacters(text) : std::vector<uint32_t>();
}

namespace {

// Visits every value of the row with the scalable-text layer its column
// fills (the layer's tag is the column's header), in layer order; stops
// when the visitor returns true.
template <class Visitor>
void visitFilledTexts(const std::vector<PESData>& layers, const CSVRow& row, Visitor visit) {
    for (size_t i = 0; i < layers.size(); ++i) {
        const PESData& layer = layers[i];
        if (layer.parameter.type != PESData::ObjectVector || !layer.isOXSF()) continue;
        for (const auto& [header, value] : row) {
            if (header == layer.parameter.Tag && visit(static_cast<int>(i), layer, value)) return;
        }
    }
}

}  // namespace

std::vector<uint32_t> OXSF_RowUnsewnCharacters(const std::vector<PESData>& layers, const CSVRow& row) {
    std::vector<uint32_t> unsewn;
    visitFilledTexts(layers, row, [&unsewn](int, const PESData& layer, const std::string& value) {
        for (uint32_t c : OXSF_UnsewnCharacters(layer.parameter.fontIndex, value)) {
            if (std::find(unsewn.begin(), unsewn.end(), c) == unsewn.end()) unsewn.push_back(c);
        }
        return false;
    });
    return unsewn;
}

int OXSF_RowTextInMissingFont(const std::vector<PESData>& layers, const CSVRow& row) {
    int found = -1;
    visitFilledTexts(layers, row, [&found](int i, const PESData& layer, const std::string&) {
        if (OXSF_FontInstalled(layer.parameter.fontIndex)) return false;
        found = i;
        return true;
    });
    return found;
}

float OXSF_GlyphScale(int size, int fontId) {
    const float factor =
        fontId < 0 || fontId >= kThaiFontScaleCount ? kDefaultFontScale : ThaiFontScale[fontId];
    return static_cast<float>(size * factor / kSizeDivisor);
}

void OXSF_TurnOutline(PESData& layer) {
    // The old stitches go first: the outline turns about its own centre.
    layer.blocks.clear();
    layer.recalculate();
    float& turn = layer.parameter.rotateValue;
    turn = OXSF_KeptValue(turn);
    if (turn != 0) layer.rotate(turn);
}

void recalcOXFPath(PESData& layer, std::string text) {
    PESData::Parameter& p = layer.parameter;
    // Only scalable text has a font to rebuild from: an imported drawing or
    // a traced picture (type 4 too) keeps its own outlines.
    if (p.type != PESData::ObjectVector || !p.isOXSFPath) return;
    const std::string shaped = text.empty() ? p.text : text;
    const int centerX = layer.centerX;
    const int centerY = layer.centerY;

    std::string path;
    std::unique_ptr<OXSF_Reader> reader = openFont(p.fontIndex, path);
    if (!reader) return;
    const std::vector<uint32_t> unsewn = reader->unsewnCharacters(shaped);
    if (!unsewn.empty()) {
        // A name with a letter left out would be sewn wrong: the layer stays as it was.
        GUI_LogError(kModule) << "font " << path << " cannot sew " << Lettering_characterList(unsewn)
                              << "; the layer is kept";
        return;
    }

    std::unique_ptr<OXSF_Effect> effect = OXSF_MakeEffect(p);
    const float glyphScale = OXSF_GlyphScale(layerSize(p), p.fontIndex);
    std::vector<GUI_Path*> glyphs =
        reader->getStringAsShapes(shaped, glyphScale, effect.get(), p.extraLetterSpace, p.extraSpace);
    if (reader->hasQueryFailed()) {
        // A damaged font must not take the layer's text away: it stays as it was.
        vPathClear(glyphs);
        GUI_LogError(kModule) << "font " << path << " is damaged; the layer is kept";
        return;
    }
    layer.setOXSFPath(glyphs);
    // The font weight widens the glyphs as the text tab's rebuild does.
    if (p.fontWeight > kNormalFontWeight) {
        for (GUI_Path* glyph : layer.paths) glyph->scale(p.fontWeight / kNormalFontWeight, 1);
    }
    for (GUI_Path* glyph : layer.paths) glyph->scale(p.oxsfScaleX, p.oxsfScaleY);
    effect.reset();

    OXSF_TurnOutline(layer);
    layer.applyOXSFFill();
    layer.translate(centerX - layer.centerX, centerY - layer.centerY);
    layer.recalculate();
}

void OXSF_ResewText(PESData& layer) {
    const PESData::Parameter& p = layer.parameter;
    if (p.type != PESData::ObjectVector || !p.isOXSFPath) return;
    // Without an outline of its own there is nothing to keep.
    if (OXSF_FontInstalled(p.fontIndex) || layer.paths.empty()) {
        recalcOXFPath(layer, "");
        return;
    }
    layer.blocks.clear();
    layer.applyOXSFFill();
    layer.recalculate();
}
