#pragma once
// The start-up content update: a small modal dialog that runs the index
// step ("resource.ini"), then downloads and unpacks each listed archive that
// is not installed yet, one step per frame so its status line is drawn
// between steps (the index step's requests and the downloads ride on the
// frames, so no frame waits on the server). After a failed archive it
// waits with "Retry" (a batch conversion logs the failure and takes the
// next archive, and stops waiting on the server once its time budget is
// spent); once the list is done (or the index cannot be used, or there is
// no server) it closes, which runs its close callback (the batch pass).
#include <SDL_events.h>
#include <SDL_pixels.h>

#include <memory>
#include <string>

#include "engine/net/PESResource.h"
#include "toolkit/widgets/GUI_Dialog.h"
#include "toolkit/widgets/GUI_MainLoop.h"

class GUI_Button;
class GUI_Downloader;
class GUI_Label;

// The window id of the dialog's own messages, and the messages.
constexpr int kResourceDialogWindowId = 885;
constexpr Uint32 kResourceMessageStart = GUI_EventUser + 177;    // run the index step
constexpr Uint32 kResourceMessageNext = GUI_EventUser + 178;     // take the next archive
constexpr Uint32 kResourceMessageIndexed = GUI_EventUser + 179;  // the index step ended; code 1: usable
constexpr Uint32 kResourceMessageFailure = GUI_EventUser + 198;  // show Retry
constexpr Uint32 kResourceMessageDone = GUI_EventUser + 199;     // close

// The position in resourceDownloadList of the next archive to take.
extern int resourceDownloadIndex;

class PES_ResourceDialog : public GUI_Dialog {
public:
    explicit PES_ResourceDialog(GUI_View* parent);
    // Stops an archive download still running: its callbacks never see a
    // deleted dialog.
    ~PES_ResourceDialog() override;
    void InitDialog() override;
    bool handleUserEvents(SDL_Event* event) override;
    // Dims the window behind the dialog, then draws it.
    void draw() override;
    // Fills the whole window, whatever the current viewport and clip.
    void clearViewport(SDL_Color colour);

    GUI_Label* status = nullptr;
    GUI_Label* lstatus = nullptr;   // the "Status:" caption
    GUI_Label* progress = nullptr;
    GUI_Button* btnRetry = nullptr;
    GUI_View* content = nullptr;
    GUI_Downloader* downloader = nullptr;  // the archive download in flight

private:
    void startUpdate();
    void indexEnded(bool usable);
    void takeNextArchive();
    void downloadArchive(const std::string& name);
    void archiveArrived(GUI_Downloader* download, const std::string& name);
    void failed(const std::string& text);
    void retry();
    void setStatus(const std::string& text);
    // A batch conversion's update has one time budget; true (logged) when
    // it is spent.
    bool budgetSpent();

    // Expires with the dialog: the index step's completion leaves a closed
    // dialog alone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // The end of the batch conversion's budget; never in a window start.
    PES_UpdateClock::time_point budgetEnd = PES_UpdateClock::time_point::max();
};
