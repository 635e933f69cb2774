/*
 * Runs a small HTTP peer on the loopback interface. The constructor binds a system-chosen port and
 * starts an accept thread, which starts one thread per connection. A connection thread either
 * sends a queued no-read reply at once, or reads one request, picks a reply from the queue, the
 * handler or a 404, records the request and wakes waiters, then writes the reply's pieces. One
 * atomic stop flag ends every poll and pause loop within a few tens of milliseconds, so stop can
 * join every thread.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

// Poll timeout: each wait loop rechecks the stop flag at least this often, which bounds how long
// stop waits for a thread.
constexpr int kPollMilliseconds = 20;

std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Waits until the socket is readable or the server stops; false on stop.
bool waitReadable(int socket, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd watched{socket, POLLIN, 0};
        const int ready = poll(&watched, 1, kPollMilliseconds);
        if (ready > 0) return true;
        // A signal interruption retries; any other poll error ends the wait as if stopping.
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

bool sendAll(int socket, const std::string& bytes, const std::atomic<bool>& stopping) {
    size_t sent = 0;
    while (sent < bytes.size() && !stopping) {
        pollfd watched{socket, POLLOUT, 0};
        // A timeout or poll error loops back to recheck the stop flag rather than failing the
        // send.
        if (poll(&watched, 1, kPollMilliseconds) <= 0) continue;
        // MSG_NOSIGNAL keeps a peer that closed early from raising SIGPIPE in the test process,
        // and MSG_DONTWAIT keeps a full buffer from blocking past a stop.
        const ssize_t n =
            ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    // False when the server stopped or the peer failed before every byte went out.
    return sent == bytes.size();
}

void pause(int milliseconds, const std::atomic<bool>& stopping) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Sleeps in 5 ms slices so a stop cuts a scripted pause short.
    while (!stopping && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

LoopbackServer::Reply LoopbackServer::Reply::ok(const std::string& body, int status,
                                                const std::string& reason) {
    // For example, ok("hello") sends "HTTP/1.1 200 OK", Content-Length: 5, a blank line and then
    // hello.
    return raw("HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

LoopbackServer::LoopbackServer() {
    listeningSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(listeningSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back the one it chose.
    address.sin_port = 0;
    bind(listeningSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listeningSocket, 64);
    socklen_t length = sizeof address;
    getsockname(listeningSocket, reinterpret_cast<sockaddr*>(&address), &length);
    listeningPort = ntohs(address.sin_port);
    acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::stop() {
    // The exchange lets only the first call, explicit or from the destructor, join the threads and
    // close the socket.
    if (stopping.exchange(true)) return;
    // Joining the accept thread first means no connection thread is added to the vector while it
    // is walked.
    if (acceptThread.joinable()) acceptThread.join();
    for (std::thread& thread : connectionThreads) {
        if (thread.joinable()) thread.join();
    }
    ::close(listeningSocket);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(listeningPort) + path;
}

void LoopbackServer::enqueue(const Reply& reply) {
    std::lock_guard<std::mutex> lock(mutex);
    queued.push_back(reply);
}

void LoopbackServer::setHandler(Handler newHandler) {
    std::lock_guard<std::mutex> lock(mutex);
    handler = std::move(newHandler);
}

std::vector<LoopbackServer::RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    return recorded;
}

bool LoopbackServer::waitForRequests(size_t count, int milliseconds) const {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [&] { return recorded.size() >= count; });
}

void LoopbackServer::acceptLoop() {
    while (waitReadable(listeningSocket, stopping)) {
        const int socket = ::accept(listeningSocket, nullptr, nullptr);
        if (socket < 0) continue;
        ++connections;
        // Only this thread appends to connectionThreads, and stop reads the vector only after
        // joining it.
        connectionThreads.emplace_back([this, socket] { serve(socket); });
    }
}

LoopbackServer::Reply LoopbackServer::replyFor(const RecordedRequest& request) {
    std::lock_guard<std::mutex> lock(mutex);
    // Queued replies win over the handler, in enqueue order. The handler runs with the mutex held,
    // so it must not call enqueue, setHandler, requests or waitForRequests on this server.
    if (!queued.empty()) {
        Reply reply = queued.front();
        queued.pop_front();
        return reply;
    }
    if (handler) return handler(request);
    return Reply::ok("not here", 404, "Not Found");
}

void LoopbackServer::serve(int socket) {
    RecordedRequest request;
    Reply reply;
    bool peeked = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only a front reply marked not to read is taken here, before any bytes arrive. It is sent
        // without recording a request, so requests and waitForRequests never count it.
        if (!queued.empty() && !queued.front().readRequest) {
            reply = queued.front();
            queued.pop_front();
            peeked = true;
        }
    }
    if (!peeked) {
        std::string received;
        size_t headerEnd = std::string::npos;
        size_t wanted = 0;
        char block[65536];
        while (waitReadable(socket, stopping)) {
            const ssize_t n = ::recv(socket, block, sizeof block, 0);
            // Peer closed or a receive error: keep what arrived so far.
            if (n <= 0) break;
            received.append(block, static_cast<size_t>(n));
            if (headerEnd == std::string::npos) {
                headerEnd = received.find("\r\n\r\n");
                if (headerEnd != std::string::npos) {
                    headerEnd += 4;
                    const std::string lower = lowercase(received.substr(0, headerEnd));
                    // Lowercasing makes the match case-insensitive, and the leading CRLF limits it
                    // to a header at line start. The 17 characters of that marker are skipped, so
                    // stoul reads the number after them.
                    const size_t at = lower.find("\r\ncontent-length:");
                    wanted = at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
                }
            }
            // Stops once the header and the declared body have arrived. For example, a 40-byte
            // header with Content-Length 10 needs 50 bytes; with no Content-Length, wanted is 0
            // and reading ends at the header.
            if (headerEnd != std::string::npos && received.size() >= headerEnd + wanted) break;
        }
        request.raw = received;
        if (headerEnd != std::string::npos) {
            request.headerBlock = received.substr(0, headerEnd);
            request.body = received.substr(headerEnd);
        }
        std::istringstream firstLine(received.substr(0, received.find("\r\n")));
        firstLine >> request.method >> request.path;
        // The reply is chosen before the request is recorded, so once waitForRequests sees it, its
        // reply is already fixed.
        reply = replyFor(request);
        {
            std::lock_guard<std::mutex> lock(mutex);
            recorded.push_back(request);
        }
        changed.notify_all();
    }
    for (const Reply::Piece& piece : reply.pieces) {
        pause(piece.pauseBeforeMilliseconds, stopping);
        if (!sendAll(socket, piece.bytes, stopping)) break;
    }
    // Held open: drain and discard whatever the peer sends until it closes or the server stops.
    if (reply.holdOpen) {
        while (!stopping) {
            pollfd watched{socket, POLLIN, 0};
            if (poll(&watched, 1, kPollMilliseconds) > 0) {
                char sink[4096];
                if (::recv(socket, sink, sizeof sink, 0) <= 0) break;
            }
        }
    }
    ::close(socket);
}

// Binds port 0 to learn a free port and then releases it; nothing reserves the port after this
// returns.
int closedLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace testing_support
