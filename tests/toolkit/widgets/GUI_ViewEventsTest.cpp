/*
 * Drives the view tree through the ToolkitTest fixture: stepFrame runs frames, routeMouse and
 * GUI_RouteEvent feed input, and pixelAt reads back the drawn frame. The tests cover clipping of
 * children to the parent's border, dragging of views built with the constructor, raise-on-click
 * with hit-test skipping, a paint handler that consumes the paint event, deferred deletion of
 * closed views, disabled input and the grey title of a disabled label. Shared globals such as
 * GUI_mouseCapturedWindow and GUI_modalWindow are checked right after the step that should change
 * them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "../ToolkitWindow.h"
#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_MainLoop.h"
#include "toolkit/widgets/GUI_View.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

using toolkit_testing::ToolkitTest;

namespace {
// The colour an uncovered frame is cleared to; later checks use it to show that nothing was drawn
// at a point.
const SDL_Color kFrameBackground = {100, 149, 237, 255};
const SDL_Color kRed = {255, 0, 0, 255};
const SDL_Color kGreen = {0, 255, 0, 255};
const SDL_Color kBlack = {0, 0, 0, 255};
}  // namespace

TEST_F(ToolkitTest, AnEmptyFrameIsCornflowerBlue) {
    stepFrame();
    saveFrame("empty-frame");
    // The origin, the centre and the far corner are sampled, so a frame cleared only in part would
    // fail.
    EXPECT_EQ(pixelAt(0, 0), kFrameBackground);
    EXPECT_EQ(pixelAt(160, 120), kFrameBackground);
    EXPECT_EQ(pixelAt(319, 239), kFrameBackground);
}

TEST_F(ToolkitTest, ChildrenAreClippedInsideTheParentsBorderAndArea) {
    GUI_View* panel = GUI_View::create(root, "panel", 20, 20, 100, 60);
    panel->setBackgroundColor(kRed);
    panel->setBorder(3);
    panel->borderColor = kBlack;
    // Covers the panel and reaches far beyond it.
    GUI_View* child = GUI_View::create(panel, "child", 0, 0, 300, 300);
    child->setBackgroundColor(kGreen);
    stepFrame();
    saveFrame("clipped-children");
    // The panel spans x 20 to 119 and y 20 to 79; children are kept 3 pixels inside each edge,
    // leaving x 23 to 116 and y 23 to 76 for the green child.
    EXPECT_EQ(pixelAt(20, 20), kBlack);                // the border line
    EXPECT_EQ(pixelAt(21, 21), kRed);                  // inside the 3-pixel border: no child
    EXPECT_EQ(pixelAt(22, 50), kRed);
    EXPECT_EQ(pixelAt(23, 23), kGreen);                // the child starts 3 pixels in
    EXPECT_EQ(pixelAt(116, 76), kGreen);
    EXPECT_EQ(pixelAt(117, 77), kRed);                 // 3 pixels before the far edges
    EXPECT_EQ(pixelAt(125, 50), kFrameBackground);     // nothing outside the panel
    EXPECT_EQ(pixelAt(60, 90), kFrameBackground);
}

TEST_F(ToolkitTest, AnUnconsumedPressOnAPlainViewStartsADrag) {
    testing_support::LogRecorder recorder;
    // Built with the constructor and a colour, unlike create(); the test expects only such a view
    // to start a drag.
    GUI_View* plain = new GUI_View(root, "plain", 10, 10, 50, 50, cWhite);
    GUI_View* fixed = GUI_View::create(root, "fixed", 100, 10, 50, 50);
    stepFrame();
    // No handler consumes the press, so the view starts dragging and captures the mouse.
    routeMouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    EXPECT_TRUE(plain->dragging);
    EXPECT_EQ(GUI_mouseCapturedWindow, plain);
    EXPECT_TRUE(recorder.contains("plain Start draging"));
    // Moving the pointer by (10, 5) moves the view from (10, 10) to (20, 15).
    routeMouse(SDL_MOUSEMOTION, 30, 25);
    EXPECT_EQ(plain->position.x, 20);
    EXPECT_EQ(plain->position.y, 15);
    // Outside the parent the view stays put and the pointer's last inside place is kept.
    routeMouse(SDL_MOUSEMOTION, 400, 25);
    EXPECT_EQ(plain->position.x, 20);
    // Release ends the drag and frees the capture.
    routeMouse(SDL_MOUSEBUTTONUP, 30, 25);
    EXPECT_FALSE(plain->dragging);
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
    EXPECT_TRUE(recorder.contains("plain End draging"));

    // A view made by create() is not draggable: the press falls through.
    routeMouse(SDL_MOUSEBUTTONDOWN, 110, 20);
    EXPECT_FALSE(fixed->dragging);
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
}

TEST_F(ToolkitTest, PressesRaiseToTopOnClickViewsAndReachHandlersTopFirst) {
    std::vector<int> seen;
    GUI_View* below = GUI_View::create(root, "below", 10, 10, 50, 50);
    GUI_View* above = GUI_View::create(root, "above", 10, 10, 50, 50);
    below->toTopOnClick = true;
    // Both views cover the same place and above is added later; ignoreHitTest lets the press pass
    // through it to below.
    above->ignoreHitTest = true;
    below->setEventHandler([&seen](GUI_View*, SDL_Event* e) {
        if (e->type != SDL_MOUSEBUTTONDOWN) {
            return false;
        }
        seen.push_back(1);
        return true;
    });
    stepFrame();
    // One press both moves below to the end of root's children and reaches its handler exactly
    // once.
    routeMouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    EXPECT_EQ(root->children.back(), below);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ToolkitTest, AViewWhosePaintHandlerConsumesHidesItsChildrenAndLaterSiblings) {
    GUI_View* greedy = GUI_View::create(root, "greedy", 0, 0, 50, 50);
    greedy->setBackgroundColor(kRed);
    GUI_View* inner = GUI_View::create(greedy, "inner", 0, 0, 10, 10);
    inner->setBackgroundColor(kGreen);
    GUI_View* later = GUI_View::create(root, "later", 100, 0, 50, 50);
    later->setBackgroundColor(kGreen);
    // The handler claims only paint events.
    greedy->setEventHandler([](GUI_View*, SDL_Event* e) { return e->type == GUI_EventPaint; });
    stepFrame();
    // The view's own red background still shows but its green inner child does not, and the later
    // sibling at x 100 is never painted, so it never becomes UI-ready.
    EXPECT_EQ(pixelAt(5, 5), kRed);
    EXPECT_EQ(pixelAt(120, 20), kFrameBackground);
    EXPECT_FALSE(later->isUIReady());
}

TEST_F(ToolkitTest, ClosedChildrenAreDeletedOnePerFrame) {
    std::vector<GUI_View*> gone;
    GUI_View* a = GUI_View::create(root, "a", 0, 0, 10, 10);
    GUI_View* b = GUI_View::create(root, "b", 20, 0, 10, 10);
    GUI_View* c = GUI_View::create(root, "c", 40, 0, 10, 10);
    c->setBackgroundColor(kGreen);
    for (GUI_View* v : {a, b}) {
        v->destroyCallback = [&gone](GUI_View* view) { gone.push_back(view); };
    }
    // a is made modal and b holds the mouse capture, so deleting each must clear the matching
    // global.
    GUI_SetModal(a, true);
    GUI_mouseCapturedWindow = b;
    // close() only marks the views; deletion happens in later frames.
    a->close();
    b->close();
    // The first frame deletes only a, running its destroy callback and clearing the modal window.
    stepFrame();
    EXPECT_EQ(gone, std::vector<GUI_View*>{a});
    EXPECT_EQ(GUI_modalWindow, nullptr);
    // The siblings after the deleted one were not painted in that frame.
    EXPECT_EQ(pixelAt(45, 5), kFrameBackground);
    // The second frame deletes b and clears the mouse capture.
    stepFrame();
    EXPECT_EQ(gone, (std::vector<GUI_View*>{a, b}));
    EXPECT_EQ(GUI_mouseCapturedWindow, nullptr);
    // Only in the third frame is c painted, and it is root's sole remaining child.
    stepFrame();
    EXPECT_EQ(pixelAt(45, 5), kGreen);
    EXPECT_EQ(root->children.size(), 1u);
}

TEST_F(ToolkitTest, DisabledInputSwallowsEventsButUserMessagesStillArrive) {
    // Counts user messages of type GUI_EventUser + 1 received through handleUserEvents.
    struct Receiver : GUI_View {
        using GUI_View::GUI_View;
        int messages = 0;
        bool handleUserEvents(SDL_Event* e) override {
            if (e->type == GUI_EventUser + 1) {
                ++messages;
                return true;
            }
            return false;
        }
    };
    auto* receiver = new Receiver(root, "r", 0, 0, 50, 50, cWhite);
    int childKeys = 0;
    GUI_View* child = GUI_View::create(receiver, "child", 0, 0, 10, 10);
    // Counts key presses reaching the child; returning false leaves them unconsumed.
    child->setEventHandler([&childKeys](GUI_View*, SDL_Event* e) {
        childKeys += e->type == SDL_KEYDOWN;
        return false;
    });
    // With the parent's input disabled the routed key never reaches the child, yet a posted user
    // message is still delivered during the next frame.
    receiver->disableInputEvent();
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYDOWN;
    GUI_RouteEvent(&key);
    EXPECT_EQ(childKeys, 0);
    GUI_PostMessage(GUI_EventUser + 1, 0, 0, nullptr, nullptr);
    stepFrame();
    EXPECT_EQ(receiver->messages, 1);
    // Once input is enabled the same key reaches the child.
    receiver->enableInputEvent();
    GUI_RouteEvent(&key);
    EXPECT_EQ(childKeys, 1);
}

TEST_F(ToolkitTest, ADisabledLabelDrawsItsTitleGrey) {
    auto* label = new GUI_Label(root, "MMMM", 10, 10, 0, 0, kRed, GUI_AlignCenterVertical, 1);
    label->setBackgroundColor(cWhite);
    label->disable();
    stepFrame();
    saveFrame("disabled-label");
    // The title is drawn in red and then disabled; the scan expects the exact grey 192, 192, 192
    // somewhere in the label's area and no strong red anywhere.
    bool sawGrey = false;
    bool sawRed = false;
    for (int y = label->area.y; y < label->area.y + label->area.h; ++y) {
        for (int x = label->area.x; x < label->area.x + label->area.w; ++x) {
            const SDL_Color c = pixelAt(x, y);
            sawGrey |= c.r == 192 && c.g == 192 && c.b == 192;
            sawRed |= c.r > 200 && c.g < 50;
        }
    }
    EXPECT_TRUE(sawGrey);
    EXPECT_FALSE(sawRed);
}
