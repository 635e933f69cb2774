/*
 * Checks deferred setup, closing and centring of GUI_Dialog. A dialog runs InitDialog on a later
 * frame, one dialog per frame in creation order, and one deleted before then never runs it. close
 * calls the callback at once and marks the dialog, which leaves its parent within two frames.
 * RecordingDialog logs each InitDialog into a shared vector and adds one child, so the tests can
 * see when setup ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../ToolkitWindow.h"
#include "toolkit/widgets/GUI_Dialog.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {

// Adds one child when it is initialised and notes the order of initialisation.
class RecordingDialog : public GUI_Dialog {
public:
    RecordingDialog(GUI_View* parent, int id, std::vector<int>& order)
        : GUI_Dialog(parent, "dialog", 10, 10, 100, 80), name(id), initialised(order) {}
    void InitDialog() override {
        initialised.push_back(name);
        GUI_View::create(this, "content", 0, 0, 20, 20);
    }

private:
    int name;
    // A reference to the test's vector, which must outlive the dialog.
    std::vector<int>& initialised;
};

int closes = 0;
void countClose(GUI_Dialog*) { ++closes; }

}  // namespace

TEST_F(ToolkitTest, DialogsBuildTheirContentsOnLaterFramesInCreationOrder) {
    std::vector<int> order;
    auto* first = new RecordingDialog(root, 1, order);
    auto* second = new RecordingDialog(root, 2, order);
    // The constructor adds no children; content appears only once a frame runs InitDialog.
    EXPECT_TRUE(first->children.empty());
    EXPECT_EQ(first->align, GUI_AlignFree);
    EXPECT_EQ(first->border, 0);
    stepFrame();
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(first->children.size(), 1u);
    // Only the first dialog was set up in that frame, and the second waits for the next one.
    EXPECT_TRUE(second->children.empty());
    stepFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ToolkitTest, ADialogDeletedBeforeItsMessageNeverInitialises) {
    std::vector<int> order;
    auto* gone = new RecordingDialog(root, 1, order);
    // Deleting before any frame must drop the pending setup, so the deleted object is never
    // called.
    delete gone;
    stepFrame();
    EXPECT_TRUE(order.empty());
}

TEST_F(ToolkitTest, ClosingADialogCallsItsCallbackOnceBeforeMarkingIt) {
    closes = 0;
    auto* dialog = new GUI_Dialog(root, "d", 0, 0, 50, 50);
    dialog->closeCallback = countClose;
    dialog->close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(dialog->closeRequested);
    stepFrame(2);
    EXPECT_TRUE(root->children.empty());
}

TEST_F(ToolkitTest, SetCenterCentresInTheWindowOrTheParent) {
    const int savedScale = GUI_scale;
    const int savedWidth = GUI_windowWidth;
    const int savedHeight = GUI_windowHeight;
    GUI_scale = 2;
    GUI_windowWidth = 1024;
    GUI_windowHeight = 768;
    GUI_Dialog lone(nullptr, "lone", 0, 0, 400, 300);
    lone.setCenter(5, 5);
    // With no parent, the expected values match the window and dialog sizes both scaled by
    // GUI_scale: (1024*2 - 400*2) / 2 = 624 and (768*2 - 300*2) / 2 = 468.
    EXPECT_EQ(lone.position.x, 624);
    EXPECT_EQ(lone.position.y, 468);
    GUI_scale = savedScale;
    GUI_windowWidth = savedWidth;
    GUI_windowHeight = savedHeight;

    GUI_View* parent = GUI_View::create(root, "p", 0, 0, 101, 60);
    auto* dialog = new GUI_Dialog(parent, "d", 0, 0, 50, 20);
    dialog->setCenter();
    // Inside a parent, integer centring gives (101 - 50) / 2 = 25 and (60 - 20) / 2 = 20.
    EXPECT_EQ(dialog->position.x, 25);
    EXPECT_EQ(dialog->position.y, 20);
    // Drops messages still queued for the new dialog before the fixture tears down.
    GUI_ClearMessages();
}
