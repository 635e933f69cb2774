#pragma once
// A simple dialog painted as a speech balloon: a body with a triangular
// pointer on one side, which can be aimed at a screen position.
#include "toolkit/widgets/SimpleDialog.h"

class BalloonDialog : public SimpleDialog {
public:
    enum BallonType { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    int ballonType;
    int pointerX = -1;  // absolute physical x of a top or bottom pointer; -1 = middle
    int pointerY = -1;  // absolute physical y of a left or right pointer; -1 = middle
    int arrowSize;      // logical depth of the pointer

    // The title is not shown.
    BalloonDialog(GUI_View* parent, const char* title, int x, int y, int w, int h, int arrowSize, int type);

    // Aim n logical units from the dialog's current corner along that side.
    void fromLeft(int n);
    void fromRight(int n);
    void fromTop(int n);
    void fromBottom(int n);
    // Aim at an absolute physical coordinate.
    void from_twareaLeft(int v);
    void from_twareaRight(int v);
    void from_twareaTop(int v);
    void from_twareaBottom(int v);

    void clear(GUI_Rect* rect = nullptr) override;
};
