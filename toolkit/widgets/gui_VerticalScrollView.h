#pragma once
// Groups whose children go into one inner view; the vertical scroll view
// moves that inner view with the mouse wheel and keeps it inside its frame.
#include "toolkit/widgets/gui_Group.h"

namespace gui {

class BaseScrollView : public Group {
public:
    GUI_View* innerView = nullptr;

    BaseScrollView(GUI_View* parent, int x, int y, int w, int h);
    ~BaseScrollView() override;
    void add_child(GUI_View* child) override;
    void remove_child(GUI_View* child) override;
    void remove_all_children() override;
};

class VerticalScrollView : public BaseScrollView {
public:
    // Physical pixels per wheel step.
    static constexpr int kWheelStep = 10;

    VerticalScrollView(GUI_View* parent, int x, int y, int w, int h);
};

}  // namespace gui
