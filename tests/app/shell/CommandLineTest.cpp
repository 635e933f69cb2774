// Reading the command line: input, output and tag parameters, skipped
// "-name value" pairs that set the endpoints, and the bad parameter.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/AppGlobals.h"
#include "app/shell/BatchPass.h"
#include "engine/core/wkFilePath.h"
#include "engine/net/NetworkEndpoints.h"
#include "support/ShippedTables.h"
#include "toolkit/widgets/GUI_LocalAddress.h"

namespace {

// Reads a file under the source tree. A file that cannot be opened yields an empty string, which
// makes the translation test fail its count check.
std::string readSource(const std::string& path) {
    std::ifstream in(std::string(MARUVEL_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A relative path on the command line is the shell's: from the working folder.
std::string inWorkingFolder(const std::string& name) {
    return wkFilePath::getCurrentWorkingDirectory() + "/" + name;
}

// Builds an argv like the one main receives. argv points into the strings owned by texts, so texts
// must not change after construction. A program name is put in front, and a null pointer ends the
// array.
struct CommandLine {
    std::vector<std::string> texts;
    std::vector<char*> argv;
    explicit CommandLine(std::vector<std::string> arguments) : texts(std::move(arguments)) {
        texts.insert(texts.begin(), "maruvel");
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
    }
    bool read() {
        // The four globals are cleared first so that each parse is checked only against its own
        // results.
        currentOpenFile.clear();
        currentOpenPath.clear();
        currentOutputPath.clear();
        currentParameters.clear();
        return PES_ReadCommandLine(static_cast<int>(texts.size()), argv.data());
    }
};

TEST(CommandLine, DashArgumentsSkipTheirValue) {
    // "-x" consumes "a.oxpj" as its value. That leaves "b.pes" as the input, and "N=Hi" in the
    // output position becomes the output path rather than a parameter.
    CommandLine line({"-x", "a.oxpj", "b.pes", "N=Hi"});
    EXPECT_TRUE(line.read());
    EXPECT_EQ(currentOpenFile, inWorkingFolder("b.pes"));
    // The open path is the input's folder.
    EXPECT_EQ(currentOpenPath, wkFilePath::getCurrentWorkingDirectory());
    EXPECT_EQ(currentOutputPath, inWorkingFolder("N=Hi"));
    EXPECT_TRUE(currentParameters.empty());
}

TEST(CommandLine, InputOutputAndParametersInOrder) {
    // The absolute input is kept as written, and its folder becomes the open path. The parameters
    // keep their order, with any "|" and any second "=" left unchanged.
    CommandLine line({"/work/in.oxpj", "out.dst", "Name=ANNA", "a|b=c=d", "City=A|1|2"});
    EXPECT_TRUE(line.read());
    EXPECT_EQ(currentOpenFile, "/work/in.oxpj");
    EXPECT_EQ(currentOpenPath, "/work");
    EXPECT_EQ(currentOutputPath, inWorkingFolder("out.dst"));
    EXPECT_EQ(currentParameters, (std::vector<std::string>{"Name=ANNA", "a|b=c=d", "City=A|1|2"}));
}

// Without "=" a parameter is no tag parameter; with "=" first it names no
// tag and would rewrite every untagged text layer.
// Only a project's "http://" address is kept as it is, and only as the
// input: every other path, "://" within it or not, is a file in the
// shell's folder.
TEST(CommandLine, OnlyAProjectsHttpAddressIsNoPath) {
    struct Case {
        std::string input, output;
        std::string expectedInput, expectedOutput;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1/p.oxpj", "out.pes", "http://127.0.0.1/p.oxpj", inWorkingFolder("out.pes")},
        {"x://in.oxpj", "x:/in.oxpj", inWorkingFolder("x://in.oxpj"), inWorkingFolder("x:/in.oxpj")},
        {"https://127.0.0.1/p.oxpj", "x://out.pes", inWorkingFolder("https://127.0.0.1/p.oxpj"),
         inWorkingFolder("x://out.pes")},
        {"http://127.0.0.1/p.pes", "http://127.0.0.1/out.dst", inWorkingFolder("http://127.0.0.1/p.pes"),
         inWorkingFolder("http://127.0.0.1/out.dst")},
    };
    for (const Case& c : cases) {
        CommandLine line({c.input, c.output});
        EXPECT_TRUE(line.read());
        EXPECT_EQ(currentOpenFile, c.expectedInput);
        EXPECT_EQ(currentOutputPath, c.expectedOutput);
    }
}

TEST(CommandLine, ParameterWithoutEqualsSignOrTagFails) {
    // Parsing stops at the bad parameter: "Name=ANNA" before it is kept, "City=B" after it is not,
    // and read returns false.
    for (const char* bad : {"Other", "=all"}) {
        SCOPED_TRACE(bad);
        CommandLine line({"in.oxpj", "out.pes", "Name=ANNA", bad, "City=B"});
        EXPECT_FALSE(line.read());
        EXPECT_EQ(currentParameters, (std::vector<std::string>{"Name=ANNA"}));
    }
}

// Every refusal of the command line is told in each shipped language.
TEST(CommandLine, RefusalsHaveEveryTranslation) {
    // Every refuse(" call in BatchPass.cpp is collected, and the text up to the next quote is
    // taken as its translation key.
    const std::string source = readSource("app/shell/BatchPass.cpp");
    const std::string call = "refuse(\"";
    std::set<std::string> keys;
    for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        const size_t start = at + call.size();
        keys.insert(source.substr(start, source.find('"', start) - start));
    }
    // At least two keys are expected, so an empty or moved source file cannot pass this test
    // without checking anything.
    EXPECT_GE(keys.size(), 2u);
    EXPECT_EQ(testing_support::keysMissingFromShippedTables(keys), std::vector<std::string>{});
}

TEST(CommandLine, EndpointsAreSetByName) {
    // The endpoint globals are saved here and restored at the end; the EXPECT checks in between do
    // not return early.
    NetworkEndpoints saved = networkEndpoints;
    std::string savedSubnet = stickSubnetPrefix;
    CommandLine line({"-content-server", "127.0.0.1", "-content-port", "8123", "-probe-host", "127.0.0.1",
                      "-probe-port", "8124", "-stick-address", "127.0.0.2", "-stick-subnet", "127.0.0.",
                      "-stick-storage-port", "8125", "-stick-rpc-port", "8126", "-address-probe", "127.0.0.3",
                      "-update-seconds", "7", "in.pes", "-unknown", "x"});
    // The trailing "-unknown x" pair is skipped as well, so no output path is set.
    EXPECT_TRUE(line.read());
    EXPECT_EQ(networkEndpoints.contentServer, "127.0.0.1");
    EXPECT_EQ(networkEndpoints.contentPort, 8123);
    EXPECT_EQ(networkEndpoints.probeHost, "127.0.0.1");
    EXPECT_EQ(networkEndpoints.probePort, 8124);
    EXPECT_EQ(networkEndpoints.stickAddress, "127.0.0.2");
    EXPECT_EQ(stickSubnetPrefix, "127.0.0.");
    EXPECT_EQ(networkEndpoints.stickStoragePort, 8125);
    EXPECT_EQ(networkEndpoints.stickRpcPort, 8126);
    EXPECT_EQ(networkEndpoints.batchUpdateSeconds, 7);
    // The probe target gets ":53" appended to the address given.
    EXPECT_EQ(GUI_GetLocalAddressProbeTarget(), "127.0.0.3:53");
    // This sets the probe target back so that later tests do not see 127.0.0.3.
    GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
    EXPECT_EQ(currentOpenFile, inWorkingFolder("in.pes"));
    EXPECT_EQ(currentOutputPath, "");
    networkEndpoints = saved;
    stickSubnetPrefix = savedSubnet;
}

// The replacement "aa" contains the searched "a". Each search resumes after the inserted text, so
// "aXa" becomes "aaXaa" instead of growing without end.
TEST(CommandLine, ReplaceAllNeverSearchesInsertedText) {
    std::string text = "aXa";
    replaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aaXaa");
}

}  // namespace
