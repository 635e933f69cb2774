/*
 * Runs the resource update as a chain of user messages posted to the dialog's own window id, so
 * each step runs on a later frame. InitDialog builds the content and posts Start. Start fetches
 * the index asynchronously, and its end posts Indexed. A usable index posts Next, and each Next
 * takes the following name from resourceDownloadList through the global resourceDownloadIndex. It
 * skips names already installed, downloads and unzips the rest, and posts Next again. An unusable
 * index, the end of the list or a spent batch budget posts Done, which closes the dialog. A
 * failure shows Retry, or skips the archive during a batch conversion. The labels are created in
 * InitDialog, and the methods that touch them check them for null.
 */
#include "app/dialogs/PES_ResourceDialog.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/shell/BatchPass.h"
#include "engine/core/GUI_Log.h"
#include "engine/core/GUI_Utils.h"
#include "engine/core/LocalizedString.h"
#include "engine/core/wkFile.h"
#include "engine/net/GUI_Downloader.h"
#include "engine/net/NetworkEndpoints.h"
#include "engine/net/NetworkHooks.h"
#include "engine/net/PESResource.h"
#include "engine/net/ResourceUnzip.h"
#include "toolkit/drawing/GUI_WindowPrimitives.h"
#include "toolkit/widgets/GUI_Button.h"
#include "toolkit/widgets/GUI_ButtonFontAwesome.h"
#include "toolkit/widgets/GUI_Label.h"
#include "toolkit/widgets/GUI_ToolBar.h"
#include "toolkit/widgets/GUI_WindowGlobals.h"

// The position of the next archive in resourceDownloadList; it always points one past the archive
// in progress.
int resourceDownloadIndex = 0;

namespace {

constexpr char kModule[] = "PES_ResourceDialog";
constexpr int kDialogWidth = 320;   // logical units
constexpr int kDialogHeight = 264;  // logical units
constexpr int kBarHeight = 44;      // logical units
constexpr SDL_Color kBarColour = {30, 38, 56, 187};
constexpr unsigned short kGearGlyph = 0xF013;
constexpr int kGlyphSize = 1;               // Font Awesome size 1: 18 px
constexpr Uint8 kDimAlpha = 107;            // the window behind the dialog
constexpr double kBytesPerMegabyte = 1000000.0;

// Posts to the dialog's own window id, where handleUserEvents picks the message up.
void post(Uint32 message) { GUI_PostMessage(message, kResourceDialogWindowId, 0, nullptr, nullptr); }

GUI_Label* addText(GUI_View* parent, const std::string& text, int x, int y) {
    return new GUI_Label(parent, text.c_str(), x, y, 0, 0, cBlack, 0, 0);
}

}  // namespace

PES_ResourceDialog::PES_ResourceDialog(GUI_View* parent)
    : GUI_Dialog(parent, LSTR("Maruvel Update").c_str(), 0, 0, kDialogWidth, kDialogHeight) {
    GUI_SetModal(this, true);
    // A click outside neither hides nor closes it: the update must end by itself.
    GUI_SetModalAutoClose(false);
    setLayout(GUI_LayoutVertical);
    draggable = false;
    // Each dialog starts again from the first archive in the list.
    resourceDownloadIndex = 0;

    auto* bar = new GUI_ToolBar(this, GUI_ToolBar::TopBar, nullptr, kBarHeight);
    bar->setBackgroundColor(kBarColour);
    bar->titleColor = cWhite;
    bar->setPadding(0, 10, 0, 10);
    GUI_Label* caption = bar->addLabel(LSTR("Maruvel Update"), "", GUI_AlignCenterVertical);
    caption->titleColor = cWhite;
    caption->setIcon(GUI_ButtonFontAwesome::createTextureFormUnicode(kGearGlyph, nullptr, nullptr, cWhite, kGlyphSize),
                     false);
    centerToParent();
    GUI_Log("Resource dialog created\n");
}

PES_ResourceDialog::~PES_ResourceDialog() {
    // Cancels a download still in flight, so that its completion cannot reach this dialog after it
    // is gone.
    GUI_CancelDownload(downloader);
    downloader = nullptr;
}

void PES_ResourceDialog::InitDialog() {
    GUI_Log("Resource Dialog Init\n");
    content = GUI_View::create(this, "", 0, 0, -1, -1);
    content->setBackgroundColor(cWhite);
    content->draggable = false;
    lstatus = addText(content, LSTR("Status:"), 14, 12);
    status = addText(content, LSTR("Checking update..."), 70, 12);
    progress = addText(content, "", 70, 36);
    btnRetry = new GUI_Button(content, "Retry", 0, 0, 0, 0, cBlack, GUI_AlignCenterHorizontal | GUI_AlignCenterVertical,
                              0, [this](GUI_Button*) { retry(); });
    btnRetry->setBorder(1);
    btnRetry->setPadding(8, 16, 8, 16);
    btnRetry->setMargin(0, 0, 20, 0);
    btnRetry->setAlignment(GUI_AlignBottom | GUI_AlignCenterHorizontal);
    btnRetry->hide();
    updateLayout();
    post(kResourceMessageStart);
}

bool PES_ResourceDialog::handleUserEvents(SDL_Event* event) {
    // Events for other windows are left untouched.
    if (static_cast<int>(event->user.windowID) != kResourceDialogWindowId) return false;
    switch (event->type) {
        case kResourceMessageStart:
            startUpdate();
            return true;
        case kResourceMessageIndexed:
            indexEnded(event->user.code != 0);
            return true;
        case kResourceMessageNext:
            takeNextArchive();
            break;
        case kResourceMessageFailure:
            if (btnRetry != nullptr) btnRetry->show();
            break;
        case kResourceMessageDone:
            close();
            break;
        default:
            break;
    }
    return false;
}

void PES_ResourceDialog::draw() {
    if (!isVisible()) return;
    // Dims the window behind with translucent black before the dialog draws over it.
    clearViewport(SDL_Color{0, 0, 0, kDimAlpha});
    GUI_Dialog::draw();
}

void PES_ResourceDialog::clearViewport(SDL_Color colour) { GUI_ClearViewport(colour); }

void PES_ResourceDialog::setStatus(const std::string& text) {
    if (status != nullptr) status->setTitle(text, -1);
}

void PES_ResourceDialog::startUpdate() {
    // The probe and the index download ride on the frames; the status line
    // reads "Checking update..." until they end. Their end comes back as a
    // message, so the next step runs a frame later. A conversion nobody
    // watches waits on the server only so long in all; the window shows
    // what it waits for and keeps the limits of each request.
    if (PES_IsBatchConversion()) {
        // Only a batch conversion gets a deadline. Example: 30 seconds sets budgetEnd to now + 30
        // s, and a negative setting is clamped to 0, so the budget is spent at once. Otherwise
        // budgetEnd keeps its maximum, which the other methods treat as no budget.
        budgetEnd = PES_UpdateClock::now() + std::chrono::seconds(std::max(0, networkEndpoints.batchUpdateSeconds));
    }
    PES_ResourceInitAsync(
        [guard = std::weak_ptr<bool>(alive)](bool usable) {
            if (guard.expired()) return;
            GUI_PostMessage(kResourceMessageIndexed, kResourceDialogWindowId, usable ? 1 : 0, nullptr, nullptr);
        },
        budgetEnd);
}

bool PES_ResourceDialog::budgetSpent() {
    // Spent only under a budget, once no whole second is left.
    if (budgetEnd == PES_UpdateClock::time_point::max() || PES_SecondsUntil(budgetEnd) > 0) return false;
    GUI_LogError(kModule, "the update took its %d s; the conversion goes on with what is installed",
                 networkEndpoints.batchUpdateSeconds);
    return true;
}

void PES_ResourceDialog::indexEnded(bool usable) {
    if (!usable) {
        post(kResourceMessageDone);
        return;
    }
    setStatus("Downloading updates...");
    post(kResourceMessageNext);
}

void PES_ResourceDialog::takeNextArchive() {
    // Running off either end of the list finishes the update.
    if (resourceDownloadIndex < 0 || resourceDownloadIndex >= static_cast<int>(resourceDownloadList.size())) {
        post(kResourceMessageDone);
        return;
    }
    if (budgetSpent()) {
        post(kResourceMessageDone);
        return;
    }
    // The index advances before the download starts, so retry and failed step back one to reach
    // this archive.
    const std::string name = resourceDownloadList[resourceDownloadIndex++];
    setStatus("Downloading " + name);
    // An archive that is already installed is skipped, and the chain moves on at once.
    if (PES_IsResourceInstalled(name)) {
        post(kResourceMessageNext);
        return;
    }
    downloadArchive(name);
}

void PES_ResourceDialog::downloadArchive(const std::string& name) {
    auto* download = new GUI_Downloader();
    download->savePath = getPESResourcePath() + name;
    download->maxBytes = networkEndpoints.archiveMaxBytes;
    download->timeLimitSeconds = networkEndpoints.archiveSeconds;
    if (budgetEnd != PES_UpdateClock::time_point::max()) {
        // At least one second is kept, because a limit of 0 means no limit. Example:
        // archiveSeconds 120 with 45 s left gives 45; a timeout of 0 also becomes 45.
        const int left = static_cast<int>(std::max(1LL, PES_SecondsUntil(budgetEnd)));
        const auto within = [left](int limit) { return limit > 0 ? std::min(limit, left) : left; };  // 0: none
        download->timeLimitSeconds = within(download->timeLimitSeconds);
        download->timeout = within(download->timeout);
    }
    download->onProgress = [this](GUI_Downloader* d) {
        // The first data that arrives hides Retry again.
        if (btnRetry != nullptr) btnRetry->hide();
        if (progress != nullptr)
            progress->setTitle(guiVAArgsToString("%0.02fMB downloaded", d->count / kBytesPerMegabyte), -1);
    };
    downloader = download;
    const bool started = download->downloadFile(maruvelResourceURL() + name, [this, name](GUI_Downloader* d) {
        archiveArrived(d, name);
    });
    if (!started) {
        // Not a URL the downloader takes: nothing registered, nothing to pump.
        downloader = nullptr;
        delete download;
        failed("ERROR update failed.");
    }
}

void PES_ResourceDialog::archiveArrived(GUI_Downloader* download, const std::string& name) {
    // The main loop deletes the downloader right after this callback.
    downloader = nullptr;
    if (progress != nullptr) progress->setTitle("", -1);
    if (download->error) {
        // The partial file is removed so that a later attempt starts clean.
        wkFile::removeFile(download->savePath, false);
        failed("ERROR update failed.");
        return;
    }
    if (!unzipResource(name)) {
        wkFile::removeFile(getPESResourcePath() + name, false);
        failed("ERROR unzip failed.");
        return;
    }
    // The chain goes on whether or not the archive can be marked installed; a marking failure is
    // only logged.
    post(kResourceMessageNext);
    if (!PES_MarkResourceInstalled(name)) {
        GUI_LogError(kModule, "cannot mark %s installed", name.c_str());
    }
}

void PES_ResourceDialog::failed(const std::string& text) {
    setStatus(text);
    if (PES_IsBatchConversion()) {
        // Nobody is there to press Retry: the archive is left for the next
        // start, and the conversion goes on with what is installed.
        GUI_LogError(kModule, "%s: %s skipped", text.c_str(),
                     resourceDownloadIndex > 0 ? resourceDownloadList[resourceDownloadIndex - 1].c_str() : "");
        post(kResourceMessageNext);
        return;
    }
    // Shows Retry through handleUserEvents.
    post(kResourceMessageFailure);
}

void PES_ResourceDialog::retry() {
    // The button stays visible until the first data arrives: a second press
    // must not start a second download of the same archive.
    if (downloader != nullptr) return;
    if (btnRetry != nullptr) btnRetry->hide();
    // Steps back to the archive that failed, so Next takes it again; at index 0 the list simply
    // starts over.
    if (resourceDownloadIndex > 0) --resourceDownloadIndex;
    post(kResourceMessageNext);
}
