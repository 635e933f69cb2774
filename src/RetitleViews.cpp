#include "RetitleViews.h"

#include <set>

#include "GUI_EditText.h"
#include "GUI_View.h"
#include "LocalizedString.h"

namespace {

// The text in the current language of a text shown in the previous one;
// the text itself when it was no translation.
std::string translated(const std::string& text, const std::string& previousLanguage) {
    if (text.empty()) return text;
    return LSTR(LSTR_keyOf(text, previousLanguage));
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
    // Rows and columns fit their retitled children again.
    for (GUI_View* parent : changedParents) {
        if (parent->layout != GUI_LayoutAbsolute) parent->updateLayout();
    }
}
