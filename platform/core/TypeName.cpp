/*
 * Turns a type's runtime name into readable text. The mangled name is demangled, its outer
 * namespaces are joined with dots, and what follows the last such dot becomes the short name. Both
 * forms are worked out on first request and kept in one table behind a mutex, from which the
 * public functions return copies.
 */
#include "platform/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Platform {
namespace {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its text with malloc, so the pointer has to release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Only the "::" outside template brackets separate namespaces.
std::string JoinNamespaces(const std::string& text) {
    std::string out;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        }
        // "A::B<C::D>" becomes "A.B<C::D>": at depth 1 the colons are copied as they are.
        if (depth == 0 && c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            out += '.';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// "A.B<C::D>" gives "B<C::D>"; without a dot outside brackets the full name is returned.
std::string ShortName(const std::string& full) {
    int depth = 0;
    size_t cut = std::string::npos;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (full[i] == '.' && depth == 0) {
            cut = i;
        }
    }
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

// Names are asked for often (objects are renamed after every move) and demangling is slow, so
// each type's names are worked out once. Any thread may ask.
struct Names {
    std::string full;
    std::string shortName;
};

const Names& NamesOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, Names> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = known.find(std::type_index(type));
    if (found == known.end()) {
        std::string full = JoinNamespaces(Demangle(type));
        std::string shortName = ShortName(full);
        found = known.emplace(std::type_index(type), Names{std::move(full), std::move(shortName)}).first;
    }
    // The reference stays valid after the lock is released: entries are never erased, and
    // rehashing does not move them.
    return found->second;
}

} // namespace

std::string FullTypeName(const std::type_info& type) { return NamesOf(type).full; }

std::string ShortTypeName(const std::type_info& type) { return NamesOf(type).shortName; }

} // namespace Platform
