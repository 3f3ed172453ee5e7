// The time service's reply: any text gives a game time the clock can hold, nothing, or a fault
// to log; never a time and a fault together.
#include "foundation/time/TimeManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeManager::TimeReply reply = TimeManager::ReadTimeReply(FuzzSupport::Text(data, size));
    FuzzSupport::Check(!(reply.gameTimeUTC && !reply.fault.empty()), "a reply gave a time and a fault");
    if (reply.gameTimeUTC) {
        const Platform::DateTime& time = *reply.gameTimeUTC;
        FuzzSupport::Check(time.year >= 1 && time.year <= 9999, "a reply gave a time outside the clock");
        FuzzSupport::Check(Platform::DateTime::FromUnixMilliseconds(time.ToUnixMilliseconds()) == time,
                           "a reply gave a time that does not round-trip");
    }
    return 0;
}
