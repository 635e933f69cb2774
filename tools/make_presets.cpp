// Writes the stitch presets of scalable-font text that ship beside the fonts:
// <folder>/Preset/presets.csv, one row per fabric. Columns: the preset name,
// the satin density (lines per mm) for font ids 0 to 10, the pull
// compensation (mm) for font ids 0 to 10, and two lines of advice shown
// under the preset list.
//
//   make_presets <folder>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/wkDirectory.h"

namespace {

constexpr int kFontIds = 11;  // font ids 0 to 10

struct Preset {
    const char* name;
    float density;         // lines per mm, the same for every font
    float pullCompensate;  // mm
    const char* advice1;
    const char* advice2;
};

// Denser satin and more pull compensation where the fabric sinks or stretches.
const std::vector<Preset> kPresets = {
    {"Woven shirt", 2.25f, 0.1f, "ผ้าทอ: รองด้วยกระดาษฉีก", "Woven: tear-away backing"},
    {"Knit / T-shirt", 2.5f, 0.2f, "ผ้ายืด: รองด้วยผ้ากาวตัด", "Knit: cut-away backing"},
    {"Cap", 2.5f, 0.3f, "หมวก: เย็บจากกลางออกข้าง", "Cap: sew from the centre out"},
    {"Towel", 3.0f, 0.4f, "ผ้าขนหนู: ใช้แผ่นละลายน้ำปิดหน้า", "Towel: water-soluble topping"},
    {"Denim", 2.75f, 0.2f, "ผ้ายีนส์: ใช้เข็มเบอร์ 90", "Denim: size 90 needle"},
};

std::string number(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_presets <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/Preset";
    if (!wkDirectory::createDirectory(folder, false, true)) {
        std::fprintf(stderr, "make_presets: cannot create %s\n", folder.c_str());
        return 1;
    }
    const std::string path = folder + "/presets.csv";
    std::ofstream out(path, std::ios::binary);
    out << "name";
    for (int id = 0; id < kFontIds; ++id) out << ",density" << id;
    for (int id = 0; id < kFontIds; ++id) out << ",pull" << id;
    out << ",advice1,advice2\n";
    for (const Preset& p : kPresets) {
        out << p.name;
        for (int id = 0; id < kFontIds; ++id) out << ',' << number(p.density);
        for (int id = 0; id < kFontIds; ++id) out << ',' << number(p.pullCompensate);
        out << ',' << p.advice1 << ',' << p.advice2 << '\n';
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_presets: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
