// The start-up content update dialog against a content server on loopback:
// the index, archive downloads with their progress line, unpacking and
// markers, the failure states with Retry, and the close callback (the batch
// pass) that runs once the update is over, with or without a server.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <cstring>
#include <string>
#include <vector>

#include "../HeadlessDialogWindow.h"
#include "app/dialogs/PES_ResourceDialog.h"
#include "app/shell/AppGlobals.h"
#include "engine/core/AppState.h"
#include "engine/lettering/OXSF_FontList.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/PESResource.h"
#include "support/LogRecorder.h"
#include "support/LoopbackServer.h"
#include "support/ZipTestArchive.h"
#include "support/wkScratchFolder.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_Label.h"

using dialog_test::DialogWindowTest;
using testing_support::LoopbackServer;

namespace {

// Path of the update index on the content server. serve() matches it exactly, and the not-found
// test counts requests made to it.
constexpr char kIndexPath[] = "/_res.tazel4pro/resource.ini";
// Upper bound on the frames runUntil steps, so a dialog that never closes ends the loop instead of
// hanging the test.
constexpr int kMaxFrames = 600;

// SetUp resets this count. Finished updates expect exactly 1, while a dialog waiting on Retry or
// deleted mid-download expects 0.
int closeCallbacks = 0;
void countClose(GUI_Dialog*) { ++closeCallbacks; }

// Server path of an archive named in the index, e.g. "fonts.zip" becomes
// "/_res.tazel4pro/fonts.zip". serveFile and requestsFor both use it, so the paths they compare
// always agree.
std::string archivePath(const std::string& name) { return std::string("/_res.tazel4pro/") + name; }

}  // namespace

// Runs the resource dialog headless against a LoopbackServer whose replies come from the files
// table. Each test registers replies, opens the dialog, steps frames and then checks the globals,
// the resource folder and the recorded requests.
class ResourceDialogTest : public DialogWindowTest {
protected:
    // Saves the endpoints and the preference path before changing them, so TearDown can put both
    // back. Both the probe and the content server point at the loopback port, and the short index
    // and stall limits keep failing cases inside the frame budget.
    void SetUp() override {
        DialogWindowTest::SetUp();
        savedEndpoints = networkEndpoints;
        std::memcpy(savedPrefPath, pref_path, sizeof savedPrefPath);
        const std::string pref = scratch.makeFolder("pref") + "/";
        // snprintf cuts the scratch path to the buffer's size and always terminates it.
        std::snprintf(pref_path, sizeof pref_path, "%s", pref.c_str());
        networkEndpoints.contentServer = "127.0.0.1";
        networkEndpoints.contentPort = content.port();
        networkEndpoints.probeHost = "127.0.0.1";
        networkEndpoints.probePort = content.port();
        networkEndpoints.indexRequestSeconds = 2;
        networkEndpoints.downloadStallSeconds = 2;
        // Clears the version, the download list and the font index, so nothing from an earlier
        // test changes what this dialog decides to fetch.
        latest_version.clear();
        resourceDownloadList.clear();
        std::memset(oxsf_index, 0, sizeof oxsf_index);
        oxsf_index_num = 0;
        closeCallbacks = 0;
        // Runs after pref_path is redirected, so the resource path it builds, and the one the
        // assertions read back, lies inside the scratch folder.
        __pes_resource_path_init();
        resources = getPESResourcePath();
        // The handler captures this fixture and answers every request from the files table through
        // serve().
        content.setHandler([this](const LoopbackServer::RecordedRequest& request) { return serve(request); });
    }

    void TearDown() override {
        // The server stops first, so its handler, which points into this fixture, is not called
        // while the fixture is being torn down.
        content.stop();
        DialogWindowTest::TearDown();
        networkEndpoints = savedEndpoints;
        std::memcpy(pref_path, savedPrefPath, sizeof savedPrefPath);
        // Empties the resource path so the next SetUp has to build it again from its own
        // preference folder.
        __pes_resource_path[0] = 0;
        resourceDownloadList.clear();
        latest_version.clear();
    }

    // Answers from the table under filesMutex, because serveFile may replace entries from the test
    // thread. Paths must match exactly, and the first match wins; any other path gets a 404 with
    // the body "missing".
    LoopbackServer::Reply serve(const LoopbackServer::RecordedRequest& request) {
        std::lock_guard<std::mutex> lock(filesMutex);
        for (const auto& [path, reply] : files) {
            if (request.path == path) return reply;
        }
        return LoopbackServer::Reply::ok("missing", 404, "Not Found");
    }

    // Replaces the reply for a path that is already registered, so one archive can answer
    // differently before each Retry (the b.zip test relies on this). A new path is appended.
    void serveFile(const std::string& path, const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(filesMutex);
        for (auto& entry : files) {
            if (entry.first == path) {
                entry.second = reply;
                return;
            }
        }
        files.emplace_back(path, reply);
    }

    // Every call writes the same scratch file "made.zip" and returns its bytes. A failed write is
    // a non-fatal expectation, and the bytes read back are then returned anyway.
    std::string zipBytes(const std::vector<testing_support::ZipTestEntry>& entries) {
        const std::string path = scratch.path("made.zip");
        EXPECT_TRUE(testing_support::writeZipArchive(path, entries));
        return wkScratchFolder::read(path);
    }

    PES_ResourceDialog* openDialog() {
        auto* dialog = new PES_ResourceDialog(root);
        // Hooks the counter, so tests can check that the close callback runs once when the update
        // ends and not at all while Retry is waiting.
        dialog->closeCallback = countClose;
        return dialog;
    }

    // Steps frames until the dialog is gone or `until` holds; records every
    // progress line and status text it shows on the way.
    template <class Until>
    void runUntil(PES_ResourceDialog* dialog, Until until) {
        // watchProgress runs before each step, so a downloader the dialog created in the previous
        // frame is wrapped before its next progress callback fires.
        for (int i = 0; i < kMaxFrames && onScreen(dialog) && !until(); ++i) {
            watchProgress(dialog);
            stepFrame(1);
            // The dialog can close during the step, and then none of its members are read.
            if (!onScreen(dialog)) break;
            // Only the first frame that shows a non-empty progress line is saved.
            if (dialog->progress != nullptr && !dialog->progress->title.empty()) {
                if (!progressShot) {
                    saveFrame("resource-progress");
                    progressShot = true;
                }
            }
            // A status text is recorded only when it differs from the last one, so a text that
            // stays for many frames appears once.
            if (dialog->status != nullptr &&
                (statusLines.empty() || statusLines.back() != dialog->status->title))
                statusLines.push_back(dialog->status->title);
            SDL_Delay(2);
        }
    }
    // The last progress line of a download is cleared in the same frame as
    // it is set: read it right after the dialog's own progress callback.
    void watchProgress(PES_ResourceDialog* dialog) {
        // Wraps each downloader only once. watched holds the last one wrapped, so the same
        // downloader is never wrapped twice and its lines are not recorded twice.
        GUI_Downloader* download = dialog->downloader;
        if (download == nullptr || download == watched) return;
        watched = download;
        auto shown = download->onProgress;
        // The dialog's own callback runs first, so the title read afterwards is the one it has
        // just set.
        download->onProgress = [this, shown, dialog](GUI_Downloader* d) {
            shown(d);
            if (progressLines.empty() || progressLines.back() != dialog->progress->title)
                progressLines.push_back(dialog->progress->title);
        };
    }
    void runToEnd(PES_ResourceDialog* dialog) {
        // An until that never holds: the loop stops only when the dialog leaves the screen or
        // kMaxFrames is reached.
        runUntil(dialog, [] { return false; });
    }

    // Counts the recorded requests whose path equals the given one exactly.
    int requestsFor(const std::string& path) const {
        int n = 0;
        for (const auto& request : content.requests()) n += request.path == path ? 1 : 0;
        return n;
    }

    wkScratchFolder scratch;
    LoopbackServer content;
    std::string resources;
    std::mutex filesMutex;
    // Path and reply pairs served by serve(), guarded by filesMutex because the server thread
    // reads them.
    std::vector<std::pair<std::string, LoopbackServer::Reply>> files;
    std::vector<std::string> progressLines;
    std::vector<std::string> statusLines;
    bool progressShot = false;
    // Last downloader wrapped by watchProgress; only compared, never dereferenced here.
    GUI_Downloader* watched = nullptr;
    NetworkEndpoints savedEndpoints;
    // Copied with memcpy over the whole buffer, so this must have the same size as pref_path.
    char savedPrefPath[kPrefPathCapacity];
};

TEST_F(ResourceDialogTest, DownloadsTheIndexAndArchivesWithProgressThenRunsItsCallback) {
    // The index names three files and the version 4.05.01, which the dialog stores in
    // latest_version.
    serveFile(kIndexPath, LoopbackServer::Reply::ok("[TMB]\nfiles = 3\nfile1 = fonts.zip\nfile2 = big.bin\n"
                                                    "file3 = done.zip\napp = 4.05.01\n"));
    const std::string archive =
        zipBytes({{"fonts/", ""}, {"fonts/x.oxsf", "font bytes"}, {"Preset/list.csv", "a,b\n1,2\n"}});
    serveFile(archivePath("fonts.zip"), LoopbackServer::Reply::ok(archive));
    // Not an archive: kept as downloaded. Sent in pieces, so several frames show progress.
    const std::string big(2500000, 'b');
    LoopbackServer::Reply pieces;
    pieces.then("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n");
    // Five pieces of 500000 bytes, at offsets 0, 500000, ... 2000000, each with a delay argument
    // of 30, after a header that promises the whole 2500000.
    for (size_t at = 0; at < big.size(); at += 500000) pieces.then(big.substr(at, 500000), 30);
    serveFile(archivePath("big.bin"), pieces);
    scratch.write("pref/_res/done.zip_", "");  // installed in an earlier run

    PES_ResourceDialog* dialog = openDialog();
    EXPECT_TRUE(GUI_IsModal(dialog));
    stepFrame(1);  // contents built, the start message posted
    ASSERT_NE(dialog->status, nullptr);
    EXPECT_EQ(dialog->status->title, "Checking update...");
    EXPECT_EQ(dialog->lstatus->title, "Status:");
    EXPECT_FALSE(dialog->btnRetry->isVisible());
    // The dialog's view is 320 by 264.
    EXPECT_EQ(dialog->getViewWidth(), 320);
    EXPECT_EQ(dialog->getViewHeight(), 264);
    saveFrame("resource-checking");
    runToEnd(dialog);

    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_EQ(latest_version, "4.05.01");
    EXPECT_EQ(wkScratchFolder::read(resources + "fonts/x.oxsf"), "font bytes");
    EXPECT_EQ(wkScratchFolder::read(resources + "Preset/list.csv"), "a,b\n1,2\n");
    EXPECT_TRUE(PES_IsResourceInstalled("fonts.zip"));
    EXPECT_TRUE(PES_IsResourceInstalled("big.bin"));
    EXPECT_EQ(wkScratchFolder::read(resources + "big.bin").size(), big.size());
    // The marker for done.zip already exists, so it is never requested, yet "Downloading done.zip"
    // still appears among the status lines.
    EXPECT_EQ(requestsFor(archivePath("done.zip")), 0);
    ASSERT_FALSE(progressLines.empty());
    // 2500000 bytes are shown as "2.50MB", the final line read inside the wrapped callback.
    EXPECT_EQ(progressLines.back(), "2.50MB downloaded");
    // The pieces arrive over several frames, so at least three distinct progress lines are
    // recorded.
    EXPECT_GE(progressLines.size(), 3u);
    EXPECT_TRUE(std::find(statusLines.begin(), statusLines.end(), "Downloading fonts.zip") != statusLines.end());
    EXPECT_TRUE(std::find(statusLines.begin(), statusLines.end(), "Downloading done.zip") != statusLines.end());
    EXPECT_EQ(GUI_modalWindow, nullptr);
    EXPECT_TRUE(dialog_test::messageBoxes().empty());
}

TEST_F(ResourceDialogTest, WithoutAServerItClosesAtOnceAndRunsItsCallback) {
    // Both the probe and the content server point at a port nobody listens on, so no request ever
    // reaches the fixture's server.
    const int closed = testing_support::closedLoopbackPort();
    networkEndpoints.probePort = closed;
    networkEndpoints.contentPort = closed;
    PES_ResourceDialog* dialog = openDialog();
    stepFrame(1);
    runToEnd(dialog);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_EQ(dialog_test::messageBoxes(),
              std::vector<std::string>{"No INTERNET connection|ไม่สามารถติดต่อ server ได้"});
    EXPECT_TRUE(resourceDownloadList.empty());
    EXPECT_EQ(content.requests().size(), 0u);
}

// No file is registered, so the index gets a 404. The probe uses the same port, so requests
// recorded without a path are also allowed.
TEST_F(ResourceDialogTest, AnIndexAnsweredWithNotFoundClosesWithoutDownloading) {
    PES_ResourceDialog* dialog = openDialog();
    runToEnd(dialog);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_EQ(requestsFor(kIndexPath), 1);
    for (const auto& request : content.requests()) EXPECT_TRUE(request.path.empty() || request.path == kIndexPath);
}

TEST_F(ResourceDialogTest, FailedArchivesWaitForRetryWhichTakesTheFailedOneAgain) {
    serveFile(kIndexPath, LoopbackServer::Reply::ok("[TMB]\nfile1 = a.zip\nfile2 = b.zip\nfile3 = c.zip\n"));
    serveFile(archivePath("a.zip"), LoopbackServer::Reply::ok(zipBytes({{"a.txt", "A"}})));
    serveFile(archivePath("c.zip"), LoopbackServer::Reply::ok(zipBytes({{"c.txt", "C"}})));
    // b.zip: first missing on the server.
    PES_ResourceDialog* dialog = openDialog();
    // b.zip is not registered, so its 404 stops the run and Retry appears. a.zip is installed by
    // then, and c.zip is not yet requested.
    runUntil(dialog, [dialog] { return dialog->btnRetry != nullptr && dialog->btnRetry->isVisible(); });
    ASSERT_TRUE(onScreen(dialog));
    EXPECT_EQ(dialog->status->title, "ERROR update failed.");
    EXPECT_TRUE(dialog->btnRetry->isVisible());
    EXPECT_EQ(closeCallbacks, 0);
    EXPECT_TRUE(PES_IsResourceInstalled("a.zip"));
    EXPECT_FALSE(wkScratchFolder::exists(resources + "b.zip"));
    // The recorded position does not move back to a.zip: across the whole test a.zip is requested
    // only once.
    EXPECT_EQ(resourceDownloadIndex, 2);
    stepFrame(1);
    saveFrame("resource-failed");

    // Now b.zip arrives, but it is damaged: unzip fails, the file is deleted.
    std::string damaged = zipBytes({{"b.txt", "BBBBBBBBBBBBBBBB", true}});
    // Overwrites the first four content bytes found in the archive, so the data no longer match
    // what the archive recorded and unzipping fails.
    damaged.replace(damaged.find("BBBB"), 4, "XXXX");
    serveFile(archivePath("b.zip"), LoopbackServer::Reply::ok(damaged));
    click(dialog->btnRetry);
    runUntil(dialog, [dialog] { return dialog->btnRetry->isVisible(); });
    EXPECT_EQ(dialog->status->title, "ERROR unzip failed.");
    EXPECT_FALSE(wkScratchFolder::exists(resources + "b.zip"));
    EXPECT_FALSE(PES_IsResourceInstalled("b.zip"));
    EXPECT_EQ(closeCallbacks, 0);

    serveFile(archivePath("b.zip"), LoopbackServer::Reply::ok(zipBytes({{"b.txt", "B"}})));
    click(dialog->btnRetry);
    runToEnd(dialog);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_EQ(wkScratchFolder::read(resources + "b.txt"), "B");
    EXPECT_EQ(wkScratchFolder::read(resources + "c.txt"), "C");
    EXPECT_EQ(requestsFor(archivePath("a.zip")), 1);
    // b.zip is requested three times: the 404, the damaged archive, and the good one.
    EXPECT_EQ(requestsFor(archivePath("b.zip")), 3);
    EXPECT_EQ(requestsFor(archivePath("c.zip")), 1);
}

// A batch conversion (input and output on the command line) has nobody to
// press Retry: a missing, a broken and a refused archive are each logged and
// skipped, the rest are installed and the batch pass runs.
TEST_F(ResourceDialogTest, ABatchConversionSkipsFailedArchivesWithoutWaiting) {
    serveFile(kIndexPath, LoopbackServer::Reply::ok("[TMB]\nfile1 = a.zip\nfile2 = b.zip\nfile3 = c.zip\n"
                                                    "file4 = d.zip\n"));
    // b.zip is not a real archive, c.zip holds a path that leaves its folder, and a.zip is not
    // registered.
    serveFile(archivePath("b.zip"), LoopbackServer::Reply::ok("PK not an archive"));
    serveFile(archivePath("c.zip"), LoopbackServer::Reply::ok(zipBytes({{"../out.txt", "X"}})));
    serveFile(archivePath("d.zip"), LoopbackServer::Reply::ok(zipBytes({{"d.txt", "D"}})));
    // An input and an output file are set, which puts the dialog in batch mode. They are cleared
    // right after the run so later code does not see batch mode.
    currentOpenFile = "/designs/in.oxpj";
    currentOutputPath = "/designs/out.dst";
    testing_support::LogRecorder recorder;
    PES_ResourceDialog* dialog = openDialog();
    runToEnd(dialog);
    currentOpenFile.clear();
    currentOutputPath.clear();
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_EQ(closeCallbacks, 1);
    for (const char* skipped : {"a.zip skipped", "b.zip skipped", "c.zip skipped"}) {
        EXPECT_TRUE(recorder.contains(skipped)) << skipped;
    }
    EXPECT_EQ(wkScratchFolder::read(resources + "d.txt"), "D");
    EXPECT_FALSE(PES_IsResourceInstalled("b.zip"));
    EXPECT_EQ(requestsFor(archivePath("a.zip")), 1);  // asked once, never again
}

TEST_F(ResourceDialogTest, ClosingTheWindowMidDownloadStopsTheDownload) {
    serveFile(kIndexPath, LoopbackServer::Reply::ok("[TMB]\nfile1 = slow.zip\n"));
    // The silent reply never finishes, so the download is still running when the dialog is
    // deleted.
    serveFile(archivePath("slow.zip"), LoopbackServer::Reply::silent());
    PES_ResourceDialog* dialog = openDialog();
    runUntil(dialog, [dialog] { return dialog->downloader != nullptr; });
    ASSERT_NE(dialog->downloader, nullptr);
    // A second Retry press while the download runs starts nothing.
    const int index = resourceDownloadIndex;
    // Retry is forced visible, so the click really reaches the dialog while the download runs.
    dialog->btnRetry->show();
    click(dialog->btnRetry);
    EXPECT_EQ(resourceDownloadIndex, index);
    EXPECT_EQ(GUI_PendingMessageCount(), 0);
    // Deleting the dialog ends its download: no engine downloader remains, and the close callback
    // does not run.
    delete dialog;
    EXPECT_TRUE(GUI_EngineDownloaders().empty());
    stepFrame(2);
    EXPECT_EQ(closeCallbacks, 0);
}

TEST_F(ResourceDialogTest, AnArchiveThatCannotBeRequestedOffersRetry) {
    serveFile(kIndexPath, LoopbackServer::Reply::ok("[TMB]\nfile1 = gone.zip\n"));
    PES_ResourceDialog* dialog = openDialog();
    runUntil(dialog, [dialog] { return dialog->status != nullptr && dialog->status->title == "Downloading updates..."; });
    ASSERT_TRUE(onScreen(dialog));
    // Stopping the server makes the archive request fail, unlike the 404 cases, which is what
    // produces the "Network ERROR" message box.
    content.stop();  // the server goes away between the index and the archive
    runUntil(dialog, [dialog] { return dialog->btnRetry->isVisible(); });
    EXPECT_EQ(dialog->status->title, "ERROR update failed.");
    ASSERT_EQ(dialog_test::messageBoxes().size(), 1u);
    EXPECT_EQ(dialog_test::messageBoxes()[0].rfind("Network ERROR|", 0), 0u) << dialog_test::messageBoxes()[0];
    EXPECT_FALSE(wkScratchFolder::exists(resources + "gone.zip"));
    EXPECT_EQ(closeCallbacks, 0);
    EXPECT_EQ(dialog->downloader, nullptr);
    EXPECT_TRUE(GUI_EngineDownloaders().empty());
}

// Archives are held to the size cap and the time limit of the endpoints: one
// larger than the cap and one that trickles a byte at a time both fail, and
// neither is left in the resource folder.
class ResourceArchiveLimitsTest : public ResourceDialogTest {
protected:
    void expectRefused(const std::string& name, const LoopbackServer::Reply& reply, const char* logged) {
        // A cap of 100000 bytes and a 1 s limit. The test must end within 6 s, after exactly one
        // request, with the reason logged and neither the file nor its ".part" file left behind.
        networkEndpoints.archiveMaxBytes = 100000;
        networkEndpoints.archiveSeconds = 1;
        testing_support::LogRecorder recorder;
        serveFile(kIndexPath, LoopbackServer::Reply::ok("[TMB]\nfile1 = " + name + "\n"));
        serveFile(archivePath(name), reply);
        const auto start = std::chrono::steady_clock::now();
        PES_ResourceDialog* dialog = openDialog();
        runUntil(dialog, [dialog] { return dialog->btnRetry != nullptr && dialog->btnRetry->isVisible(); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
        EXPECT_EQ(requestsFor(archivePath(name)), 1);
        EXPECT_TRUE(recorder.contains(logged));
        EXPECT_FALSE(wkScratchFolder::exists(resources + name));
        EXPECT_FALSE(wkScratchFolder::exists(resources + name + ".part"));
        EXPECT_FALSE(PES_IsResourceInstalled(name));
    }
};

TEST_F(ResourceArchiveLimitsTest, AnArchiveOverTheCapIsRefused) {
    // 300000 bytes is three times the 100000 cap.
    expectRefused("huge.zip", LoopbackServer::Reply::ok(std::string(300000, 'h')), "more than 100000 bytes");
}

TEST_F(ResourceArchiveLimitsTest, ATricklingArchiveEndsAtTheTimeLimit) {
    // The header promises 500 bytes, but only 30 single bytes follow, so the body can never
    // complete and the 1 s limit must end it.
    LoopbackServer::Reply trickle = LoopbackServer::Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n");
    for (int i = 0; i < 30; ++i) trickle.then("t", 200);
    expectRefused("slow.zip", trickle.hold(), "not complete after 1 s");
}
