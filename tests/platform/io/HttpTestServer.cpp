#include "HttpTestServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

bool AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        return false;
    }
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

std::string ToPem(X509* certificate) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(length));
}

std::string Response(int status, const std::string& reason, const std::string& body,
                     const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
}

// One accepted connection, over TLS or plain.
class Channel {
public:
    Channel(int connection, SSL_CTX* context) : _connection(connection) {
        if (context != nullptr) {
            _ssl = SSL_new(context);
            SSL_set_fd(_ssl, connection);
            _ready = SSL_accept(_ssl) == 1;
        }
    }
    ~Channel() {
        if (_ssl != nullptr) {
            if (_ready) {
                SSL_shutdown(_ssl);
            }
            SSL_free(_ssl);
            ERR_clear_error();
        }
    }
    bool Ready() const { return _ready; }
    int Read(char* buffer, int size) {
        return _ssl != nullptr ? SSL_read(_ssl, buffer, size)
                               : static_cast<int>(recv(_connection, buffer, static_cast<size_t>(size), 0));
    }
    void WriteAll(const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            const int size = static_cast<int>(data.size() - sent);
            const int written = _ssl != nullptr
                                    ? SSL_write(_ssl, data.data() + sent, size)
                                    : static_cast<int>(send(_connection, data.data() + sent,
                                                            static_cast<size_t>(size), MSG_NOSIGNAL));
            if (written <= 0) {
                return;
            }
            sent += static_cast<size_t>(written);
        }
    }

private:
    int _connection;
    SSL* _ssl = nullptr;
    bool _ready = true;
};

} // namespace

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
    return "{\"data\":\"1700000000000\"} \xE2\x9C\x93";
}

std::string HttpTestServer::BigBody() {
    std::string body(256 * 1024, 'x');
    for (size_t i = 0; i < body.size(); i += 1000) {
        body[i] = static_cast<char>('a' + (i / 1000) % 26);
    }
    return body;
}

HttpTestServer::HttpTestServer(const std::string& subjectAltNames, bool tls) : _tls(tls) {
    // A client that gives up closes its end; writing to it must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    if (!key || !certificate) {
        _error = "cannot make a key";
        return;
    }
    X509* cert = certificate.get();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("test server"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    if (!AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert, NID_subject_key_identifier, "hash") ||
        !AddExtension(cert, NID_subject_alt_name, subjectAltNames.c_str()) ||
        X509_sign(cert, key.get(), EVP_sha256()) == 0) {
        _error = "cannot make the certificate";
        return;
    }
    _certificatePem = ToPem(cert);

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    _context = context;
    if (context == nullptr || SSL_CTX_use_certificate(context, cert) != 1 ||
        SSL_CTX_use_PrivateKey(context, key.get()) != 1) {
        _error = "cannot set up TLS";
        return;
    }

    _listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 8) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        _error = "cannot listen on 127.0.0.1";
        if (_listener >= 0) {
            close(_listener);
        }
        _listener = -1;
        return;
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer() {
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
    std::lock_guard lock(_pathsMutex);
    return _paths;
}

void HttpTestServer::Serve() {
    while (!_stop.load()) {
        pollfd listening{_listener, POLLIN, 0};
        if (poll(&listening, 1, 20) <= 0) {
            continue;
        }
        const int connection = accept(_listener, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        // No single exchange may hold the server for long.
        timeval limit{5, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        Handle(connection);
        close(connection);
    }
}

void HttpTestServer::Handle(int connection) {
    Channel channel(connection, _tls ? static_cast<SSL_CTX*>(_context) : nullptr);
    if (!channel.Ready()) {
        return;
    }
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int received = channel.Read(buffer, sizeof buffer);
        if (received <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(received));
    }
    const size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    {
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
    } else if (path == "/hang") {
        // Wait for the client to close its end or for the server to stop.
        while (!_stop.load()) {
            pollfd peer{connection, POLLIN, 0};
            if (poll(&peer, 1, 20) > 0 && channel.Read(buffer, sizeof buffer) <= 0) {
                break;
            }
        }
    } else {
        channel.WriteAll(Response(404, "Not Found", "no such page: " + path));
    }
}

RefusingPort::RefusingPort() {
    _socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_socket >= 0 && bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        _port = ntohs(address.sin_port);
    }
}

RefusingPort::~RefusingPort() {
    if (_socket >= 0) {
        close(_socket);
    }
}
