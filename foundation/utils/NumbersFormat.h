#pragma once

#include <cstdint>
#include <string>

#include "platform/io/Culture.h"

namespace Tovrik {

// Short number texts for counters and prices, on the platform's culture-aware number formats.
// ToKMB takes whole numbers exactly (the 64-bit overload stands for decimal amounts), fractions as
// doubles; the other two take doubles, exact for whole numbers up to 2^53.
class NumbersFormat {
public:
    // The number with a magnitude letter: above 999 999 999 (or below -999 999 999) in billions
    // with up to three decimals and "B", else above 999 999 in millions with up to two and "M",
    // else above 999 in thousands with up to one and "K", else its default text. Decimals are
    // rounded (halves away from zero) and trailing zeros dropped, the integer part is not grouped,
    // and a value that rounds up stays in its band (999 999 gives 1000K). The culture gives the
    // decimal separator: 1234 gives 1.2K in the invariant culture, 1,2K in el-GR.
    static std::string ToKMB(double num, const Platform::Culture& culture = Platform::Culture::Invariant());
    static std::string ToKMB(std::int32_t num, const Platform::Culture& culture = Platform::Culture::Invariant());
    static std::string ToKMB(std::int64_t num, const Platform::Culture& culture = Platform::Culture::Invariant());

    // Below 10 (negative numbers included) the default text in the device's culture; from 10 on a
    // whole number grouped by three with "." (el-GR): 1234.6 gives 1.235.
    static std::string NumberFormatVN(double num);

    // ToKMB in el-GR (1500 gives 1,5K) when the default text in the device's culture is longer
    // than `length` characters, otherwise NumberFormatVN.
    static std::string NumberAutoKMBFormatVN(double num, int length);
};

} // namespace Tovrik
