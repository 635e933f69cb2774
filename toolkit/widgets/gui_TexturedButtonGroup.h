#pragma once
// A row or column of textured buttons (glyphs, pictures or textures) that
// behaves as one control; joined, the buttons form one segmented block.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/widgets/gui_Group.h"

struct SDL_Texture;

namespace gui {

class TexturedButton;

class TexturedButtonGroup : public BaseGroup {
public:
    std::vector<TexturedButton*> buttons;
    std::function<void(TexturedButton*)> onPressed;
    int selectionType;
    bool joined;

    TexturedButtonGroup(GUI_View* parent, int layout, bool joined, int type);
    ~TexturedButtonGroup() override;

    TexturedButton* addButton(unsigned short glyph, int x, int y, int w, int h);
    TexturedButton* addButton(const std::string& imagePath, int x, int y, int w, int h);
    TexturedButton* addButton(SDL_Texture* texture, bool lightIcon, int x, int y, int w, int h);
    int size() const { return static_cast<int>(buttons.size()); }
    void onButtonPressed(TexturedButton* button);
    void layoutAdjust();
};

}  // namespace gui
