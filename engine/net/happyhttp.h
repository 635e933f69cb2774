#pragma once
// The HTTP/1.1 client every exchange goes through: the content server, the
// stick's storage service and the stick's JSON-RPC service. Requests are
// composed and parsed here, byte for byte; libcurl only opens the (TLS)
// connection without blocking and moves the raw bytes, so a silent or
// unreachable peer never freezes the window and certificates are checked.
//
// `pump()` never waits: it advances the connection, sends what is queued and
// reads what the socket holds, at most 1 MiB or 10 ms of it (the rest is
// left for the next pump, so one frame stays short). A blocking caller loops on `pump()` and
// `wait()` until `outstanding()` is false (see HttpBlocking.h); the
// downloader calls `pump()` once per frame.
//
//   happyhttp::Connection connection("127.0.0.1", 8080, 10);
//   connection.setcallbacks(OnBegin, OnData, OnComplete, nullptr);
//   connection.request("GET", "/sdcard/version", nullptr, nullptr, 0);
//   while (connection.outstanding()) { connection.pump(); connection.wait(100); }
//
// Every failure is thrown as happyhttp::Wobbly.
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct in_addr;

// Set when any response with status 404 is parsed; only callers clear it.
extern bool __notfound__;

namespace happyhttp {

class Response;

// The client's exception: one message of at most 255 characters.
class Wobbly {
public:
    Wobbly(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    const char* what() const { return message; }

protected:
    static constexpr int kMessageCapacity = 256;  // bytes, terminator included
    char message[kMessageCapacity];
};

using ResponseBegin_CB = void (*)(const Response* response, void* userdata);
using ResponseData_CB = void (*)(const Response* response, void* userdata, const unsigned char* data,
                                 int count);
using ResponseComplete_CB = void (*)(const Response* response, void* userdata);

// Limits that keep a hostile peer from growing memory without end.
constexpr size_t kMaxLineBytes = 16 * 1024;     // one status, header, chunk or trailer line
constexpr size_t kMaxHeaderBytes = 256 * 1024;  // all header lines of one response

class Connection {
public:
    // `timeout` in seconds bounds the connect and every stretch without
    // progress (nothing sent or received); 0 or less takes the default.
    // `secure` speaks TLS with verified certificate and host name.
    Connection(const char* host, int port, int timeout = 0, bool secure = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setcallbacks(ResponseBegin_CB begin, ResponseData_CB data, ResponseComplete_CB complete,
                      void* userdata);

    // Starts opening the connection without waiting; `send` does it when needed.
    void connect();
    // Drops the connection and every outstanding response, without callbacks.
    void close();
    // One step: connect, send what is queued, read all that has arrived.
    void pump();
    bool outstanding() const { return !outstandingResponses.empty(); }
    // Blocks at most `milliseconds` until the connection can make progress.
    void wait(int milliseconds);
    // True once the (TLS) connection stands.
    bool isConnected() const { return connected; }
    // Advances a connect begun with `connect()`, waiting at most `milliseconds`.
    void waitForConnection(int milliseconds);

    // The whole request at once; `headers` holds name/value pairs ended by a null name.
    void request(const char* method, const char* url, const char* headers[] = nullptr,
                 const unsigned char* body = nullptr, int bodysize = 0);
    // The same in steps, for bodies sent in pieces.
    void putrequest(const char* method, const char* url);
    void putheader(const char* header, const char* value);
    void putheader(const char* header, int numericvalue);
    void endheaders();
    // Queues bytes for the peer, opening the connection first when needed.
    void send(const unsigned char* data, int count);

    // For the responses.
    ResponseBegin_CB beginCallback = nullptr;
    ResponseData_CB dataCallback = nullptr;
    ResponseComplete_CB completeCallback = nullptr;
    void* userData = nullptr;

private:
    enum class State { Idle, RequestStarted };

    void finishConnecting();
    void flushOutbox();
    void readAvailable();
    void checkProgressDeadline();
    void markProgress();

    State state = State::Idle;
    std::string host;
    int port;
    int timeout;
    bool secure;

    void* multiHandle = nullptr;  // CURLM*
    void* easyHandle = nullptr;   // CURL*
    int socketDescriptor = -1;
    bool connecting = false;
    bool connected = false;
    bool readBudgetUsed = false;  // the last pump stopped before the socket was drained
    std::string outbox;
    size_t outboxSent = 0;
    std::chrono::steady_clock::time_point lastProgress;
    std::vector<char> curlErrorText;

    std::vector<std::string> pendingLines;
    std::deque<Response*> outstandingResponses;
};

class Response {
public:
    enum State { STATUSLINE, HEADERS, BODY, CHUNKLEN, CHUNKEND, TRAILERS, COMPLETE };

    Response(const char* method, Connection& connection);

    const char* getheader(const char* name) const;
    bool completed() const { return state == COMPLETE; }
    int getstatus() const { return status; }
    const char* getreason() const { return reason.c_str(); }
    // Whether the server closes the connection after this response.
    bool willclose() const { return willClose; }

private:
    friend class Connection;

    // Feeds received bytes; returns how many belong to this response.
    int pump(const unsigned char* data, int count);
    // The peer closed the connection.
    void notifyconnectionclosed();

    void FlushHeader();
    void ProcessStatusLine(const std::string& line);
    void ProcessHeaderLine(const std::string& line);
    void ProcessTrailerLine(const std::string& line);
    void ProcessChunkLenLine(const std::string& line);
    int ProcessDataChunked(const unsigned char* data, int count);
    int ProcessDataNonChunked(const unsigned char* data, int count);
    void BeginBody();
    bool CheckClose();
    void Finish();
    void handleLine();

    State state = STATUSLINE;
    Connection& connection;
    std::string method;
    std::string version;
    int status = 0;
    std::string reason;
    std::map<std::string, std::string> headers;
    long long bytesRead = 0;
    bool chunked = false;
    long long chunkLeft = 0;
    long long length = -1;
    bool willClose = false;
    std::string lineBuffer;
    std::string headerAccumulator;
    size_t headerBytes = 0;
};

// A dotted IPv4 address directly, else the first address of a name lookup;
// null when both fail. Storage is shared by all calls.
const in_addr* atoaddr(const char* address);
// Throws "context: the system's text for errno".
[[noreturn]] void BailOnSocketError(const char* context);
// Whether the socket can be read without blocking.
bool datawaiting(int socket);
// A new copy of `text` with every `c` replaced by `with`; free() it.
char* doReplace(const char* text, char c, const char* with);

// How many times a caller has waited on the network inside one call (a
// blocking request, a connection wait, a synchronous URL load) since the
// program started. The frames' pumps never wait, so a count that stays put
// over frames shows that none of them waited on a socket.
long long blockingWaitCount();
// Adds one to that count; every call that waits on the network calls it.
void countBlockingWait();

}  // namespace happyhttp
