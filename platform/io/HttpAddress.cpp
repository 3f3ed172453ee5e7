/*
 * Decides whether an address may be fetched, using libcurl's own URL parser rather than text
 * matching. CheckAllowed parses the text, compares the lower-cased scheme, and asks IsLoopbackHost
 * about the host only when the scheme is http.
 */
#include "platform/io/HttpAddress.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <memory>
#include <string>

#include <curl/curl.h>

namespace Platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taken as unsigned char because std::tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A URL part, or an empty text when the part is missing.
std::string Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || value == nullptr) {
        return {};
    }
    // Copied before curl_free gives libcurl's buffer back.
    std::string text(value);
    curl_free(value);
    return text;
}

} // namespace

bool HttpAddress::IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(host);
    if (lower == "localhost" || lower == "[::1]" || lower == "::1") {
        return true;
    }
    in_addr address{};
    if (inet_pton(AF_INET, lower.c_str(), &address) == 1) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&address.s_addr);
        return bytes[0] == 127;
    }
    return false;
}

ValueResult<std::string> HttpAddress::CheckAllowed(std::string_view urlText) {
    const std::string quoted = "\"" + std::string(urlText) + "\"";
    using Result = ValueResult<std::string>;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) {
        return Result::Failure("cannot read the address " + quoted + ": out of memory");
    }
    const std::string text(urlText);
    // The flag lets schemes unknown to libcurl parse too, so they reach the refusal below instead
    // of being reported as invalid.
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return Result::Failure("not a valid address: " + quoted);
    }
    const std::string scheme = Lower(Part(url.get(), CURLUPART_SCHEME));
    if (scheme == "https" || (scheme == "http" && IsLoopbackHost(Part(url.get(), CURLUPART_HOST)))) {
        return Result::Success(scheme);
    }
    return Result::Failure("refused to fetch " + quoted +
                           ": only https:// addresses are fetched (http:// only on the loopback address)");
}

} // namespace Platform
