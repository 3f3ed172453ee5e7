#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ordal::MathExtensions {

// Counting selections, as doubles. Each count is built as a product in whole numbers while it
// fits 64 bits, so it is exact up to 2^53 and rounded once above; past the largest double it
// saturates at +infinity (never infinity / infinity, not a number). Callers that need an exact
// count check it against 2^53; callers that need "too many to count" check std::isinf.
class ProbabilityAndMathematicalStatistics {
public:
    // a! for a > 1; 1 for any a of 1 or less. +infinity from 171! on.
    static double Factorial(std::int32_t a);
    // The ordered selections of k of n elements, n! / (n - k)!; 0 when k is negative or above n.
    static double Arrangement(std::int32_t n, std::int32_t k);
    // The unordered selections of k of n elements, n! / ((n - k)! k!); 0 when k is negative or
    // above n.
    static double Combination(std::int32_t n, std::int32_t k);
    // The non-empty selections of count elements: the sum of Combination(count, i) for i from 1 to
    // count (2^count - 1); 0 when count is below 1.
    static double CombinationTotalSelections(std::int32_t count);

    // Every selection of numberSelect elements of list, in lexicographic order of their positions,
    // each keeping the list's order: {a, b, c} with 2 gives {a, b}, {a, c}, {b, c}. None when
    // numberSelect is 0, negative or above the list's length. Works by position, so equal
    // elements are told apart.
    template <class T>
    static std::vector<std::vector<T>> MatrixSelections(const std::vector<T>& list, std::int32_t numberSelect) {
        std::vector<std::vector<T>> selections;
        if (numberSelect <= 0 || static_cast<std::size_t>(numberSelect) > list.size()) {
            return selections;
        }
        const std::size_t k = static_cast<std::size_t>(numberSelect);
        const std::size_t n = list.size();
        std::vector<std::size_t> positions(k);
        for (std::size_t i = 0; i < k; ++i) {
            positions[i] = i;
        }
        while (true) {
            std::vector<T> selection;
            selection.reserve(k);
            for (std::size_t position : positions) {
                selection.push_back(list[position]);
            }
            selections.push_back(std::move(selection));
            // The rightmost position that can still move right; the ones after it follow it closely.
            std::size_t i = k;
            while (i > 0 && positions[i - 1] == n - k + (i - 1)) {
                --i;
            }
            if (i == 0) {
                return selections;
            }
            ++positions[i - 1];
            for (std::size_t j = i; j < k; ++j) {
                positions[j] = positions[j - 1] + 1;
            }
        }
    }
};

} // namespace Ordal::MathExtensions
