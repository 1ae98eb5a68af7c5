#include "corex/numbers.h"

#include "corex/easing.h"
#include "corex/merge_sort.h"
#include "corex/random.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Numbers, RealsThatDoNotFitBecomeNoValue)
{
    EXPECT_EQ(real_to_int(-2.9), -2);
    EXPECT_EQ(real_to_int(2147483647.9), INT32_MAX);
    for (const double value : {2147483648.0, -3e9, HUGE_VAL, std::nan("")})
        EXPECT_EQ(real_to_int(value), no_int_value);
    EXPECT_EQ(real_to_int64(0x1p63), INT64_MIN);
}

TEST(Numbers, TheThreeRoundingsDiffer)
{
    const double cases[][4] = {
        {2.5, 2, 3, 3}, {3.5, 4, 4, 4}, {-2.5, -2, -3, -2}, {-1.2, -1, -1, 0}};
    for (const auto& [value, even, away, add_half] : cases) {
        EXPECT_EQ(round_half_even(value), even);
        EXPECT_EQ(round_half_away(value), away);
        EXPECT_EQ(round_add_half(value), add_half);
        EXPECT_EQ(round_half_away_added(value), away);
    }
    EXPECT_EQ(round_half_away(0.49999997f), 0);
    EXPECT_EQ(round_half_away_added(0.49999997f), 1);
    EXPECT_EQ(round_half_away_added(-0.49999997f), -1);
}

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutAJump)
{
    for (int curve = 0; curve < easing_curve_count; ++curve) {
        EXPECT_NEAR(apply_easing(curve, 0), 0, 1e-9) << curve;
        EXPECT_NEAR(apply_easing(curve, 1), 1, 1e-9) << curve;
        for (double t = 0.01; t < 0.99; t += 0.001)
            ASSERT_NEAR(apply_easing(curve, t), apply_easing(curve, t + 0.001), 0.04) << curve;
    }
    EXPECT_EQ(apply_easing(20, 0.25), 0.5);
    for (const int curve : {0, 32, -1})
        EXPECT_EQ(apply_easing(curve, 1.25), 1.25);
}

TEST(MergeSort, IsStable)
{
    std::vector<int> values = {31, 10, 32, 25, 11, 30, 20};
    pellmar::merge_sort(values, [](int a, int b) { return a / 10 < b / 10; });
    EXPECT_EQ(values, (std::vector<int>{10, 11, 25, 20, 31, 32, 30}));
}

TEST(MergeSort, KeepsEveryElementUnderAnyComparison)
{
    std::vector<std::unique_ptr<int>> values;
    for (int i = 1; i <= 100; ++i)
        values.push_back(std::make_unique<int>(i));
    xorshift32_t coin;
    pellmar::merge_sort(values, [&](const auto&, const auto&) { return coin.bernoulli(0.5); });
    pellmar::merge_sort(values, [](const auto& a, const auto& b) { return *a < *b; });
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(*values[i], i + 1);
}

} // namespace

TEST(DigitCount, ChangesAtEachPowerOfTen)
{
    for (const auto& [value, digits] :
         {std::pair{0u, 1}, {9, 1}, {10, 2}, {1000, 4}, {UINT32_MAX, 10}})
        EXPECT_EQ(digit_count(value), digits) << value;
}
