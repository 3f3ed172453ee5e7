/*
 * Reads seconds from a replaceable source or, when none is set, from the steady clock, whose zero
 * point is arbitrary, so only differences between readings count.
 */
#include "platform/core/WallClock.h"

#include <chrono>

namespace Platform {
namespace {
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
} // namespace

double WallClock::Seconds() {
    if (const auto& source = Source()) {
        return source();
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<double()> source) {
    Source() = std::move(source);
}

} // namespace Platform
