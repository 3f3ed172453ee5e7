#pragma once

#include <functional>

// The debug tool's use-local-time switch as the time code reads it: while it is on, game time is
// the device clock and the time service is not asked. The debug tool sits above this library and
// installs the reader of its switch; until then, and after SetReader(nullptr), it reads off.
class LocalTimeSwitch {
public:
    static bool IsOn();
    static void SetReader(std::function<bool()> reader);
};
