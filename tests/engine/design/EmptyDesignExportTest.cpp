// A design without stitches (an empty document, a text layer that came out
// blank) is written as the empty file of each machine format, header and end
// mark included, so a machine or a script reading it sees "no stitches", not
// a broken file; a design the writer refuses leaves no file behind.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "engine/core/wkFile.h"
#include "engine/design/MachineExport.h"
#include "engine/design/MachineTestDesigns.h"
#include "support/LogRecorder.h"
#include "support/TestEnvironment.h"

using machine_test::at;
using machine_test::bytesOf;
using machine_test::makeDesign;
using Bytes = std::vector<uint8_t>;

namespace {

uint32_t u32At(const Bytes& bytes, size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t(bytes[offset + 3]) << 24;
}

Bytes tail(const Bytes& bytes, size_t count) { return Bytes(bytes.end() - count, bytes.end()); }

// An empty design, and one whose only block holds nothing but a colour change.
std::vector<PESData> emptyDesigns() {
    return {PESData(), makeDesign({{at(0, 0, StitchColorChange)}})};
}

}  // namespace

TEST(EmptyDesignExport, EveryFormatWritesItsEmptyFile) {
    for (const PESData& design : emptyDesigns()) {
        const Bytes dst = bytesOf(PES_exportMachineBuffer(design, MachineFormat::DST));
        ASSERT_EQ(dst.size(), 512u + 3 + 3);
        const std::string header(dst.begin(), dst.begin() + 512);
        EXPECT_EQ(header.substr(0, 3), "LA:");
        EXPECT_NE(header.find("ST:      0\r"), std::string::npos) << header;
        EXPECT_NE(header.find("CO:  0\r"), std::string::npos) << header;
        for (const char* extent : {"+X:    0\r", "-X:    0\r", "+Y:    0\r", "-Y:    0\r"}) {
            EXPECT_NE(header.find(extent), std::string::npos) << extent;
        }
        EXPECT_EQ(Bytes(dst.begin() + 512, dst.begin() + 515), (Bytes{0x00, 0x00, 0xF3}));  // the end record

        // EXP is the records alone, without header or end mark.
        EXPECT_TRUE(bytesOf(PES_exportMachineBuffer(design, MachineFormat::EXP)).empty());

        const Bytes jef = bytesOf(PES_exportMachineBuffer(design, MachineFormat::JEF));
        ASSERT_GE(jef.size(), 118u);
        const uint32_t threads = u32At(jef, 24);
        EXPECT_LE(threads, 1u);                     // the marker's block may name its colour
        EXPECT_EQ(u32At(jef, 0), 116u + 8 * threads);  // the records follow the thread table
        EXPECT_EQ(u32At(jef, 28), 1u);              // records: the end mark alone
        EXPECT_EQ(jef.size(), 116u + 8 * threads + 2);
        EXPECT_EQ(tail(jef, 2), (Bytes{0x80, 0x10}));

        const Bytes xxx = bytesOf(PES_exportMachineBuffer(design, MachineFormat::XXX));
        ASSERT_GT(xxx.size(), 0x100u);
        EXPECT_EQ(u32At(xxx, 0x17), 0u);  // stitches
        EXPECT_EQ(u32At(xxx, 0xFC), 0x100u + (xxx.size() - 0x100 - 6 - 22 * 4 - 2));
        EXPECT_EQ(tail(xxx, 2), (Bytes{0x00, 0x01}));

        const std::string gcode = PES_exportMachineBuffer(design, MachineFormat::Gcode).getText();
        EXPECT_EQ(gcode.substr(0, 4), "G92\t");
        EXPECT_EQ(gcode.substr(gcode.size() - 4), "M30\n");
    }
}

TEST(EmptyDesignExport, FilesAreWrittenAndARefusedDesignLeavesNone) {
    const std::string folder = testing_support::temporaryHome() + "/empty-export/";
    boost::filesystem::create_directories(folder);
    const std::pair<MachineFormat, const char*> formats[] = {{MachineFormat::DST, "x.dst"},
                                                             {MachineFormat::EXP, "x.exp"},
                                                             {MachineFormat::JEF, "x.jef"},
                                                             {MachineFormat::XXX, "x.xxx"},
                                                             {MachineFormat::Gcode, "x.gcode"}};
    for (const auto& [format, name] : formats) {
        const std::string path = folder + name;
        EXPECT_TRUE(PES_exportMachineFile(PESData(), format, path)) << name;
        ASSERT_TRUE(boost::filesystem::exists(path)) << name;
        EXPECT_EQ(boost::filesystem::file_size(path), PES_exportMachineBuffer(PESData(), format).size()) << name;
        boost::filesystem::remove(path);

        // Beyond the hoop range: refused, reported, and no file.
        testing_support::LogRecorder recorder;
        EXPECT_FALSE(PES_exportMachineFile(makeDesign({{at(0, 0), at(40000, 0)}}), format, path)) << name;
        EXPECT_FALSE(boost::filesystem::exists(path)) << name;
        EXPECT_TRUE(recorder.contains("nothing written to " + path)) << name;
    }
}
