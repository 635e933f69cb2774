#pragma once
// `openssl s_server -www` on 127.0.0.1 with a throw-away self-signed
// certificate for 127.0.0.1, for the TLS cases. It answers every request
// with an "HTTP/1.0 200 ok" status page.
#include <sys/types.h>

#include <string>

namespace testing_support {

class TlsTestServer {
public:
    explicit TlsTestServer(const std::string& folder);  // certificate files go here
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool started() const { return child > 0 && listeningPort > 0; }
    int port() const { return listeningPort; }
    // The certificate, to trust it.
    const std::string& certificate() const { return certificatePath; }

private:
    pid_t child = -1;
    int listeningPort = 0;
    std::string certificatePath;
};

}  // namespace testing_support
