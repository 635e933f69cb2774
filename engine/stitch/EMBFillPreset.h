#pragma once
// EMBFillPreset: the sixteen step-fill presets. A preset staggers the needle
// points of neighbouring rows (straight columns, bricks, diagonals, waves)
// by giving each grating row an offset in millimetres, cycled by row number.
#include "engine/stitch/EMBFill.h"

class EMBFillPreset {
public:
    enum Preset : int {
        PresetTraditional = 0,  // 0, 1, 2, 3 mm
        PresetBrick = 1,        // 0, 2 mm
        PresetPillar = 2,       // every row on the same columns
        PresetZigzag = 3,       // up to 3 mm and back in half millimetres
        PresetWave = 4,         // one sine period over 12 rows
        PresetFan = 5,          // half a sine period, 2 mm high, over 12 rows
        PresetP1 = 6,
        PresetP2 = 7,
        PresetP3 = 8,
        PresetP4 = 9,
        PresetP5 = 10,
        PresetP6 = 11,
        PresetP7 = 12,
        PresetP8 = 13,
        PresetP9 = 14,
        PresetP10 = 15,
    };
    static constexpr int kPresetCount = 16;

    // Any int is stored; getDefaultPreset builds Traditional for one outside
    // 0..15.
    static void setDefaultPreset(Preset preset);
    static EMBFill::Preset_ getDefaultPreset();
    // "Traditional", "Brick", ... "preset10"; "" outside 0..15.
    static const char* getPresetName(int preset);

    static EMBFill::Preset_ Traditional();
    static EMBFill::Preset_ Brick();
    static EMBFill::Preset_ Pillar();
    static EMBFill::Preset_ Zigzag();
    static EMBFill::Preset_ Wave();
    static EMBFill::Preset_ Fan();
    static EMBFill::Preset_ P1();
    static EMBFill::Preset_ P2();
    static EMBFill::Preset_ P3();
    static EMBFill::Preset_ P4();
    static EMBFill::Preset_ P5();
    static EMBFill::Preset_ P6();
    static EMBFill::Preset_ P7();
    static EMBFill::Preset_ P8();
    static EMBFill::Preset_ P9();
    static EMBFill::Preset_ P10();

    // The selected preset number (process-wide; every caller selects before
    // it builds).
    static int __preset;
};
