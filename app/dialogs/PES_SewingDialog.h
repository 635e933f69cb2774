#pragma once
// The start of a dialog for sewing attributes: a modal floating panel beside
// the tool box with one "Stroke : " row whose "None" button offers nothing
// yet. Nothing in it acts on the document, and nothing in the main window
// opens it.
#include "toolkit/widgets/gui_Group.h"

namespace gui {
class PopupButton;
}

class PES_SewingDialog : public gui::Panel {
public:
    PES_SewingDialog();
    ~PES_SewingDialog() override;

    gui::PopupButton* strokeButton = nullptr;
};
