#pragma once

// PESData: one design object and one layer of the document. It holds the
// object's settings (Parameter), its outline paths when it is a vector
// object, its stitches as colour blocks, the values derived from them and
// the canvas state of the layer.
//
// Design units are 0.1 mm, origin at the hoop centre, y pointing down. The
// derived values (bounds, centre, counts, colour and jump lists) are valid
// after recalculate(); translate, addStitchBlock and clear leave that call
// to the caller.
//
// Copies are deep: the paths are copied with the object. The picture
// texture of a background picture is shared by the copies (undo snapshots,
// the clipboard) and released with the last of them.
//
// Members are defined by topic: PESData.cpp (life cycle, derived values,
// merge, transforms), PESDataFromPES.cpp (decoding a PEC stitch stream),
// PESDataGenerators.cpp (scalable-font stitches), engine/stitch/EMBFillDispatch.cpp
// and EMBStrokeDispatch.cpp (fill and stroke dispatch) with
// EMBStrokeRunning.cpp and EMBStrokeSatin.cpp (the stroke generators),
// and the file, drawing and canvas code of their own subsystems.

#include "engine/design/OwnedPathList.h"
#include "engine/design/PESDataParameter.h"
#include "engine/design/Stitch.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GUI_Path;
class GUI_Polyline;
class PES;
class guiRectangle;
class wkBuffer;
class GUI_ListCell;
class SDLSmartTexture;
struct SDL_Texture;

// Thumbnail margin around the stitches, design units (0 for a satin column).
constexpr float kTexturePadding = 5;

class PESData : public PESDataTypes {
public:
    // --- Fields (declaration order as stored and copied) ---
    std::shared_ptr<SDL_Texture> pictureTexture;  // background picture (type 3) only
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t centerX = 0;       // "centerx" in the project file
    int32_t centerY = 0;       // "centery"
    int32_t textureWidth = 0;  // bounds width plus the thumbnail padding
    int32_t textureHeight = 0;
    bool selected = false;                       // the canvas selection
    int32_t stitchCount = 0;                     // stitches in all blocks, jumps included
    int32_t jumpCount = 0;                       // stitches with the jump flag
    SDL_Color drawColor = {192, 192, 192, 255};  // plain stitch drawing (grey)
    int32_t numColorChange = 0;                  // colour runs minus 1
    std::vector<uint8_t> colorList;              // palette index of each colour run
    std::vector<StitchBlock> blocks;
    std::vector<int32_t> jumpList;   // (block, stitch) pairs of the jumps
    std::vector<Stitch> tempPoints;  // frame points of a text object
    float rotateAngle = 0;           // live angle of a rotation drag, degrees
    float hitTest[3] = {3.4028235e38f, 3.4028235e38f, 0};
    Parameter parameter;
    Stitch firstStitch;          // first stitch of the first non-empty block
    Stitch lastStitch;           // last stitch of the last non-empty block
    bool drawnOnCanvas = false;  // drawn in the canvas's last frame
    bool dragging = false;       // being moved with the mouse
    float textureScale = 0;      // thumbnail pixels per design unit
    int32_t textureId = 0;       // thumbnail texture of the layer row
    bool scaling = false;        // scale-handle drag state
    float scaleDragX = 0;
    float scaleStartWidth = 0;
    float scaleAspect = 0;
    SDL_Rect scaleRect = {0, 0, 0, 0};
    bool rotating = false;                  // a rotation-handle drag is under way
    OwnedPathList paths;                    // outline paths, owned (copied with the object)
    bool tempPointsFollow = true;           // translate moves the temporary points
    std::vector<StitchBlock> mergedBlocks;  // the merged-data store
    float previewRotation = 0;              // live thumbnail rotation, degrees
    // Who the layer is to the undo history, whatever row it moves to: given
    // when it enters the document (PES_LayerIndexOf finds it), kept by moves,
    // snapshots and the clipboard; 0 for an object outside the document.
    uint64_t layerSerial = 0;

    // --- Life cycle ---
    PESData() = default;
    PESData(const PESData& other) = default;
    PESData(PESData&& other) noexcept = default;
    PESData& operator=(const PESData& other) = default;
    PESData& operator=(PESData&& other) noexcept = default;
    ~PESData() = default;

    // Empties blocks, colour and jump lists, merged data, temporary points
    // and paths (deleted); the parameter and derived values stay.
    void clear();

    // --- Stitches ---
    // Appends b, or joins it to the last block when the colours match;
    // a block without stitches is ignored.
    void addStitchBlock(StitchBlock b);
    // Recomputes bounds, centre, size, counts, colour and jump lists and the
    // first and last stitch. Without stitches (and without outline bounds
    // for a vector object) everything is 0.
    void recalculate();
    // Appends the other object and recalculates. Two path objects, or two
    // satin columns, join their paths and sew them again; anything else
    // (text objects included, which rebuild from their own text) joins the
    // other's blocks and becomes a plain stitch object (type 1).
    void merge(PESData other);
    void translate(int dx, int dy);
    // Turns paths and stitches about the centre; recalculates.
    void rotate(float degrees);
    void storeMergedData();
    void restoreMergedData();
    void clearTempPoints();
    void addTempPoint(int x, int y);
    void connectTempPoint();
    void disconnectTempPoint();
    // Takes ownership of the first two paths of rails as the two rails of a
    // satin column (the rest stay the caller's); false and nothing changed
    // when rails holds fewer than two.
    bool setCubicSuperPath(std::vector<GUI_Path*>& rails);
    // One block of about 1 mm running stitches along every outline.
    void convertOutlineToRunningStitches();
    void setHitTest(float a, float b, float c);

    // Replaces the blocks with the stitches of a PES held in memory; false
    // (logged, object unchanged) for a missing or invalid PES.
    bool createFromPES(PES* pes);

    // --- Queries ---
    bool canApplyEffect() const;
    bool isCSP() const;
    bool isTTF() const;
    bool isCenterAligned() const;
    bool isLeftAligned() const;
    bool isRightAligned() const;
    // Thumbnail margin in design units: 0 for a satin column, else 5.
    float getTexturePadding() const;

    // --- Program-wide settings ---
    static void setHomePosition(int x, int y);
    static int getHomePositionX();
    static int getHomePositionY();
    // Stores the trim length (mm) and saves "config.ini" at once.
    static void setTrimAtLength(int millimetres);
    static int getTrimAtLength();
    // Hoop width and height in mm (100 x 100 until set).
    static void setHoopSize(int width, int height);
    static std::pair<int, int> getHoopSizeInMM();
    // Canvas switches, kept here so that the settings file can set them
    // before the canvas exists; the canvas reads them on its next frame.
    static void setDisplayMode(int mode);  // limited to 0 normal, 1 3D effect, 2 underlay
    static int getDisplayMode();
    static void setShowJump(bool show);
    static bool isShowJump();
    static void setShowGrid(bool show);
    static bool isShowGrid();
    static void setShowRulers(bool show);
    static bool isShowRulers();
    static void setShowDesignCenter(bool show);
    static bool isShowDesignCenter();

    // --- Stitch generation (defined with the generators) ---
    void applyFill(bool perPathColors);
    void applyStroke(bool perPathColors);
    void doStrokeRunning(const std::vector<GUI_Polyline>& contours, float pitch, int block, int passes,
                         bool bean);
    void doStrokeSatin(std::vector<GUI_Polyline> contours, float width, float offset, float spacing,
                       int block);
    PESData& setOXSFPath(const std::vector<GUI_Path*>& newPaths);
    bool isOXSF() const;
    void applyOXSFFill();
    void createFont(std::string text, int fontIndex, int sizeIndex, int extraLetterSpace, int extraSpace);

    // --- Interactive scale and rotate (defined with the canvas handles) ---
    int handleScale(float scale, int ox, int oy, int mx, int my);
    void beginScale(float scale, int ox, int oy);
    void doScale(float scale, int ox, int oy, int dx, int dy, int handle);
    void endScale(float scale, int ox, int oy);
    bool handleRotate(float scale, int ox, int oy, int mx, int my);
    void beginRotate(float scale, int ox, int oy);
    void doRotate(float scale, int ox, int oy, int mx, int my);
    void endRotate(float scale, int ox, int oy);

    // --- File members (defined with the PES file code) ---
    wkBuffer toPES(int flags);
    void saveAsPES(std::string path);
    void loadVORN(const wkBuffer& record);
    void loadVORN(std::string path);
    void writePECGraphics(wkBuffer& buf);

    // --- Single-layer project form (defined with the project file) ---
    // The object alone as a project whose payload is a whole PES file.
    wkBuffer toOXPJ();
    // Writes toOXPJ() to path (".oxpj" appended unless it ends exactly so).
    bool saveAsOXPJ(std::string path);
    // Replaces the stitches with those of a project's first payload; the
    // settings are not read.
    void loadOXPJ(const wkBuffer& bytes);
    void loadOXPJ(std::string path);

    // --- SVG outlines (defined with the SVG code) ---
    // The paths as SVG text with a fixed 100 x 100 header, so that reading it
    // back maps every coordinate onto itself (the project payload).
    wkBuffer toSVG(bool unused);
    // The paths as an SVG file sized in millimetres (one user unit = 0.1 mm).
    bool saveAsSVG(std::string path);  // false (logged) when the file cannot be written
    void loadSVG(std::string path, bool centre);
    // Replaces the paths by those of the SVG text; fromPoints scales them
    // from points to design units unless the file sizes its drawing in
    // physical units (its shapes then come in tenths of a millimetre
    // already); centre moves the object onto the origin.
    // An empty buffer is logged and changes nothing. False (logged) for an
    // empty buffer or a text that does not parse; the shapes read before a
    // parse failure are kept.
    bool loadSVGFromBuffer(const wkBuffer& buffer, bool centre, bool fromPoints);
    // True when every outline vertex is a finite number within
    // kOutlineCoordinateLimit of the origin; otherwise false with one error
    // line under module.
    bool outlinesWithinLimit(const char* module) const;
    // Union of the non-empty bounding boxes of the paths; empty when none.
    guiRectangle getSVGBoundingBox() const;

    // --- Design summary (defined with the JSON writer) ---
    // Sizes, counts, tags and layers of the whole document with this
    // object's threads, as compact JSON.
    wkBuffer toJSON();
    // Appends ".json" unless the path ends with it; false (logged) when
    // the file cannot be written.
    bool saveAsJSON(std::string path);

    // --- Drawing (defined with the canvas, in the application library) ---
    // Every drawing call takes the zoom s (physical pixels per design unit)
    // and the canvas offset (ox, oy, logical): the hoop centre lies at
    // ((W + ox * GUI_scale) / 2, (H + oy * GUI_scale) / 2) of the W x H viewport.
    static void Init_ThreadTexture();
    static void Destroy_ThreadTexture();
    static void Destroy_texThreads();
    // Redraws the object into its row's thumbnail slot; the row shows it.
    int renderToTexture(GUI_ListCell* row);
    void renderCopyToTexture(GUI_ListCell* row, std::shared_ptr<SDLSmartTexture> texture);
    void drawTexture(float s, int ox, int oy, bool drawPicture);
    void draw(float s, int ox, int oy, bool optimised);
    // The object's bounds on screen (physical pixels).
    SDL_Rect getRect(float s, int ox, int oy) const;
    guiRectangle getBound(float s, int ox, int oy) const;
    void recalculate_tex();
    // Moves only the drawn bounds (live drag feedback); stitches stay.
    void translate_tex(int dx, int dy);
    void rotate_tex(float angle);
    void stop_rotate_tex();
    bool isMonoTone() const;

    // --- Hoop decorations (defined with the canvas) ---
    static SDL_Rect getMaxHoopRect(float s, int ox, int oy);
    static void drawGrid(float s, int ox, int oy);
    static void drawRuler(float s, int ox, int oy);
    static void drawDesignCenter(float s, int ox, int oy);
    static void drawJump(const Stitch& a, const Stitch& b, float s, int ox, int oy, SDL_Color colour);

    // --- Pictures of the object (defined with the canvas) ---
    // The hoop image, one pixel per design unit: PNG, or JPG at quality 70
    // when path ends ".jpg". width x height: both positive for that output
    // size, -1 the background picture size, 0 the hoop size.
    bool saveAsHoopPNG(std::string path, int width, int height, SDL_Texture* background, bool transparent);
    // The object alone fitted into width x height (its thumbnail size when
    // either is not positive), flipped vertically when flip is set.
    bool saveAsPNG(std::string path, int width, int height, bool flip);

    // Every object merged in order as plain stitches (as merge does for an
    // object that is not a vector), recalculated once at the end rather than
    // after each, so a design of many layers merges in linear time.
    void mergeAllAsStitches(const std::vector<PESData>& objects);

private:
    // Merge as plain stitches: blocks joined, object becomes type 1.
    void mergeAsStitches(const PESData& other, bool recalculateAfter = true);
};

// Program-wide statics of the design objects.
extern bool _pes_auto_branching;  // nearest-entry routing of the stroke generators
extern int32_t _stitchHomex;      // machine home position, mm (DST writer)
extern int32_t _stitchHomeY;

void PES_SetAutoBranching(bool on);
bool PES_IsAutoBranching();
