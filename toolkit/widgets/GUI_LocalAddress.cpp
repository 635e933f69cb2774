/*
 * Finds the machine's IPv4 address by connecting a UDP socket to a configurable target and reading
 * back the local end with getsockname. GUI_GetIP uses an installed replacement function instead
 * when one is set.
 */
#include "toolkit/widgets/GUI_LocalAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/GUI_Log.h"

namespace {

// Any routable address outside the stick's network will do; no packet reaches it.
std::string probeAddress = "8.8.8.8";
// Only the route choice depends on this port.
int probePort = 53;
GUI_LocalAddressFunction replacement = nullptr;
constexpr const char* kUnknownAddress = "0.0.0.0";

std::string probeLocalAddress() {
    const int socketHandle = socket(AF_INET, SOCK_DGRAM, 0);
    if (socketHandle < 0) {
        return kUnknownAddress;
    }
    std::string address = kUnknownAddress;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(probePort));
    // A target that fails to parse or to connect leaves the unknown address as the result.
    if (inet_pton(AF_INET, probeAddress.c_str(), &target.sin_addr) != 1 ||
        connect(socketHandle, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0) {
        log(GUI_LOGLEVEL_NOTICE, "", "Return 0.0.0.0");
    } else {
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        char text[32] = {0};
        if (getsockname(socketHandle, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
            inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text) - 1) != nullptr) {
            address = text;
        }
    }
    // Every path that created the socket closes it before returning.
    close(socketHandle);
    return address;
}

}  // namespace

std::string GUI_GetIP() { return replacement != nullptr ? replacement() : probeLocalAddress(); }

void GUI_SetLocalAddressProbeTarget(const std::string& ipv4, int port) {
    probeAddress = ipv4;
    probePort = port;
}

std::string GUI_GetLocalAddressProbeTarget() { return probeAddress + ":" + std::to_string(probePort); }

void GUI_SetLocalAddressFunction(GUI_LocalAddressFunction function) { replacement = function; }
