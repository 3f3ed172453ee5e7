/*
 * Answers by calling the installed reader anew on each query, and gives false while none is
 * installed.
 */
#include "foundation/time/LocalTimeSwitch.h"

#include <utility>

namespace {
std::function<bool()>& Reader() {
    static auto* reader = new std::function<bool()>();
    return *reader;
}
} // namespace

bool LocalTimeSwitch::IsOn() {
    const auto& reader = Reader();
    return reader && reader();
}

void LocalTimeSwitch::SetReader(std::function<bool()> reader) {
    Reader() = std::move(reader);
}
