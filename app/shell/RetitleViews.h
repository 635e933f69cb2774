#pragma once
// A language change for what is already built: every view's title and
// tooltip drawn from a translation key is looked up again in the new
// language, and the views that arrange their children lay them out again
// (those of a page not shown when it is shown, with its controls in place).
#include <string>

class GUI_View;

// Retitles `root` and its descendants from `previousLanguage`'s texts to
// the current language's. Texts the user typed (text fields) and texts that
// are no translation (file names, literal captions) stay as they are.
void PES_RetitleViews(GUI_View* root, const std::string& previousLanguage);
