#include "app/shell/RetitleViews.h"

#include <set>

#include "engine/core/LocalizedString.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_View.h"

namespace {

// The text in the current language of a text shown in the previous one;
// the text itself when it was no translation.
std::string translated(const std::string& text, const std::string& previousLanguage) {
    if (text.empty()) return text;
    const std::string whole = LSTR(LSTR_keyOf(text, previousLanguage));
    if (whole != text) return whole;
    // A caption padded around its text ("  OK  "): the padding stays.
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos || (first == 0 && last + 1 == text.size())) return whole;
    const std::string core = text.substr(first, last + 1 - first);
    return text.substr(0, first) + LSTR(LSTR_keyOf(core, previousLanguage)) + text.substr(last + 1);
}

void retitle(GUI_View* view, const std::string& previousLanguage, std::set<GUI_View*>& changedParents) {
    for (GUI_View* child : view->children) {
        if (child == nullptr) continue;
        // A text field holds what the user typed.
        if (dynamic_cast<GUI_EditText*>(child) == nullptr) {
            const std::string title = translated(child->title, previousLanguage);
            if (title != child->title) {
                child->setTitle(title, child->titleFontSize);
                changedParents.insert(view);
            }
            child->toolTip = translated(child->toolTip, previousLanguage);
        }
        retitle(child, previousLanguage, changedParents);
    }
}

}  // namespace

void PES_RetitleViews(GUI_View* root, const std::string& previousLanguage) {
    if (root == nullptr || previousLanguage == LSTR_locale()) return;
    std::set<GUI_View*> changedParents;
    retitle(root, previousLanguage, changedParents);
    // Rows and columns fit their retitled children again, those of a page
    // not shown once it is.
    for (GUI_View* parent : changedParents) {
        if (parent->layout != GUI_LayoutAbsolute) parent->updateLayoutWhenShown();
    }
}
