#pragma once
// A view showing one picture scaled to fit without changing its
// proportions, anchored at its top-left corner. The picture is the view's
// own icon. It can also fetch its picture over HTTP.
#include <functional>
#include <memory>
#include <string>

#include "toolkit/widgets/GUI_View.h"

class wkBuffer;

// How pictures are fetched: the application connects its HTTP downloader
// here. `done` receives the body (empty on failure); it may be called on a
// later frame, also after the view that asked is gone.
using GUI_ImageFetcher = std::function<void(const std::string& host, int port, const std::string& path,
                                            std::function<void(const wkBuffer& body)> done)>;
void GUI_SetImageFetcher(GUI_ImageFetcher fetcher);

class GUI_Image : public GUI_View {
public:
    // Geometry logical; w or h 0 takes the picture's pixel size. Owns the texture.
    GUI_Image(GUI_View* parent, SDL_Texture* texture, int x, int y, int w, int h, int unused = 0);
    ~GUI_Image() override;

    // Fetches a picture and shows it when it arrives; nothing happens
    // without a fetcher. A view deleted meanwhile is never touched.
    void download(const std::string& host, int port, const std::string& path);
    void draw() override;

private:
    // Lives as long as the view: a finished download checks it first.
    std::shared_ptr<GUI_Image*> self;
};
