#pragma once
// G-code for a needle machine driven like a CNC controller: travel moves in
// millimetres, needle strokes with a needle speed, tie-off knots around
// travel, a programme stop at each colour change and a programme end.
#include <string>
#include <vector>

#include "engine/core/wkBuffer.h"
#include "engine/design/TextSink.h"
#include "engine/geometry/ofVec3f.h"

class PESData;

class PES_Gcode {
public:
    struct Command {
        enum Type : int32_t {
            Move = 0,       // travel, or a needle position when feed >= 27000
            Needle = 1,     // one needle stroke
            NeedleRPM = 2,  // needle speed
            Delay = 3,      // dwell
            Stop = 4,       // programme stop at a colour change
            End = 5,        // programme end
            SetOrigin = 6,
        };

        Type type = Move;
        ofVec3f position;  // millimetres, z always 0
        int feed = 0;
        int rpm = 0;
        int delay = 0;

        explicit Command(Type type) : type(type) {}
        Command(Type type, const ofVec3f& position, int feed) : type(type), position(position), feed(feed) {}
        // The value is the speed of a NeedleRPM command and the dwell of a Delay.
        Command(Type type, int value);

        std::string toString() const;
        // Appends the same text to out.
        void appendTo(std::string& out) const;
    };

    PES_Gcode() = default;
    ~PES_Gcode() { commands.clear(); }

    // Appends unless the programme already ended.
    void addCommand(const Command& command);
    void clear() { commands.clear(); }
    std::vector<Command>& getCommands() { return commands; }
    const std::vector<Command>& getCommands() const { return commands; }

    void resetToZero();
    void needleRPM(int rpm);
    void delay(int t);
    // Caps the trailing needle strokes: the last at 100, the one before at 150, ...
    void needleSlow();
    void needleStop();
    void tieKnot(const ofVec3f& p, int r1, int r2, int r3);
    void tieKnot(float x, float y, int r1, int r2, int r3);
    // The needle speed suited to a stroke from `from` to `to` (before the
    // limits and the ramp): slower the longer the stroke.
    static float strokeRPM(const ofVec3f& from, const ofVec3f& to);
    // The same for a stroke from the last position to p.
    float calcNeedleRPM(const ofVec3f& p) const;
    // Where the last positioned command leaves the needle (the origin
    // before any).
    ofVec3f lastPosition() const;
    void needleTo(float x, float y);
    // needleTo with strokeRPM(from, (x, y)) worked out beforehand; it
    // stands when the stroke does start at `from`.
    void needleTo(float x, float y, const ofVec3f& from, float rpmFrom);
    void moveTo(float x, float y, int speed);
    void stopAt(float x, float y);
    void end();

    // How many of the first commands no later call changes or looks back
    // at: every command before the last stroke or speed (whose speed the
    // next stroke ramps from), before the last positioned command (where a
    // knot is tied) and before the trailing strokes a slow-down may cap.
    // Those can be written out and dropped from the front.
    size_t settledCount() const;

private:
    const Command* lastPositioned() const;
    // The programme end was added: nothing follows it.
    bool ended() const;

    std::vector<Command> commands;
};

// The G-code text of the design, one command per line.
wkBuffer PES_CreateGcodeBuffer(PESData* design);
// The same text handed to sink in pieces as it is written; false (nothing
// handed over) when the design is refused.
bool PES_WriteGcode(PESData* design, const PES_TextSink& sink);

// Appends value as "%3.1f" prints it (millimetres with one decimal).
void PES_gcodeAppendMillimetres(std::string& out, float value);
