#pragma once
// The choice control: a bordered button showing the chosen item with a
// caret at its right edge, opening a list of its items right under itself.
// The menu list lives under the root (or modal) view and is closed when the
// drop-down goes, so that no row can call back into a deleted drop-down.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/widgets/GUI_Button.h"

class GUI_List;
class GUI_ListCell;

class GUI_Dropdown : public GUI_Button {
public:
    using SelectFunction = void (*)(GUI_Dropdown*, GUI_List*, int, const char*);

    bool isOpen = false;
    bool hasFocus = false;
    std::function<void(GUI_Dropdown*, GUI_List*, int, const char*)> onSelect;
    std::function<void(GUI_Dropdown*)> onOpen;
    std::function<void(GUI_Dropdown*, GUI_List*, int)> onSelectIndex;
    GUI_List* menuList = nullptr;
    int numcell;
    int lastIndex = -1;
    int menuX, menuY, menuWidth, menuHeight;
    SDL_Texture* caretDownIcon = nullptr;
    SDL_Texture* caretLeftIcon = nullptr;
    const char** items;
    int maxVisibleCell;
    bool toggleNavIcon = true;
    int selectedIndex = -1;
    SDL_Color* colorList = nullptr;
    int colorCount = 0;
    bool showColorList = false;

    GUI_Dropdown(GUI_View* parent, const char* title, const char** items, int count, int x, int y, int w, int h,
                 SelectFunction onSelect, SDL_Color color, int alignment, int fontSize);
    // The vector must outlive the drop-down.
    GUI_Dropdown(GUI_View* parent, const char* title, const std::vector<std::string>& items, int x, int y, int w,
                 int h, SelectFunction onSelect, SDL_Color color, int alignment, int fontSize);
    ~GUI_Dropdown() override;

    void setSelectIndex(int index, bool notify);
    int getSelectedIndex() const { return selectedIndex; }
    void setTitle(std::string text, int size = -1) override;
    void setNumcell(int n) { numcell = n; }
    void setMaxVisibleCell(int n);
    void setToggleNavIcon(bool on) { toggleNavIcon = on; }
    void setColorListView(SDL_Color* colors, int count);
    std::vector<GUI_ListCell*> getListCell() const;
    void toggleDropdownMenu();
    void closeDropdownMenu();
    void updateDropdownMenu();
    int getNextIndex(int i) const;
    int getPreviousIndex(int i) const;
    void renderTexture(SDL_Texture* texture, int x, int y, bool centred, SDL_Color tint);

    bool handleEvents(SDL_Event* event) override;
    void draw() override;
    void hide() override;
    void enable() override;
    void disable() override;

private:
    std::vector<const char*> vectorItems;
    void setUp();
    bool isSeparator(int i) const;
    void placeMenu();
    void chooseFromMenu(int index, const char* text);
    bool handleKeyDown(SDL_Scancode code);
    bool handleKeyUp(SDL_Scancode code);
    void notifyAndUpdate(bool moved, bool notify);
};
