/*
 * Probes the internet by connecting to the probe host. It polls in 100 ms waits until connected or
 * until the limit elapses. Any Wobbly, timeout included, gives false with a warning.
 */
#include "ext/InternetProbe.h"

#include <chrono>

#include "GUI_Log.h"
#include "ext/NetworkEndpoints.h"
#include "ext/happyhttp.h"

bool checkInternet() {
    const int limit = networkEndpoints.probeSeconds;
    try {
        happyhttp::Connection connection(networkEndpoints.probeHost.c_str(), networkEndpoints.probePort,
                                         limit);
        connection.connect();
        // The limit is counted from after connect() returns.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
        while (!connection.isConnected()) {
            if (std::chrono::steady_clock::now() > end) {
                throw happyhttp::Wobbly("Timed out");
            }
            connection.waitForConnection(100);
        }
    } catch (const happyhttp::Wobbly& failure) {
        GUI_LogWarning("checkInternet", "%s", failure.what());
        return false;
    }
    return true;
}
