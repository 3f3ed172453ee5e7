/*
 * Turns a direction mask into readable text and tests one mask against another. DirectionName
 * handles None and All first, then takes named members out of the mask in table order and prints
 * what is left as a number.
 */
#include "gameplay/items/DirectionName.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Pennfold::Gameplay {

using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;

std::string DirectionName(AdvancedMatrixDirection direction) {
    using D = AdvancedMatrixDirection;
    static constexpr std::array<std::pair<D, const char*>, 15> members{{
        {D::TopToBottom, "TopToBottom"},
        {D::BottomToTop, "BottomToTop"},
        {D::LeftToRight, "LeftToRight"},
        {D::RightToLeft, "RightToLeft"},
        {D::TopLeftToCenter, "TopLeftToCenter"},
        {D::CenterToTopLeft, "CenterToTopLeft"},
        {D::TopRightToCenter, "TopRightToCenter"},
        {D::CenterToTopRight, "CenterToTopRight"},
        {D::BotLeftToCenter, "BotLeftToCenter"},
        {D::CenterToBotLeft, "CenterToBotLeft"},
        {D::BotRightToCenter, "BotRightToCenter"},
        {D::CenterToBotRight, "CenterToBotRight"},
        {D::Forward, "Forward"},
        {D::Backward, "Backward"},
        {D::None, "None"},
    }};
    if (direction == D::None) {
        return "None";
    }
    // Answered before the loop, which would otherwise take the full mask apart member by member.
    if (direction == D::All) {
        return "All";
    }
    auto bits = static_cast<std::uint32_t>(direction);
    std::string name;
    for (const auto& [member, memberName] : members) {
        const auto bit = static_cast<std::uint32_t>(member);
        // Zero is skipped because (bits & 0) == 0 holds for any mask, so "None" would join every
        // name. A member counts only when all its bits are still present.
        if (bit != 0 && (bits & bit) == bit) {
            name += name.empty() ? "" : ", ";
            name += memberName;
            bits &= ~bit;
        }
    }
    if (bits != 0) {
        name += name.empty() ? "" : ", ";
        // Signed, so a leftover top bit prints as a negative number.
        name += std::to_string(static_cast<std::int32_t>(bits));
    }
    return name;
}

bool IsWithinMask(AdvancedMatrixDirection direction, AdvancedMatrixDirection mask) {
    // Direction 5 against mask 4 leaves 1, so false; direction 4 leaves 0, so true.
    return (direction & ~mask) == AdvancedMatrixDirection::None;
}

} // namespace Pennfold::Gameplay
