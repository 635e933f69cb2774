#include <gtest/gtest.h>

#include "support/LogRecorder.h"
#include "toolkit/widgets/GUI_LocalAddress.h"

namespace {
std::string stickNetworkAddress() { return "192.168.4.23"; }
}  // namespace

TEST(GUI_GetIP, TheLookupIsReplaceable) {
    GUI_SetLocalAddressFunction(stickNetworkAddress);
    EXPECT_EQ(GUI_GetIP(), "192.168.4.23");
    // Resetting to nullptr sends later tests back to the probe.
    GUI_SetLocalAddressFunction(nullptr);
}

TEST(GUI_GetIP, AProbeThatCannotConnectAnswersTheUnknownAddress) {
    // A socket without the broadcast permission may not connect to the
    // broadcast address; nothing is sent either way.
    const std::string saved = GUI_GetLocalAddressProbeTarget();
    GUI_SetLocalAddressProbeTarget("255.255.255.255", 9);
    testing_support::LogRecorder recorder;
    EXPECT_EQ(GUI_GetIP(), "0.0.0.0");
    EXPECT_TRUE(recorder.contains("Return 0.0.0.0"));
    GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
}

TEST(GUI_GetIP, AProbeAimedAtLoopbackLearnsTheLoopbackAddress) {
    GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
    // With the probe aimed at loopback, the local end of the connection is 127.0.0.1.
    EXPECT_EQ(GUI_GetIP(), "127.0.0.1");
    GUI_SetLocalAddressProbeTarget("127.0.0.1", 9);
}
