#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/chest/ChestRewardType.h"

namespace Pennfold::ModuleChest {

// The text rules of a chest's reward list: items joined by "|", each a reward type, "-" and a
// value ("coin-50|helpUndo-2"). Blanks anywhere are ignored; a further "-" and what follows it
// in an item are ignored.
class ChestRewards {
public:
    struct Item {
        ChestRewardType type;
        std::string value; // as written, read as a number only when granted

        bool operator==(const Item&) const = default;
    };

    // The list without any blank character.
    static std::string WithoutBlanks(std::string_view rewards);
    // The valid items in list order. An item whose type is neither a member name (exact case)
    // nor a member's number, or that has no value part, is skipped.
    static std::vector<Item> Parse(std::string_view rewards);
    // A member name in exact case, or the decimal number of a member.
    static std::optional<ChestRewardType> ReadType(std::string_view text);
    // A 32-bit signed decimal integer, with white space around it and a sign allowed.
    static std::optional<std::int32_t> ReadValue(std::string_view text);
    // value x multiplier, worked out in 64 bits and kept within the 32-bit range.
    static std::int32_t Multiplied(std::int32_t value, std::int32_t multiplier);
};

} // namespace Pennfold::ModuleChest
