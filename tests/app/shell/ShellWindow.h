#pragma once
// The main window's bars and tool box built on the test root view, with an
// empty document; torn down after every test.
#include "../AppTestWindow.h"

#include "app/shell/AppHooks.h"

#include "toolkit/widgets/GUI_List.h"
#include "app/shell/MainWindow.h"
#include "app/panels/LayerList.h"
#include "app/canvas/PESView.h"
#include "app/panels/PES_CSVBox.h"
#include "app/panels/PES_ParameterBox.h"
#include "app/panels/PES_ScalableFontBox.h"
#include "app/bars/StatusBar.h"
#include "app/bars/ToolBox.h"
#include "app/bars/TopBar.h"

namespace shell_testing {

class ShellTest : public app_testing::AppWindowTest {
protected:
    using AppWindowTest::AppWindowTest;

    void SetUp() override {
        AppWindowTest::SetUp();
        hasClipboard = false;
        showPanel = true;
        installApplicationHooks();
        InitializePrefPath();
        PES_CreateTopBar();
        PES_CreateStatusBar();
        PES_CreateToolBox();
        stepFrame();
    }
    void TearDown() override {
        AppWindowTest::TearDown();
        PES_ClearShellViews();
        clearApplicationHooks();
    }

    // A plain stitch object covering the rectangle, with `stitches` stitches.
    static PESData stitchObject(int left, int top, int right, int bottom, int stitches = 4) {
        PESData object;
        object.parameter.type = PESData::ObjectStitch;
        StitchBlock block;
        for (int i = 0; i < stitches; ++i) {
            Stitch s;
            s.x = i % 2 == 0 ? left : right;
            s.y = i < stitches / 2 ? top : bottom;
            block.stitches.push_back(s);
        }
        block.setColorFromIndex(1);
        object.blocks.push_back(block);
        object.recalculate();
        return object;
    }

    // n layers in the document and its list, row sel selected.
    void makeLayers(int n, int sel) {
        pesdataList.clear();
        layerList->deleteAll();
        for (int i = 0; i < n; ++i) {
            pesdataList.push_back(stitchObject(-100 - i * 10, -100, 100, 100));
            layerList->addCell("layer");
        }
        layerList->setSelectedIndex(sel);
    }
};

}  // namespace shell_testing
