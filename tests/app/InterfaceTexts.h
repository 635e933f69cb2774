#pragma once
// What a drawn caption must be: a text some looked-up key shows, or one of
// the texts the window draws as they stand in every language. Lets a test
// find a caption drawn in English that no string table translates.
#include <boost/filesystem.hpp>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "app/commands/DocumentFlows.h"
#include "app/dialogs/PES_EffectFlipDialog.h"
#include "app/panels/LayerList.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "engine/core/GUI_Utils.h"
#include "engine/design/PESMachineTable.h"
#include "support/TestEnvironment.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_View.h"

namespace app_testing {

// Two Latin letters in a row: a word a Thai or Japanese reader would need
// translated.
inline bool hasLatinWord(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (isalpha(static_cast<unsigned char>(text[i])) && isalpha(static_cast<unsigned char>(text[i + 1]))) {
            return true;
        }
    }
    return false;
}

// The texts a set of table values shows: a value's printf conversions stand
// for any text, and padding around it is allowed ("  OK  ").
class ShownTexts {
public:
    void add(const std::string& value) {
        static const std::regex conversion("%[-+ #0]*[0-9]*(\\.[0-9]+)?[diouxXfFeEgGcs]");
        static const std::regex special("[.^$|()\\[\\]{}*+?\\\\]");
        std::string pattern;
        size_t from = 0;
        for (std::sregex_iterator it(value.begin(), value.end(), conversion), end; it != end; ++it) {
            pattern += std::regex_replace(value.substr(from, it->position() - from), special, "\\$&") + ".*";
            from = it->position() + it->length();
        }
        pattern += std::regex_replace(value.substr(from), special, "\\$&");
        patterns.emplace_back("\\s*" + pattern + "\\s*");
    }
    bool shows(const std::string& text) const {
        for (const std::regex& pattern : patterns) {
            if (std::regex_match(text, pattern)) return true;
        }
        return false;
    }
    void clear() { patterns.clear(); }

private:
    std::vector<std::regex> patterns;
};

// Texts drawn as they stand in every language: the product's name, the
// version line, the text field's first text, the stick's "Clear files",
// the flip panel's two choices, the names of thread colours and machines,
// paths and file names, what the user typed, and rows
// showing what the user's folders and the downloaded content hold (folder
// names, the Documents folder made only on a first write, the presets'
// own names).
// A null view asks about the text alone.
inline bool isDrawnAsItStands(GUI_View* view, const std::string& text) {
    if (text == kProgramTitle || text == "defaultText" || text == "Clear files" ||
        text.rfind("Version: ", 0) == 0) {
        return true;
    }
    for (const char* choice : flipname) {
        if (text == choice) return true;
    }
    // What the user typed, and the layer rows named after the layers' texts.
    if (dynamic_cast<GUI_EditText*>(view) != nullptr) return true;
    if (view != nullptr && view->parent != nullptr && view->parent->parent == layerList) return true;
    for (const char* name : color) {
        if (name != nullptr && text == name) return true;
    }
    for (const char* name : machines) {
        if (name != nullptr && text == name) return true;
    }
    static const std::regex fileName("/.*|[^/]+\\.[A-Za-z0-9]{2,4}");
    if (std::regex_match(text, fileName)) return true;
    GUI_View* list = view != nullptr && view->parent != nullptr ? view->parent->parent : nullptr;
    if (list != nullptr && list == listPresetParameters) return true;
    const std::string home = testing_support::temporaryHome() + "/";
    return boost::filesystem::exists(home + text) || PES_getDocumentDirectory() == home + text;
}

}  // namespace app_testing
