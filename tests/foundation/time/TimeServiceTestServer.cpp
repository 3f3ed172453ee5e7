#include "TimeServiceTestServer.h"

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
struct SslDeleter {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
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
                               reinterpret_cast<const unsigned char*>("time service test"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    if (!AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert, NID_subject_key_identifier, "hash") ||
        !AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1") || X509_sign(cert, key.get(), EVP_sha256()) == 0) {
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
        listen(_listener, 8) != 0 || getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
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

TimeServiceTestServer::~TimeServiceTestServer() {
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

void TimeServiceTestServer::Handle(int connection) {
    std::unique_ptr<SSL, SslDeleter> ssl(SSL_new(static_cast<SSL_CTX*>(_context)));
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
        request.append(buffer, static_cast<size_t>(received));
    }
    const size_t pathStart = request.find(' ') + 1;
    int status = 200;
    std::string body;
    bool hang = false;
    {
        std::lock_guard lock(_mutex);
        _lastPath = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        status = _status;
        body = _body;
        hang = _hang;
    }
    _requests.fetch_add(1);

    if (hang) {
        // Wait for the client to close its end or for the server to stop.
        while (!_stop.load()) {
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
