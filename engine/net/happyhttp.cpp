/*
 * Implements a non-blocking HTTP/1.1 client on libcurl's connect-only mode. Connection opens the
 * socket through a curl multi handle, formats the request lines itself, queues them in an outbox,
 * and moves raw bytes with curl_easy_send and curl_easy_recv. Each request pushes a Response onto
 * outstandingResponses, and received bytes go to the front Response's pump. That pump is a state
 * machine running from the status line through the headers to a plain, length-bounded or chunked
 * body, and it reports through the connection's begin, data and complete callbacks. Callers drive
 * progress by calling pump repeatedly, with wait or waitForConnection in between, and errors are
 * thrown as Wobbly with a formatted message.
 */
#include "engine/net/happyhttp.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/net/NetworkEndpoints.h"

// Set while the header lines of a 404 response are being read.
bool __notfound__ = false;

namespace happyhttp {

namespace {

// A silent peer gives up after this long when the caller set no time-out.
constexpr int kDefaultTimeoutSeconds = 60;
// One receive call's block, and how much one pump reads before it lets the
// frame go on (the rest is read by the next pump): a fast peer must not
// hold a frame, and the parser and a downloader's file writes run inside
// the read, so the budget is counted in bytes and in time.
constexpr size_t kReadBlockBytes = 64 * 1024;
constexpr size_t kReadBudgetBytes = 1024 * 1024;
constexpr auto kReadBudgetTime = std::chrono::milliseconds(10);
// Larger chunk sizes or lengths than this are not believed.
constexpr long long kMaxBodyLength = 1LL << 40;

// curl_global_init runs once per process through call_once, before connect creates the first
// handle.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

// Only names and dotted addresses: anything else could steer the URL that
// the connection is opened with.
bool isPlainHostName(const std::string& host) {
    // 253 bytes is the longest DNS name, and the character set excludes '/', '@', ':' and '?',
    // which would change the URL built in connect.
    if (host.empty() || host.size() > 253) {
        return false;
    }
    return std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
}

// Request text from callers must not be able to start a new line.
void refuseLineBreaks(const char* text) {
    if (text == nullptr) {
        // A null text is refused just like a line break, so the string concatenation that follows
        // never receives a null pointer.
        throw Wobbly("Invalid request text");
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\r' || *p == '\n') {
            throw Wobbly("Invalid request text");
        }
    }
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

// vsnprintf truncates the message to kMessageCapacity bytes and terminates it.
Wobbly::Wobbly(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, kMessageCapacity, format, arguments);
    va_end(arguments);
}

// ---------------------------------------------------------------------------
// Connection

Connection::Connection(const char* host, int port, int timeout, bool secure)
    : host(host ? host : ""),
      port(port),
      timeout(timeout > 0 ? timeout : kDefaultTimeoutSeconds),
      secure(secure) {}

// Destruction closes the transfer and deletes any responses still outstanding.
Connection::~Connection() { close(); }

// Each Response reads these from the connection at the moment it calls them, so a change made
// mid-response applies to the rest of that response.
void Connection::setcallbacks(ResponseBegin_CB begin, ResponseData_CB data, ResponseComplete_CB complete,
                              void* userdata) {
    beginCallback = begin;
    dataCallback = data;
    completeCallback = complete;
    userData = userdata;
}

void Connection::connect() {
    // A connection that is already open or opening is reused, and a call after close starts a
    // fresh transfer.
    if (easyHandle != nullptr) {
        return;
    }
    if (!isPlainHostName(host) || port <= 0 || port > 65535) {
        throw Wobbly("Invalid network address");
    }
    initialiseCurlOnce();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (easy == nullptr || multi == nullptr) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        throw Wobbly("socket(): %s", "cannot create a transfer");
    }
    // curl writes into this buffer's storage, so curlErrorText must not be resized while the
    // handle lives.
    curlErrorText.assign(CURL_ERROR_SIZE + 1, '\0');
    const std::string url =
        std::string(secure ? "https://" : "http://") + host + ":" + std::to_string(port) + "/";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // With CONNECT_ONLY, curl stops after the connection and any TLS handshake, leaving the socket
    // to curl_easy_send and curl_easy_recv.
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only IPv4 addresses are used.
    curl_easy_setopt(easy, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Given in seconds; a constructor timeout of 0 or less has already become 60.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlErrorText.data());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!networkEndpoints.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, networkEndpoints.caFile.c_str());
    }
    curl_multi_add_handle(multi, easy);
    // The handles are stored before finishConnecting, so when that call throws, close can still
    // release them.
    easyHandle = easy;
    multiHandle = multi;
    connecting = true;
    connected = false;
    markProgress();
    // Takes one non-blocking step now; when the connect does not finish, pump and
    // waitForConnection continue it.
    finishConnecting();
}

void Connection::finishConnecting() {
    CURLM* multi = static_cast<CURLM*>(multiHandle);
    int running = 0;
    // curl_multi_perform advances the connect without blocking, and a DONE message then carries
    // the connect result.
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const CURLcode result = message->data.result;
        connecting = false;
        // Each failure gets its own message: fixed text for an unresolved name or a time-out, the
        // system error for a refused connect when there is one, and otherwise curl's own text.
        if (result == CURLE_COULDNT_RESOLVE_HOST) {
            throw Wobbly("Invalid network address");
        }
        if (result == CURLE_OPERATION_TIMEDOUT) {
            throw Wobbly("Timed out");
        }
        if (result == CURLE_COULDNT_CONNECT) {
            long systemError = 0;
            curl_easy_getinfo(static_cast<CURL*>(easyHandle), CURLINFO_OS_ERRNO, &systemError);
            throw Wobbly("connect(): %s",
                         systemError != 0 ? strerror(static_cast<int>(systemError)) : curlErrorText.data());
        }
        if (result != CURLE_OK) {
            throw Wobbly("%s", curlErrorText[0] != '\0' ? curlErrorText.data() : curl_easy_strerror(result));
        }
        // CURLINFO_ACTIVESOCKET gives the socket of the connect-only transfer, which wait then
        // polls.
        curl_socket_t socket = CURL_SOCKET_BAD;
        curl_easy_getinfo(static_cast<CURL*>(easyHandle), CURLINFO_ACTIVESOCKET, &socket);
        socketDescriptor = static_cast<int>(socket);
        connected = true;
        markProgress();
    }
}

// Every field is reset even when there is no handle, so a second close has nothing left to free.
// Outstanding responses are deleted, so any pointers to them become invalid.
void Connection::close() {
    if (easyHandle != nullptr) {
        curl_multi_remove_handle(static_cast<CURLM*>(multiHandle), static_cast<CURL*>(easyHandle));
        curl_easy_cleanup(static_cast<CURL*>(easyHandle));
        curl_multi_cleanup(static_cast<CURLM*>(multiHandle));
    }
    easyHandle = nullptr;
    multiHandle = nullptr;
    socketDescriptor = -1;
    connecting = false;
    connected = false;
    readBudgetUsed = false;
    outbox.clear();
    outboxSent = 0;
    for (Response* response : outstandingResponses) {
        delete response;
    }
    outstandingResponses.clear();
}

void Connection::markProgress() { lastProgress = std::chrono::steady_clock::now(); }

void Connection::checkProgressDeadline() {
    // The deadline counts from the last progress, not from the start: a peer that keeps sending
    // never times out, while 60 seconds of silence under the default timeout throws.
    if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(timeout)) {
        throw Wobbly("Timed out");
    }
}

void Connection::putrequest(const char* method, const char* url) {
    // The state stays RequestStarted until endheaders, so a second putrequest before that is
    // refused.
    if (state != State::Idle) {
        throw Wobbly("Request already issued");
    }
    refuseLineBreaks(method);
    refuseLineBreaks(url);
    state = State::RequestStarted;
    pendingLines.clear();
    pendingLines.push_back(std::string(method) + " " + url + " HTTP/1.1");
    // The bare host, also on other ports: the stick's service expects it so.
    putheader("Host", host.c_str());
    // Asks for the body without content coding, which is the only form the parser handles.
    putheader("Accept-Encoding", "identity");
    // Responses are queued in request order, the same order in which readAvailable matches replies
    // to them.
    outstandingResponses.push_back(new Response(method, *this));
}

void Connection::putheader(const char* header, const char* value) {
    if (state != State::RequestStarted) {
        throw Wobbly("putheader() failed");
    }
    refuseLineBreaks(header);
    refuseLineBreaks(value);
    // A header name containing a colon, or with no characters at all, is refused on top of the
    // line-break check.
    if (std::strchr(header, ':') != nullptr || header[0] == '\0') {
        throw Wobbly("Invalid request text");
    }
    pendingLines.push_back(std::string(header) + ": " + value);
}

void Connection::putheader(const char* header, int numericvalue) {
    char text[32];
    // 32 bytes hold any int in decimal.
    snprintf(text, sizeof text, "%d", numericvalue);
    putheader(header, text);
}

void Connection::endheaders() {
    if (state != State::RequestStarted) {
        throw Wobbly("Cannot send header");
    }
    // The state returns to Idle before sending, so the next request can start while this one's
    // bytes are still queued.
    state = State::Idle;
    std::string block;
    for (const std::string& line : pendingLines) {
        block += line;
        block += "\r\n";
    }
    block += "\r\n";
    pendingLines.clear();
    send(reinterpret_cast<const unsigned char*>(block.data()), static_cast<int>(block.size()));
}

void Connection::request(const char* method, const char* url, const char* headers[],
                         const unsigned char* body, int bodysize) {
    bool hasContentLength = false;
    if (headers != nullptr) {
        // headers is a null-terminated list of name/value pairs, for example {"Content-Type",
        // "text/plain", nullptr}, and the content-length search ignores case.
        for (const char** h = headers; *h != nullptr; h += 2) {
            if (lowercase(*h) == "content-length") {
                hasContentLength = true;
            }
        }
    }
    putrequest(method, url);
    // Added only when a body pointer is given and the caller supplied no length; a non-null body
    // of size 0 still gets "Content-Length: 0".
    if (body != nullptr && !hasContentLength) {
        putheader("Content-Length", bodysize);
    }
    if (headers != nullptr) {
        for (const char** h = headers; *h != nullptr; h += 2) {
            putheader(h[0], h[1]);
        }
    }
    endheaders();
    if (body != nullptr && bodysize > 0) {
        send(body, bodysize);
    }
}

// Opens the connection on first use. Bytes wait in the outbox until the connect finishes, and pump
// flushes them after that.
void Connection::send(const unsigned char* data, int count) {
    if (easyHandle == nullptr) {
        connect();
    }
    if (count > 0) {
        outbox.append(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
    }
    if (connected) {
        flushOutbox();
    }
}

void Connection::flushOutbox() {
    CURL* easy = static_cast<CURL*>(easyHandle);
    // outboxSent marks a partial send, so after CURLE_AGAIN the rest goes out on the next flush;
    // the outbox is cleared only once it has been fully sent.
    while (outboxSent < outbox.size()) {
        size_t sent = 0;
        const CURLcode result =
            curl_easy_send(easy, outbox.data() + outboxSent, outbox.size() - outboxSent, &sent);
        if (result == CURLE_AGAIN) {
            return;
        }
        if (result != CURLE_OK) {
            throw Wobbly("send(): %s",
                         curlErrorText[0] != '\0' ? curlErrorText.data() : curl_easy_strerror(result));
        }
        outboxSent += sent;
        markProgress();
    }
    outbox.clear();
    outboxSent = 0;
}

void Connection::readAvailable() {
    CURL* easy = static_cast<CURL*>(easyHandle);
    // A 64 KiB block on the stack for each call.
    unsigned char block[kReadBlockBytes];
    size_t total = 0;
    readBudgetUsed = false;
    const auto readStart = std::chrono::steady_clock::now();
    // Reading stops once no response is waiting, so bytes after the last expected reply stay
    // unread.
    while (!outstandingResponses.empty()) {
        size_t received = 0;
        const CURLcode result = curl_easy_recv(easy, block, sizeof block, &received);
        if (result == CURLE_AGAIN) {
            return;
        }
        if (result != CURLE_OK) {
            throw Wobbly("recv(): %s",
                         curlErrorText[0] != '\0' ? curlErrorText.data() : curl_easy_strerror(result));
        }
        markProgress();
        if (received == 0) {
            // The peer closed: the end of a body without length, else a cut.
            Response* front = outstandingResponses.front();
            // A cut in the middle of a response closes the connection before rethrowing, and close
            // deletes the response.
            try {
                front->notifyconnectionclosed();
            } catch (...) {
                close();
                throw;
            }
            // Popped before close so that close does not delete it a second time.
            if (front->completed()) {
                delete front;
                outstandingResponses.pop_front();
            }
            close();
            return;
        }
        const unsigned char* data = block;
        int left = static_cast<int>(received);
        // One block can hold the end of one reply and the start of the next; the count that pump
        // returns leaves each response only its own bytes.
        while (left > 0 && !outstandingResponses.empty()) {
            Response* front = outstandingResponses.front();
            const int used = front->pump(data, left);
            data += used;
            left -= used;
            if (front->completed()) {
                delete front;
                outstandingResponses.pop_front();
            }
        }
        total += received;
        // For example, 16 full 64 KiB blocks reach the 1 MiB budget and return with readBudgetUsed
        // set, leaving the rest to the next pump.
        if (total >= kReadBudgetBytes || std::chrono::steady_clock::now() - readStart >= kReadBudgetTime) {
            readBudgetUsed = true;
            return;
        }
    }
}

void Connection::pump() {
    if (outstandingResponses.empty()) {
        return;
    }
    // Responses still outstanding without a handle mean the connection was closed under them.
    if (easyHandle == nullptr) {
        throw Wobbly("Connection closed unexpectedly");
    }
    if (connecting) {
        finishConnecting();
        // While the connect is still running, only the deadline is checked; sending and reading
        // wait for a later pump.
        if (connecting) {
            checkProgressDeadline();
            return;
        }
    }
    flushOutbox();
    readAvailable();
    // The deadline is skipped after a read cut short by the budget, because that read made
    // progress.
    if (!outstandingResponses.empty() && !readBudgetUsed) {
        checkProgressDeadline();
    }
}

void Connection::waitForConnection(int milliseconds) {
    if (!connecting) {
        return;
    }
    // Only waits with a positive time are counted as blocking.
    if (milliseconds > 0) countBlockingWait();
    curl_multi_poll(static_cast<CURLM*>(multiHandle), nullptr, 0, milliseconds, nullptr);
    finishConnecting();
    if (connecting) {
        checkProgressDeadline();
    }
}

void Connection::wait(int milliseconds) {
    // There is no wait after a budget-limited read, so the next pump reads the remaining data at
    // once.
    if (milliseconds <= 0 || readBudgetUsed || outstandingResponses.empty() || easyHandle == nullptr) {
        return;
    }
    countBlockingWait();
    if (connecting) {
        curl_multi_poll(static_cast<CURLM*>(multiHandle), nullptr, 0, milliseconds, nullptr);
        return;
    }
    pollfd watched{};
    watched.fd = socketDescriptor;
    // POLLOUT is asked for only when bytes are queued; otherwise a writable socket would end the
    // wait at once.
    watched.events = static_cast<short>(POLLIN | (outbox.empty() ? 0 : POLLOUT));
    poll(&watched, 1, milliseconds);
}

// ---------------------------------------------------------------------------
// Response

Response::Response(const char* method, Connection& connection) : connection(connection), method(method) {}

const char* Response::getheader(const char* name) const {
    // FlushHeader stores names in lower case, so the lookup ignores case.
    const auto found = headers.find(lowercase(name));
    return found == headers.end() ? nullptr : found->second.c_str();
}

int Response::pump(const unsigned char* data, int count) {
    int used = 0;
    // Returns the number of bytes consumed; bytes after COMPLETE are left for the next response on
    // the connection.
    while (used < count && state != COMPLETE) {
        if (state == BODY) {
            const int taken = chunked ? ProcessDataChunked(data + used, count - used)
                                      : ProcessDataNonChunked(data + used, count - used);
            used += taken;
            continue;
        }
        // Line states: take bytes up to the line feed, dropping carriage returns.
        const unsigned char* start = data + used;
        // A line can span several calls: bytes before the line feed build up in lineBuffer until
        // the line feed arrives.
        const void* lineEnd = std::memchr(start, '\n', static_cast<size_t>(count - used));
        const int span =
            lineEnd ? static_cast<int>(static_cast<const unsigned char*>(lineEnd) - start) : count - used;
        for (int i = 0; i < span; ++i) {
            if (start[i] != '\r') {
                lineBuffer.push_back(static_cast<char>(start[i]));
            }
        }
        // headerBytes counts every line byte, chunk-size and trailer lines included, and BeginBody
        // resets it.
        headerBytes += static_cast<size_t>(span);
        if (lineBuffer.size() > kMaxLineBytes || headerBytes > kMaxHeaderBytes) {
            throw Wobbly("Response too large");
        }
        used += span;
        if (lineEnd) {
            ++used;
            handleLine();
        }
    }
    return used;
}

void Response::handleLine() {
    const std::string line = lineBuffer;
    lineBuffer.clear();
    switch (state) {
        case STATUSLINE:
            ProcessStatusLine(line);
            break;
        case HEADERS:
            if (status == 404) {
                __notfound__ = true;
            }
            ProcessHeaderLine(line);
            break;
        case CHUNKLEN:
            ProcessChunkLenLine(line);
            break;
        // The line that follows a chunk's data is consumed without checking its contents.
        case CHUNKEND:
            state = CHUNKLEN;
            break;
        case TRAILERS:
            ProcessTrailerLine(line);
            break;
        default:
            break;
    }
}

void Response::ProcessStatusLine(const std::string& line) {
    version.clear();
    reason.clear();
    headers.clear();
    // Splits on spaces into version, status and reason, so "HTTP/1.1 200 OK" gives HTTP/1.1, 200
    // and OK.
    size_t p = line.find_first_not_of(' ');
    if (p == std::string::npos) p = line.size();
    size_t end = line.find(' ', p);
    if (end == std::string::npos) end = line.size();
    version = line.substr(p, end - p);
    p = line.find_first_not_of(' ', end);
    if (p == std::string::npos) p = line.size();
    end = line.find(' ', p);
    if (end == std::string::npos) end = line.size();
    const std::string statusText = line.substr(p, end - p);
    p = line.find_first_not_of(' ', end);
    if (p != std::string::npos) reason = line.substr(p);
    long code = 0;
    // Digits are read only while code < 10000, so an overlong status stops early and the range
    // check rejects it; "20x" gives 20 and also fails.
    for (size_t i = 0;
         i < statusText.size() && std::isdigit(static_cast<unsigned char>(statusText[i])) && code < 10000;
         ++i) {
        code = code * 10 + (statusText[i] - '0');
    }
    status = static_cast<int>(code);
    if (status < 100 || status > 999) {
        throw Wobbly("BadStatusLine (%s)", line.c_str());
    }
    // Only HTTP/1.x replies are accepted.
    if (version.compare(0, 7, "HTTP/1.") != 0) {
        throw Wobbly("UnknownProtocol (%s)", version.c_str());
    }
    state = HEADERS;
    headerAccumulator.clear();
}

void Response::FlushHeader() {
    if (headerAccumulator.empty()) {
        return;
    }
    const size_t colon = headerAccumulator.find(':');
    const std::string name = lowercase(headerAccumulator.substr(0, colon));
    std::string value;
    if (colon != std::string::npos) {
        const size_t start = headerAccumulator.find_first_not_of(" \t", colon + 1);
        if (start != std::string::npos) value = headerAccumulator.substr(start);
    }
    headers[name] = value;
    headerAccumulator.clear();
}

void Response::ProcessHeaderLine(const std::string& line) {
    if (line.empty()) {
        FlushHeader();
        // The real status line that follows clears the interim headers in ProcessStatusLine.
        if (status == 100) {
            // An interim answer: the real status line follows.
            state = STATUSLINE;
            return;
        }
        BeginBody();
        return;
    }
    // A line starting with whitespace continues the previous header, joined to it with one space.
    if (isWhiteSpace(line[0])) {
        size_t start = 0;
        while (start < line.size() && isWhiteSpace(line[start])) ++start;
        headerAccumulator += " ";
        headerAccumulator += line.substr(start);
        return;
    }
    FlushHeader();
    headerAccumulator = line;
}

void Response::ProcessTrailerLine(const std::string& line) {
    // Trailer lines are read and dropped until the blank line that ends the message.
    if (line.empty()) {
        Finish();
    }
}

void Response::ProcessChunkLenLine(const std::string& line) {
    size_t p = 0;
    while (p < line.size() && isWhiteSpace(line[p])) ++p;
    // A 0x prefix is tolerated, and anything after the hex digits is ignored, so "1a;ext" gives
    // 26.
    if (line.compare(p, 2, "0x") == 0 || line.compare(p, 2, "0X") == 0) p += 2;
    if (p < line.size() && line[p] == '-') {
        throw Wobbly("Bad chunk size (%s)", line.c_str());
    }
    long long size = 0;
    for (; p < line.size() && std::isxdigit(static_cast<unsigned char>(line[p])); ++p) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[p])));
        size = size * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
        // The cap stops size from overflowing long long inside the loop, because 2^40 * 16 stays
        // far below the limit.
        if (size > kMaxBodyLength) {
            throw Wobbly("Bad chunk size (%s)", line.c_str());
        }
    }
    // Size 0 ends the chunks; a line with no hex digits also gives 0 and takes this path.
    if (size == 0) {
        state = TRAILERS;
        headerAccumulator.clear();
        return;
    }
    chunkLeft = size;
    state = BODY;
}

void Response::BeginBody() {
    chunked = false;
    length = -1;
    const char* transferEncoding = getheader("transfer-encoding");
    // Only a value equal to "chunked", in any case, selects chunked mode, and it then overrides
    // Content-Length.
    if (transferEncoding != nullptr && lowercase(transferEncoding) == "chunked") {
        chunked = true;
        chunkLeft = -1;
    }
    const char* contentLength = getheader("content-length");
    if (!chunked && contentLength != nullptr) {
        const std::string text = contentLength;
        const size_t first = text.find_first_not_of(" \t");
        const size_t last = text.find_last_not_of(" \t");
        const std::string digits = first == std::string::npos ? "" : text.substr(first, last - first + 1);
        // After spaces and tabs are trimmed, at most 13 digits are allowed, which keeps std::stoll
        // well within long long.
        if (digits.empty() || digits.size() > 13 ||
            !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
            throw Wobbly("Bad Content-Length (%s)", text.c_str());
        }
        length = std::stoll(digits);
    }
    // Replies that by rule carry no body get length 0 whatever their headers say.
    if (status == 204 || status == 304 || (status >= 100 && status <= 199) || method == "HEAD") {
        length = 0;
        chunked = false;
    }
    willClose = CheckClose();
    bytesRead = 0;
    // Reset so that the chunk-size lines in the body get their own allowance.
    headerBytes = 0;
    if (connection.beginCallback) {
        connection.beginCallback(this, connection.userData);
    }
    if (chunked) {
        state = CHUNKLEN;
        return;
    }
    state = BODY;
    // A zero-length body completes at once, while length -1 means the body is read until the peer
    // closes.
    if (length == 0) {
        Finish();
    }
}

bool Response::CheckClose() {
    const char* connectionHeader = getheader("connection");
    const std::string value = connectionHeader ? lowercase(connectionHeader) : "";
    // HTTP/1.1 keeps the connection unless told "close"; any other version closes it unless told
    // "keep-alive".
    if (version == "HTTP/1.1") {
        return value == "close";
    }
    return value != "keep-alive";
}

int Response::ProcessDataChunked(const unsigned char* data, int count) {
    // ProcessChunkLenLine set chunkLeft to a positive size before BODY, so n never exceeds the
    // current chunk; the chunk's closing line is left to CHUNKEND.
    const int n = static_cast<int>(std::min<long long>(count, chunkLeft));
    if (connection.dataCallback && n > 0) {
        connection.dataCallback(this, connection.userData, data, n);
    }
    bytesRead += n;
    chunkLeft -= n;
    if (chunkLeft == 0) {
        state = CHUNKEND;
    }
    return n;
}

int Response::ProcessDataNonChunked(const unsigned char* data, int count) {
    int n = count;
    if (length >= 0) {
        // With a known length, bytes past the end are left for the next response.
        n = static_cast<int>(std::min<long long>(count, length - bytesRead));
    }
    if (connection.dataCallback && n > 0) {
        connection.dataCallback(this, connection.userData, data, n);
    }
    bytesRead += n;
    if (length >= 0 && bytesRead >= length) {
        Finish();
    }
    return n;
}

void Response::Finish() {
    state = COMPLETE;
    if (connection.completeCallback) {
        connection.completeCallback(this, connection.userData);
    }
}

void Response::notifyconnectionclosed() {
    if (state == COMPLETE) {
        return;
    }
    // Only a non-chunked body without a length ends normally at close; any other state counts as a
    // cut.
    if (state == BODY && !chunked && length == -1) {
        Finish();
        return;
    }
    throw Wobbly("Connection closed unexpectedly");
}

// ---------------------------------------------------------------------------
// Free functions

namespace {
// Counts blocking waits across all connections; it is atomic so that it can be read from any
// thread.
std::atomic<long long> blockingWaits{0};
}  // namespace

long long blockingWaitCount() { return blockingWaits.load(); }

void countBlockingWait() { ++blockingWaits; }

const in_addr* atoaddr(const char* address) {
    // The result lives in one static, so each call overwrites the address returned by the call
    // before it.
    static in_addr result;
    if (address == nullptr) {
        return nullptr;
    }
    // Dotted addresses are parsed directly, while other text goes to an IPv4-only getaddrinfo
    // lookup that takes the first result.
    if (inet_aton(address, &result) != 0) {
        return &result;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address, nullptr, &hints, &found) != 0 || found == nullptr) {
        return nullptr;
    }
    result = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return &result;
}

void BailOnSocketError(const char* context) { throw Wobbly("%s: %s", context, strerror(errno)); }

bool datawaiting(int socket) {
    // Descriptors outside 0 to FD_SETSIZE - 1 cannot go into an fd_set, so they report no data.
    if (socket < 0 || socket >= FD_SETSIZE) {
        return false;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval none{0, 0};
    // A zero time-out makes select only poll.
    const int result = select(socket + 1, &readable, nullptr, nullptr, &none);
    if (result < 0) {
        BailOnSocketError("select");
    }
    return FD_ISSET(socket, &readable) != 0;
}

// Returns a malloc'd copy that the caller must free, or null when allocation fails; for example,
// doReplace("a b", ' ', "%20") gives "a%20b".
char* doReplace(const char* text, char c, const char* with) {
    std::string result;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == c) {
            result += with;
        } else {
            result += *p;
        }
    }
    char* copy = static_cast<char*>(std::malloc(result.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, result.c_str(), result.size() + 1);
    }
    return copy;
}

}  // namespace happyhttp
