/*
 * Builds the offset list of each step-fill preset and holds the selected preset number in one
 * process-wide static. setDefaultPreset stores the number, and getDefaultPreset builds a fresh
 * Preset_ for it, so callers select before they build. Fixed presets come from literal lists,
 * while Wave, Fan and P4 compute sines of a float step.
 */
#include "engine/stitch/EMBFillPreset.h"

#include <cmath>
#include <initializer_list>

// Starts at 0, so getDefaultPreset builds Traditional before any selection.
int EMBFillPreset::__preset = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The computed presets take the step in double precision, then work in
// single precision: argument h * i and its sine are floats.
float presetStep(double step) { return static_cast<float>(step); }

// Replaces the offsets with the list as given. With the cycling by row number, Traditional puts
// row 5 at offset 5 mod 4 = 1, which is 1 mm.
EMBFill::Preset_ presetOf(std::initializer_list<float> offsets) {
    EMBFill::Preset_ preset;
    preset.offsets.assign(offsets);
    return preset;
}

// Indexed by preset number, so the order of this table must follow the enum.
const char* const kPresetNames[EMBFillPreset::kPresetCount] = {
    "Traditional", "Brick",    "Pillar",   "Zigzag",   "Wave",     "Fan",      "preset01", "preset02",
    "preset03",    "preset04", "preset05", "preset06", "preset07", "preset08", "preset09", "preset10"};

}  // namespace

void EMBFillPreset::setDefaultPreset(Preset preset) { __preset = static_cast<int>(preset); }

EMBFill::Preset_ EMBFillPreset::getDefaultPreset() {
    // Any number outside the listed cases, negatives included, falls through to Traditional.
    switch (__preset) {
        case PresetBrick:
            return Brick();
        case PresetPillar:
            return Pillar();
        case PresetZigzag:
            return Zigzag();
        case PresetWave:
            return Wave();
        case PresetFan:
            return Fan();
        case PresetP1:
            return P1();
        case PresetP2:
            return P2();
        case PresetP3:
            return P3();
        case PresetP4:
            return P4();
        case PresetP5:
            return P5();
        case PresetP6:
            return P6();
        case PresetP7:
            return P7();
        case PresetP8:
            return P8();
        case PresetP9:
            return P9();
        case PresetP10:
            return P10();
        default:
            return Traditional();
    }
}

const char* EMBFillPreset::getPresetName(int preset) {
    // The range is checked before the table lookup, so a number outside 0..15 never indexes past
    // the table.
    if (preset < 0 || preset >= kPresetCount) {
        return "";
    }
    return kPresetNames[preset];
}

EMBFill::Preset_ EMBFillPreset::Traditional() { return presetOf({0, 1, 2, 3}); }

EMBFill::Preset_ EMBFillPreset::Brick() { return presetOf({0, 2}); }

EMBFill::Preset_ EMBFillPreset::Pillar() { return presetOf({0}); }

EMBFill::Preset_ EMBFillPreset::Zigzag() {
    return presetOf({0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 2.5f, 2, 1.5f, 1, 0.5f});
}

EMBFill::Preset_ EMBFillPreset::Wave() {
    EMBFill::Preset_ preset;
    // With h = π/6 there are twelve offsets, from sin(0) to sin(11π/6): they rise to 1 at row 3,
    // fall to -1 at row 9, and head back towards 0.
    const float h = presetStep(2 * kPi / 12);
    for (int i = 0; i < 12; ++i) {
        preset.offsets.push_back(std::sin(h * static_cast<float>(i)));
    }
    return preset;
}

EMBFill::Preset_ EMBFillPreset::Fan() {
    EMBFill::Preset_ preset;
    // With h = π/12 and the values doubled, the offsets go from 0 at row 0 to a peak of 2 at row
    // 6, down to about 0.52 at row 11; the cycle then restarts at 0.
    const float h = presetStep(kPi / 12);
    for (int i = 0; i < 12; ++i) {
        preset.offsets.push_back(2 * std::sin(h * static_cast<float>(i)));
    }
    return preset;
}

EMBFill::Preset_ EMBFillPreset::P1() { return presetOf({0, 0, 2, 2}); }

EMBFill::Preset_ EMBFillPreset::P2() {
    return presetOf({0, 0.1f, 0.2f, 0.3f, 0.4f, 2, 2.1f, 2.2f, 2.3f, 2.4f});
}

EMBFill::Preset_ EMBFillPreset::P3() { return presetOf({2, 1.5f, 1, 0.5f, 0, 2, 2.5f, 3, 3.5f, 0}); }

EMBFill::Preset_ EMBFillPreset::P4() {
    EMBFill::Preset_ preset;
    // With h = π/8, the offsets go from 0 down to -1 over five rows, then from 0 up to 1, so the
    // cycle steps from -1 back to 0 and from 1 back to 0.
    const float h = presetStep((kPi / 2) / 4);
    for (int i = 0; i < 5; ++i) {
        preset.offsets.push_back(-std::sin(h * static_cast<float>(i)));
    }
    for (int i = 0; i < 5; ++i) {
        preset.offsets.push_back(std::sin(h * static_cast<float>(i)));
    }
    return preset;
}

EMBFill::Preset_ EMBFillPreset::P5() { return presetOf({0, 0.4f, 0.8f, 0.4f, 0, 2, 1.6f, 1.2f, 1.6f, 2}); }

EMBFill::Preset_ EMBFillPreset::P6() { return presetOf({0, 2.4f, 0.8f, 3.2f, 1.6f}); }

EMBFill::Preset_ EMBFillPreset::P7() {
    return presetOf({0, 0.4f, 1.6f, 2, 3.2f, 3.6f, 0.8f, 1.2f, 2.4f, 2.8f});
}

EMBFill::Preset_ EMBFillPreset::P8() {
    return presetOf({0, 3.6f, 3.2f, 2.8f, 2.4f, 2, 1.6f, 1.2f, 0.8f, 0.4f});
}

EMBFill::Preset_ EMBFillPreset::P9() { return presetOf({0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f}); }

EMBFill::Preset_ EMBFillPreset::P10() { return presetOf({0, 0, 0, 0, 2, 2, 2, 2}); }
