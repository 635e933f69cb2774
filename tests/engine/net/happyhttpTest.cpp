// The HTTP client against a scripted peer on loopback: the request bytes,
// the response parser's callbacks, and every failure it reports.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/HttpBlocking.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/happyhttp.h"
#include "support/LoopbackServer.h"

using testing_support::LoopbackServer;

namespace {

// What the callbacks saw.
struct Seen {
    // Counts of the begin and complete callbacks. pieces keeps each data callback's bytes as
    // separate strings, so tests can check how the body was chunked.
    int begins = 0;
    int completes = 0;
    std::vector<std::string> pieces;
    int status = 0;
    std::string reason;
    // Joins the pieces in arrival order.
    std::string body() const {
        std::string all;
        for (const auto& piece : pieces) all += piece;
        return all;
    }
};

// userdata is the Seen registered through setcallbacks. The status and reason come from the final
// response, because interim responses never reach this callback.
void recordBegin(const happyhttp::Response* response, void* userdata) {
    Seen* seen = static_cast<Seen*>(userdata);
    ++seen->begins;
    seen->status = response->getstatus();
    seen->reason = response->getreason();
}
// Builds each piece from the pointer and the length n, without relying on a terminating zero.
void recordData(const happyhttp::Response*, void* userdata, const unsigned char* data, int n) {
    static_cast<Seen*>(userdata)->pieces.emplace_back(reinterpret_cast<const char*>(data), n);
}
void recordComplete(const happyhttp::Response*, void* userdata) { ++static_cast<Seen*>(userdata)->completes; }

// Sends one request and waits for its answer; the client's error text, or "".
std::string exchange(LoopbackServer& server, Seen& seen, const char* method = "GET", int timeout = 5) {
    // A Wobbly thrown at any stage becomes the returned text: connecting, sending or parsing
    // during HTTP_WaitForResponses. An empty return means the exchange finished without one.
    try {
        happyhttp::Connection connection("127.0.0.1", server.port(), timeout);
        connection.setcallbacks(recordBegin, recordData, recordComplete, &seen);
        connection.request(method, "/");
        HTTP_WaitForResponses(connection, 10);
    } catch (const happyhttp::Wobbly& failure) {
        return failure.what();
    }
    return "";
}

}  // namespace

// A GET with no body goes out as exactly the request line, a Host line without a port,
// Accept-Encoding and the blank line. It carries no Connection or Content-Length header.
TEST(happyhttpTest, GetGoesOutAsFourLinesWithTheBareHost) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok("x"));
    Seen seen;
    ASSERT_EQ(exchange(server, seen), "");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].raw,
              "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: identity\r\n\r\n");
}

// With a body, the client inserts Content-Length itself, after its two fixed headers and before
// the caller's pairs.
TEST(happyhttpTest, RequestWithBodyPutsContentLengthBeforeTheCallersHeaders) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok(""));
    happyhttp::Connection connection("127.0.0.1", server.port(), 5);
    // Headers are flat name/value pairs ending at nullptr.
    const char* headers[] = {"X-One", "1", "X-Two", "2", nullptr};
    const unsigned char body[] = {'a', 'b', 'c'};
    connection.request("PUT", "/p", headers, body, 3);
    HTTP_WaitForResponses(connection, 10);
    EXPECT_EQ(server.requests()[0].raw,
              "PUT /p HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: identity\r\nContent-Length: 3\r\n"
              "X-One: 1\r\nX-Two: 2\r\n\r\nabc");
}

// httpPost returns the status and copies the body into http_data and http_count. Its header order
// is fixed, and it sends no Accept or Expect header.
TEST(happyhttpTest, PostKeepsItsHeaderOrderAndCarriesNoAcceptOrExpect) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok("{\"result\":[0]}"));
    const std::string body = "{\"id\":0}";
    const int status = httpPost("127.0.0.1", server.port(), "/ubus", body.c_str(),
                                static_cast<int>(body.size()), "application/json");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(http_data), http_count), "{\"result\":[0]}");
    EXPECT_EQ(server.requests()[0].raw,
              "POST /ubus HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: identity\r\nConnection: close\r\n"
              "Content-Length: 8\r\nContent-type: application/json\r\n\r\n{\"id\":0}");
}

// hold sends the reply with hold(), as in the "held socket" cases. There the parser must end the
// response from its framing alone, not from a close. error is the exact Wobbly text; begins,
// completes and pieces are the callback counts and chunks expected.
struct ParseCase {
    const char* name;
    std::string reply;
    bool hold;
    const char* method;
    std::string error;  // "" for success
    int begins, completes;
    std::vector<std::string> pieces;
};

TEST(happyhttpTest, ResponsesParseIntoCallbacksOrOneClearError) {
    // The interim 100 response triggers no begin; a chunk extension is ignored; trailers are
    // consumed. 204, 304, HEAD and a zero length complete with no body even on a held socket, so
    // the 99 and 10 advertised lengths are ignored. A close before 10 bytes fails after begin,
    // keeps "abc" and never completes. Malformed status lines, versions, oversized header lines
    // and a negative length fail before begin.
    const std::vector<ParseCase> cases = {
        {"interim 100 then chunked 200 with extension and trailers",
         "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
         "5;name=value\r\nhello\r\n0\r\nX-Trailer: 1\r\nY-Trailer: 2\r\n\r\n",
         true,
         "GET",
         "",
         1,
         1,
         {"hello"}},
        {"204 on a held socket", "HTTP/1.1 204 No Content\r\n\r\n", true, "GET", "", 1, 1, {}},
        {"304 on a held socket",
         "HTTP/1.1 304 Not Modified\r\nContent-Length: 99\r\n\r\n",
         true,
         "GET",
         "",
         1,
         1,
         {}},
        {"HEAD on a held socket",
         "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n",
         true,
         "HEAD",
         "",
         1,
         1,
         {}},
        {"zero length on a held socket",
         "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
         true,
         "GET",
         "",
         1,
         1,
         {}},
        {"no length ends at close", "HTTP/1.1 200 OK\r\n\r\nabc", false, "GET", "", 1, 1, {"abc"}},
        {"close before the length",
         "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
         false,
         "GET",
         "Connection closed unexpectedly",
         1,
         0,
         {"abc"}},
        {"close inside the headers",
         "HTTP/1.1 200 OK\r\nContent-Le",
         false,
         "GET",
         "Connection closed unexpectedly",
         0,
         0,
         {}},
        {"status 99", "HTTP/1.1 99 X\r\n\r\n", true, "GET", "BadStatusLine (HTTP/1.1 99 X)", 0, 0, {}},
        {"status 1000", "HTTP/1.1 1000 X\r\n\r\n", true, "GET", "BadStatusLine (HTTP/1.1 1000 X)", 0, 0, {}},
        {"version 2", "HTTP/2 200 OK\r\n\r\n", true, "GET", "UnknownProtocol (HTTP/2)", 0, 0, {}},
        {"endless header line",
         "HTTP/1.1 200 OK\r\nX-Long: " + std::string(100000, 'a'),
         true,
         "GET",
         "Response too large",
         0,
         0,
         {}},
        {"negative length",
         "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n",
         true,
         "GET",
         "Bad Content-Length (-5)",
         0,
         0,
         {}},
    };
    // A fresh server per case keeps one case's held socket from affecting the next.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        LoopbackServer::Reply reply = LoopbackServer::Reply::raw(c.reply);
        if (c.hold) reply.hold();
        server.enqueue(reply);
        Seen seen;
        EXPECT_EQ(exchange(server, seen, c.method), c.error);
        EXPECT_EQ(seen.begins, c.begins);
        EXPECT_EQ(seen.completes, c.completes);
        EXPECT_EQ(seen.pieces, c.pieces);
    }
}

// Headers from the interim 100 are dropped. Lookup ignores case. The folded line "text/plain;"
// plus " charset=utf-8" is joined with one space. For a repeated header the last value wins. The
// reason phrase keeps its inner space.
TEST(happyhttpTest, InterimResponseLeavesOnlyTheFinalStatusAndHeaders) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::raw(
        "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\nHTTP/1.1 201 Made It\r\ncontent-TYPE: text/plain;\r\n"
        " charset=utf-8\r\nX-Twice: first\r\nx-twice: Second\r\nContent-Length: 2\r\n\r\nok"));
    // interim starts as "?" so that a callback which never ran would show.
    std::string interim = "?", type, twice;
    struct Probe {
        std::string* interim;
        std::string* type;
        std::string* twice;
    } probe{&interim, &type, &twice};
    happyhttp::Connection connection("127.0.0.1", server.port(), 5);
    // The data and complete callbacks are nullptr; only begin is needed to inspect the headers.
    connection.setcallbacks(
        [](const happyhttp::Response* response, void* userdata) {
            Probe* p = static_cast<Probe*>(userdata);
            *p->interim = response->getheader("x-interim") ? "kept" : "dropped";
            *p->type = response->getheader("Content-Type");
            *p->twice = response->getheader("X-TWICE");
            EXPECT_STREQ(response->getreason(), "Made It");
        },
        nullptr, nullptr, &probe);
    connection.request("GET", "/");
    HTTP_WaitForResponses(connection, 10);
    EXPECT_EQ(interim, "dropped");
    EXPECT_EQ(type, "text/plain; charset=utf-8");
    EXPECT_EQ(twice, "Second");
}

// A 404 sets __notfound__, and a later 200 does not clear it. It is cleared at the start so
// earlier tests cannot decide the result, and again at the end for later tests.
TEST(happyhttpTest, NotFoundFlagStaysUntilACallerClearsIt) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok("gone", 404, "Not Found"));
    server.enqueue(LoopbackServer::Reply::ok("fine"));
    __notfound__ = false;
    Seen first, second;
    EXPECT_EQ(exchange(server, first), "");
    EXPECT_TRUE(__notfound__);
    EXPECT_EQ(exchange(server, second), "");
    EXPECT_TRUE(__notfound__);
    __notfound__ = false;
}

// With a 1-second limit the silent peer yields "Timed out", well inside the 10-second bound.
TEST(happyhttpTest, SilentPeerTimesOut) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::silent());
    Seen seen;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(exchange(server, seen, "GET", 1), "Timed out");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// Twenty one-byte pieces, each with a 300 gap, can deliver only 20 of the 100 promised bytes. The
// body can never complete. "Timed out" rather than a close error shows the 1-second deadline cut
// in while the trickle was still arriving.
TEST(happyhttpTest, BlockingDeadlineEndsASlowTrickle) {
    LoopbackServer server;
    LoopbackServer::Reply trickle =
        LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
    for (int i = 0; i < 20; ++i) trickle.then("x", 300);
    server.enqueue(trickle);
    try {
        downloadFile("127.0.0.1", server.port(), "/", 1);
        ADD_FAILURE() << "no error";
    } catch (const happyhttp::Wobbly& failure) {
        EXPECT_STREQ(failure.what(), "Timed out");
    }
}

// Even after the failed connect, the shared cnntDownload is left nullptr.
TEST(happyhttpTest, NothingListeningGivesTheConnectError) {
    try {
        downloadFile("127.0.0.1", testing_support::closedLoopbackPort(), "/");
        ADD_FAILURE() << "no error";
    } catch (const happyhttp::Wobbly& failure) {
        EXPECT_STREQ(failure.what(), "connect(): Connection refused");
    }
    EXPECT_EQ(cnntDownload, nullptr);
}

// Each misuse throws its own message: a second putrequest, headers before a request line, a CR or
// LF in the path or a value, or a host with a path. Building a connection to port 1 throws nothing
// by itself.
TEST(happyhttpTest, ComposingOutOfOrderOrWithLineBreaksIsRefused) {
    struct Case {
        const char* name;
        std::function<void(happyhttp::Connection&)> call;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"second putrequest",
         [](happyhttp::Connection& c) {
             c.putrequest("GET", "/");
             c.putrequest("GET", "/");
         },
         "Request already issued"},
        {"putheader outside", [](happyhttp::Connection& c) { c.putheader("A", "b"); }, "putheader() failed"},
        {"endheaders outside", [](happyhttp::Connection& c) { c.endheaders(); }, "Cannot send header"},
        {"CR LF in the path", [](happyhttp::Connection& c) { c.putrequest("GET", "/a\r\nX: y"); },
         "Invalid request text"},
        {"LF in a value",
         [](happyhttp::Connection& c) {
             c.putrequest("GET", "/");
             c.putheader("A", "b\nc");
         },
         "Invalid request text"},
        {"host with a path",
         [](happyhttp::Connection&) {
             happyhttp::Connection other("127.0.0.1/evil", 80, 1);
             other.request("GET", "/");
         },
         "Invalid network address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        happyhttp::Connection connection("127.0.0.1", 1, 1);
        try {
            c.call(connection);
            ADD_FAILURE() << "no error";
        } catch (const happyhttp::Wobbly& failure) {
            EXPECT_STREQ(failure.what(), c.error);
        }
    }
}

// pump() with no request outstanding neither throws nor creates one.
TEST(happyhttpTest, PumpWithNothingOutstandingDoesNothing) {
    happyhttp::Connection connection("127.0.0.1", 1, 1);
    EXPECT_NO_THROW(connection.pump());
    EXPECT_FALSE(connection.outstanding());
}

// A body of exactly kHttpMaxBodyBytes is stored whole, but one byte more throws "Response too
// large". A 500 still returns its status while leaving http_data empty, because only a success is
// kept.
TEST(happyhttpTest, BlockingRepliesAreCappedAndOnlySuccessIsKept) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok(std::string(kHttpMaxBodyBytes, 'k')));
    server.enqueue(LoopbackServer::Reply::ok(std::string(kHttpMaxBodyBytes + 1, 'k')));
    server.enqueue(LoopbackServer::Reply::ok("server error page", 500, "Internal Server Error"));

    EXPECT_EQ(downloadFile("127.0.0.1", server.port(), "/"), 200);
    EXPECT_EQ(http_count, kHttpMaxBodyBytes);
    // A zero is written after the stored bytes, so http_data also reads as a C string.
    EXPECT_EQ(http_data[http_count], 0);
    try {
        downloadFile("127.0.0.1", server.port(), "/");
        ADD_FAILURE() << "no error";
    } catch (const happyhttp::Wobbly& failure) {
        EXPECT_STREQ(failure.what(), "Response too large");
    }
    EXPECT_EQ(downloadFile("127.0.0.1", server.port(), "/"), 500);
    EXPECT_EQ(http_count, 0);
    EXPECT_EQ(http_data[0], 0);
}

// doReplace returns a buffer the caller frees with free(). atoaddr resolves a dotted address. A
// Wobbly message is cut to 255 characters, so 400 'w's read back as 255.
TEST(happyhttpTest, HelpersBehaveAsDocumented) {
    char* replaced = happyhttp::doReplace("a b c", ' ', "%20");
    EXPECT_STREQ(replaced, "a%20b%20c");
    free(replaced);
    EXPECT_NE(happyhttp::atoaddr("127.0.0.1"), nullptr);
    happyhttp::Wobbly longMessage("%s", std::string(400, 'w').c_str());
    EXPECT_EQ(std::string(longMessage.what()).size(), 255u);
}

// downloadFileAsync only starts the request and sets cnntDownload. Each downloadPump returns true
// while the body is pending. The loop allows up to 10000 pumps of 1 ms each, and the connection is
// reset to nullptr when done.
TEST(happyhttpTest, PolledGetAndStatusProbe) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok("polled body"));
    server.enqueue(
        LoopbackServer::Reply::raw("HTTP/1.1 503 Busy\r\nContent-Length: 100\r\n\r\npartial").hold());
    downloadFileAsync("127.0.0.1", server.port(), "/p");
    ASSERT_NE(cnntDownload, nullptr);
    int pumps = 0;
    while (downloadPump() && pumps < 10000) {
        ++pumps;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(cnntDownload, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(http_data), http_count), "polled body");
    // The status is known before the body is complete.
    EXPECT_EQ(GUI_GetHttpStatus("127.0.0.1", server.port(), "/s"), 503);

    // The probe settings are global, so they are saved here and restored after the check. An
    // unreachable probe gives -1.
    const std::string savedHost = networkEndpoints.probeHost;
    const int savedPort = networkEndpoints.probePort;
    networkEndpoints.probeHost = "127.0.0.1";
    networkEndpoints.probePort = testing_support::closedLoopbackPort();
    EXPECT_EQ(GUI_GetNetworkStatus(), -1);
    networkEndpoints.probeHost = savedHost;
    networkEndpoints.probePort = savedPort;
}

// Each onload appends to http_data, giving "abcde" from 3 + 2 bytes. A chunk the size of the whole
// buffer is cut at kHttpMaxBodyBytes and still zero-terminated. onerror empties the reply and sets
// download_error, which the test clears for later tests.
TEST(happyhttpTest, BrowserFetchHandlersFillTheSharedBuffer) {
    HTTP_ClearReply();
    char first[] = "abc";
    char second[] = "de";
    emscripten_onload(0, first, 3);
    emscripten_onload(0, second, 2);
    EXPECT_STREQ(reinterpret_cast<char*>(http_data), "abcde");
    std::vector<char> tooMuch(kHttpDataBytes, 'x');
    emscripten_onload(0, tooMuch.data(), static_cast<unsigned>(tooMuch.size()));
    EXPECT_EQ(http_count, kHttpMaxBodyBytes);
    EXPECT_EQ(http_data[http_count], 0);
    emscripten_onerror(0);
    EXPECT_EQ(http_count, 0);
    EXPECT_TRUE(download_error);
    download_error = false;
}
