#pragma once
// A scripted HTTP peer on 127.0.0.1 (port chosen by the system) for network
// tests. Each accepted connection reads one request (headers and a
// Content-Length body), records it, and plays the reply the handler gives:
// byte pieces with optional pauses, then a close or a held-open socket.
// Malformed, chunked, slow, silent and cut-short peers are all just scripts.
//
//   LoopbackServer server;
//   server.enqueue(LoopbackServer::Reply::ok("hello"));
//   ... request http://127.0.0.1:server.port()/x ...
//   EXPECT_EQ(server.requests()[0].path, "/x");
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    struct RecordedRequest {
        std::string raw;  // the header block and the body, as received
        std::string method;
        std::string path;
        std::string headerBlock;  // up to and including the empty line
        std::string body;
    };

    struct Reply {
        struct Piece {
            std::string bytes;
            int pauseBeforeMilliseconds = 0;
        };
        std::vector<Piece> pieces;
        bool holdOpen = false;    // keep the socket open after the pieces
        bool readRequest = true;  // wait for the whole request before answering

        Reply& then(const std::string& bytes, int pauseBeforeMilliseconds = 0) {
            pieces.push_back({bytes, pauseBeforeMilliseconds});
            return *this;
        }
        Reply& hold() {
            holdOpen = true;
            return *this;
        }
        static Reply raw(const std::string& bytes) { return Reply().then(bytes); }
        // "HTTP/1.1 <status> <reason>" with Content-Length and the body.
        static Reply ok(const std::string& body, int status = 200, const std::string& reason = "OK");
        // Accepts, reads the request and never answers.
        static Reply silent() { return Reply().hold(); }
    };

    using Handler = std::function<Reply(const RecordedRequest&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return listeningPort; }
    std::string url(const std::string& path) const;

    // Replies taken in order by the next connections; when none is left the
    // handler (if set) answers, else 404.
    void enqueue(const Reply& reply);
    void setHandler(Handler handler);

    std::vector<RecordedRequest> requests() const;
    int connectionCount() const { return connections.load(); }
    // Waits up to `milliseconds` until `count` requests were recorded.
    bool waitForRequests(size_t count, int milliseconds) const;

    // Stops accepting and closes every connection.
    void stop();

private:
    void acceptLoop();
    void serve(int socket);
    Reply replyFor(const RecordedRequest& request);

    int listeningSocket = -1;
    int listeningPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> connections{0};
    std::thread acceptThread;
    std::vector<std::thread> connectionThreads;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Reply> queued;
    Handler handler;
    std::vector<RecordedRequest> recorded;
};

// A loopback port where nothing listens (bound once, then released).
int closedLoopbackPort();

// Reads a whole file (for fixtures and comparisons).
std::string readWholeFile(const std::string& path);

}  // namespace testing_support
