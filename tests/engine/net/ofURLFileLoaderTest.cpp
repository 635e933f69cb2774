// The libcurl URL loader against loopback peers: redirects, schemes,
// certificates, request reuse and files written only on success.
#include <string>

#include <gtest/gtest.h>

#include "engine/net/NetworkEndpoints.h"
#include "engine/net/ofURLFileLoader.h"
#include "support/LoopbackServer.h"
#include "support/TlsTestServer.h"
#include "support/wkScratchFolder.h"

using testing_support::LoopbackServer;

namespace {

// "/hop/N" redirects to "/hop/N-1"; "/hop/0" answers "arrived".
LoopbackServer::Reply redirectChain(const LoopbackServer::RecordedRequest& request) {
    // Paths not starting with "/hop/" get a 404. Otherwise the number after the 5-character prefix
    // counts the hops left: "/hop/2" redirects to "/hop/1", then "/hop/0", which answers
    // "arrived".
    if (request.path.rfind("/hop/", 0) != 0) return LoopbackServer::Reply::ok("?", 404, "Not Found");
    const int left = std::stoi(request.path.substr(5));
    if (left == 0) return LoopbackServer::Reply::ok("arrived");
    return LoopbackServer::Reply::raw("HTTP/1.1 302 Found\r\nLocation: /hop/" + std::to_string(left - 1) +
                                      "\r\nContent-Length: 0\r\n\r\n");
}

}  // namespace

// "/hop/5" takes five redirects and succeeds. "/hop/6" needs a sixth, so the loader stops with
// status -1 and an error text.
TEST(ofURLFileLoaderTest, FollowsFiveRedirectsButNotASixth) {
    LoopbackServer server;
    server.setHandler(redirectChain);
    const ofHttpResponse five = ofLoadURL(server.url("/hop/5"));
    EXPECT_EQ(five.status, 200);
    EXPECT_EQ(five.data.getText(), "arrived");
    const ofHttpResponse six = ofLoadURL(server.url("/hop/6"));
    EXPECT_EQ(six.status, -1);
    EXPECT_FALSE(six.error.empty());
}

TEST(ofURLFileLoaderTest, RefusesOtherSchemesAndRedirectsToThem) {
    wkScratchFolder folder;
    const std::string secret = folder.write("secret.txt", "secret");
    const ofHttpResponse direct = ofLoadURL("file://" + secret);
    EXPECT_EQ(direct.status, -1);
    EXPECT_EQ(direct.data.size(), 0u);

    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::raw("HTTP/1.1 302 Found\r\nLocation: file://" + secret +
                                              "\r\nContent-Length: 0\r\n\r\n"));
    const ofHttpResponse redirected = ofLoadURL(server.url("/away"));
    EXPECT_EQ(redirected.status, -1);
    EXPECT_EQ(redirected.data.getText().find("secret"), std::string::npos);
}

// A 500 leaves the existing file untouched. The 200 replaces it, and no ".part" file remains
// afterwards.
TEST(ofURLFileLoaderTest, SaveWritesOnlyAfterSuccess) {
    wkScratchFolder folder;
    const std::string target = folder.write("design.pes", "old design");
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok("error page", 500, "Internal Server Error"));
    server.enqueue(LoopbackServer::Reply::ok("new design"));
    const ofHttpResponse failed = ofSaveURLTo(server.url("/d"), target);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(wkScratchFolder::read(target), "old design");
    const ofHttpResponse saved = ofSaveURLTo(server.url("/d"), target);
    EXPECT_EQ(saved.status, 200);
    EXPECT_EQ(wkScratchFolder::read(target), "new design");
    EXPECT_FALSE(wkScratchFolder::exists(target + ".part"));
}

// Each new request gets an id one higher than the last, and a copy keeps its source's id. The GET
// sent after the POST carries no body and no X-Extra header, so no method, body or headers carry
// over between sends.
TEST(ofURLFileLoaderTest, EachRequestStartsFresh) {
    LoopbackServer server;
    server.setHandler(
        [](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::ok("fine"); });
    ofHttpRequest post(server.url("/post"), server.url("/post"));
    post.method = ofHttpRequest::POST;
    post.body = "payload";
    post.contentType = "text/plain";
    post.headers["X-Extra"] = "1";
    ofHttpRequest get(server.url("/get"), server.url("/get"));
    EXPECT_EQ(get.getId(), post.getId() + 1);
    const ofHttpRequest copy(get);
    EXPECT_EQ(copy.getId(), get.getId());

    EXPECT_EQ(ofSendHttpRequest(post).status, 200);
    EXPECT_EQ(ofSendHttpRequest(get).status, 200);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "payload");
    EXPECT_NE(requests[0].headerBlock.find("Content-Type: text/plain"), std::string::npos);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "");
    EXPECT_EQ(requests[1].headerBlock.find("X-Extra"), std::string::npos);
}

// The per-request timeoutSeconds of 1 ends the silent exchange with status -1 and an error text.
TEST(ofURLFileLoaderTest, SilentServerEndsAtTheTimeLimit) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::silent());
    ofHttpRequest request(server.url("/"), server.url("/"));
    request.timeoutSeconds = 1;
    const ofHttpResponse response = ofSendHttpRequest(request);
    EXPECT_EQ(response.status, -1);
    EXPECT_FALSE(response.error.empty());
}

// The test server's certificate is refused until networkEndpoints.caFile names it. The field is
// cleared right after the fetch so later tests use the default trust.
TEST(ofURLFileLoaderTest, CertificatesAreVerified) {
    wkScratchFolder folder;
    testing_support::TlsTestServer tls(folder.path());
    ASSERT_TRUE(tls.started());
    const std::string url = "https://127.0.0.1:" + std::to_string(tls.port()) + "/";
    const ofHttpResponse untrusted = ofLoadURL(url);
    EXPECT_EQ(untrusted.status, -1);
    EXPECT_FALSE(untrusted.error.empty());
    networkEndpoints.caFile = tls.certificate();
    const ofHttpResponse trusted = ofLoadURL(url);
    networkEndpoints.caFile.clear();
    EXPECT_EQ(trusted.status, 200) << trusted.error;
}
