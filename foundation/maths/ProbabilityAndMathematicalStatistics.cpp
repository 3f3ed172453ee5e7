#include "foundation/maths/ProbabilityAndMathematicalStatistics.h"

#include <cmath>
#include <numeric>

namespace Ordal::MathExtensions {
namespace {

// (from + 1) x (from + 2) x ... x to; 1 when from >= to. Whole numbers while the product fits
// 64 bits, so it is rounded once; then in doubles, stopping at +infinity, so a huge `to` costs no
// more than reaching it.
double ProductAbove(std::int64_t from, std::int64_t to) {
    std::uint64_t exact = 1;
    std::int64_t factor = from + 1;
    for (; factor <= to; ++factor) {
        std::uint64_t next = 0;
        if (__builtin_mul_overflow(exact, static_cast<std::uint64_t>(factor), &next)) {
            break;
        }
        exact = next;
    }
    double product = static_cast<double>(exact);
    for (; factor <= to && !std::isinf(product); ++factor) {
        product *= static_cast<double>(factor);
    }
    return product;
}

bool IsSelectable(std::int32_t n, std::int32_t k) { return k >= 0 && k <= n; }

} // namespace

double ProbabilityAndMathematicalStatistics::Factorial(std::int32_t a) { return ProductAbove(1, a); }

double ProbabilityAndMathematicalStatistics::Arrangement(std::int32_t n, std::int32_t k) {
    if (!IsSelectable(n, k)) {
        return 0;
    }
    return ProductAbove(static_cast<std::int64_t>(n) - k, n);
}

double ProbabilityAndMathematicalStatistics::Combination(std::int32_t n, std::int32_t k) {
    if (!IsSelectable(n, k)) {
        return 0;
    }
    // C(n, k) = C(n, n - k): the shorter product has fewer steps.
    const std::int64_t shorter = k < n - k ? k : static_cast<std::int64_t>(n) - k;
    const std::int64_t base = static_cast<std::int64_t>(n) - shorter;
    // After step i the count is C(base + i, i). In whole numbers, the division is taken out of
    // the count first (count / g, then the factor / (i / g), with g the greatest common divisor of
    // count and i, which leaves i / g dividing the factor), so every count that fits 64 bits is
    // exact before its one rounding to a double.
    std::uint64_t exact = 1;
    std::int64_t i = 1;
    for (; i <= shorter; ++i) {
        const auto step = static_cast<std::uint64_t>(i);
        const std::uint64_t common = std::gcd(exact, step);
        const std::uint64_t factor = static_cast<std::uint64_t>(base + i) / (step / common);
        std::uint64_t next = 0;
        if (__builtin_mul_overflow(exact / common, factor, &next)) {
            break;
        }
        exact = next;
    }
    double value = static_cast<double>(exact);
    for (; i <= shorter && !std::isinf(value); ++i) {
        value = value * static_cast<double>(base + i) / static_cast<double>(i);
    }
    return value;
}

double ProbabilityAndMathematicalStatistics::CombinationTotalSelections(std::int32_t count) {
    if (count < 1) {
        return 0;
    }
    // The sum of C(count, i) for i = 1 .. count is 2^count - 1: exact up to 53 elements, the
    // nearest double beyond, and +infinity from 1024 on.
    return std::ldexp(1.0, count) - 1.0;
}

} // namespace Ordal::MathExtensions
