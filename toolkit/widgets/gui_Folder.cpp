/*
 * Builds a collapsible section on top of a vertical Group: a header Button with a caret icon,
 * above a bordered content view that starts hidden. Once the content exists, add_child sends new
 * children into it, so the Group builders called on a folder fill its content. The two caret
 * textures are shared by all folders: the first folder built creates them, and FolderReleaseCarets
 * frees them. toggle, expand and collapse set isExpanded and then call reLayout, which swaps the
 * caret and shows or hides the content. A sub-folder is built in the reverse order, content first
 * and header second, and makeHeader then moves the header to the front.
 */
#include "toolkit/widgets/gui_Folder.h"

#include <SDL_render.h>

#include "toolkit/drawing/GUI_Fonts.h"
#include "toolkit/widgets/GUI_Theme.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"
#include "toolkit/widgets/gui_ThemedButton.h"

namespace gui {

// Shared by every folder; after FolderReleaseCarets nulls them, the next folder built creates them
// again.
SDL_Texture* texCaretRight = nullptr;
SDL_Texture* texCaretDown = nullptr;

namespace {
constexpr unsigned short kCaretRightGlyph = 0xF0DA;
constexpr unsigned short kCaretDownGlyph = 0xF0D7;

// Both constructors call this, so the carets exist before makeHeader or reLayout sets a header
// icon.
void ensureCarets() {
    if (texCaretRight == nullptr) {
        texCaretRight = GUI_createTextureFromUnicode(kCaretRightGlyph, 0, nullptr);
    }
    if (texCaretDown == nullptr) {
        texCaretDown = GUI_createTextureFromUnicode(kCaretDownGlyph, 0, nullptr);
    }
}
}  // namespace

void FolderReleaseCarets() {
    // Each pointer is nulled after destroying it, so a second call skips it and ensureCarets later
    // sees it as absent.
    for (SDL_Texture** caret : {&texCaretRight, &texCaretDown}) {
        if (*caret != nullptr) {
            SDL_DestroyTexture(*caret);
            *caret = nullptr;
        }
    }
}

void Folder::makeContent() {
    // content is still null while this view is built, so add_child places it among the folder's
    // own children, after the header if one exists. It is hidden to match isExpanded starting
    // false.
    auto* view = new GUI_View(this, "", 0, 0, -1, 0, cWhite);
    view->setLayout(GUI_LayoutVertical);
    view->draggable = false;
    view->setBorder(1);
    view->setBackgroundColor(defaultTheme.color.controlBackground);
    view->borderColor = defaultTheme.color.border;
    view->hide();
    content = view;
}

void Folder::makeHeader(const std::string& titleText) {
    // The header is the folder's own first child, above the content.
    GUI_View* saved = content;
    // While content is null, any add_child reached during the header's construction takes the
    // GUI_View path, so the header becomes the folder's own child rather than the content's.
    content = nullptr;
    header = addButton(titleText, 0, 0, -1, 0, GUI_AlignCenterVertical, 0);
    content = saved;
    // Only the bare sub-folder constructor has made the content first; there the header was
    // appended after it and is moved to the front.
    if (content != nullptr) {
        // Keep the header above the content.
        children.erase(children.end() - 1);
        children.insert(children.begin(), header);
        updateLayout();
    }
    header->setBorder(1);
    header->setIcon(texCaretRight, true);
    header->cornerRadius = 0;
    header->setCorners(0);
    header->setMargin(0, 0, 0, 0);
}

Folder::Folder(GUI_View* parent, const std::string& titleText, int x, int y, int w, int h)
    : Group(parent, GUI_LayoutVertical, x, y, w, h) {
    ensureCarets();
    makeHeader(titleText);
    makeContent();
    header->onClick = [this](Button*) {
        toggle();
        header->setToolTip(isExpanded ? "Click to collapse" : "Click to expand");
    };
}

Folder::Folder(GUI_View* parent) : Group(parent, GUI_LayoutVertical, 0, 0, -1, 0) {
    ensureCarets();
    makeContent();
}

// Empties only the content; the header and the content view stay among the folder's children.
Folder::~Folder() {
    if (content != nullptr) {
        content->remove_all_children();
    }
}

Folder* Folder::createSubFolder(const std::string& titleText, GUI_View* parent, Folder* parentFolder, float indent) {
    auto* folder = new Folder(parent);
    folder->makeHeader(titleText);
    // The header's left padding is the indent; getIndent adds it to the caret width and gap, so
    // nested folders can pass a growing value.
    folder->header->setPadding(0, 10, 10, static_cast<int>(indent));
    folder->parentFolder = parentFolder;
    folder->header->onClick = [folder](Button*) { folder->toggle(); };
    return folder;
}

Folder* Folder::addSubFolder(const std::string& titleText, Folder* parentFolder, float indent) {
    // Passing this as the parent sends the sub-folder through Folder::add_child into this folder's
    // content.
    return createSubFolder(titleText, this, parentFolder, indent);
}

void Folder::add_child(GUI_View* child) {
    if (content != nullptr) {
        content->add_child(child);
    } else {
        GUI_View::add_child(child);
    }
}

void Folder::remove_child(GUI_View* child) {
    // Once content is removed it is nulled, so later children go to the folder itself.
    if (child == content) {
        GUI_View::remove_child(child);
        content = nullptr;
    } else if (child->parent == this || content == nullptr) {
        GUI_View::remove_child(child);  // the header
    } else {
        content->remove_child(child);
    }
    updateLayout();
}

void Folder::remove_all_children() {
    if (content != nullptr) {
        content->remove_all_children();
        return;
    }
    GUI_View::remove_all_children();
}

// The width argument is ignored and -1 is used. With this as the parent, the label lands in the
// content. Its left padding of getIndent lines it up with the header title: icon 12, gap 6 and
// padding 20 give 38.
GUI_Label* Folder::addLabel(const std::string& titleText, int x, int y, int, int h, int alignment, int size) {
    auto* label = new GUI_Label(this, titleText.c_str(), x, y, -1, h, cBlack, alignment, size);
    label->setBorder(1);
    label->borderColor = defaultTheme.color.border;
    label->setPadding(5, 10, 5, static_cast<int>(getIndent()));
    return label;
}

float Folder::getIndent() const {
    if (header == nullptr) {
        return 0;
    }
    return static_cast<float>(header->iconRect.w + header->iconGap + header->padding[3]);
}

void Folder::expand() {
    isExpanded = true;
    reLayout();
}

void Folder::collapse() {
    isExpanded = false;
    reLayout();
}

void Folder::toggle() {
    isExpanded = !isExpanded;
    reLayout();
}

void Folder::reLayout() {
    // The caret is swapped even when the content has been removed.
    if (header != nullptr) {
        header->setIcon(isExpanded ? texCaretDown : texCaretRight, true);
    }
    if (content == nullptr) {
        return;
    }
    if (isExpanded) {
        content->show();
    } else {
        content->hide();
    }
}

}  // namespace gui
