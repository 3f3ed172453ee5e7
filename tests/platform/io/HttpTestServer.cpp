/*
 * Serves fixed answers over TLS or plain HTTP on the loopback address, for tests of an HTTP
 * client. One background thread takes connections one at a time, reads the request header, records
 * the path and picks the answer by that path. The test's thread shares two things with it: the
 * stop flag, which is atomic, and the list of paths, which a mutex guards. The thread starts only
 * after the listener is ready, and the destructor waits for it before releasing anything it uses.
 */
#include "HttpTestServer.h"

#include <poll.h>
#include <sys/socket.h>

#include "tests/support/TlsTestSupport.h"

namespace {

// The length counts bytes, not characters. Each extra header must bring its own line ending, since
// the next header follows directly.
std::string Response(int status, const std::string& reason, const std::string& body,
                     const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
}

// One accepted connection, over TLS or plain.
class Channel {
public:
    // The descriptor is borrowed: neither this class nor SSL_free closes it. Without a context
    // there is no handshake and the channel is ready at once; with one, a failed handshake leaves
    // it not ready, and it must not be read or written.
    Channel(int connection, SSL_CTX* context) : _connection(connection) {
        if (context != nullptr) {
            _ssl = SSL_new(context);
            SSL_set_fd(_ssl, connection);
            _ready = SSL_accept(_ssl) == 1;
        }
    }
    ~Channel() {
        if (_ssl != nullptr) {
            // OpenSSL does not allow a shutdown on a connection whose handshake failed.
            if (_ready) {
                SSL_shutdown(_ssl);
            }
            SSL_free(_ssl);
            // The error queue belongs to the thread, which goes on to serve other connections; old
            // entries would distort the result of later calls.
            ERR_clear_error();
        }
    }
    bool Ready() const { return _ready; }
    // Zero or less means that the peer has closed or the connection failed; the callers treat both
    // alike.
    int Read(char* buffer, int size) {
        return _ssl != nullptr ? SSL_read(_ssl, buffer, size)
                               : static_cast<int>(recv(_connection, buffer, static_cast<size_t>(size), 0));
    }
    // False once the peer is gone.
    bool WriteAll(const std::string& data) {
        size_t sent = 0;
        // A single send may take only part of the data, so the loop goes on from the first byte
        // not yet taken.
        while (sent < data.size()) {
            const int size = static_cast<int>(data.size() - sent);
            // On a plain socket, MSG_NOSIGNAL turns a write to a closed connection into an error
            // return instead of a SIGPIPE that would end the test process.
            const int written = _ssl != nullptr
                                    ? SSL_write(_ssl, data.data() + sent, size)
                                    : static_cast<int>(send(_connection, data.data() + sent,
                                                            static_cast<size_t>(size), MSG_NOSIGNAL));
            if (written <= 0) {
                return false;
            }
            sent += static_cast<size_t>(written);
        }
        return true;
    }

private:
    int _connection;
    SSL* _ssl = nullptr;
    bool _ready = true;
};

} // namespace

// 1024 bytes: the values 0 to 255 in order, four times over.
std::vector<unsigned char> HttpTestServer::BytesBody() {
    std::vector<unsigned char> bytes;
    for (int round = 0; round < 4; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes.push_back(static_cast<unsigned char>(value));
        }
    }
    return bytes;
}

std::string HttpTestServer::TextBody() {
    // Ends in a character of three UTF-8 bytes, so its length in bytes differs from its length in
    // characters.
    return "{\"data\":\"1700000000000\"} \xE2\x9C\x93";
}

std::string HttpTestServer::BigBody() {
    std::string body(256 * 1024, 'x');
    // Every thousandth byte is a letter that moves through the alphabet: a at 0, b at 1000, and a
    // again at 26,000. The body is therefore not one uniform run.
    for (size_t i = 0; i < body.size(); i += 1000) {
        body[i] = static_cast<char>('a' + (i / 1000) % 26);
    }
    return body;
}

HttpTestServer::HttpTestServer(const std::string& subjectAltNames, bool tls) : _tls(tls) {
    SSL_CTX* context = nullptr;
    _error = TlsTestSupport::StartServer("test server", subjectAltNames, context, _certificatePem, _listener, _port);
    // Stored before the early return, so the destructor frees the context even when the listener
    // failed.
    _context = context;
    if (_listener < 0) {
        return;
    }
    // Comes last, because the new thread reads the listener, the port and the context straight
    // away.
    _thread = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer() {
    // The order matters: the flag lets the thread leave its loops, the join waits until it has,
    // and only then may the listener and the context go. The flag alone would not do, as a
    // connection could still be using them.
    _stop.store(true);
    if (_thread.joinable()) {
        _thread.join();
    }
    if (_listener >= 0) {
        close(_listener);
    }
    SSL_CTX_free(static_cast<SSL_CTX*>(_context));
}

std::string HttpTestServer::Url(const std::string& path) const {
    return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port) + path;
}

std::vector<std::string> HttpTestServer::Paths() const {
    // Returns a copy made under the lock, since tests ask for the paths while the server thread
    // may be adding one.
    std::lock_guard lock(_pathsMutex);
    return _paths;
}

void HttpTestServer::Serve() {
    LoopbackTestSupport::ServeOneAtATime(_listener, _stop, [this](int connection) { Handle(connection); });
}

void HttpTestServer::Handle(int connection) {
    Channel channel(connection, _tls ? static_cast<SSL_CTX*>(_context) : nullptr);
    if (!channel.Ready()) {
        return;
    }
    std::string request;
    char buffer[4096];
    // The header may arrive in several pieces, and the blank line marks its end. A peer that
    // leaves before then gets no answer and leaves no path behind.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int received = channel.Read(buffer, sizeof buffer);
        if (received <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(received));
    }
    // In "GET /text HTTP/1.1" the path starts at 4 and the next space is at 9, which gives the
    // five characters "/text".
    const size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    {
        // Recorded before the answer is sent, so a test can wait for the path of a request that is
        // never answered.
        std::lock_guard lock(_pathsMutex);
        _paths.push_back(path);
    }

    const std::string here = "127.0.0.1:" + std::to_string(_port);
    if (path == "/text") {
        channel.WriteAll(Response(200, "OK", TextBody()));
    } else if (path == "/bytes") {
        const auto bytes = BytesBody();
        channel.WriteAll(Response(200, "OK", std::string(bytes.begin(), bytes.end())));
    } else if (path == "/big") {
        channel.WriteAll(Response(200, "OK", BigBody()));
    } else if (path == "/redirect") {
        channel.WriteAll(Response(302, "Found", "", "Location: https://" + here + "/text\r\n"));
    } else if (path == "/redirect-plain") {
        channel.WriteAll(Response(302, "Found", "", "Location: http://" + here + "/text\r\n"));
    } else if (path == "/huge" || path == "/huge-unannounced") {
        // 128 MiB, or a body of no announced length, sent until the client hangs up.
        const std::string header = path == "/huge"
                                       ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(HugeBodyBytes) +
                                             "\r\nConnection: close\r\n\r\n"
                                       : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::string chunk(64 * 1024, 'x');
        std::int64_t sent = 0;
        bool open = channel.WriteAll(header);
        // Up to 2048 chunks of 64 KiB make 128 MiB. The stop flag is checked between chunks, so
        // the destructor need not wait for the whole body.
        while (open && !_stop.load() && sent < HugeBodyBytes) {
            open = channel.WriteAll(chunk);
            sent += static_cast<std::int64_t>(chunk.size());
        }
    } else if (path == "/hang") {
        // Wait for the client to close its end or for the server to stop.
        while (!_stop.load()) {
            pollfd peer{connection, POLLIN, 0};
            // The wait of 20 ms bounds how late the stop flag is noticed. A closed connection also
            // counts as readable, so it takes a read to tell it from further data, which is
            // ignored.
            if (poll(&peer, 1, 20) > 0 && channel.Read(buffer, sizeof buffer) <= 0) {
                break;
            }
        }
    } else {
        channel.WriteAll(Response(404, "Not Found", "no such page: " + path));
    }
}
