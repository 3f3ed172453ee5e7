/*
 * Turns a vector into text for log lines and maps a single direction to its opposite; neither
 * function changes any state.
 */
#include "foundation/grid/AdvancedMatrixVector.h"

namespace Tovrik::AdvancedMatrix {

std::string AdvancedMatrixVector::ToString() const {
    std::string text;
    // The longest text has three times -2147483648: 3 * 11 characters plus 4 for brackets and
    // commas makes 37, so 40 avoids regrowth while appending.
    text.reserve(40);
    text += '(';
    text += std::to_string(_x);
    text += ',';
    text += std::to_string(_y);
    text += ',';
    text += std::to_string(_z);
    text += ')';
    return text;
}

AdvancedMatrixDirection AdvancedMatrixVector::GetDirection180(AdvancedMatrixDirection direction) {
    using D = AdvancedMatrixDirection;
    // Compares the whole value, not single bits: TopToBottom | LeftToRight is 10, matches no case
    // and gives None, so a mask has to be reversed one flag at a time.
    switch (direction) {
        case D::TopToBottom: return D::BottomToTop;
        case D::BottomToTop: return D::TopToBottom;
        case D::LeftToRight: return D::RightToLeft;
        case D::RightToLeft: return D::LeftToRight;
        case D::TopLeftToCenter: return D::CenterToTopLeft;
        case D::CenterToTopLeft: return D::TopLeftToCenter;
        case D::TopRightToCenter: return D::CenterToTopRight;
        case D::CenterToTopRight: return D::TopRightToCenter;
        case D::BotLeftToCenter: return D::CenterToBotLeft;
        case D::CenterToBotLeft: return D::BotLeftToCenter;
        case D::BotRightToCenter: return D::CenterToBotRight;
        case D::CenterToBotRight: return D::BotRightToCenter;
        case D::Forward: return D::Backward;
        case D::Backward: return D::Forward;
        default: return D::None;  // None, All and every combination of bits
    }
}

} // namespace Tovrik::AdvancedMatrix
