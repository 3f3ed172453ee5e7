#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackTestSupport.h"

// A tiny HTTPS server for tests: one connection at a time on 127.0.0.1 and a port the system
// picks, with a self-signed certificate made at start for the given subject names.
//   /text     200, a short text          /bytes   200, every byte value four times
//   /big      200, 256 KiB               /missing 404 with a body
//   /redirect 302 to /text over https      /redirect-plain   302 to /text over plain http
//   /hang     reads the request and never answers (until the client gives up or the server stops)
//   /huge     200 announcing 128 MiB      /huge-unannounced 200 without a length
//             (both send until the client hangs up)
class HttpTestServer {
public:
    // subjectAltNames in OpenSSL's form, e.g. "DNS:localhost,IP:127.0.0.1".
    // Without TLS it serves plain http (the certificate is still made, and unused).
    explicit HttpTestServer(const std::string& subjectAltNames = "DNS:localhost,IP:127.0.0.1",
                            bool tls = true);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    bool IsRunning() const { return _listener >= 0; }
    const std::string& Error() const { return _error; }
    int Port() const { return _port; }
    const std::string& CertificatePem() const { return _certificatePem; }
    std::string Url(const std::string& path) const;
    // Requests served so far (paths).
    std::vector<std::string> Paths() const;

    static constexpr std::int64_t HugeBodyBytes = 128LL * 1024 * 1024;

    static std::vector<unsigned char> BytesBody();
    static std::string TextBody();
    static std::string BigBody();

private:
    void Serve();
    void Handle(int connection);

    bool _tls = true;
    void* _context = nullptr; // SSL_CTX
    std::string _certificatePem;
    std::string _error;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _pathsMutex;
    std::vector<std::string> _paths;
    std::thread _thread;
};
