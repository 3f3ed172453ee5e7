#pragma once

#include <functional>
#include <utility>

namespace Pennfold::ModuleTutorial {

// The debug tool's skip-tutorial switch as the tutorials read it: while it is on every done-flag
// reads as set and no level tutorial runs; the saved flags stay as they are. The debug tool sits
// above the modules and installs the reader of its switch; until then, and after
// SetReader(nullptr), the switch reads off. Defined in this header only: gameplay reads the
// tutorial flags without linking the modules library.
class SkipTutorialSwitch {
public:
    static bool IsOn() {
        const auto& reader = Reader();
        return reader && reader();
    }
    static void SetReader(std::function<bool()> reader) { Reader() = std::move(reader); }

private:
    // Never destroyed: readers may be asked while other statics go away at exit.
    static std::function<bool()>& Reader() {
        static auto* reader = new std::function<bool()>();
        return *reader;
    }
};

} // namespace Pennfold::ModuleTutorial
