// Stitch-glyph text objects: the object's text composed from the cached
// pack of its font and size and decoded into its colour blocks.

#include <memory>

#include "engine/core/GUI_Log.h"
#include "engine/design/PES.h"
#include "engine/design/PESData.h"
#include "engine/lettering/SmartFontPack.h"

// Makes the object a stitch-glyph text object, records the font, size and text, then composes the
// text from the pack of that font and size and decodes it into the object's blocks. With a pack
// already cached, visibility follows whether composing gave a PES; a newly loaded pack leaves
// visibility as it was. An index outside the tables gives an empty path, so nothing is composed.
// Either way, the first block, if there is one, takes palette colour colorIndex + 1.
void PESData::createFont(std::string text, int fontIndex, int sizeIndex, int extraLetterSpace,
                         int extraSpace) {
    if (parameter.type != ObjectStitchText) parameter.setType(ObjectStitchText);
    parameter.fontIndex = fontIndex;
    parameter.fontSizeIndex = sizeIndex;
    parameter.text = text;

    const std::string path = SmartFontPack_path(fontIndex, sizeIndex);
    if (!path.empty()) {
        auto compose = [&](SmartFontPack& pack) {
            std::unique_ptr<PES> pes(pack.createPES(text, extraLetterSpace, extraSpace));
            if (pes) createFromPES(pes.get());
            return pes != nullptr;
        };
        if (std::shared_ptr<SmartFontPack> cached = SmartFontPack::get(path)) {
            parameter.visible = compose(*cached);
        } else if (std::shared_ptr<SmartFontPack> loaded = SmartFontPack::add(path)) {
            compose(*loaded);
        }
    }
    if (!blocks.empty()) blocks[0].setColorFromIndex(parameter.colorIndex + 1);
}
