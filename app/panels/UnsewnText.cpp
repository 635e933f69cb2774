#include "app/panels/UnsewnText.h"

#include <SDL_messagebox.h>

#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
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
