/*
 * Registry of non-blocking requests. `start` builds a Running record (connection, copy of the
 * request, absolute deadline, completion) and queues it on one static list.
 * `GUI_PumpHttpExchanges` steps each record once per call: `step` either polls the connect (empty
 * method) or pumps the reply, and `complete` unlinks the record, drops its connection, logs any
 * failure and runs the completion. A failure at start is stored and reported from the first pump.
 * `runUntil` repeats pumps with 1 ms sleeps.
 */
#include "engine/net/HttpExchange.h"

#include <algorithm>
#include <chrono>
#include <list>
#include <memory>
#include <thread>

#include "engine/core/GUI_Log.h"
#include "engine/net/happyhttp.h"

namespace {

constexpr char kModule[] = "HttpExchange";
// The pause between two pumps of a blocking wait.
constexpr auto kBlockingPause = std::chrono::milliseconds(1);

// Held by unique_ptr, so its address, given to the callbacks as userdata, stays valid while
// `complete` moves it off the list.
struct Running {
    int id = 0;
    std::unique_ptr<happyhttp::Connection> connection;
    HttpExchangeRequest request;
    std::chrono::steady_clock::time_point deadline;
    HttpExchange::Completion done;
    HttpExchange result;
    bool ended = false;
};

std::list<std::unique_ptr<Running>>& runningList() {
    static std::list<std::unique_ptr<Running>> list;
    return list;
}

// Ids let a pump pass look records up again after completions have changed the list.
int nextId = 1;

void onBegin(const happyhttp::Response* response, void* userdata) {
    Running* running = static_cast<Running*>(userdata);
    running->result.status = response->getstatus();
    // A new response replaces any earlier status and body.
    running->result.body.clear();
}

void onData(const happyhttp::Response*, void* userdata, const unsigned char* data, int count) {
    Running* running = static_cast<Running*>(userdata);
    if (!running->result.isSuccess()) return;
    // Subtraction form, so nothing overflows; `body.size()` never exceeds the cap, so the
    // difference never wraps. The throw is caught in `step` and becomes the error text.
    if (static_cast<size_t>(count) > HttpExchange::kMaxBodyBytes - running->result.body.size()) {
        throw happyhttp::Wobbly("Response too large");
    }
    running->result.body.append(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
}

void onComplete(const happyhttp::Response*, void*) {}

void sendRequest(Running& running) {
    happyhttp::Connection& connection = *running.connection;
    connection.setcallbacks(onBegin, onData, onComplete, &running);
    const HttpExchangeRequest& request = running.request;
    // An empty method only opens the connection; `step` then watches `isConnected`.
    if (request.method.empty()) {
        connection.connect();
        return;
    }
    connection.putrequest(request.method.c_str(), request.path.c_str());
    for (const auto& header : request.headers) connection.putheader(header.first.c_str(), header.second.c_str());
    connection.endheaders();
    if (!request.body.empty()) {
        connection.send(reinterpret_cast<const unsigned char*>(request.body.data()),
                        static_cast<int>(request.body.size()));
    }
}

// One step; true once the exchange has its outcome (in `result`).
bool step(Running& running) {
    try {
        happyhttp::Connection& connection = *running.connection;
        if (running.request.method.empty()) {
            connection.waitForConnection(0);
            if (connection.isConnected()) return true;
        } else {
            connection.pump();
            if (!connection.outstanding()) return true;
        }
        // The deadline is checked only after a step that did not finish, so a reply arriving on
        // the last step still counts.
        if (std::chrono::steady_clock::now() > running.deadline) throw happyhttp::Wobbly("Timed out");
    } catch (const happyhttp::Wobbly& failure) {
        running.result.errorText = failure.what();
        return true;
    }
    return false;
}

std::list<std::unique_ptr<Running>>::iterator findRunning(int id) {
    auto& list = runningList();
    return std::find_if(list.begin(), list.end(), [id](const std::unique_ptr<Running>& r) { return r->id == id; });
}

// Takes the exchange off the list, then runs its completion (which may start others).
void complete(std::list<std::unique_ptr<Running>>::iterator it) {
    // Moved out before erasing, so the record lives through its completion, which may start or
    // cancel exchanges.
    std::unique_ptr<Running> running = std::move(*it);
    runningList().erase(it);
    running->connection.reset();
    if (running->result.failed()) {
        GUI_LogVerbose(kModule, "%s %s: %s", running->request.method.c_str(), running->request.path.c_str(),
                       running->result.errorText.c_str());
    }
    if (running->done) running->done(running->result);
}

}  // namespace

void HttpExchange::start(const std::string& host, int port, const HttpExchangeRequest& request, int deadlineSeconds,
                        Completion done) {
    auto running = std::make_unique<Running>();
    running->id = nextId++;
    running->request = request;
    // Zero or negative deadlines become 1 s.
    running->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(1, deadlineSeconds));
    running->done = std::move(done);
    try {
        running->connection.reset(new happyhttp::Connection(host.c_str(), port, std::max(1, deadlineSeconds)));
        sendRequest(*running);
    } catch (const happyhttp::Wobbly& failure) {
        // Reported from the first pump, like every other outcome.
        running->result.errorText = failure.what();
        running->connection.reset();
        // Makes the first pump complete the record without stepping it.
        running->ended = true;
    }
    runningList().push_back(std::move(running));
}

void HttpExchange::runUntil(const std::function<bool()>& finished) {
    // `countBlockingWait` is called only when there is something to wait for.
    if (!finished() && !runningList().empty()) happyhttp::countBlockingWait();
    while (!finished() && !runningList().empty()) {
        GUI_PumpHttpExchanges();
        // Checked again after the pump to skip a needless sleep.
        if (finished()) return;
        std::this_thread::sleep_for(kBlockingPause);
    }
}

int HttpExchange::runningCount() { return static_cast<int>(runningList().size()); }

// Destroying the records closes their connections; no completion runs.
void HttpExchange::cancelAll() { runningList().clear(); }

void GUI_PumpHttpExchanges() {
    // Ids first: a completion may start new exchanges, which wait for the next frame.
    std::vector<int> ids;
    for (const auto& running : runningList()) ids.push_back(running->id);
    for (const int id : ids) {
        auto it = findRunning(id);
        // An earlier completion in this pass may have removed it.
        if (it == runningList().end()) continue;
        Running& running = **it;
        if (running.ended || step(running)) complete(it);
    }
}
