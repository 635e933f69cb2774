// Downloads pumped frame by frame against a scripted loopback peer.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "support/TlsTestServer.h"
#include "support/wkScratchFolder.h"

using testing_support::LoopbackServer;

namespace {

// Takes the hooks for one test: a pump list of its own and a record of the
// message boxes; gives them back afterwards.
class DownloaderFixture : public ::testing::Test {
protected:
    // The engine's global hooks are swapped for this test's own: downloaders add and remove
    // themselves through them, so `list` becomes the pump list, and error boxes are recorded
    // instead of shown.
    void SetUp() override {
        saved = networkHooks;
        networkHooks.addDownloader = [this](GUI_Downloader* d) { list.push_back(d); };
        networkHooks.removeDownloader = [this](GUI_Downloader* d) {
            list.erase(std::remove(list.begin(), list.end(), d), list.end());
        };
        networkHooks.showErrorMessage = [this](const std::string& title, const std::string& text) {
            boxes.push_back(title + "|" + text);
        };
    }
    // Any downloader still listed, for example after runFrames hit its frame limit, is deleted
    // here. The hooks are restored and caFile is cleared, because the TLS test sets it and later
    // tests must not trust that certificate.
    void TearDown() override {
        for (GUI_Downloader* d : list) delete d;
        list.clear();
        networkHooks = saved;
        networkEndpoints.caFile.clear();
    }
    // Frames until the list is empty (at 1 ms a frame); the frame count.
    int runFrames(int limit = 20000) {
        // Each frame pumps the whole list once; finished downloaders leave it through the
        // removeDownloader hook. The default limit of 20000 frames at 1 ms sleep bounds a hung
        // download to at least 20 seconds.
        int frames = 0;
        while (!list.empty() && frames < limit) {
            GUI_PumpDownloaderList(list);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    NetworkHooks saved;
    // Raw pointers. They are created by makeDownloader and added when downloadFile starts; they
    // leave through removeDownloader or TearDown.
    std::vector<GUI_Downloader*> list;
    // One entry per error box, in the form "title|text".
    std::vector<std::string> boxes;
};

// What a completion callback saw, copied out (the downloader is deleted after).
struct Outcome {
    int completions = 0;
    int progressCalls = 0;
    bool error = false;
    bool startFailed = false;
    std::string errorText;
    std::string body;
    std::string path;
    int count = 0;
    bool terminated = false;
};

// The downloader is heap-allocated and not owned here. Once downloadFile lists it, the pump list
// and TearDown handle it. Every onProgress call bumps progressCalls, unless a test replaces the
// callback.
GUI_Downloader* makeDownloader(Outcome& outcome) {
    auto* d = new GUI_Downloader();
    d->onProgress = [&outcome](GUI_Downloader*) { ++outcome.progressCalls; };
    return d;
}

// Copies every field the tests check at completion time, so the Outcome stays readable after the
// downloader is gone.
std::function<void(GUI_Downloader*)> recordInto(Outcome& outcome) {
    return [&outcome](GUI_Downloader* d) {
        ++outcome.completions;
        outcome.error = d->error;
        outcome.startFailed = d->startFailed;
        outcome.errorText = d->errorText;
        outcome.count = d->count;
        outcome.path = d->path;
        // Only memory downloads keep the body in buffer; file downloads are checked through the
        // file on disk.
        if (d->savePath.empty()) {
            outcome.body.assign(reinterpret_cast<const char*>(d->buffer), static_cast<size_t>(d->count));
            // Reads the byte just past the body, so a memory download must leave room for count +
            // 1 bytes and a zero there.
            outcome.terminated = d->buffer[d->count] == 0;
        }
    };
}

}  // namespace

TEST_F(DownloaderFixture, MemoryDownloadEncodesThePathAndCompletesOnce) {
    LoopbackServer server;
    LoopbackServer::Reply reply =
        LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello");
    reply.then("world", 300);
    server.enqueue(reply);
    Outcome outcome;
    GUI_Downloader* d = makeDownloader(outcome);
    // The URL form of downloadFile. The request path is percent-encoded: space, the two UTF-8
    // bytes and the 0x01 byte are escaped, while the query's existing %20 is kept as is. The path
    // reported back stays unencoded.
    ASSERT_TRUE(d->downloadFile(server.url("/a b c/\xC3\xA9\x01?q=%20"), recordInto(outcome)));
    runFrames();
    EXPECT_EQ(server.requests()[0].path, "/a%20b%20c/%C3%A9%01?q=%20");
    EXPECT_EQ(outcome.path, "/a b c/\xC3\xA9\x01?q=%20");
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.body, "helloworld");
    EXPECT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.progressCalls, 2);
}

TEST_F(DownloaderFixture, OtherSchemesStartNothing) {
    // Scheme matching is case-sensitive: upper-case HTTP is refused just like ftp and file.
    // downloadFile returns false, nothing is listed and no callback runs.
    for (const char* url : {"HTTP://127.0.0.1/x", "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
        Outcome outcome;
        GUI_Downloader d;
        EXPECT_FALSE(d.downloadFile(url, recordInto(outcome))) << url;
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(outcome.completions, 0);
    }
}

TEST_F(DownloaderFixture, MemoryBodyKeepsTheLastFittingByteAndRefusesOneMore) {
    LoopbackServer server;
    // A body of exactly kDownloaderMaxBodyBytes fits, with its terminating zero after it; one byte
    // more ends in "Response too large", still with a single completion.
    server.enqueue(LoopbackServer::Reply::ok(std::string(kDownloaderMaxBodyBytes, 'm')));
    server.enqueue(LoopbackServer::Reply::ok(std::string(kDownloaderMaxBodyBytes + 1, 'm')));
    Outcome fits, tooLarge;
    makeDownloader(fits)->downloadFile("127.0.0.1", server.port(), "/fits", recordInto(fits));
    runFrames();
    makeDownloader(tooLarge)->downloadFile("127.0.0.1", server.port(), "/large", recordInto(tooLarge));
    runFrames();
    EXPECT_FALSE(fits.error);
    EXPECT_EQ(fits.count, kDownloaderMaxBodyBytes);
    EXPECT_TRUE(fits.terminated);
    EXPECT_EQ(tooLarge.completions, 1);
    EXPECT_TRUE(tooLarge.error);
    EXPECT_EQ(tooLarge.errorText, "Response too large");
}

TEST_F(DownloaderFixture, ErrorStatusesDeliverNothing) {
    wkScratchFolder folder;
    struct Case {
        std::string reply;
        std::string reason;
    };
    // A 302 counts as an error here, not a redirect to follow. For each status, the reason phrase
    // becomes errorText, nothing is counted and no progress is reported.
    const std::vector<Case> cases = {
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops", "Internal Server Error"},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", "Not Found"},
        {"HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n", "Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LoopbackServer server;
        server.enqueue(LoopbackServer::Reply::raw(c.reply));
        wkScratchFolder::exists(folder.write("kept.zip", "previous"));
        Outcome memory, file;
        makeDownloader(memory)->downloadFile("127.0.0.1", server.port(), "/m", recordInto(memory));
        runFrames();
        server.enqueue(LoopbackServer::Reply::raw(c.reply));
        GUI_Downloader* toFile = makeDownloader(file);
        // The memory and file downloads take the same failing reply, so each case checks both ways
        // of delivery.
        toFile->savePath = folder.path("kept.zip");
        toFile->downloadFile("127.0.0.1", server.port(), "/f", recordInto(file));
        runFrames();
        for (const Outcome* o : {&memory, &file}) {
            EXPECT_EQ(o->completions, 1);
            EXPECT_TRUE(o->error);
            EXPECT_EQ(o->errorText, c.reason);
            EXPECT_EQ(o->count, 0);
            EXPECT_EQ(o->progressCalls, 0);
        }
        EXPECT_EQ(wkScratchFolder::read(folder.path("kept.zip")), "previous");
        // No partial file is left beside the target after an error.
        EXPECT_FALSE(wkScratchFolder::exists(folder.path("kept.zip.part")));
    }
}

TEST_F(DownloaderFixture, FileDownloadAppearsOnlyWhenComplete) {
    wkScratchFolder folder;
    LoopbackServer server;
    server.enqueue(
        LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabc").then("def", 150));
    server.enqueue(LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabc"));
    Outcome whole, cut;
    GUI_Downloader* d = makeDownloader(whole);
    d->savePath = folder.path("sub/whole.bin");
    bool seenEarly = false;
    // Replaces the progress counter: during the download the target must not exist yet, even
    // inside a folder ("sub") that the download has to create.
    d->onProgress = [&](GUI_Downloader*) {
        seenEarly = seenEarly || wkScratchFolder::exists(folder.path("sub/whole.bin"));
    };
    d->downloadFile("127.0.0.1", server.port(), "/w", recordInto(whole));
    runFrames();
    EXPECT_FALSE(whole.error);
    EXPECT_FALSE(seenEarly);
    EXPECT_EQ(wkScratchFolder::read(folder.path("sub/whole.bin")), "abcdef");

    GUI_Downloader* e = makeDownloader(cut);
    e->savePath = folder.path("cut.bin");
    e->downloadFile("127.0.0.1", server.port(), "/c", recordInto(cut));
    runFrames();
    EXPECT_TRUE(cut.error);
    // A body cut short of its Content-Length is an error, and it leaves neither the target nor a
    // .part file.
    EXPECT_EQ(cut.errorText, "Connection closed unexpectedly");
    EXPECT_FALSE(wkScratchFolder::exists(folder.path("cut.bin")));
    EXPECT_FALSE(wkScratchFolder::exists(folder.path("cut.bin.part")));
}

TEST_F(DownloaderFixture, UnwritableTargetIsAnError) {
    wkScratchFolder folder;
    folder.write("plain", "a file, not a folder");
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok("body"));
    Outcome outcome;
    GUI_Downloader* d = makeDownloader(outcome);
    // The parent "plain" is a file, so the target cannot be written; the error names the full
    // target path.
    d->savePath = folder.path("plain/inside.bin");
    d->downloadFile("127.0.0.1", server.port(), "/", recordInto(outcome));
    runFrames();
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_TRUE(outcome.error);
    EXPECT_EQ(outcome.errorText, "Cannot write " + folder.path("plain/inside.bin"));
}

TEST_F(DownloaderFixture, UnreachableServerShowsNetworkErrorAndCompletesOnce) {
    testing_support::LogRecorder recorder;
    Outcome outcome;
    makeDownloader(outcome)->downloadFile("127.0.0.1", testing_support::closedLoopbackPort(), "/",
                                          recordInto(outcome));
    // downloadFile has listed the downloader even though nothing listens on the port; the refused
    // connect reaches the callback during pumping, as startFailed.
    EXPECT_EQ(list.size(), 1u);
    runFrames();
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.startFailed);
    ASSERT_EQ(boxes.size(), 1u);
    // A failed start shows exactly one message box and also logs the exception text.
    EXPECT_EQ(boxes[0], "Network ERROR|connect(): Connection refused");
    EXPECT_TRUE(recorder.contains("HTTP exception: connect(): Connection refused"));
}

TEST_F(DownloaderFixture, SilentPeerFailsAfterTheTimeout) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::silent());
    Outcome outcome;
    GUI_Downloader* d = makeDownloader(outcome);
    // With a timeout of 1, a peer that never answers ends in "Timed out" well within the 10 s
    // bound. That counts as a started download, so no message box appears.
    d->timeout = 1;
    d->downloadFile("127.0.0.1", server.port(), "/", recordInto(outcome));
    const auto start = std::chrono::steady_clock::now();
    runFrames();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.startFailed);
    EXPECT_EQ(outcome.errorText, "Timed out");
    EXPECT_TRUE(boxes.empty());
}

// A file download held to a size and to a time: an archive larger than the
// cap and one that trickles a byte at a time both end with a clear error and
// leave no file behind.
TEST_F(DownloaderFixture, SizeCapAndTimeLimitEndAnOversizedAndATricklingBody) {
    // Declares 1000 bytes but sends only twenty single bytes, 200 ms apart, and then holds the
    // connection open. Only the time limit of 1 can end it, after a few bytes.
    LoopbackServer::Reply trickle = LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
    for (int i = 0; i < 20; ++i) trickle.then("x", 200);
    trickle.hold();
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        long long maxBytes;
        int timeLimitSeconds;
        const char* errorText;
    } cases[] = {
        {"oversized", LoopbackServer::Reply::ok(std::string(3 << 20, 'z')), 1 << 20, 0, "Response too large"},
        {"declared over the cap", LoopbackServer::Reply::ok(std::string(2000, 'z')), 1000, 0, "Response too large"},
        {"trickling", trickle, 0, 1, "Download time limit reached"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        wkScratchFolder folder;
        LoopbackServer server;
        server.enqueue(c.reply);
        Outcome outcome;
        GUI_Downloader* d = makeDownloader(outcome);
        d->savePath = folder.path("archive.zip");
        d->maxBytes = c.maxBytes;
        d->timeLimitSeconds = c.timeLimitSeconds;
        d->timeout = 10;  // the stall limit never ends these
        const auto start = std::chrono::steady_clock::now();
        d->downloadFile("127.0.0.1", server.port(), "/archive.zip", recordInto(outcome));
        runFrames();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(outcome.completions, 1);
        EXPECT_TRUE(outcome.error);
        EXPECT_EQ(outcome.errorText, c.errorText);
        // At most the cap is counted; without a cap, at most the 20 trickled bytes.
        EXPECT_LE(outcome.count, c.maxBytes > 0 ? c.maxBytes : 20);
        EXPECT_FALSE(wkScratchFolder::exists(folder.path("archive.zip")));
        EXPECT_FALSE(wkScratchFolder::exists(folder.path("archive.zip.part")));
    }
}

// A fast server's body arrives over many frames: each pump reads at most
// about a megabyte, so a frame stays short however much is waiting.
TEST_F(DownloaderFixture, FastBodyIsReadInFrameSizedPieces) {
    // A 24 MiB body, with at most 1 MiB + 64 KiB gained per pump. The gain is measured through
    // count in onProgress, and the longest single pump must stay under 50 ms.
    constexpr int kBodyBytes = 24 << 20;
    constexpr int kMostBytesPerPump = (1 << 20) + (64 << 10);
    wkScratchFolder folder;
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok(std::string(kBodyBytes, 'b')));
    Outcome outcome;
    GUI_Downloader* d = makeDownloader(outcome);
    d->savePath = folder.path("big.bin");
    int lastCount = 0;
    int mostPerPump = 0;
    // Replaces the progress counter with a record of the latest count, so each pump's gain is the
    // difference in count across that pump.
    d->onProgress = [&](GUI_Downloader* self) { lastCount = self->count; };
    d->downloadFile("127.0.0.1", server.port(), "/big.bin", recordInto(outcome));
    std::chrono::steady_clock::duration longest{};
    for (int frame = 0; frame < 20000 && !list.empty(); ++frame) {
        const int before = lastCount;
        const auto start = std::chrono::steady_clock::now();
        GUI_PumpDownloaderList(list);
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        mostPerPump = std::max(mostPerPump, lastCount - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(outcome.completions, 1);
    EXPECT_FALSE(outcome.error) << outcome.errorText;
    EXPECT_EQ(outcome.count, kBodyBytes);
    EXPECT_LE(mostPerPump, kMostBytesPerPump);
    EXPECT_LT(longest, std::chrono::milliseconds(50));
}

TEST_F(DownloaderFixture, TwoFinishedInOneFrameAreDeletedInTwo) {
    LoopbackServer server;
    // The handler answers every request, so both downloaders get "x" whatever order they connect
    // in.
    server.setHandler([](const LoopbackServer::RecordedRequest&) { return LoopbackServer::Reply::ok("x"); });
    Outcome a, b;
    makeDownloader(a)->downloadFile("127.0.0.1", server.port(), "/a", recordInto(a));
    makeDownloader(b)->downloadFile("127.0.0.1", server.port(), "/b", recordInto(b));
    // Let both complete without letting either end: pump by hand until both ran.
    std::vector<GUI_Downloader*> both = list;
    for (int i = 0; i < 5000 && (a.completions == 0 || b.completions == 0); ++i) {
        for (GUI_Downloader* d : both) {
            // Pumps only a downloader whose callback has not run yet, so a finished one is never
            // pumped again while the other catches up.
            if ((d == both[0] ? a : b).completions == 0) d->pump();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(a.completions + b.completions, 2);
    ASSERT_EQ(list.size(), 2u);
    // Both finished before this frame, yet one list pump removes only the first; the second leaves
    // on the next frame.
    GUI_PumpDownloaderList(list);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], both[1]);
    GUI_PumpDownloaderList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(a.completions, 1);
    EXPECT_EQ(b.completions, 1);
}

TEST_F(DownloaderFixture, CancelledDownloadRunsNoCallback) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::silent());
    Outcome outcome;
    GUI_Downloader* d = makeDownloader(outcome);
    d->downloadFile("127.0.0.1", server.port(), "/", recordInto(outcome));
    // One pump starts the exchange with a silent peer. GUI_CancelDownload then takes the
    // downloader out of the list at once, and its completion callback never runs.
    GUI_PumpDownloaderList(list);
    GUI_CancelDownload(d);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(outcome.completions, 0);
}

TEST_F(DownloaderFixture, TlsPeersMustBeTrusted) {
    wkScratchFolder folder;
    testing_support::TlsTestServer tls(folder.path());
    ASSERT_TRUE(tls.started());
    const std::string url = "https://127.0.0.1:" + std::to_string(tls.port()) + "/";
    Outcome untrusted;
    // The peer's certificate is not trusted yet, so the download fails with some non-empty error
    // text.
    makeDownloader(untrusted)->downloadFile(url, recordInto(untrusted));
    runFrames();
    EXPECT_EQ(untrusted.completions, 1);
    EXPECT_TRUE(untrusted.error);
    EXPECT_FALSE(untrusted.errorText.empty());

    // Trusting the server's own certificate through caFile lets the same URL succeed; TearDown
    // clears it again.
    networkEndpoints.caFile = tls.certificate();
    Outcome trusted;
    makeDownloader(trusted)->downloadFile(url, recordInto(trusted));
    runFrames();
    EXPECT_FALSE(trusted.error) << trusted.errorText;
    EXPECT_NE(trusted.body.find("<HTML>"), std::string::npos);
}

// Outside the fixture the default hooks stay in place: downloadFile puts the downloader on the
// engine's own list, GUI_PumpDownloaders drives it, and it is gone from that list once finished.
TEST(NetworkHooksTest, WithoutHooksTheEngineListPumpsDownloads) {
    LoopbackServer server;
    server.enqueue(LoopbackServer::Reply::ok("engine"));
    std::string body;
    auto* d = new GUI_Downloader();
    d->downloadFile("127.0.0.1", server.port(), "/", [&](GUI_Downloader* done) {
        body.assign(reinterpret_cast<const char*>(done->buffer), static_cast<size_t>(done->count));
    });
    ASSERT_EQ(GUI_EngineDownloaders().size(), 1u);
    for (int i = 0; i < 5000 && !GUI_EngineDownloaders().empty(); ++i) {
        GUI_PumpDownloaders();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(GUI_EngineDownloaders().empty());
    EXPECT_EQ(body, "engine");
}
