/*
 * Turns numbers into short display texts. ToKMB hands its work to one template that picks a
 * magnitude band, and the two VN functions choose between default text, el-GR grouping and that
 * same template.
 */
#include "foundation/utils/NumbersFormat.h"

#include "platform/io/NumberFormat.h"

namespace Tovrik {
namespace {

using Platform::Culture;
using Platform::NumberFormat;

// Bands are tested from the largest down, so the order matters. Each comma before the point
// divides by 1000: 1234567 under "0,,.##M" gives 1.23M.
template <class Number> std::string ShortText(Number num, const Culture& culture) {
    if (num > 999999999 || num < -999999999) {
        return NumberFormat::Format(num, "0,,,.###B", culture);
    }
    if (num > 999999 || num < -999999) {
        return NumberFormat::Format(num, "0,,.##M", culture);
    }
    if (num > 999 || num < -999) {
        return NumberFormat::Format(num, "0,.#K", culture);
    }
    return NumberFormat::ToText(num, culture);
}

} // namespace

std::string NumbersFormat::ToKMB(double num, const Culture& culture) { return ShortText(num, culture); }

std::string NumbersFormat::ToKMB(std::int32_t num, const Culture& culture) {
    return ShortText(static_cast<std::int64_t>(num), culture);
}

std::string NumbersFormat::ToKMB(std::int64_t num, const Culture& culture) { return ShortText(num, culture); }

std::string NumbersFormat::NumberFormatVN(double num) {
    if (num < 10) {
        return NumberFormat::ToText(num, Culture::Current());
    }
    return NumberFormat::Format(num, "0,0", Culture::Greek());
}

std::string NumbersFormat::NumberAutoKMBFormatVN(double num, int length) {
    const std::string plain = NumberFormat::ToText(num, Culture::Current());
    // The sign and separator count towards the length: 1234.5 is six characters, so a length of 5
    // gives 1,2K.
    if (static_cast<long long>(plain.size()) > length) {
        return ShortText(num, Culture::Greek());
    }
    return NumberFormatVN(num);
}

} // namespace Tovrik
