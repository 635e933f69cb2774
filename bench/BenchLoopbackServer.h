/*
 * The constructor binds a listener to a loopback port that the system chooses, reads the port back
 * and starts one thread. That thread accepts and answers connections one at a time. The destructor
 * sets the stop flag, joins the thread and closes the listener.
 */
#pragma once
// A bare HTTP peer on 127.0.0.1 for network benchmarks: every connection
// reads one request and gets the same 200 reply with the given body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class BenchLoopbackServer {
public:
    explicit BenchLoopbackServer(std::string body) : body(std::move(body)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port, left at zero, lets the system pick one; getsockname then reads it back.
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 16);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        listeningPort = ntohs(address.sin_port);
        acceptThread = std::thread([this] { serve(); });
    }
    ~BenchLoopbackServer() {
        stopping = true;
        acceptThread.join();
        ::close(listener);
    }
    int port() const { return listeningPort; }

private:
    void serve() {
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        while (!stopping) {
            pollfd watched{listener, POLLIN, 0};
            // The 20 ms poll timeout bounds how long the destructor waits for the thread to see
            // the stop flag.
            if (poll(&watched, 1, 20) <= 0) continue;
            const int socket = ::accept(listener, nullptr, nullptr);
            if (socket < 0) continue;
            std::string request;
            char block[4096];
            // Reads until the header block ends or the peer closes; any request body is not read.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(socket, block, sizeof block, 0);
                if (n <= 0) break;
                request.append(block, static_cast<size_t>(n));
            }
            const std::string reply = head + body;
            size_t sent = 0;
            while (sent < reply.size()) {
                // MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE; the send loop
                // just ends.
                const ssize_t n = ::send(socket, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(socket);
        }
    }

    std::string body;
    int listener = -1;
    int listeningPort = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptThread;
};
