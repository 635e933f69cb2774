#pragma once
// One request whose reply is awaited over frames instead of inside one: the
// main loop pumps every running exchange once per frame (`GUI_PumpHttpExchanges`),
// and a pump never waits, so a peer that accepts and never answers costs a
// frame nothing. The completion runs from a pump, never from `start`,
// exactly once: with the reply, or with the client's error ("Timed out" once
// the deadline for the whole exchange has passed).
//
//   HttpExchangeRequest request{"GET", "/sdcard/version"};
//   HttpExchange::start(address, 8080, request, 10, [](const HttpExchange& done) {
//       if (!done.failed() && done.isSuccess()) use(done.body);
//   });
//
// A caller that may be gone when the reply comes guards its completion
// itself (a weak pointer to its own state): the request still runs to its end.
// Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct HttpExchangeRequest {
    std::string method;  // empty: only open the connection (a reachability probe)
    std::string path;    // sent as given
    std::vector<std::pair<std::string, std::string>> headers;  // after Host and Accept-Encoding
    std::string body;    // sent after the headers as it is
};

class HttpExchange {
public:
    using Completion = std::function<void(const HttpExchange&)>;

    // Starts the request; it goes out with the next pump.
    static void start(const std::string& host, int port, const HttpExchangeRequest& request, int deadlineSeconds,
                      Completion done);
    // Pumps every running exchange until `finished` holds or none runs any
    // more, sleeping a moment between pumps: the blocking form of a request
    // (or of a chain of them) started just before.
    static void runUntil(const std::function<bool()>& finished);
    // The blocking form of a request that reports one value: `start` is
    // given the completion to call; returns that value, or `initial` when
    // every exchange ended without it.
    template <typename Value, typename Start>
    static Value await(Value initial, Start start) {
        Value value = initial;
        bool finished = false;
        start([&value, &finished](const Value& result) {
            value = result;
            finished = true;
        });
        runUntil([&finished] { return finished; });
        return value;
    }
    // Exchanges still running.
    static int runningCount();
    // Drops every running exchange without its completion (shutdown, tests).
    static void cancelAll();

    bool failed() const { return !errorText.empty(); }
    bool isSuccess() const { return status >= 200 && status <= 299; }

    int status = 0;         // of the response, 0 when none began
    std::string body;       // the body of a 2xx response
    std::string errorText;  // the client's error, empty when the response completed

    // The most body bytes kept; a longer body fails with "Response too large".
    static constexpr size_t kMaxBodyBytes = 1999999;
};

// One frame's step of every running exchange; completions run from here.
void GUI_PumpHttpExchanges();
