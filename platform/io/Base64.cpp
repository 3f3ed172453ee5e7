/*
 * Turns bytes into padded Base64 text and back again. Encoding packs three bytes into a 24-bit
 * group and cuts it into four 6-bit indexes into Alphabet. Decoding first drops white space and
 * checks the whole text, and only then rebuilds the groups, so a failure is found before a byte is
 * produced. ValueOf is the inverse of Alphabet, so the two have to change together.
 */
#include "platform/io/Base64.h"

namespace Platform {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for '=' as well, which is why Decode tests for padding before it calls this.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 symbols.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += Alphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left over fills two symbols and two bytes fill three, with the missing low bits
        // zero. The single byte 0x4D gives indexes 19 and 16, so "TQ==".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            group |= std::uint32_t{bytes[i + 1]} << 8;
        }
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

ValueResult<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    using Result = ValueResult<std::vector<std::uint8_t>>;
    std::string symbols;
    symbols.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        if (c != '=' && ValueOf(c) < 0) {
            // The position counts from the start of the caller's text, skipped white space
            // included.
            return Result::Failure("not Base64: unexpected character at position " + std::to_string(i));
        }
        symbols += c;
    }
    // Lets the decoding loop read four symbols at a time without passing the end.
    if (symbols.size() % 4 != 0) {
        return Result::Failure("not Base64: length " + std::to_string(symbols.size()) +
                               " is not a multiple of four");
    }
    const size_t firstPad = symbols.find('=');
    // Counts everything from the first '=' to the end, so "ab=c" has a padding of 2 and is caught
    // by the search for a later symbol instead.
    const size_t padding = firstPad == std::string::npos ? 0 : symbols.size() - firstPad;
    if (padding > 2 ||
        (firstPad != std::string::npos && symbols.find_first_not_of('=', firstPad) != std::string::npos)) {
        return Result::Failure("not Base64: misplaced padding");
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    for (size_t i = 0; i < symbols.size(); i += 4) {
        std::uint32_t group = 0;
        int count = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = symbols[i + j];
            group <<= 6;
            if (c != '=') {
                group |= static_cast<std::uint32_t>(ValueOf(c));
                ++count;
            }
        }
        // At most two of the four symbols are padding, so the first byte is always complete.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (count >= 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
    }
    return Result::Success(std::move(bytes));
}

} // namespace Platform
