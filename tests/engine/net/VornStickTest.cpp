// The stick's storage service against a mock stick on loopback.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/HttpBlocking.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/VornStick.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"

using testing_support::LoopbackServer;

namespace {

// Fixture that points the stick's storage service at a per-test loopback server and routes error
// dialogs into boxes. It overwrites the process-wide networkEndpoints and networkHooks, so other
// tests see the originals again only because TearDown restores them.
class VornStickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedEndpoints = networkEndpoints;
        savedHooks = networkHooks;
        networkEndpoints.stickAddress = "127.0.0.1";
        networkEndpoints.stickRequestSeconds = 2;
        // Instead of a dialog, each error becomes one "title|text" string. Tests can then count
        // what a user would have seen and compare the exact wording.
        networkHooks.showErrorMessage = [this](const std::string& title, const std::string& text) {
            boxes.push_back(title + "|" + text);
        };
        // A fresh stick: not busy.
        networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort();
        // The reset goes to a closed port, and the live port is set only after it. The reset
        // therefore sends nothing to the live server, and the exact request lists that paths()
        // returns start empty.
        disConnectVornStick();
        networkEndpoints.stickStoragePort = live.port();
    }
    void TearDown() override {
        networkEndpoints = savedEndpoints;
        networkHooks = savedHooks;
    }
    LoopbackServer& stick() { return live; }
    // Lists the request paths in arrival order, so a test can assert the exact sequence of mount,
    // upload, unmount and version calls.
    std::vector<std::string> paths() {
        std::vector<std::string> all;
        for (const auto& request : live.requests()) all.push_back(request.path);
        return all;
    }

    LoopbackServer live;
    NetworkEndpoints savedEndpoints;
    NetworkHooks savedHooks;
    std::vector<std::string> boxes;
};

// The mount counts as accepted only for kMounted with a 2xx status. The unmount counts as accepted
// only for kUnmounted: answering the unmount with kMounted makes it fail.
const std::string kMounted = "{\"status\":\"0\"}";
const std::string kUnmounted = "{\"status\":\"1\"}";

}  // namespace

// Content-Length is the whole multipart body: 166 header bytes plus 1000 design bytes plus the
// 18-byte closing "\r\n--myboundary--\r\n" gives 1184.
TEST_F(VornStickFixture, UploadSendsTheMultipartBytes) {
    stick().enqueue(LoopbackServer::Reply::ok("The file VornPES.pes has been uploaded."));
    const std::string design(1000, '\x5A');
    EXPECT_TRUE(sendFileToVornStick("VornPES.pes", design.data(), static_cast<int>(design.size())));
    ASSERT_EQ(live.requests().size(), 1u);
    const auto request = live.requests()[0];
    // The Host line carries no port, and the request asks for an identity encoding and a closed
    // connection.
    EXPECT_EQ(request.headerBlock,
              "POST /u.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: identity\r\nConnection: close\r\n"
              "Content-Length: 1184\r\nContent-type: multipart/form-data; boundary=myboundary\r\n\r\n");
    const std::string head =
        "--myboundary\r\nContent-Type: application/octet-stream\r\n"
        "Content-Disposition: form-data; name=\"fileToUpload\"; filename=\"VornPES.pes\"\r\n"
        "Content-Transfer-Encoding: 8bit\r\n\r\n";
    // Pinning the part header at 166 bytes makes the Content-Length arithmetic above checkable by
    // hand.
    EXPECT_EQ(head.size(), 166u);
    EXPECT_EQ(request.body, head + design + "\r\n--myboundary--\r\n");
}

// Whitespace around the body is trimmed, so a tab, a space and a trailing CRLF still mount. A 500
// status fails even with the right body. The spaced JSON fails because the match is exact, not
// parsed. Whether or not the mount succeeds, the session stays "working" until disconnect clears
// it.
TEST_F(VornStickFixture, MountAndUnmountNeedTheirExactReplyAndA2xxStatus) {
    struct Case {
        std::string reply;
        int status;
        bool mounted;
    };
    const std::vector<Case> cases = {
        {" \t" + kMounted + "\r\n", 200, true},
        {kUnmounted, 200, false},
        {kMounted, 500, false},
        {"{\"status\": \"0\"}", 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each case gets its own server. Its two queued replies, one for the mount and one for the
        // unmount, cannot leak into the next case.
        LoopbackServer server;
        networkEndpoints.stickStoragePort = server.port();
        server.enqueue(LoopbackServer::Reply::ok(c.reply, c.status, "Status"));
        server.enqueue(LoopbackServer::Reply::ok(kUnmounted + "\n"));
        EXPECT_EQ(connectVornStick(), c.mounted);
        EXPECT_TRUE(VornStick_IsWorking());
        EXPECT_TRUE(disConnectVornStick());
        EXPECT_FALSE(VornStick_IsWorking());
    }
}

// After a refused mount the stick still counts as working. Version queries then return "0" without
// sending anything, and the server still holds only the mount request. Only after the unmount does
// a version request go out.
TEST_F(VornStickFixture, VersionWaitsForTheUnmountAfterAFailedMount) {
    LoopbackServer& server = stick();
    server.enqueue(LoopbackServer::Reply::ok(kUnmounted));  // a mount refused
    EXPECT_FALSE(connectVornStick());
    EXPECT_EQ(getVornStickVersion(), "0");
    EXPECT_EQ(getVornStickVersion(), "0");
    EXPECT_EQ(server.requests().size(), 1u);
    server.enqueue(LoopbackServer::Reply::ok(kUnmounted));
    EXPECT_TRUE(disConnectVornStick());
    // The trailing newline is dropped from the returned version.
    server.enqueue(LoopbackServer::Reply::ok("4.05.01\n"));
    EXPECT_EQ(getVornStickVersion(), "4.05.01");
    EXPECT_EQ(paths(), (std::vector<std::string>{"/sdcard/mount", "/sdcard/unmount", "/sdcard/version"}));
}

// A version is accepted only as digits separated by single dots, after trimming surrounding
// whitespace. Empty text, HTML, "1..2", a trailing dot and any non-2xx status all give "0". A
// version query never leaves the stick marked working.
TEST_F(VornStickFixture, VersionIsZeroUnlessTheReplyIsAVersion) {
    struct Case {
        std::string reply;
        int status;
        std::string version;
    };
    const std::vector<Case> cases = {
        {"12", 200, "12"},  {" 1.2.3\r\n", 200, "1.2.3"}, {"<html>busy</html>", 200, "0"},
        {"1..2", 200, "0"}, {"1.2.", 200, "0"},           {"7", 404, "0"},
        {"", 200, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        LoopbackServer server;
        networkEndpoints.stickStoragePort = server.port();
        server.enqueue(LoopbackServer::Reply::ok(c.reply, c.status, "Status"));
        EXPECT_EQ(getVornStickVersion(), c.version);
        EXPECT_FALSE(VornStick_IsWorking());
    }
    // An unreachable stick also gives "0".
    networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort();
    EXPECT_EQ(getVornStickVersion(), "0");
    EXPECT_FALSE(VornStick_IsWorking());
}

// A design send is mount, upload, unmount. Any failing step makes the whole call false, but the
// unmount is still sent. Here the upload gets a 500, yet the third request is the unmount.
TEST_F(VornStickFixture, SessionsUnmountWhateverFailed) {
    LoopbackServer& server = stick();
    server.enqueue(LoopbackServer::Reply::ok(kMounted));
    server.enqueue(LoopbackServer::Reply::ok("disk full", 500, "Internal Server Error"));
    server.enqueue(LoopbackServer::Reply::ok(kUnmounted));
    const std::string design(10, 'd');
    EXPECT_FALSE(VornStick_SendDesign("VornPES.pes", design.data(), 10));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/sdcard/mount", "/u.php", "/sdcard/unmount"}));
    EXPECT_FALSE(VornStick_IsWorking());

    // A failed unmount is no success either.
    server.enqueue(LoopbackServer::Reply::ok(kMounted));
    server.enqueue(LoopbackServer::Reply::ok("uploaded"));
    // The unmount is answered with kMounted, so disconnect fails. The send reports false even
    // though the upload itself succeeded.
    server.enqueue(LoopbackServer::Reply::ok(kMounted));
    EXPECT_FALSE(VornStick_SendDesign("VornPES.pes", design.data(), 10));

    // A refused mount still tries the unmount, and sends nothing else.
    server.enqueue(LoopbackServer::Reply::ok(kUnmounted));
    // The first kUnmounted refuses the mount and the second answers the unmount. Only those two
    // requests appear, with no delete commands between them.
    server.enqueue(LoopbackServer::Reply::ok(kUnmounted));
    EXPECT_FALSE(VornStick_ClearDesigns());
    const auto all = paths();
    EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
              (std::vector<std::string>{"/sdcard/mount", "/sdcard/unmount"}));
}

// An accepted pattern becomes two rm commands, one per folder, with the space sent as %20. Every
// refused pattern sends nothing, so the request count stays at 2. An unreachable stick makes the
// call fail.
TEST_F(VornStickFixture, DeleteSendsOnlySafePatterns) {
    LoopbackServer& server = stick();
    server.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::ok("1"); });
    EXPECT_TRUE(VornStickDeleteFiles("*.pe*"));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/sdcard/_gogo_do!?cmd=rm%20/vorn/files/*.pe*",
                                                 "/sdcard/_gogo_do!?cmd=rm%20/mnt/sda/*.pe*"}));
    // Refused: a parent reference, a space, an empty pattern, a 65-character pattern, a semicolon
    // and a slash.
    for (const std::string& bad : {std::string("../x"), std::string("a b"), std::string(""),
                                   std::string(65, 'a'), std::string("x;reboot"), std::string("a/b")}) {
        EXPECT_FALSE(VornStickDeleteFiles(bad)) << bad;
    }
    EXPECT_EQ(server.requests().size(), 2u);
    networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort();
    EXPECT_FALSE(VornStickDeleteFiles("*.pe*"));
}

// A refused connection during mount only logs the exception and leaves "0" in http_data. The
// upload, in contrast, shows a "Network ERROR" box carrying the same connect() text.
TEST_F(VornStickFixture, UnreachableStickFailsQuietlyButTheUploadShowsIt) {
    testing_support::LogRecorder recorder;
    networkEndpoints.stickStoragePort = testing_support::closedLoopbackPort();
    EXPECT_FALSE(connectVornStick());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(http_data)), "0");
    EXPECT_TRUE(recorder.contains("Exception: connect(): Connection refused"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(sendFileToVornStick("VornPES.pes", "x", 1));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Network ERROR|connect(): Connection refused");
    EXPECT_FALSE(disConnectVornStick());
}

// A peer that never answers must not hang any call. With a 1-second request limit, all four calls
// together finish within the 15-second bound.
TEST_F(VornStickFixture, SilentStickFailsEachCallInTime) {
    LoopbackServer& server = stick();
    server.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::silent(); });
    networkEndpoints.stickRequestSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(connectVornStick());
    EXPECT_FALSE(disConnectVornStick());
    EXPECT_EQ(getVornStickVersion(), "0");
    EXPECT_FALSE(sendFileToVornStick("VornPES.pes", "x", 1));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

// An empty suffix always matches, and a suffix longer than the string never does. The encoder
// keeps ':', '/' and '~', writes each UTF-8 byte as uppercase %XX, and also encodes '*' and the
// space.
TEST(VornStickHelpersTest, EndingsAndEncoding) {
    EXPECT_TRUE(str_ends_with("design.pes", ".pes"));
    EXPECT_TRUE(str_ends_with("x", ""));
    EXPECT_FALSE(str_ends_with("es", ".pes"));
    EXPECT_EQ(pes_url_encode("http://a/b c/\xC3\xA9~*"), "http://a/b%20c/%C3%A9~%2A");
}
