#pragma once

#include <csignal>
#include <memory>
#include <string>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "tests/support/LoopbackTestSupport.h"

// The TLS side of the local test servers: a self-signed certificate made on the spot and the
// server context that presents it, shared by every test target that runs one.
namespace TlsTestSupport {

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

inline bool AddExtension(X509* certificate, int nid, const char* value) {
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

inline std::string ToPem(X509* certificate) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(length));
}

// Makes a P-256 key and a self-signed CA certificate for commonName and subjectAltNames (in
// OpenSSL's form, e.g. "DNS:localhost,IP:127.0.0.1"), valid from an hour ago for a day, and a
// server context presenting them. Returns an empty text on success, else what failed. context
// is set whenever one was made, also on a later failure; the caller frees it.
inline std::string MakeServerContext(const char* commonName, const std::string& subjectAltNames,
                                     SSL_CTX*& context, std::string& certificatePem) {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    if (!key || !certificate) {
        return "cannot make a key";
    }
    X509* cert = certificate.get();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    if (!AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert, NID_subject_key_identifier, "hash") ||
        !AddExtension(cert, NID_subject_alt_name, subjectAltNames.c_str()) ||
        X509_sign(cert, key.get(), EVP_sha256()) == 0) {
        return "cannot make the certificate";
    }
    certificatePem = ToPem(cert);

    context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr || SSL_CTX_use_certificate(context, cert) != 1 ||
        SSL_CTX_use_PrivateKey(context, key.get()) != 1) {
        return "cannot set up TLS";
    }
    return {};
}

// What every local TLS test server does first: ignores SIGPIPE (a client that gives up closes
// its end, and writing to it must not end the test program), makes its certificate and context,
// and listens on 127.0.0.1. Returns an empty text on success, else what failed; listener is -1
// until it listens.
inline std::string StartServer(const char* commonName, const std::string& subjectAltNames, SSL_CTX*& context,
                               std::string& certificatePem, int& listener, int& port) {
    std::signal(SIGPIPE, SIG_IGN);
    std::string error = MakeServerContext(commonName, subjectAltNames, context, certificatePem);
    if (error.empty()) {
        listener = LoopbackTestSupport::Listen(port, error);
    }
    return error;
}

} // namespace TlsTestSupport
