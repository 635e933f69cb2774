/*
 * Talks JSON-RPC 2.0 to the stick's "/ubus" endpoint. callAsync posts one "call" request carrying
 * a session, object, method and arguments, parses a 2xx body as a JSON object, and hands the
 * callback either that object or null. Small readers (tokenOf, connectionChecked, takeScan)
 * inspect the "result" array, whose first element must be the integer 0. The login token is kept
 * in accessToken and reused by scan and setup, so the check, which logs in, must run before them.
 * stickAnswered records whether the last call got any response and lets a sequence stop early; the
 * blocking wrappers run the same calls through HttpExchange::await.
 */
#include "engine/net/VornStickRPC.h"

#include <cstring>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/GUI_Log.h"
#include "engine/net/HttpBlocking.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/NetworkEndpoints.h"

std::string accessToken;
// Post-incremented by each callAsync, so consecutive requests carry consecutive ids.
int32_t request_counter = 0;
// Fixed storage for scanned SSIDs. ssidList2 points into its rows in order, so a later scan
// rewrites what those pointers show.
char szSSID[kSSIDSlots][kSSIDSlotBytes];
std::vector<char*> ssidList2;
// Holds the result of the latest check made through VornStick_RequestSettingInit.
bool statusConnected = false;

namespace {

using json = nlohmann::json;

constexpr char kModule[] = "VornStickRPC";
constexpr char kNoSession[] = "00000000000000000000000000000000";

// Replaced only when a scan reply holds a results array, so a failed scan keeps the previous
// networks.
std::vector<VornStickNetwork> wifiList;
// The last call got a response: a stick that is silent or away is not asked
// the rest of a sequence, each call of which would wait for the same limit.
bool stickAnswered = false;

// Sends one call, awaited over frames; `done` gets the parsed reply, or
// null when the call failed. Only byte counts are logged: replies and
// requests may carry the token or a password.
void callAsync(const std::string& session, const char* object, const char* method, const json& arguments,
               std::function<void(const json&)> done) {
    // The params follow the form [session, object, method, arguments]; a login, for example, sends
    // kNoSession with "session" and "login".
    json request = {{"id", request_counter++},
                    {"jsonrpc", "2.0"},
                    {"method", "call"},
                    {"params", json::array({session, object, method, arguments})}};
    HttpExchangeRequest post{"POST", "/ubus", {}, request.dump()};
    post.headers = {{"Connection", "close"},
                    {"Content-Length", std::to_string(post.body.size())},
                    {"Content-type", "application/json"}};
    const std::string what = std::string(object) + " " + method;
    HttpExchange::start(
        networkEndpoints.stickAddress, networkEndpoints.stickRpcPort, post, networkEndpoints.stickRequestSeconds,
        [what, done](const HttpExchange& exchange) {
            http_status = exchange.status;
            // Set on every completion, including non-2xx and unparsable replies, because those
            // still came from the stick.
            stickAnswered = !exchange.failed();
            if (exchange.failed()) {
                GUI_LogError(kModule, "%s: %s", what.c_str(), exchange.errorText.c_str());
                done(nullptr);
                return;
            }
            if (!exchange.isSuccess()) {
                GUI_LogError(kModule, "%s answered %d", what.c_str(), exchange.status);
                done(nullptr);
                return;
            }
            HTTP_SetReplyBytes(exchange.body);
            GUI_LogNotice(kModule, "%s: %i bytes", what.c_str(), http_count);
            // The non-throwing overload returns a discarded value for malformed text instead of
            // throwing.
            json reply = json::parse(exchange.body, nullptr, false);
            if (reply.is_discarded() || !reply.is_object()) {
                GUI_LogError(kModule, "%s: the reply is not a JSON object", what.c_str());
                done(nullptr);
                return;
            }
            done(reply);
        });
}

// The "result" array, or null when missing or of another type.
const json* resultOf(const json& reply) {
    if (!reply.is_object()) return nullptr;
    const auto found = reply.find("result");
    if (found == reply.end() || !found->is_array()) return nullptr;
    return &*found;
}

bool statusIsZero(const json& result) {
    // Status 0 must be an integer: a string "0", a float or an empty array all count as failure.
    return !result.empty() && result[0].is_number_integer() && result[0].get<long long>() == 0;
}

std::string textField(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

const std::vector<VornStickNetwork>& VornStick_WifiList() { return wifiList; }

namespace {

std::string tokenOf(const json& reply) {
    const json* result = resultOf(reply);
    // A token needs a result of the form [0, {...}] holding a string ubus_rpc_session; anything
    // else gives an empty token.
    if (result == nullptr || !statusIsZero(*result) || result->size() < 2 || !(*result)[1].is_object()) {
        return "";
    }
    return textField((*result)[1], "ubus_rpc_session");
}

bool connectionChecked(const json& reply) {
    const json* result = resultOf(reply);
    // Requires exactly two elements, whereas tokenOf and takeScan accept more.
    return result != nullptr && result->size() == 2 && statusIsZero(*result);
}

void takeScan(const json& reply) {
    // Emptied before the reply is checked, so even a rejected reply leaves no SSID pointers,
    // although wifiList may keep older networks.
    ssidList2.clear();
    const json* result = resultOf(reply);
    if (result == nullptr || !statusIsZero(*result) || result->size() < 2 || !(*result)[1].is_object()) {
        return;
    }
    const auto networks = (*result)[1].find("results");
    if (networks == (*result)[1].end() || !networks->is_array()) {
        return;
    }
    wifiList.clear();
    for (const json& network : *networks) {
        if (!network.is_object()) continue;
        wifiList.push_back(
            {textField(network, "ssid"), textField(network, "bssid"), textField(network, "encryption")});
    }
    for (const VornStickNetwork& network : wifiList) {
        // Stops once all 64 slots are filled. Empty SSIDs and SSIDs of 64 bytes or more are
        // skipped because a row also needs room for the terminator, so a 63-byte SSID still fits.
        if (static_cast<int>(ssidList2.size()) == kSSIDSlots) break;
        if (network.ssid.empty()) continue;
        if (network.ssid.size() >= static_cast<size_t>(kSSIDSlotBytes)) {
            GUI_LogWarning(kModule, "skipped an SSID of %zu bytes", network.ssid.size());
            continue;
        }
        char* slot = szSSID[ssidList2.size()];
        // Copies size + 1 bytes so that the terminator from c_str comes along.
        std::memcpy(slot, network.ssid.c_str(), network.ssid.size() + 1);
        ssidList2.push_back(slot);
    }
}

void requestToken(std::function<void(const std::string&)> done) {
    callAsync(kNoSession, "session", "login",
              {{"username", networkEndpoints.stickUser}, {"password", networkEndpoints.stickPassword}},
              [done](const json& reply) { done(tokenOf(reply)); });
}

}  // namespace

void VornStick_RequestCheck(std::function<void(bool)> done) {
    requestToken([done](const std::string& token) {
        // Stored even when empty, replacing any earlier session.
        accessToken = token;
        // Only a login with no response stops here. A refused login that did get a response still
        // goes on to the check, which then sends the empty token.
        if (!stickAnswered) {
            done(false);
            return;
        }
        callAsync(accessToken, "vorn", "wifi-scan", {{"checkconnection", ""}},
                  [done](const json& reply) { done(connectionChecked(reply)); });
    });
}

void VornStick_RequestScan(std::function<void(bool)> done) {
    callAsync(accessToken, "vorn", "wifi-scan", {{"device", "wlan0-1"}}, [done](const json& reply) {
        takeScan(reply);
        // Reports true whatever the reply; the outcome shows only in the two lists.
        done(true);
    });
}

void VornStick_RequestSetup(const std::string& ssid, const std::string& password, const std::string& bssid,
                            const std::string& auth, std::function<void(bool)> done) {
    callAsync(accessToken, "vorn", "wifi-setup",
              {{"auth", auth}, {"bssid", bssid}, {"password", password}, {"ssid", ssid}},
              [done](const json& reply) {
                  const json* result = resultOf(reply);
                  done(result != nullptr && statusIsZero(*result));
              });
}

void VornStick_RequestSettingInit(std::function<void(bool)> done) {
    VornStick_RequestCheck([done](bool connected) {
        // Kept so that the scan's callback can pass the check result on.
        statusConnected = connected;
        GUI_LogNotice(kModule, "session %s", accessToken.empty() ? "refused" : "open");
        // A silent stick skips the scan and clears only ssidList2, while wifiList keeps its
        // earlier networks.
        if (!stickAnswered) {
            ssidList2.clear();
            done(false);
            return;
        }
        VornStick_RequestScan([done](bool) { done(statusConnected); });
    });
}

// Each blocking form hands the matching request to HttpExchange::await; the scan and setting-init
// results are discarded.
std::string __getToken() {
    return HttpExchange::await(std::string(), [](auto done) { requestToken(done); });
}

bool checkVornStick() { return HttpExchange::await(false, [](auto done) { VornStick_RequestCheck(done); }); }

void scanWiFi() { HttpExchange::await(false, [](auto done) { VornStick_RequestScan(done); }); }

bool setupWiFi(std::string ssid, std::string password, std::string bssid, std::string auth) {
    return HttpExchange::await(false, [&](auto done) { VornStick_RequestSetup(ssid, password, bssid, auth, done); });
}

void __vornstick_setting_init() { HttpExchange::await(false, [](auto done) { VornStick_RequestSettingInit(done); }); }
