#pragma once
// The satin-column tool: clicks place knots alternately on two rails (the
// first drawn blue, the second orange); Return with two equal rails of at
// least two knots makes a satin-column layer from them.
#include "app/canvas/PESPenTool.h"

class PES_SatinColumnTool : public PES_PenTool {
public:
    PES_PenTool secondSide;

    PES_SatinColumnTool();
    ~PES_SatinColumnTool() override;

    void reset() override;
    void enable() override;
    void disable() override;
    void draw() override;
    // x physical from the canvas's left, y physical from the window's top.
    void mousePressed(int x, int y);
    void keyPressed(int key);

    // Knots on both rails together.
    int knotCount() const;
};
