#pragma once
// The base of the canvas drawing tools: an enabled flag and four virtual
// steps that do nothing here.

class PES_Tool {
public:
    bool enabled = false;

    virtual void reset() {}
    virtual void enable() {}
    virtual void disable() {}
    virtual void draw() {}

protected:
    // Tools are static objects never deleted through the base.
    ~PES_Tool() = default;
};
