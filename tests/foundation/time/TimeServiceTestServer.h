#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/LoopbackTestSupport.h"

// A local HTTPS stand-in for the time service: one connection at a time on 127.0.0.1 and a port
// the system picks, with a self-signed certificate for "IP:127.0.0.1" made at start. Every
// request, whatever its path, gets the answer set last; a hanging answer reads the request and
// never replies, until the client gives up or the server stops.
class TimeServiceTestServer {
public:
    TimeServiceTestServer();
    ~TimeServiceTestServer();
    TimeServiceTestServer(const TimeServiceTestServer&) = delete;
    TimeServiceTestServer& operator=(const TimeServiceTestServer&) = delete;

    bool IsRunning() const { return _listener >= 0; }
    const std::string& Error() const { return _error; }
    const std::string& CertificatePem() const { return _certificatePem; }
    std::string Url(const std::string& path = "/epochTime") const;

    void Answer(int status, std::string body);
    void Hang();
    // Requests read so far.
    int RequestCount() const { return _requests.load(); }
    std::string LastPath() const;

private:
    void Serve();
    void Handle(int connection);

    void* _context = nullptr; // SSL_CTX
    std::string _certificatePem;
    std::string _error;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    int _status = 200;
    std::string _body;
    bool _hang = false;
    std::string _lastPath;
    std::thread _thread;
};
