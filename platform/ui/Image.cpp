/*
 * Clamps the fill share, dropping NaN before it reaches Clamp01.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace Platform {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        return;
    }
    _fillAmount = Clamp01(amount);
}

} // namespace Platform
