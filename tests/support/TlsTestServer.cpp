#include "support/TlsTestServer.h"

#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testing_support {

namespace {

// Probes with a plain TCP connect to loopback; any connect that does not return 0 counts as not
// listening.
bool accepts(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return ok;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::string& folder) {
    certificatePath = folder + "/cert.pem";
    const std::string key = folder + "/key.pem";
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
        "/CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + certificatePath + "' >/dev/null 2>&1";
    // When openssl cannot write the files, child stays -1 and listeningPort 0, so started()
    // reports false.
    if (std::system(make.c_str()) != 0) return;
    const int port = closedLoopbackPort();
    child = fork();
    if (child == 0) {
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        // The child's output goes to /dev/null, and _exit(127) runs only if execlp fails.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        freopen("/dev/null", "r", stdin);
        execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
               certificatePath.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Polls up to 500 times 20 ms apart, about 10 seconds; a failed fork (child -1) skips polling
    // and leaves listeningPort 0.
    for (int attempt = 0; attempt < 500 && child > 0; ++attempt) {
        if (accepts(port)) {
            listeningPort = port;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TlsTestServer::~TlsTestServer() {
    if (child > 0) {
        // SIGTERM, then waitpid, so the ended child is reaped.
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
}

}  // namespace testing_support
