// The stick's Wi-Fi dialog against the mock stick: it reads the stick's
// state and networks, makes the stick join the chosen network with the
// password typed (which nothing logs), and "Clear files" deletes through
// mount, delete and unmount; failures are told as failures.
#include "StickDialogFixture.h"

#include <set>

#include "app/commands/DocumentFlows.h"
#include "app/dialogs/SendPESDialog.h"
#include "app/dialogs/VornStickDialog.h"
#include "support/ShippedTables.h"
#include "toolkit/widgets/GUI_Dropdown.h"
#include "toolkit/widgets/GUI_EditText.h"
#include "toolkit/widgets/GUI_MainLoop.h"

namespace {

using stick_testing::json;
using stick_testing::kToken;
using stick_testing::StickDialogTest;

const SDL_Color kGreen{0, 128, 0, 255};
const SDL_Color kRed{255, 0, 0, 255};
// This is searched for in the log below, so it must be text that no other log line could contain
// by chance.
constexpr char kWifiPassword[] = "wifi-SECRET-8chars";

class WifiDialogTest : public StickDialogTest {
protected:
    void SetUp() override {
        StickDialogTest::SetUp();
        // Four scan results: one with an empty SSID, and one SSID ("Home") on two access points
        // with different security. The list therefore tests both dropping and keeping entries.
        networks = {{"Home", "AA:00:00:00:00:01", "WPA PSK (CCMP)"},
                    {"", "AA:00:00:00:00:02", "none"},  // hidden
                    {"Cafe", "AA:00:00:00:00:03", "none"},
                    {"Home", "AA:00:00:00:00:04", "mixed WPA/WPA2 PSK (CCMP)"}};
    }

    // Opens the dialog from the menu command; it asks the stick on the second frame.
    VornStickDialog* openAsked() {
        OpenVornStickSetting();
        // The first frame shows only the status line; the scan form does not exist yet, so ddSSID
        // is still null.
        stepFrame();
        VornStickDialog* dialog = openDialog<VornStickDialog>();
        if (dialog == nullptr || dialog->status == nullptr) return nullptr;
        EXPECT_EQ(dialog->status->title, "Connecting...");
        EXPECT_EQ(dialog->ddSSID, nullptr);
        saveFrame("stick-wifi-connecting");
        stepFrame();  // the requests go out; the form follows the answers
        stepFrame();  // and is laid out
        return dialog;
    }

    std::vector<std::string> rows(VornStickDialog* dialog) {
        std::vector<std::string> titles;
        // Reads the first numcell entries of items, which are the rows the dropdown holds, in
        // order.
        for (int i = 0; i < dialog->ddSSID->numcell; ++i) titles.push_back(dialog->ddSSID->items[i]);
        return titles;
    }
};

TEST_F(WifiDialogTest, ReadsTheStickAndMakesItJoinTheChosenNetwork) {
    // Recording runs at verbose level, so even the most detailed log lines are searched for the
    // secrets.
    testing_support::LogRecorder recorder(GUI_LOGLEVEL_VERBOSE);
    VornStickDialog* dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->ddSSID, nullptr);
    EXPECT_EQ(dialog->status->title, "Online & VornStick OK");
    EXPECT_EQ(dialog->status->titleColor, kGreen);
    // The entry with an empty SSID is left out and both "Home" rows are kept in scan order, giving
    // three rows from four results.
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Home", "Cafe", "Home"}));
    EXPECT_TRUE(dialog->password->isPassword);

    // One SSID on two access points: the later one is shown.
    dialog->ddSSID->setSelectIndex(0, true);
    EXPECT_EQ(dialog->lbBSSID->title, "AA:00:00:00:00:04");
    EXPECT_EQ(dialog->lbSecurity->title, "mixed WPA/WPA2 PSK (CCMP)");
    dialog->password->setText(kWifiPassword);
    stepFrame();
    saveFrame("stick-wifi-form");

    // Requests made while asking are counted, so exactly one more request, the setup, must follow
    // the click.
    const size_t before = rpc.requests().size();
    click(dialog->btApply);
    stepFrame(2);
    EXPECT_EQ(openDialog<VornStickDialog>(), nullptr);
    const auto calls = rpcCalls();
    ASSERT_EQ(calls.size(), before + 1);
    // The auth psk2 comes from the later access point's security text, as the mapping test below
    // shows. json objects compare by key, so the order of keys here does not matter.
    EXPECT_EQ(calls.back(), json::array({kToken, "vorn", "wifi-setup",
                                         {{"auth", "psk2"},
                                          {"bssid", "AA:00:00:00:00:04"},
                                          {"password", kWifiPassword},
                                          {"ssid", "Home"}}}));
    // The restart notice is the only box: the dialog closed and nothing failed.
    EXPECT_EQ(stick_testing::messageBoxes,
              (std::vector<std::string>{
                  "VornStick Restart: Please wait 1 minute and reconnect to VornStick WiFi [OK]"}));
    // Neither the Wi-Fi password, the device password nor the session token reaches the log.
    for (const char* secret : {kWifiPassword, stick_testing::kDevicePassword, kToken}) {
        EXPECT_FALSE(recorder.contains(secret)) << secret;
    }
    // The SSID is logged in plain text, which shows the recorder does see this dialog's log lines.
    EXPECT_TRUE(recorder.contains("SSID: Home"));
}

TEST_F(WifiDialogTest, ApplyNeedsANetworkAndAPasswordAndTellsAFailedSetup) {
    VornStickDialog* dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    const size_t asked = rpc.requests().size();

    // A network but no password: nothing is sent, the dialog stays.
    dialog->ddSSID->setSelectIndex(1, true);
    // Row 1 is "Cafe", an open network, yet apply still sends nothing without a password.
    EXPECT_EQ(dialog->lbSecurity->title, "none");
    click(dialog->btApply);
    stepFrame(2);
    EXPECT_EQ(openDialog<VornStickDialog>(), dialog);
    EXPECT_EQ(rpc.requests().size(), asked);

    // The stick refuses the setup: an error line, no restart notice, the dialog stays.
    stick.setupAccepted = false;
    // The same open network now has a password, so exactly one setup request goes out.
    dialog->password->setText("cafe-pass");
    click(dialog->btApply);
    stepFrame(2);
    EXPECT_EQ(openDialog<VornStickDialog>(), dialog);
    EXPECT_EQ(rpc.requests().size(), asked + 1);
    EXPECT_EQ(dialog->status->title, "ERROR: WiFi setup failed");
    EXPECT_EQ(dialog->status->titleColor, kRed);
    EXPECT_TRUE(stick_testing::messageBoxes.empty());
    saveFrame("stick-wifi-setup-failed");

    // No network chosen: apply only closes.
    click(dialog->btCancel);
    stepFrame(2);
    // Reopening asks the stick afresh, so the requests are counted again before the click.
    dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    const size_t reopened = rpc.requests().size();
    click(dialog->btApply);
    stepFrame(2);
    EXPECT_EQ(openDialog<VornStickDialog>(), nullptr);
    EXPECT_EQ(rpc.requests().size(), reopened);
    EXPECT_TRUE(stick_testing::messageBoxes.empty());
}

TEST_F(WifiDialogTest, StatusTellsStickAndInternetApart) {
    // Only the internet probe is down. The stick still answers, so the status reads Offline while
    // the scan still fills three rows.
    internetDown();
    VornStickDialog* dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->status->title, "Offline");
    EXPECT_EQ(dialog->status->titleColor, kRed);
    EXPECT_EQ(rows(dialog).size(), 3u);
    click(dialog->btCancel);
    stepFrame(2);

    // With both stick services closed, the scan gets no answer and the dropdown is created empty.
    unplugStick();
    dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->status->title, "Not connected");
    EXPECT_EQ(dialog->status->titleColor, kRed);
    EXPECT_TRUE(rows(dialog).empty());
    saveFrame("stick-wifi-not-connected");
    EXPECT_TRUE(stick_testing::messageBoxes.empty());
}

TEST_F(WifiDialogTest, ClearFilesDeletesThroughMountAndUnmount) {
    VornStickDialog* dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    // One click runs the whole chain of four storage requests within two frames and closes the
    // dialog.
    click(dialog->btClearFiles);
    stepFrame(2);
    EXPECT_EQ(openDialog<VornStickDialog>(), nullptr);
    EXPECT_EQ(storagePaths(), (std::vector<std::string>{"/sdcard/mount", "/sdcard/_gogo_do!?cmd=rm%20/vorn/files/*.pe*",
                                                        "/sdcard/_gogo_do!?cmd=rm%20/mnt/sda/*.pe*",
                                                        "/sdcard/unmount"}));
    EXPECT_FALSE(VornStick_IsWorking());
    EXPECT_EQ(stick_testing::messageBoxes,
              (std::vector<std::string>{"Delete files: Delete embroidery files on VornStick OK. [OK]"}));

    // A refused mount deletes nothing and says so.
    stick_testing::messageBoxes.clear();
    // With the mount refused, the two deletes are skipped but the unmount is still sent, so the
    // stick is left not busy.
    stick.mountAccepted = false;
    dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    const size_t before = storage.requests().size();
    click(dialog->btClearFiles);
    stepFrame(2);
    const auto all = storagePaths();
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()),
              (std::vector<std::string>{"/sdcard/mount", "/sdcard/unmount"}));
    EXPECT_FALSE(VornStick_IsWorking());
    ASSERT_EQ(stick_testing::messageBoxes.size(), 1u);
    // The box must not carry the success text, and its title must be followed by an error message.
    EXPECT_EQ(stick_testing::messageBoxes[0].find("OK."), std::string::npos);
    EXPECT_EQ(stick_testing::messageBoxes[0].rfind("Delete files: ERROR: ", 0), 0u);
}

TEST_F(WifiDialogTest, ClearFilesAfterAClosedSendDialog) {
    // The send dialog is cancelled right after its check, before any send. It must not keep the
    // later clear from running all four storage requests.
    SendPESDialog* send = nullptr;
    OpenPESSendingDialog();
    stepFrame(2);
    send = openDialog<SendPESDialog>();
    ASSERT_NE(send, nullptr);
    click(send->bttnCancel);
    stepFrame(2);
    ASSERT_EQ(openDialog<SendPESDialog>(), nullptr);
    VornStickDialog* dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    click(dialog->btClearFiles);
    stepFrame(2);
    EXPECT_EQ(storagePaths().size(), 4u);
    EXPECT_EQ(stick_testing::messageBoxes.size(), 1u);
}

TEST(VornStickAuthTest, SecurityTextGivesTheStickAuth) {
    // Matching is case sensitive: "wpa2 psk" in lower case gives none, as does an empty text.
    // Mixed WPA/WPA2 and WPA2 give psk2, WPA alone gives psk, and WEP gives wep.
    const std::pair<const char*, const char*> cases[] = {
        {"mixed WPA/WPA2 PSK (CCMP)", "psk2"}, {"WPA2 PSK (CCMP)", "psk2"}, {"WPA PSK (TKIP)", "psk"},
        {"WEP Open System", "wep"},            {"none", "none"},            {"", "none"},
        {"wpa2 psk", "none"},
    };
    for (const auto& [security, auth] : cases) EXPECT_EQ(VornStick_AuthFromSecurity(security), auth) << security;
}

// Every text the two dialogs ask LSTR for has an entry in every shipped table.
TEST_F(WifiDialogTest, EveryInterfaceKeyIsInEveryTable) {
    std::set<std::string> asked;
    // Every key asked for while the two dialogs run is collected; empty keys are skipped.
    LSTR_setKeyObserver([&asked](const std::string& key) {
        if (!key.empty()) asked.insert(key);
    });
    pesdataList = {PESData()};
    OpenPESSendingDialog();
    stepFrame(2);
    click(openDialog<SendPESDialog>()->bttnCancel);
    stepFrame(2);
    VornStickDialog* dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    // Choosing a network, typing a password and applying reaches the setup request and the restart
    // notice, so their texts are asked for too.
    dialog->ddSSID->setSelectIndex(0, true);
    dialog->password->setText("x");
    click(dialog->btApply);
    stepFrame(2);
    dialog = openAsked();
    ASSERT_NE(dialog, nullptr);
    // Clear files adds the keys of the delete notice.
    click(dialog->btClearFiles);
    stepFrame(2);
    LSTR_setKeyObserver(nullptr);
    // The network names the stick lists are shown as they are.
    for (const auto& network : networks) asked.erase(network.ssid);
    // A spot check that the observer really saw the dialogs' titles, labels and box texts, so an
    // empty set cannot pass the last check unnoticed.
    for (const char* key : {"VornStick", "PES sending", "VornStick Setting", "Status:", "WiFi SSID:", "Password:",
                            "VornStick Restart", "Delete files", "OK"}) {
        EXPECT_TRUE(asked.count(key)) << "never asked for \"" << key << "\"";
    }
    // Any key that was asked for but is missing from a shipped table is listed in the failure.
    EXPECT_EQ(testing_support::keysMissingFromShippedTables(asked), std::vector<std::string>{});
}

}  // namespace
