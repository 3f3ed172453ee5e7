/*
 * Serves scripted replies over TLS and records what was asked. The test's thread sets routes and
 * reads the records, while the serving thread of the base class takes each connection through
 * handshake, one request, lookup, delay and one reply. The two threads share the route table and
 * the request list, both under one mutex. A route is copied when its request has been read, so an
 * answer must be set before the client asks.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include "tests/support/LoopbackTlsServer.h"

// An HTTPS server on 127.0.0.1 whose answers the test sets per path: a status, a body, and a delay
// before answering. Every request is kept (method, path, body). One connection at a time.
//   ScriptedHttpsServer server;
//   server.Answer("/config", 200, R"({"a":"1"})");
//   ... client trusts server.CertificatePem() and GETs server.Url("/config")
class ScriptedHttpsServer : public LoopbackTlsServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };

    // The serving thread starts in the body, when the mutex, routes and list it uses are already
    // built.
    ScriptedHttpsServer() : LoopbackTlsServer("scripted server", "DNS:localhost,IP:127.0.0.1") {
        Serve([this](int connection) { Handle(connection); });
    }
    // Joins the thread while those members still exist; the base destructor runs only after they
    // are destroyed.
    ~ScriptedHttpsServer() { Stop(); }

    // Paths without an answer get 404.
    void Answer(const std::string& path, int status, std::string body,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        std::lock_guard lock(_mutex);
        // A second answer for the same path replaces the first.
        _routes[path] = Route{status, std::move(body), delay};
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        // A copy, so the caller can go through it without the lock while serving goes on.
        return _requests;
    }

private:
    void Handle(int connection) {
        SSL* ssl = SSL_new(Context());
        SSL_set_fd(ssl, connection);
        // A client that rejects the certificate fails here and leaves no request behind.
        if (SSL_accept(ssl) == 1) {
            Exchange(ssl, connection);
            SSL_shutdown(ssl);
        }
        // Frees the TLS state but not the socket, which ServeOneAtATime closes.
        SSL_free(ssl);
        // OpenSSL keeps its errors per thread and the connections share this one, so leftovers
        // could be taken for errors of the next.
        ERR_clear_error();
    }

    void Exchange(SSL* ssl, int connection) {
        std::string data;
        char buffer[4096];
        // One read may bring part of the headers, or the headers and some of the body, so the
        // bytes are gathered until the blank line.
        while (data.find("\r\n\r\n") == std::string::npos) {
            const int received = SSL_read(ssl, buffer, sizeof buffer);
            if (received <= 0) {
                return;
            }
            data.append(buffer, static_cast<size_t>(received));
        }
        const size_t headerEnd = data.find("\r\n\r\n") + 4;
        Request request;
        request.method = data.substr(0, data.find(' '));
        const size_t pathStart = data.find(' ') + 1;
        // For "GET /config HTTP/1.1" the spaces are at 3 and 11, so the path starts at 4 and is 7
        // long. A query string stays in it and takes part in the lookup.
        request.path = data.substr(pathStart, data.find(' ', pathStart) - pathStart);
        const size_t length = ContentLength(data.substr(0, headerEnd));
        while (data.size() < headerEnd + length) {
            const int received = SSL_read(ssl, buffer, sizeof buffer);
            if (received <= 0) {
                return;
            }
            data.append(buffer, static_cast<size_t>(received));
        }
        request.body = data.substr(headerEnd, length);
        Route route{404, "no such page", std::chrono::milliseconds(0)};
        {
            std::lock_guard lock(_mutex);
            // Recorded before the delay and the reply, so a client that has its answer, or gave up
            // waiting, finds its request listed. The lock ends with this block and is not held
            // during the delay.
            _requests.push_back(request);
            if (auto found = _routes.find(request.path); found != _routes.end()) {
                route = found->second;
            }
        }
        // Waits out the delay unless the server stops first, or the client gives up (anything
        // arriving now is its goodbye), so a slow answer does not hold up the next test's requests.
        const auto until = std::chrono::steady_clock::now() + route.delay;
        while (std::chrono::steady_clock::now() < until && !Stopping()) {
            pollfd peer{connection, POLLIN, 0};
            // Waiting in slices of 5 ms lets the loop notice a stop soon, however long the delay.
            if (poll(&peer, 1, 5) > 0) {
                return;
            }
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(route.status) +
                                   " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                                   std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body;
        SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
    }

    static size_t ContentLength(const std::string& headers) {
        for (const char* name : {"Content-Length: ", "content-length: "}) {
            const size_t at = headers.find(name);
            if (at != std::string::npos) {
                // stoul stops at the first character that is no digit, so "12" followed by the
                // line end and more headers gives 12.
                return static_cast<size_t>(std::stoul(headers.substr(at + std::string(name).size())));
            }
        }
        // Without the header no body is awaited, as for a plain GET.
        return 0;
    }

    mutable std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::vector<Request> _requests;
};
