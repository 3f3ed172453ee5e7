/*
 * Serves canned HTTPS answers from one worker thread while the test thread sets them and reads
 * back what was asked. The constructor builds the TLS context, opens the listener and only then
 * starts the thread; a failure on the way leaves its text in the error and no thread. Each
 * connection is shaken hands with, read up to the end of its headers, answered or left hanging,
 * and closed down. The answer, the hang flag and the last path are shared under the mutex, while
 * the stop flag and request count are atomic.
 */
#include "TimeServiceTestServer.h"

#include <csignal>
#include <memory>
#include <poll.h>

#include "tests/support/TlsTestSupport.h"

namespace {

using TlsTestSupport::SslDeleter;

std::string ReasonOf(int status) {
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

} // namespace

TimeServiceTestServer::TimeServiceTestServer() {
    // A client that gives up closes its end; writing to it must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);

    SSL_CTX* context = nullptr;
    _error = TlsTestSupport::MakeServerContext("time service test", "IP:127.0.0.1", context, _certificatePem);
    _context = context;
    if (!_error.empty()) {
        return;
    }
    _listener = LoopbackTestSupport::Listen(_port, _error);
    if (_listener < 0) {
        return;
    }
    _thread = std::thread([this] { Serve(); });
}

TimeServiceTestServer::~TimeServiceTestServer() {
    // The stop flag comes first, or the join would wait for a loop that has no reason to end. The
    // listener and the context are released only after the join, because the worker uses both.
    _stop.store(true);
    if (_thread.joinable()) {
        _thread.join();
    }
    if (_listener >= 0) {
        close(_listener);
    }
    SSL_CTX_free(static_cast<SSL_CTX*>(_context));
}

std::string TimeServiceTestServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(_port) + path;
}

void TimeServiceTestServer::Answer(int status, std::string body) {
    std::lock_guard lock(_mutex);
    _status = status;
    _body = std::move(body);
    // A new answer also ends hanging for later requests. One already hanging keeps waiting, since
    // it works from its own copy of the flag.
    _hang = false;
}

void TimeServiceTestServer::Hang() {
    std::lock_guard lock(_mutex);
    _hang = true;
}

std::string TimeServiceTestServer::LastPath() const {
    std::lock_guard lock(_mutex);
    return _lastPath;
}

void TimeServiceTestServer::Serve() {
    LoopbackTestSupport::ServeOneAtATime(_listener, _stop, [this](int connection) { Handle(connection); });
}

void TimeServiceTestServer::Handle(int connection) {
    std::unique_ptr<SSL, SslDeleter> ssl(SSL_new(static_cast<SSL_CTX*>(_context)));
    SSL_set_fd(ssl.get(), connection);
    if (SSL_accept(ssl.get()) != 1) {
        // OpenSSL keeps errors in a queue per thread, and this thread serves the next connection
        // too, so leftovers are dropped on each way out.
        ERR_clear_error();
        return;
    }
    std::string request;
    char buffer[4096];
    // The headers may come in several reads, so they are gathered until the blank line that ends
    // them. A request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int received = SSL_read(ssl.get(), buffer, sizeof buffer);
        if (received <= 0) {
            ERR_clear_error();
            return;
        }
        request.append(buffer, static_cast<size_t>(received));
    }
    // For "GET /epochTime HTTP/1.1" the path starts at 4 and the next space is at 14, which gives
    // the 10 characters of "/epochTime".
    const size_t pathStart = request.find(' ') + 1;
    int status = 200;
    std::string body;
    bool hang = false;
    {
        // The answer is copied out so that the lock is not held during slow network writes or a
        // hang.
        std::lock_guard lock(_mutex);
        _lastPath = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        status = _status;
        body = _body;
        hang = _hang;
    }
    // Counted after the path is stored, so a test that sees the new count also finds that
    // request's path.
    _requests.fetch_add(1);

    if (hang) {
        // Wait for the client to close its end or for the server to stop.
        while (!_stop.load()) {
            // The 20 ms limit lets the loop look at the stop flag again even when the client stays
            // silent.
            pollfd peer{connection, POLLIN, 0};
            if (poll(&peer, 1, 20) > 0 && SSL_read(ssl.get(), buffer, sizeof buffer) <= 0) {
                break;
            }
        }
        ERR_clear_error();
        return;
    }
    const std::string response = "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
                                 "\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < response.size()) {
        const int written = SSL_write(ssl.get(), response.data() + sent, static_cast<int>(response.size() - sent));
        if (written <= 0) {
            break;
        }
        sent += static_cast<size_t>(written);
    }
    SSL_shutdown(ssl.get());
    ERR_clear_error();
}
