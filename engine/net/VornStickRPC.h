#pragma once
// The stick's JSON-RPC 2.0 service at "/ubus" (the RPC port of the stick's
// address, NetworkEndpoints): session login, connection check, Wi-Fi scan
// and Wi-Fi setup. A call fails quietly (empty token, false, empty list)
// when the stick is unreachable, silent or answers anything but a 2xx
// reply with a well-formed "result". The session token and every password
// stay out of the log.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// SSID table of the scan: 64 slots of 64 bytes, terminator included.
constexpr int kSSIDSlots = 64;
constexpr int kSSIDSlotBytes = 64;

struct VornStickNetwork {
    std::string ssid;
    std::string bssid;
    std::string encryption;
};

extern std::string accessToken;
extern int32_t request_counter;  // the "id" of the next request
extern char szSSID[kSSIDSlots][kSSIDSlotBytes];
extern std::vector<char*> ssidList2;  // the used slots, in scan order
extern bool statusConnected;

// The networks of the latest successful scan, in the stick's order.
const std::vector<VornStickNetwork>& VornStick_WifiList();

// The window's forms: each returns at once and `done` runs from a later
// frame (HttpExchange.h), so a silent stick never holds a frame. A stick
// that gives no response to a call is not asked the rest of the sequence.
// Login, then the connection check: true when both succeeded.
void VornStick_RequestCheck(std::function<void(bool)> done);
// The scan into `VornStick_WifiList` and `ssidList2` (kept session token).
void VornStick_RequestScan(std::function<void(bool)> done);
void VornStick_RequestSetup(const std::string& ssid, const std::string& password, const std::string& bssid,
                            const std::string& auth, std::function<void(bool)> done);
// Check, then scan; `statusConnected` and `done` tell whether the stick answered the check.
void VornStick_RequestSettingInit(std::function<void(bool)> done);

// The blocking forms of the same calls.
std::string __getToken();
bool checkVornStick();
void scanWiFi();
// True when the stick answered the setup with status 0.
bool setupWiFi(std::string ssid, std::string password, std::string bssid, std::string auth);
void __vornstick_setting_init();
