// The send dialog against the mock stick: the whole design reaches the
// stick as one PES version 5 file, one step per frame with the status line
// drawn between steps; every failure ends at a red "ERROR: " line with the
// stick released, never at the success text.
#include "StickDialogFixture.h"

#include <functional>

#include "app/commands/DocumentFlows.h"
#include "app/dialogs/SendPESDialog.h"
#include "engine/design/MachineExport.h"
#include "engine/design/PESWriter.h"
#include "toolkit/widgets/GUI_MainLoop.h"

namespace {

using stick_testing::messageBoxes;
using stick_testing::StickDialogTest;

// A plain stitch object: a zigzag across the rectangle in one thread.
PESData zigzag(int left, int top, int right, int bottom, int paletteIndex) {
    PESData object;
    object.parameter.setType(PESData::ObjectStitch);
    StitchBlock block;
    block.setColorFromIndex(paletteIndex);
    // Each pass of 20 units adds one stitch on the left edge at y and one on the right edge 10
    // lower. zigzag(-200, -150, 0, 50, 3) makes 11 passes (y = -150, -130, ..., 50) and 22
    // stitches, the last at y = 60, below bottom.
    for (int y = top; y <= bottom; y += 20) {
        block.addStitch(Stitch(left, y, false));
        block.addStitch(Stitch(right, y + 10, false));
    }
    object.addStitchBlock(block);
    object.recalculate();
    return object;
}

// These are compared exactly with each label's titleColor, so they must match the dialog's own
// green and red component for component.
const SDL_Color kGreen{0, 128, 0, 255};
const SDL_Color kRed{255, 0, 0, 255};

class SendDialogTest : public StickDialogTest {
protected:
    // Opens the dialog from the menu command and lets it check the stick.
    SendPESDialog* openChecked() {
        // The dialog is looked for only after the first frame, which lays out its contents. The
        // stick check's answer arrives in the second frame's awaitAnswers, so the "Connecting..."
        // assertion must sit between the two frames.
        OpenPESSendingDialog();
        stepFrame();  // contents: "Connecting..."
        SendPESDialog* dialog = openDialog<SendPESDialog>();
        if (dialog == nullptr || dialog->status == nullptr) return nullptr;
        EXPECT_EQ(dialog->status->title, "Connecting...");
        stepFrame();  // the check
        return dialog;
    }
};

TEST_F(SendDialogTest, SendsTheWholeDesignOneStepPerFrame) {
    // Three objects, two of them sharing palette index 3, so the upload is checked against a merge
    // of several objects rather than a single one.
    pesdataList = {zigzag(-200, -150, 0, 50, 3), zigzag(-50, 0, 250, 120, 7), zigzag(0, -300, 40, 300, 3)};
    SendPESDialog* dialog = openChecked();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->status->title, "Online & VornStick OK");
    EXPECT_EQ(dialog->status->titleColor, kGreen);
    EXPECT_EQ(dialog->sendingStatus->title, "Ready, press \xE2\x9C\x93 to send");
    EXPECT_TRUE(dialog->bttnOK->isEnable());
    // The close button stays hidden until a send has succeeded; the failure cases below check that
    // it is still hidden.
    EXPECT_FALSE(dialog->bttnClose->isVisible());
    saveFrame("stick-send-ready");

    click(dialog->bttnOK);
    // A second chain would show up in the storage request counts of the table below, which allow
    // only one mount, one upload and one unmount.
    click(dialog->bttnOK);  // pressed again while it runs: one chain only
    struct Frame {
        const char* line;
        size_t storageRequests;
    };
    // Status line and recorded storage requests after each frame. The mount is answered by the
    // second frame, the upload goes out on the fifth and is answered by the sixth, and the unmount
    // is answered by the eighth, so the counts read 0, 1, 1, 1, 1, 2, 2, 3.
    const Frame frames[] = {
        {"Mounting VornStick...", 0}, {"VornStick mouted", 1}, {"File preparing...", 1},
        {"File prepared OK", 1},      {"Sending file...", 1},  {"Sending file...", 2},
        {"Unmounting VornStick...", 2}, {"File Sent Successfully", 3},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.line);
        stepFrame();
        EXPECT_EQ(dialog->sendingStatus->title, frame.line);
        EXPECT_EQ(storage.requests().size(), frame.storageRequests);
        // Only the sixth frame matches both conditions: it is the frame after the upload was
        // answered.
        if (frame.storageRequests == 2 && std::string(frame.line) == "Sending file...") saveFrame("stick-send-sending");
    }
    EXPECT_EQ(GUI_PendingMessageCount(), 0);
    EXPECT_EQ(storagePaths(), (std::vector<std::string>{"/sdcard/mount", "/u.php", "/sdcard/unmount"}));
    EXPECT_EQ(dialog->sendingStatus->titleColor, kGreen);
    EXPECT_FALSE(dialog->bttnOK->isVisible());
    EXPECT_FALSE(dialog->bttnCancel->isVisible());
    EXPECT_TRUE(dialog->bttnClose->isVisible());
    EXPECT_FALSE(VornStick_IsWorking());
    saveFrame("stick-send-done");

    // One design of all three objects in drawing order, centred, as the PES version 5 writer makes it.
    PESData merged = PES_mergeDesign(pesdataList);
    // The expected bytes come straight from the writer, built from the same pesdataList; the
    // upload must equal them byte for byte.
    wkBuffer expected = PES_CreatePES5Buffer(&merged, 0);
    ASSERT_GT(expected.size(), 0u);
    const std::string sent = uploadedFile();
    ASSERT_EQ(sent.size(), expected.size());
    EXPECT_EQ(sent, std::string(reinterpret_cast<const char*>(expected.getData()), expected.size()));
    // Request 1 is the upload, coming after the mount at index 0, and its multipart head must name
    // the file.
    EXPECT_NE(storage.requests()[1].body.find("filename=\"VornPES.pes\""), std::string::npos);
    EXPECT_TRUE(messageBoxes.empty());

    stepFrame();  // the button shown by the answer is laid out
    click(dialog->bttnClose);
    stepFrame(2);
    EXPECT_EQ(openDialog<SendPESDialog>(), nullptr);
}

TEST_F(SendDialogTest, AGivenBufferIsUploadedAsItIs) {
    SendPESDialog* dialog = openChecked();
    ASSERT_NE(dialog, nullptr);
    // An empty buffer fails at once, inside the call itself and without any frame, and no request
    // reaches the mock storage.
    wkBuffer empty;
    dialog->sendBuffer2VornStick(empty);
    EXPECT_EQ(dialog->sendingStatus->title, "ERROR: Upload failed");
    EXPECT_TRUE(storage.requests().empty());

    // The explicit 21 keeps the 18 visible characters, the embedded zero byte, the 0x01 byte and
    // the literal's terminating zero. The const char* constructor alone would stop at the first
    // zero.
    const std::string bytes("#PES0001 any bytes\0\x01", 21);
    wkBuffer buffer;
    buffer.append(bytes.data(), bytes.size());
    dialog->sendBuffer2VornStick(buffer);
    // No frame is stepped: the call starts the upload and only its answer is awaited. A given
    // buffer goes out without the mount and unmount that the OK button adds.
    awaitAnswers();
    EXPECT_EQ(storagePaths(), (std::vector<std::string>{"/u.php"}));
    EXPECT_EQ(uploadedFile(), bytes);
    EXPECT_TRUE(dialog->uploaded);
}

TEST_F(SendDialogTest, UnreachableStickCannotBeSentTo) {
    unplugStick();
    pesdataList = {zigzag(-100, -100, 100, 100, 2)};
    SendPESDialog* dialog = openChecked();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->status->title, "Not connected");
    EXPECT_EQ(dialog->status->titleColor, kRed);
    EXPECT_EQ(dialog->sendingStatus->title, "ERROR: VornStick not connected");
    EXPECT_EQ(dialog->sendingStatus->titleColor, kRed);
    EXPECT_FALSE(dialog->bttnOK->isEnable());
    click(dialog->bttnOK);
    runChain();
    EXPECT_EQ(dialog->sendingStatus->title, "ERROR: VornStick not connected");
    EXPECT_TRUE(messageBoxes.empty());
    saveFrame("stick-send-unreachable");

    // The window changing size closes it, as it closes the other dialogs.
    SDL_Event resized{};
    // The event carries the current window size, so the dialog closes on the size-changed event
    // itself, not on the dimensions actually changing.
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = GUI_windowWidth;
    resized.window.data2 = GUI_windowHeight;
    GUI_RouteEvent(&resized);
    stepFrame(2);
    EXPECT_EQ(openDialog<SendPESDialog>(), nullptr);
}

TEST_F(SendDialogTest, EveryFailureEndsAtAnErrorLineWithTheStickReleased) {
    struct Case {
        const char* name;
        std::function<void()> breakStick;
        const char* line;
        std::vector<std::string> paths;
        bool networkBox;
    };
    // Only the storage port is closed. The check has already passed on the RPC service, so the
    // failure comes from the first storage request, and nothing at all reaches the mock storage.
    auto unplugStorage = [] { networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort(); };
    const std::vector<Case> cases = {
        {"mount refused", [this] { stick.mountAccepted = false; }, "ERROR: Could not mount",
         {"/sdcard/mount", "/sdcard/unmount"}, false},
        {"upload refused", [this] { stick.uploadAccepted = false; }, "ERROR: Upload failed",
         {"/sdcard/mount", "/u.php", "/sdcard/unmount"}, false},
        {"unmount refused", [this] { stick.unmountAccepted = false; }, "ERROR: Sending FAILED",
         {"/sdcard/mount", "/u.php", "/sdcard/unmount"}, false},
        {"stick gone after the check", unplugStorage, "ERROR: Could not mount", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pesdataList = {zigzag(-100, -100, 100, 100, 2)};
        SendPESDialog* dialog = openChecked();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->bttnOK->isEnable());
        // Earlier cases leave their requests recorded, so only the requests after this count are
        // compared with the case's paths.
        const size_t before = storage.requests().size();
        c.breakStick();
        click(dialog->bttnOK);
        bool sawSuccess = false;
        // This runs at most 20 frames and stops as soon as the queue is empty. The success text is
        // watched on every frame, since it could be overwritten before the loop ends.
        for (int i = 0; i < 20 && GUI_PendingMessageCount() > 0; ++i) {
            stepFrame();
            sawSuccess = sawSuccess || dialog->sendingStatus->title == "File Sent Successfully";
        }
        EXPECT_FALSE(sawSuccess);
        EXPECT_EQ(dialog->sendingStatus->title, c.line);
        EXPECT_EQ(dialog->sendingStatus->titleColor, kRed);
        EXPECT_FALSE(dialog->bttnOK->isVisible() && dialog->bttnOK->isEnable());
        EXPECT_FALSE(dialog->bttnClose->isVisible());
        EXPECT_FALSE(VornStick_IsWorking());
        const std::vector<std::string> all = storagePaths();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.paths);
        if (std::string(c.name) == "upload refused") saveFrame("stick-send-upload-refused");
        click(dialog->bttnCancel);
        stepFrame(2);
        EXPECT_EQ(openDialog<SendPESDialog>(), nullptr);
        // SetUp runs once per test, not once per case, so the port and the three switches are put
        // back by hand for the next case.
        networkEndpoints.stickStoragePort = storage.port();
        stick.mountAccepted = stick.uploadAccepted = stick.unmountAccepted = true;
    }
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(SendDialogTest, ClosingMidwayUnmountsAndDropsTheRestOfTheChain) {
    pesdataList = {zigzag(-100, -100, 100, 100, 2)};
    SendPESDialog* dialog = openChecked();
    ASSERT_NE(dialog, nullptr);
    click(dialog->bttnOK);
    stepFrame(2);  // announced, mounted
    ASSERT_EQ(dialog->sendingStatus->title, "VornStick mouted");
    // Cancelling after the mount still unmounts the stick, and the upload and every later step
    // never run.
    click(dialog->bttnCancel);
    runChain();
    EXPECT_EQ(openDialog<SendPESDialog>(), nullptr);
    EXPECT_EQ(storagePaths(), (std::vector<std::string>{"/sdcard/mount", "/sdcard/unmount"}));
    EXPECT_FALSE(VornStick_IsWorking());
}

}  // namespace
