/*
 * Sends JSON-RPC 2.0 "call" requests as HTTP POSTs to /ubus on the stick and reads the reply from
 * http_data and http_count, which httpPost fills. A login yields the session token kept in
 * accessToken. scanWiFi and setupWiFi send that token, so checkVornStick must run before them;
 * __vornstick_setting_init does this and then scans. A scan refills wifiList and copies the SSIDs
 * into the fixed szSSID slots, with ssidList2 pointing at the filled slots.
 */
#include "VornStickRPC.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "GUI_Log.h"
#include "ext/HttpBlocking.h"
#include "ext/NetworkEndpoints.h"

// Token from the last login, or empty when the login failed.
std::string accessToken;
// Id of the next request; call() takes it and then increments it, so failed requests use up ids
// too.
int32_t request_counter = 0;
// Each slot holds one NUL-terminated SSID shorter than kSSIDSlotBytes.
char szSSID[kSSIDSlots][kSSIDSlotBytes];
// Points into szSSID in slot order; the next scan overwrites the text these point at.
std::vector<char*> ssidList2;
// Set only by __vornstick_setting_init from checkVornStick.
bool statusConnected = false;

namespace {

using json = nlohmann::json;

constexpr char kModule[] = "VornStickRPC";
constexpr char kNoSession[] = "00000000000000000000000000000000";

// Networks from the last scan whose reply held a results array; a failed scan leaves them
// unchanged.
std::vector<VornStickNetwork> wifiList;

// Sends one call; the parsed reply, or null when the call failed. Only byte
// counts are logged: replies and requests may carry the token or a password.
json call(const std::string& session, const char* object, const char* method, const json& arguments) {
    // For a login, params becomes [session, "session", "login", {username, password}].
    json request = {{"id", request_counter++},
                    {"jsonrpc", "2.0"},
                    {"method", "call"},
                    {"params", json::array({session, object, method, arguments})}};
    const std::string body = request.dump();
    try {
        const int status = httpPost(networkEndpoints.stickAddress.c_str(), networkEndpoints.stickRpcPort,
                                    "/ubus", body.c_str(), static_cast<int>(body.size()), "application/json",
                                    networkEndpoints.stickRequestSeconds);
        if (status < 200 || status > 299) {
            GUI_LogError(kModule, "%s %s answered %d", object, method, status);
            return nullptr;
        }
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogError(kModule, "%s %s: %s", object, method, failure.what());
        return nullptr;
    }
    // Puts a NUL after the reply; the parse below is bounded by http_count anyway.
    http_data[http_count] = 0;
    GUI_LogNotice(kModule, "%s %s: %i bytes", object, method, http_count);
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    json reply = json::parse(reinterpret_cast<const char*>(http_data),
                             reinterpret_cast<const char*>(http_data) + http_count, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        GUI_LogError(kModule, "%s %s: the reply is not a JSON object", object, method);
        return nullptr;
    }
    return reply;
}

// The "result" array, or null when missing or of another type.
const json* resultOf(const json& reply) {
    // A failed call returns null, which fails this test.
    if (!reply.is_object()) return nullptr;
    const auto found = reply.find("result");
    if (found == reply.end() || !found->is_array()) return nullptr;
    return &*found;
}

bool statusIsZero(const json& result) {
    // The first result element is the call's status; only the integer 0 counts as success.
    return !result.empty() && result[0].is_number_integer() && result[0].get<long long>() == 0;
}

std::string textField(const json& object, const char* key) {
    const auto found = object.find(key);
    // A missing or non-string field reads as an empty string.
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

const std::vector<VornStickNetwork>& VornStick_WifiList() { return wifiList; }

// The token is result[1].ubus_rpc_session; any failed step returns an empty string.
std::string __getToken() {
    const json reply =
        call(kNoSession, "session", "login",
             {{"username", networkEndpoints.stickUser}, {"password", networkEndpoints.stickPassword}});
    const json* result = resultOf(reply);
    if (result == nullptr || !statusIsZero(*result) || result->size() < 2 || !(*result)[1].is_object()) {
        return "";
    }
    return textField((*result)[1], "ubus_rpc_session");
}

bool checkVornStick() {
    // The token is replaced on every check, and becomes empty when the login fails.
    accessToken = __getToken();
    const json reply = call(accessToken, "vorn", "wifi-scan", {{"checkconnection", ""}});
    const json* result = resultOf(reply);
    return result != nullptr && result->size() == 2 && statusIsZero(*result);
}

void scanWiFi() {
    // This is emptied before the call, so a failed scan leaves no SSIDs while wifiList keeps the
    // previous networks.
    ssidList2.clear();
    const json reply = call(accessToken, "vorn", "wifi-scan", {{"device", "wlan0-1"}});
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
        // Entries that are not objects are skipped; missing fields become empty strings.
        if (!network.is_object()) continue;
        wifiList.push_back(
            {textField(network, "ssid"), textField(network, "bssid"), textField(network, "encryption")});
    }
    for (const VornStickNetwork& network : wifiList) {
        if (static_cast<int>(ssidList2.size()) == kSSIDSlots) break;
        if (network.ssid.empty()) continue;
        // A name this long would leave no room for the terminating NUL.
        if (network.ssid.size() >= static_cast<size_t>(kSSIDSlotBytes)) {
            GUI_LogWarning(kModule, "skipped an SSID of %zu bytes", network.ssid.size());
            continue;
        }
        char* slot = szSSID[ssidList2.size()];
        // Copies size + 1 bytes so the NUL comes along.
        std::memcpy(slot, network.ssid.c_str(), network.ssid.size() + 1);
        ssidList2.push_back(slot);
    }
}

bool setupWiFi(std::string ssid, std::string password, std::string bssid, std::string auth) {
    const json reply = call(accessToken, "vorn", "wifi-setup",
                            {{"auth", auth}, {"bssid", bssid}, {"password", password}, {"ssid", ssid}});
    const json* result = resultOf(reply);
    // Only the status is checked, not the result's length.
    return result != nullptr && statusIsZero(*result);
}

void __vornstick_setting_init() {
    statusConnected = checkVornStick();
    GUI_LogNotice(kModule, "session %s", accessToken.empty() ? "refused" : "open");
    scanWiFi();
}
