#pragma once

#include <functional>

namespace Tovrik::GameInitializer {

// The debug tool's remote-configuration switch as the cloud-config services read it: while it is
// off they use their shipped tables and download nothing. The debug tool installs the reader of
// its switch; until then, and after SetReader(nullptr), the switch reads off.
class RemoteConfigSwitch {
public:
    static bool IsOn();
    static void SetReader(std::function<bool()> reader);
};

} // namespace Tovrik::GameInitializer
