#pragma once
// The start-up resource dialog: brings the resource folder up to date from
// the content server and closes itself, which runs its close callback (the
// batch pass). Without a reachable server it closes at once.
#include "GUI_Dialog.h"

class PES_ResourceDialog : public GUI_Dialog {
public:
    explicit PES_ResourceDialog(GUI_View* parent);
    void InitDialog() override;
};
