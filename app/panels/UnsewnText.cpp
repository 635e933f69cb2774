/*
 * Builds the translated messages for a name a font cannot sew and shows them as error boxes. Each
 * check returns true with no message when nothing is missing, so callers add or apply the name
 * only on true.
 */
#include "app/panels/UnsewnText.h"

#include <SDL_messagebox.h>

#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
#include "engine/design/PESDocument.h"
#include "engine/lettering/OXSF_LayerRebuild.h"
#include "engine/lettering/UnsewnCharacters.h"
#include "toolkit/widgets/GUI_MessageBox.h"

std::string PES_UnsewnCharactersText(const std::vector<uint32_t>& unsewn) {
    // The characters go in by replacement: a translated text is never a format.
    std::string text = LSTR("The font cannot sew these characters: %s");
    guiStringReplace(text, "%s", Lettering_characterList(unsewn));
    return text;
}

bool PES_CheckSewable(const std::string& name, const std::vector<uint32_t>& unsewn) {
    if (unsewn.empty()) return true;
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Cannot Sew"), name + "\n" + PES_UnsewnCharactersText(unsewn));
    return false;
}

std::string PES_FontNotInstalledText(int layer) {
    // at() throws std::out_of_range for a layer outside the document instead of reading past it.
    // The message shows layer + 1, so layer 0 reads as "Layer 1".
    const PESData::Parameter& p = pesdataList.at(static_cast<size_t>(layer)).parameter;
    return LSTR_withValues("Layer %1, tagged %2, is in scalable font %3, which is not installed",
                           {std::to_string(layer + 1), p.Tag, std::to_string(p.fontIndex)});
}

bool PES_CheckFontsInstalled(const std::string& name, const CSVRow& row) {
    // A negative result means every text the row fills has its font installed.
    const int layer = OXSF_RowTextInMissingFont(pesdataList, row);
    if (layer < 0) return true;
    GUI_ShowMessage(SDL_MESSAGEBOX_ERROR, LSTR("Cannot Sew"), name + "\n" + PES_FontNotInstalledText(layer));
    return false;
}
