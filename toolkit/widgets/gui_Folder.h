#pragma once
// A collapsible section: a full-width header button with a caret (right
// when collapsed, down when expanded) above a bordered content view that
// holds the section's widgets. Folders nest and indent their headers.
#include <string>

#include "toolkit/widgets/gui_Group.h"

namespace gui {

class Button;

class Folder : public Group {
public:
    Button* header = nullptr;
    GUI_View* content = nullptr;
    bool isExpanded = false;
    Folder* parentFolder = nullptr;

    Folder(GUI_View* parent, const std::string& title, int x, int y, int w, int h);
    // The bare folder of a sub-folder: content only, no header yet.
    explicit Folder(GUI_View* parent);
    ~Folder() override;

    static Folder* createSubFolder(const std::string& title, GUI_View* parent, Folder* parentFolder, float indent);
    Folder* addSubFolder(const std::string& title, Folder* parentFolder, float indent);

    void add_child(GUI_View* child) override;
    void remove_child(GUI_View* child) override;
    void remove_all_children() override;
    // A bordered full-width label in the content, indented like the header's title.
    virtual GUI_Label* addLabel(const std::string& title, int x, int y, int w, int h, int alignment, int fontSize);

    float getIndent() const;
    void expand();
    void collapse();
    void toggle();
    void reLayout();
    bool getIsExpanded() const { return isExpanded; }

private:
    void makeContent();
    void makeHeader(const std::string& title);
};

// The shared caret glyphs of all folders; made by the first folder.
extern SDL_Texture* texCaretRight;
extern SDL_Texture* texCaretDown;
// Frees the shared carets (shutdown, tests).
void FolderReleaseCarets();

}  // namespace gui
