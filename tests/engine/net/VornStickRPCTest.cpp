// The stick's JSON-RPC calls against a mock "/ubus" on loopback.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/net/NetworkEndpoints.h"
#include "engine/net/VornStickRPC.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"

using testing_support::LoopbackServer;
using json = nlohmann::json;

namespace {

// Distinctive values, so a search of the log text finds any leak.
constexpr char kPassword[] = "pa55-SECRET-word";
constexpr char kToken[] = "0123456789abcdefTOKENSECRET";

// Fixture that points the stick at a loopback JSON-RPC server and restores the endpoints in
// TearDown.
class RpcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved = networkEndpoints;
        networkEndpoints.stickAddress = "127.0.0.1";
        networkEndpoints.stickRpcPort = rpc.port();
        networkEndpoints.stickPassword = kPassword;
        networkEndpoints.stickRequestSeconds = 2;
    }
    void TearDown() override { networkEndpoints = saved; }

    // Every reply carries id 1, whatever id the request used.
    static LoopbackServer::Reply result(const json& value) {
        return LoopbackServer::Reply::ok(json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", value}}.dump());
    }
    // Parses the body of the i-th recorded request; at() throws if fewer requests arrived.
    json body(size_t i) { return json::parse(rpc.requests().at(i).body); }

    LoopbackServer rpc;
    NetworkEndpoints saved;
};

}  // namespace

TEST_F(RpcFixture, LoginThenCheckThenScanUseConsecutiveIds) {
    // Queued replies are answered in order: login, connection check, scan.
    rpc.enqueue(result(json::array({0, {{"ubus_rpc_session", kToken}}})));
    rpc.enqueue(result(json::array({0, json::object()})));
    rpc.enqueue(result(json::array({0, {{"results", json::array()}}})));
    // request_counter is global and never reset, so ids are checked relative to its value before
    // the calls.
    const int first = request_counter;
    EXPECT_TRUE(checkVornStick());
    EXPECT_EQ(accessToken, kToken);
    scanWiFi();
    ASSERT_EQ(rpc.requests().size(), 3u);
    // The exact body shows the keys in sorted order, with the username and password inside params.
    EXPECT_EQ(rpc.requests()[0].body,
              "{\"id\":" + std::to_string(first) +
                  ",\"jsonrpc\":\"2.0\",\"method\":\"call\",\"params\":[\"00000000000000000000000000000000\","
                  "\"session\",\"login\",{\"password\":\"" +
                  kPassword + "\",\"username\":\"vorn\"}]}");
    EXPECT_EQ(rpc.requests()[0].path, "/ubus");
    EXPECT_NE(rpc.requests()[0].headerBlock.find("Content-type: application/json\r\n"), std::string::npos);
    EXPECT_EQ(body(1)["id"], first + 1);
    EXPECT_EQ(body(1)["params"], json::array({kToken, "vorn", "wifi-scan", {{"checkconnection", ""}}}));
    EXPECT_EQ(body(2)["id"], first + 2);
    EXPECT_EQ(body(2)["params"], json::array({kToken, "vorn", "wifi-scan", {{"device", "wlan0-1"}}}));
}

TEST_F(RpcFixture, CheckNeedsExactlyTwoResultsWithStatusZero) {
    struct Case {
        json checkResult;
        bool connected;
    };
    // Only a two-element result whose status is the number 0 counts as connected; one element, a
    // nonzero or string status, or a third element all fail.
    const std::vector<Case> cases = {
        {json::array({0}), false},
        {json::array({0, json::object()}), true},
        {json::array({1, json::object()}), false},
        {json::array({"0", json::object()}), false},
        {json::array({0, json::object(), 3}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkResult.dump());
        rpc.enqueue(result(json::array({0, {{"ubus_rpc_session", kToken}}})));
        rpc.enqueue(result(c.checkResult));
        EXPECT_EQ(checkVornStick(), c.connected);
    }
}

TEST_F(RpcFixture, RefusedLoginStillSendsTheCheckWithAnEmptySession) {
    // A login result without a session leaves the token empty, yet the check is still sent with
    // "".
    rpc.enqueue(result(json::array({6})));
    rpc.enqueue(result(json::array({0, json::object()})));
    checkVornStick();
    EXPECT_EQ(accessToken, "");
    EXPECT_EQ(body(1)["params"][0], "");
    // Unparsable text, a top-level array and a non-array result all yield an empty token.
    for (const std::string& reply :
         {std::string("not json"), std::string("[1,2]"), std::string("{\"result\":7}")}) {
        rpc.enqueue(LoopbackServer::Reply::ok(reply));
        EXPECT_EQ(__getToken(), "") << reply;
    }
}

TEST_F(RpcFixture, ScanFillsAtMostSixtyFourSlotsWithUsableNames) {
    json networks = json::array();
    // Entries with an empty, 64-character or missing ssid are skipped, so net0 takes slot 0, net63
    // slot 63, and net64 to net69 are dropped.
    networks.push_back({{"ssid", ""}, {"bssid", "00:00"}, {"encryption", "none"}});
    networks.push_back({{"ssid", std::string(64, 'L')}, {"bssid", "00:01"}, {"encryption", "psk2"}});
    networks.push_back({{"bssid", "00:02"}});
    for (int i = 0; i < 70; ++i) {
        networks.push_back({{"ssid", "net" + std::to_string(i)},
                            {"bssid", "b" + std::to_string(i)},
                            {"encryption", "psk2"}});
    }
    rpc.enqueue(result(json::array({0, {{"results", networks}}})));
    scanWiFi();
    ASSERT_EQ(ssidList2.size(), 64u);
    EXPECT_STREQ(ssidList2[0], "net0");
    EXPECT_STREQ(ssidList2[63], "net63");
    // Compares pointers: each slot points into szSSID rather than at a copy.
    EXPECT_EQ(ssidList2[1], szSSID[1]);
    // The full list keeps every network returned, all 73.
    EXPECT_EQ(VornStick_WifiList().size(), networks.size());

    // A failed scan empties the list and keeps the networks seen last.
    rpc.enqueue(result(json::array({4})));
    scanWiFi();
    EXPECT_TRUE(ssidList2.empty());
    EXPECT_EQ(VornStick_WifiList().size(), networks.size());
}

TEST_F(RpcFixture, SetupReportsTheStatusAndSendsWhatWasTyped) {
    // Status 0 means success and 2 means failure.
    rpc.enqueue(result(json::array({0})));
    rpc.enqueue(result(json::array({2})));
    EXPECT_TRUE(setupWiFi("Cafe", "typed pass", "aa:bb", "none"));
    EXPECT_FALSE(setupWiFi("Cafe", "typed pass", "aa:bb", "none"));
    // The fourth param carries exactly what was typed.
    EXPECT_EQ(body(0)["params"][3],
              (json{{"auth", "none"}, {"bssid", "aa:bb"}, {"password", "typed pass"}, {"ssid", "Cafe"}}));
}

TEST_F(RpcFixture, SecretsNeverReachTheLog) {
    testing_support::LogRecorder recorder;
    rpc.enqueue(result(json::array({0, {{"ubus_rpc_session", kToken}}})));
    rpc.enqueue(result(json::array({0, json::object()})));
    rpc.enqueue(result(json::array({0, {{"results", json::array({{{"ssid", "Home"}}})}}})));
    // Runs login, check and scan using the three queued replies.
    __vornstick_setting_init();
    // A 500 reply whose body echoes the password must not put it into the log.
    rpc.enqueue(LoopbackServer::Reply::ok("{\"result\":[0]} " + std::string(kPassword), 500, "Error"));
    setupWiFi("Home", kPassword, "aa", "psk2");
    EXPECT_TRUE(statusConnected);
    EXPECT_FALSE(recorder.lines().empty());
    EXPECT_EQ(recorder.text().find(kPassword), std::string::npos);
    EXPECT_EQ(recorder.text().find(kToken), std::string::npos);
}

TEST_F(RpcFixture, SilentOrMissingStickFailsEachCallInTime) {
    // Each call waits at most one second, keeping the whole sequence under fifteen seconds.
    networkEndpoints.stickRequestSeconds = 1;
    rpc.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(checkVornStick());
    scanWiFi();
    EXPECT_TRUE(ssidList2.empty());
    EXPECT_FALSE(setupWiFi("a", "b", "c", "d"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    // A closed port fails at once and yields an empty token.
    networkEndpoints.stickRpcPort = testing_support::closedLoopbackPort();
    EXPECT_EQ(__getToken(), "");
}
