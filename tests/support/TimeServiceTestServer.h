#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <poll.h>
#include <random>
#include <string>
#include <thread>

#include "tests/support/LoopbackTlsServer.h"

// A local HTTPS stand-in for the time service: one connection at a time on 127.0.0.1 and a port
// the system picks, with a self-signed certificate for "IP:127.0.0.1" made at start. Every
// request, whatever its path, gets the answer set last: a status and body; a hang (reads the
// request and never replies, until the client gives up or the server stops); bytes that are no
// HTTP at all; the answer sent one byte at a time; or a flood, a body of the given length (or of
// none announced) sent until the client hangs up.
class TimeServiceTestServer : public LoopbackTlsServer {
public:
    TimeServiceTestServer() : LoopbackTlsServer("time service test", "IP:127.0.0.1") {
        Serve([this](int connection) { Handle(connection); });
    }
    ~TimeServiceTestServer() { Stop(); }

    std::string Url(const std::string& path = "/epochTime") const { return LoopbackTlsServer::Url(path); }

    void Answer(int status, std::string body) { Set(Mode::Answer, status, std::move(body)); }
    void Hang() { Set(Mode::Hang, 200, {}); }
    void Garbage() { Set(Mode::Garbage, 200, {}); }
    // The answer, one byte each interval.
    void Trickle(int status, std::string body, std::chrono::milliseconds interval) {
        Set(Mode::Trickle, status, std::move(body), interval);
    }
    // A body of bytes announced (0: none announced), sent until the client hangs up.
    void Flood(std::int64_t announcedBytes) { Set(Mode::Flood, 200, {}, {}, announcedBytes); }

    // Requests read so far.
    int RequestCount() const { return _requests.load(); }
    std::string LastPath() const {
        std::lock_guard lock(_mutex);
        return _lastPath;
    }

private:
    enum class Mode { Answer, Hang, Garbage, Trickle, Flood };

    void Set(Mode mode, int status, std::string body, std::chrono::milliseconds interval = {},
             std::int64_t announced = 0) {
        std::lock_guard lock(_mutex);
        _mode = mode;
        _status = status;
        _body = std::move(body);
        _interval = interval;
        _announced = announced;
    }

    static std::string ReasonOf(int status) {
        switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

    // False once the client is gone.
    static bool WriteAll(SSL* ssl, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const int written = SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent));
            if (written <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(written);
        }
        return true;
    }

    void Handle(int connection) {
        std::unique_ptr<SSL, TlsTestSupport::SslDeleter> ssl(SSL_new(Context()));
        SSL_set_fd(ssl.get(), connection);
        if (SSL_accept(ssl.get()) != 1) {
            ERR_clear_error();
            return;
        }
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int received = SSL_read(ssl.get(), buffer, sizeof buffer);
            if (received <= 0) {
                ERR_clear_error();
                return;
            }
            request.append(buffer, static_cast<std::size_t>(received));
        }
        const std::size_t pathStart = request.find(' ') + 1;
        Mode mode;
        int status = 200;
        std::string body;
        std::chrono::milliseconds interval;
        std::int64_t announced = 0;
        {
            std::lock_guard lock(_mutex);
            _lastPath = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
            mode = _mode;
            status = _status;
            body = _body;
            interval = _interval;
            announced = _announced;
        }
        _requests.fetch_add(1);

        const std::string response =
            "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        switch (mode) {
        case Mode::Answer:
            WriteAll(ssl.get(), response);
            break;
        case Mode::Hang:
            // Wait for the client to close its end or for the server to stop.
            while (!Stopping()) {
                pollfd peer{connection, POLLIN, 0};
                if (poll(&peer, 1, 20) > 0 && SSL_read(ssl.get(), buffer, sizeof buffer) <= 0) {
                    break;
                }
            }
            break;
        case Mode::Garbage: {
            std::mt19937 random(7);
            std::string noise(512, '\0');
            for (char& c : noise) {
                c = static_cast<char>(random());
            }
            WriteAll(ssl.get(), noise);
            break;
        }
        case Mode::Trickle:
            for (std::size_t i = 0; i < response.size() && !Stopping(); ++i) {
                if (!WriteAll(ssl.get(), response.substr(i, 1))) {
                    break;
                }
                std::this_thread::sleep_for(interval);
            }
            break;
        case Mode::Flood: {
            const std::string header =
                "HTTP/1.1 200 OK\r\n" +
                (announced > 0 ? "Content-Length: " + std::to_string(announced) + "\r\n" : std::string()) +
                "Connection: close\r\n\r\n";
            const std::string chunk(64 * 1024, 'x');
            bool open = WriteAll(ssl.get(), header);
            while (open && !Stopping()) {
                open = WriteAll(ssl.get(), chunk);
            }
            break;
        }
        }
        SSL_shutdown(ssl.get());
        ERR_clear_error();
    }

    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    Mode _mode = Mode::Answer;
    int _status = 200;
    std::string _body;
    std::chrono::milliseconds _interval{};
    std::int64_t _announced = 0;
    std::string _lastPath;
};
