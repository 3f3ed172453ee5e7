/*
 * Holds a replaceable callback and asks it again on each read, so a change shows at once.
 */
#include "foundation/services/RemoteConfigSwitch.h"

#include <utility>

namespace Tovrik::GameInitializer {

namespace {
std::function<bool()>& Reader() {
    // Allocated once and never deleted, so it stays usable during static destruction.
    static auto* reader = new std::function<bool()>();
    return *reader;
}
} // namespace

bool RemoteConfigSwitch::IsOn() {
    const auto& reader = Reader();
    return reader && reader();
}

void RemoteConfigSwitch::SetReader(std::function<bool()> reader) {
    Reader() = std::move(reader);
}

} // namespace Tovrik::GameInitializer
