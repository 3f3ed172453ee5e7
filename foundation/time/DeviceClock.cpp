/*
 * Takes milliseconds from a replaceable source, or from the platform clock while none is set; the
 * UTC and local readings share that number, so a new source moves both.
 */
#include "foundation/time/DeviceClock.h"

#include <utility>

namespace {
std::function<std::int64_t()>& Source() {
    // Created on first use and never deleted, so it stays usable during program exit.
    static auto* source = new std::function<std::int64_t()>();
    return *source;
}
} // namespace

std::int64_t DeviceClock::NowUnixMilliseconds() {
    const auto& source = Source();
    return source ? source() : Platform::DateTime::NowUnixMilliseconds();
}

Platform::DateTime DeviceClock::UtcNow() {
    return Platform::DateTime::FromUnixMilliseconds(NowUnixMilliseconds());
}

Platform::DateTime DeviceClock::LocalNow() {
    return Platform::DateTime::LocalFromUnixMilliseconds(NowUnixMilliseconds());
}

void DeviceClock::SetSource(std::function<std::int64_t()> source) {
    Source() = std::move(source);
}
