#pragma once
// The older container that scrolls its content vertically by dragging, as
// on a touch screen; a press that ends without dragging reaches the
// children as a normal click.
#include "toolkit/widgets/GUI_View.h"

class GUI_ScrollView : public GUI_View {
public:
    // A move of more than this (pixels) starts a drag; a release within
    // kClickSlack of the press is a click.
    static constexpr int kDragThreshold = 5;
    static constexpr int kClickSlack = 4;

    GUI_View* inner = nullptr;

    GUI_ScrollView(GUI_View* parent, const char* title, int x, int y, int w, int h);
    ~GUI_ScrollView() override;
    void add_child(GUI_View* child) override;
    void remove_child(GUI_View* child) override;
    void remove_all_children() override;
    bool handleEvents(SDL_Event* event) override;

private:
    void keepContentInPlace();
};
