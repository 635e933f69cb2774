#pragma once
// The stick's dialogs in a real (offscreen) window tall enough for them,
// against a mock stick on loopback: its storage service (mount, unmount,
// delete, upload) and its JSON-RPC service (login, check, scan, setup),
// each answering the way the fixture's switches say. The internet probe
// aims at a loopback listener that is up or down. Message boxes and the
// "Network ERROR" box are recorded; log lines too.
#include <SDL_messagebox.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <vector>

#include "../../AppTestWindow.h"
#include "engine/core/LocalizedString.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/VornStick.h"
#include "engine/net/VornStickRPC.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Label.h"

namespace stick_testing {

using testing_support::LoopbackServer;
using json = nlohmann::json;

constexpr int kStickWindowWidth = 480;
constexpr int kStickWindowHeight = 420;
constexpr char kToken[] = "c0ffee00TOKEN-SECRET-0123456789ab";
constexpr char kDevicePassword[] = "device-SECRET-pw";

// The mock stick's answers; switched by tests before the requests run.
struct StickBehaviour {
    std::atomic<bool> mountAccepted{true};
    std::atomic<bool> uploadAccepted{true};
    std::atomic<bool> unmountAccepted{true};
    std::atomic<bool> loginAccepted{true};
    std::atomic<bool> setupAccepted{true};
};

// Message boxes and "Network ERROR" boxes shown, as "title: message [first button]".
inline std::vector<std::string>& messageBoxes = toolkit_testing::shownMessageBoxes();

// A network the mock stick's scan lists.
struct ScannedNetwork {
    std::string ssid;
    std::string bssid;
    std::string encryption;
};

class StickDialogTest : public app_testing::AppWindowTest {
protected:
    StickDialogTest() : AppWindowTest(kStickWindowWidth, kStickWindowHeight) {}

    void SetUp() override {
        AppWindowTest::SetUp();
        savedEndpoints = networkEndpoints;
        savedHooks = networkHooks;
        networkEndpoints.stickAddress = "127.0.0.1";
        networkEndpoints.stickPassword = kDevicePassword;
        networkEndpoints.stickRequestSeconds = 2;
        networkEndpoints.probeHost = "127.0.0.1";
        networkEndpoints.probePort = internet.port();
        networkEndpoints.probeSeconds = 1;
        networkHooks.showErrorMessage = [](const std::string& title, const std::string& text) {
            messageBoxes.push_back(title + ": " + text);
        };
        recordMessageBoxes([](const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons) {
            return title + ": " + message + (buttons.empty() ? "" : " [" + buttons[0] + "]");
        });
        // Every test starts with a stick that is not busy.
        networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort();
        disConnectVornStick();
        networkEndpoints.stickStoragePort = storage.port();
        networkEndpoints.stickRpcPort = rpc.port();
        storage.setHandler([this](const LoopbackServer::RecordedRequest& r) { return storageReply(r); });
        rpc.setHandler([this](const LoopbackServer::RecordedRequest& r) { return rpcReply(r); });
    }

    void TearDown() override {
        HttpExchange::cancelAll();
        AppWindowTest::TearDown();
        networkEndpoints = savedEndpoints;
        networkHooks = savedHooks;
    }

    // Nothing answers on either service any more.
    void unplugStick() {
        networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort();
        networkEndpoints.stickRpcPort = testing_support::closedLoopbackPort();
    }
    void internetDown() { networkEndpoints.probePort = testing_support::closedLoopbackPort(); }

    std::vector<std::string> storagePaths() const {
        std::vector<std::string> paths;
        for (const auto& request : storage.requests()) paths.push_back(request.path);
        return paths;
    }
    // The "params" of each JSON-RPC request, in order.
    std::vector<json> rpcCalls() const {
        std::vector<json> calls;
        for (const auto& request : rpc.requests()) calls.push_back(json::parse(request.body)["params"]);
        return calls;
    }

    // The file bytes of the one upload: the multipart body without its head and tail.
    std::string uploadedFile() const {
        for (const auto& request : storage.requests()) {
            if (request.path != "/u.php") continue;
            const size_t start = request.body.find("\r\n\r\n");
            const std::string tail = "\r\n--myboundary--\r\n";
            if (start == std::string::npos || request.body.size() < start + 4 + tail.size()) return "";
            return request.body.substr(start + 4, request.body.size() - start - 4 - tail.size());
        }
        return "";
    }

    // The last dialog of that class under the top view, or null.
    template <typename Dialog>
    Dialog* openDialog() {
        for (auto it = root->children.rbegin(); it != root->children.rend(); ++it) {
            if (auto* dialog = dynamic_cast<Dialog*>(*it)) return dialog->closeRequested ? nullptr : dialog;
        }
        return nullptr;
    }

    // One frame, then the answers to every stick request under way, as from
    // a stick that answers before the next frame (requests run over frames).
    void stepFrame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            AppWindowTest::stepFrame(1);
            awaitAnswers();
        }
    }
    static void awaitAnswers() { HttpExchange::runUntil([] { return false; }); }

    // Frames until the message queue is empty (at most `limit`).
    void runChain(int limit = 40) {
        for (int i = 0; i < limit && GUI_PendingMessageCount() > 0; ++i) stepFrame();
        stepFrame();
    }

    StickBehaviour stick;
    std::vector<ScannedNetwork> networks;
    LoopbackServer storage;
    LoopbackServer rpc;
    LoopbackServer internet;  // only its listening socket matters

private:
    LoopbackServer::Reply storageReply(const LoopbackServer::RecordedRequest& request) {
        if (request.path == "/sdcard/mount") {
            return LoopbackServer::Reply::ok(stick.mountAccepted ? "{\"status\":\"0\"}\n" : "{\"status\":\"1\"}\n");
        }
        if (request.path == "/sdcard/unmount") {
            return LoopbackServer::Reply::ok(stick.unmountAccepted ? "{\"status\":\"1\"}\n" : "{\"status\":\"0\"}\n");
        }
        if (request.path == "/u.php") {
            return stick.uploadAccepted ? LoopbackServer::Reply::ok("The file VornPES.pes has been uploaded.")
                                        : LoopbackServer::Reply::ok("Sorry, there was an error uploading your file.");
        }
        if (request.path.rfind("/sdcard/_gogo_do!?cmd=rm%20", 0) == 0) return LoopbackServer::Reply::ok("1");
        return LoopbackServer::Reply::ok("not found", 404, "Not Found");
    }

    LoopbackServer::Reply rpcReply(const LoopbackServer::RecordedRequest& request) {
        const json params = json::parse(request.body, nullptr, false)["params"];
        json result = json::array({0});
        if (params[2] == "login") {
            result = stick.loginAccepted ? json::array({0, {{"ubus_rpc_session", kToken}}}) : json::array({6});
        } else if (params[0] != kToken) {
            result = json::array({6});  // no session
        } else if (params[3].contains("checkconnection")) {
            result = json::array({0, json::object()});
        } else if (params[2] == "wifi-scan") {
            json list = json::array();
            for (const ScannedNetwork& n : networks) {
                list.push_back({{"ssid", n.ssid}, {"bssid", n.bssid}, {"encryption", n.encryption}});
            }
            result = json::array({0, {{"results", list}}});
        } else if (params[2] == "wifi-setup") {
            result = stick.setupAccepted ? json::array({0}) : json::array({6});
        }
        return LoopbackServer::Reply::ok(json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", result}}.dump());
    }

    NetworkEndpoints savedEndpoints;
    NetworkHooks savedHooks;
};

}  // namespace stick_testing
