#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include <openssl/ssl.h>

#include "tests/support/LoopbackTestSupport.h"
#include "tests/support/TlsTestSupport.h"

// What the local HTTPS test servers share: a self-signed certificate made at start, a listener on
// 127.0.0.1 at a port the system picks, and a thread that hands connections, one at a time, to
// the server's own exchange. A server starts serving last in its constructor and stops first in
// its destructor, so the exchange never runs on a half-made or half-gone server.
class LoopbackTlsServer {
public:
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    bool IsRunning() const { return _listener >= 0; }
    const std::string& Error() const { return _error; }
    const std::string& CertificatePem() const { return _certificatePem; }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(_port) + path; }

protected:
    // commonName names the certificate; subjectAltNames in OpenSSL's form ("IP:127.0.0.1").
    LoopbackTlsServer(const char* commonName, const std::string& subjectAltNames) {
        _error = TlsTestSupport::StartServer(commonName, subjectAltNames, _context, _certificatePem, _listener, _port);
    }
    ~LoopbackTlsServer() {
        Stop();
        if (_listener >= 0) {
            close(_listener);
        }
        SSL_CTX_free(_context);
    }

    void Serve(std::function<void(int connection)> exchange) {
        if (_listener < 0) {
            return;
        }
        _thread = std::thread([this, exchange = std::move(exchange)] {
            LoopbackTestSupport::ServeOneAtATime(_listener, _stop, exchange);
        });
    }
    void Stop() {
        _stop.store(true);
        if (_thread.joinable()) {
            _thread.join();
        }
    }
    bool Stopping() const { return _stop.load(); }
    SSL_CTX* Context() const { return _context; }

private:
    SSL_CTX* _context = nullptr;
    std::string _certificatePem;
    std::string _error;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};
