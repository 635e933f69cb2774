/*
 * Probes connectivity by opening a TCP connection through an HttpExchange with an empty request.
 * The async form reports through `done`, and `checkInternet` runs exchanges until that callback
 * sets its flag.
 */
#include "engine/net/InternetProbe.h"

#include "engine/core/GUI_Log.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/NetworkEndpoints.h"

void checkInternetAsync(std::function<void(bool)> done) {
    // No method: the exchange ends once the connection stands.
    HttpExchange::start(networkEndpoints.probeHost, networkEndpoints.probePort, HttpExchangeRequest{},
                        networkEndpoints.probeSeconds, [done](const HttpExchange& exchange) {
                            if (exchange.failed()) {
                                GUI_LogWarning("checkInternet", "%s", exchange.errorText.c_str());
                            }
                            // `done` may be empty; a failure is logged either way.
                            if (done) done(!exchange.failed());
                        });
}

bool checkInternet() {
    bool online = false;
    bool finished = false;
    checkInternetAsync([&](bool result) {
        online = result;
        finished = true;
    });
    HttpExchange::runUntil([&finished] { return finished; });
    return online;
}
