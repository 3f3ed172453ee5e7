#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/maths/General.h"
#include "foundation/maths/Percent.h"
#include "foundation/maths/ProbabilityAndMathematicalStatistics.h"

namespace {

using Ordal::MathExtensions::General;
using Ordal::MathExtensions::Percent;
using Stats = Ordal::MathExtensions::ProbabilityAndMathematicalStatistics;

constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(MathExtensionsTest, CountsOverEdgesAndOverflow) {
    struct Case {
        int n, k;
        double arrangement, combination;
    };
    constexpr int Max = std::numeric_limits<std::int32_t>::max();
    const std::vector<Case> cases{
        {5, 2, 20, 10},
        {5, 0, 1, 1},
        {5, 5, 120, 1},
        {0, 0, 1, 1},
        {2, 5, 0, 0},  // more than there are
        {5, -1, 0, 0}, // no selections of a negative count
        {-3, -4, 0, 0},
        {52, 5, 311875200, 2598960},
        // Far past the factorials' range the counts stay right: no infinity / infinity.
        {200, 1, 200, 200},
        {1000, 999, Infinity, 1000},
        // Whole-number products, rounded once at the end.
        {Max, 2, static_cast<double>(4611686011984936962ULL), static_cast<double>(2305843005992468481ULL)},
        // Past the double range: saturated, and at once.
        {1100, 550, Infinity, Infinity},
        {Max, Max / 2, Infinity, Infinity},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.n) + " choose " + std::to_string(c.k);
        EXPECT_EQ(Stats::Arrangement(c.n, c.k), c.arrangement) << label;
        EXPECT_EQ(Stats::Combination(c.n, c.k), c.combination) << label;
    }
    // The largest count of its row below 2^53, exact although its partial products are not.
    EXPECT_EQ(Stats::Combination(56, 28), 7648690600760440.0);
    EXPECT_EQ(Stats::Factorial(0), 1);
    EXPECT_EQ(Stats::Factorial(-5), 1);
    EXPECT_EQ(Stats::Factorial(20), 2432902008176640000.0);
    EXPECT_DOUBLE_EQ(Stats::Factorial(170), 7.257415615307999e306); // the largest that fits
    EXPECT_EQ(Stats::Factorial(171), Infinity);
    EXPECT_EQ(Stats::Factorial(std::numeric_limits<std::int32_t>::max()), Infinity); // and at once

    EXPECT_EQ(Stats::CombinationTotalSelections(4), 15);
    EXPECT_EQ(Stats::CombinationTotalSelections(1), 1);
    EXPECT_EQ(Stats::CombinationTotalSelections(0), 0);
    EXPECT_EQ(Stats::CombinationTotalSelections(-2), 0);
    EXPECT_EQ(Stats::CombinationTotalSelections(53), 9007199254740991.0);
    EXPECT_EQ(Stats::CombinationTotalSelections(1024), Infinity);
}

std::vector<std::string> Joined(const std::vector<std::vector<char>>& selections) {
    std::vector<std::string> joined;
    for (const auto& selection : selections) {
        joined.emplace_back(selection.begin(), selection.end());
    }
    return joined;
}

TEST(MathExtensionsTest, SelectionsInOrderOfTheirPositions) {
    const std::vector<char> four{'a', 'b', 'c', 'd'};
    EXPECT_EQ(Joined(Stats::MatrixSelections(four, 2)),
              (std::vector<std::string>{"ab", "ac", "ad", "bc", "bd", "cd"}));
    EXPECT_EQ(Joined(Stats::MatrixSelections(four, 1)), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Joined(Stats::MatrixSelections(four, 4)), (std::vector<std::string>{"abcd"}));
    for (int outside : {5, 0, -1}) {
        EXPECT_TRUE(Stats::MatrixSelections(four, outside).empty()) << outside;
    }
    EXPECT_TRUE(Stats::MatrixSelections(std::vector<char>{}, 1).empty());

    auto five = Joined(Stats::MatrixSelections(std::vector<char>{'a', 'b', 'c', 'd', 'e'}, 3));
    ASSERT_EQ(five.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(five.begin(), five.begin() + 4),
              (std::vector<std::string>{"abc", "abd", "abe", "acd"}));
    EXPECT_EQ(five.back(), "cde");

    // Equal elements are separate positions: every selection is still listed once.
    EXPECT_EQ(Joined(Stats::MatrixSelections(std::vector<char>{'x', 'x', 'y'}, 2)),
              (std::vector<std::string>{"xx", "xy", "xy"}));
}

TEST(MathExtensionsTest, ParityAndPercentages) {
    EXPECT_FALSE(General::isEven(-3));
    EXPECT_TRUE(General::isEven(-4));
    EXPECT_TRUE(General::isEven(0));
    EXPECT_TRUE(General::isEven(std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(Percent::GetHundredPercent(250.0, 10), 25.0);
    EXPECT_EQ(Percent::GetHundredPercent(250.0f, 10), 25.0f);
    // The division comes first: 1 / 100 is not exact in binary, and the product shows it.
    EXPECT_EQ(Percent::GetHundredPercent(1.0, 3), 1.0 / 100.0 * 3.0);
}

} // namespace
