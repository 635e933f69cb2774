/*
 * Fills the lookup tables declared in the header: font display names, size-list captions, effect
 * captions and effect icon paths. The header's counts fix each array's length, so extra rows fail
 * to compile and missing rows read as empty strings or null.
 */
#include "engine/lettering/ScalableFontTables.h"

const std::string oxsfName[kScalableFontCount] = {
    "อักษรกลม",   "อักษรเหลี่ยม",  "อักษรหัวตัด",   "อักษรลายมือ", "อักษรโค้งมน", "อักษรตัวหนา",
    "อักษรตัวบาง", "อักษรประดิษฐ์", "อักษรคลาสสิก", "อักษรทันสมัย", "อักษรเด็ก",   "อักษรพู่กัน",
    "อักษรโบราณ", "อักษรเรียบ",   "อักษรสนุก",    "อักษรหรูหรา", "อักษรตกแต่ง",
};

const char* const oxsfSize[kScalableFontSizeCount] = {"4",  "5",  "6",  "7",  "8",  "9",  "10",
                                                      "11", "12", "13", "14", "15", "16", "18",
                                                      "20", "22", "24", "26", "28", "30"};

// The separator rows 5 and 8 keep their own places, so a stored effect number is the row index
// even past them.
const char* baseline[kScalableEffectCount] = {
    "Plain Text",    "Arch Up(Curve)", "Arch Down(Curve)", "Circle (Curve)", "Wave",       "---",
    "Chevron Up",    "Chevron Down",   "---",              "Slant Up",       "Slant Down", "Triangle Up",
    "Triangle Down", "Fade Right",     "Fade Left",        "Fade Up",        "Fade Down",  "Inflate",
};

// Rows line up with baseline; entries are null exactly at the "---" rows 5 and 8.
const char* iconfile[kScalableEffectCount] = {
    "icons/plain-text.png",    "icons/arch-up.png",    "icons/arch-down.png",  "icons/circle.png",
    "icons/wave.png",          nullptr,                "icons/chevron-up.png", "icons/chevron-down.png",
    nullptr,                   "icons/slant-up.png",   "icons/slant-down.png", "icons/triangle-up.png",
    "icons/triangle-down.png", "icons/fade-right.png", "icons/fade-left.png",  "icons/fade-up.png",
    "icons/fade-down.png",     "icons/inflate.png",
};
