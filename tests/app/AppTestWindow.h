#pragma once
// What every windowed test of the application stands on: the toolkit's test
// window (started once per process, at the fixture's size, with a fresh
// root view per test) whose root view is the program's top view, over an
// empty document and undo history, with the document's hooks put back after
// every test. A fixture adds its own parts: its bars or stand-ins, its fake
// layer list, its mock servers.
#include <string>

#include "app/shell/AppGlobals.h"
#include "engine/design/PESDocument.h"
#include "engine/design/PESDocumentHooks.h"
#include "toolkit/ToolkitWindow.h"

namespace app_testing {

inline std::string buildFolder() { return MARUVEL_BINARY_DIR; }

class AppWindowTest : public toolkit_testing::ToolkitTest {
protected:
    using ToolkitTest::ToolkitTest;

    void SetUp() override {
        ToolkitTest::SetUp();
        topView = root;
        pesdataList.clear();
        undoRedo.clear();
        savedDocumentHooks = pesDocumentHooks;
    }

    void TearDown() override {
        pesdataList.clear();
        undoRedo.clear();
        ToolkitTest::TearDown();
        topView = nullptr;
        pesDocumentHooks = savedDocumentHooks;
    }

    // The newest view of a kind on the root (the open dialog, when one is).
    template <class T>
    T* newest() {
        return toolkit_testing::newestChild<T>(GUI_TopView);
    }

private:
    PESDocumentHooks savedDocumentHooks;
};

}  // namespace app_testing
