#include "corex/random.h"

#include "support/corex/virtual_machine.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using namespace pellmar::Xorshift;

/// Yields the given outputs; one more would be a failure.
template <int Bits>
struct scripted_engine_t {
    static constexpr int bits = Bits;
    std::deque<std::uint32_t> outputs;

    ~scripted_engine_t() { EXPECT_TRUE(outputs.empty()); }

    std::uint32_t next()
    {
        const std::uint32_t value = outputs.at(0);
        outputs.pop_front();
        return value;
    }
};

TEST(Random, TheEnginesGiveTheirKnownSequences)
{
    xorshift32_t small(2463534242u);
    EXPECT_EQ(small.next(), 723471715u >> 1);
    EXPECT_EQ(small.state, 723471715u);

    xorshift64_t middle(88172645463325252u);
    EXPECT_EQ(middle.next(), static_cast<std::uint32_t>(8748534153485358512u));
    EXPECT_EQ(middle.state, 8748534153485358512u);

    xorshift128_t large({1, 2, 3, 4});
    EXPECT_EQ(large.next(), 2061u);
    EXPECT_EQ(large, xorshift128_t({2, 3, 4, 2061}));
}

TEST(Random, IntegersRejectOnlyThePartialTopRange)
{
    // 2^31 = 10 * 214748364 + 8, so the last eight outputs would favour 0 to 7.
    scripted_engine_t<31> tens{{0x7FFFFFFF, 2147483640, 2147483639}};
    EXPECT_EQ(uniform_int(tens, -5, 4), 4);

    scripted_engine_t<32> eights{{0xFFFFFFFF}};
    EXPECT_EQ(uniform_below(eights, 8), 7u);
}

TEST(Random, WideRangesJoinOutputs)
{
    scripted_engine_t<31> narrow{{3, 5}};
    EXPECT_EQ(uniform_int(narrow, 0, -1), INT32_MIN + 5);

    scripted_engine_t<32> wide{{7, 1, 2}};
    EXPECT_EQ(uniform_int(wide, INT32_MIN, INT32_MAX), INT32_MIN + 7);
    EXPECT_EQ(uniform_int64(wide, 10, 9 + (1ll << 40)), 10 + (1ll << 32) + 2);
}

TEST(Random, CertainOutcomesTakeNoStep)
{
    scripted_engine_t<31> none;
    EXPECT_EQ(uniform_int(none, 5, 5), 5);
    EXPECT_EQ(random_between(none, 2, 2), 2);
    EXPECT_EQ(random_between(none, 4, 3), 3);
    EXPECT_TRUE(bernoulli(none, 1.0));
    EXPECT_FALSE(bernoulli(none, -0.5));
    shuffle(none, std::vector<int>{1});
}

TEST(Random, FractionsTakeTheirHighBitsFromTheSecondStep)
{
    scripted_engine_t<31> half{{0, 1u << 30, 0, 1u << 30}};
    EXPECT_EQ(canonical(half), 0.5);
    EXPECT_FALSE(bernoulli(half, 0.5));

    scripted_engine_t<32> top{{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1u << 30}};
    EXPECT_LT(canonical(top), 1.0);
    EXPECT_EQ(uniform_float(top, 1, 3), 3.0f);
    EXPECT_EQ(uniform_float(top, 8, 4), 7.0f);
}

TEST(Random, AShuffleRunsFromTheFront)
{
    scripted_engine_t<32> engine{{0, 5, 1}};
    std::vector<int> values = {10, 11, 12, 13};
    shuffle(engine, values);
    EXPECT_EQ(values, (std::vector<int>{11, 13, 12, 10}));
}

TEST(Random, ARunRepeatsWithItsSeed)
{
    const auto run = [](std::uint64_t seed) {
        const support::virtual_machine_t machine(seed);
        return std::vector<std::uint32_t>{xorshift128_next(), random_seed32(), xorshift128_next()};
    };
    const auto first = run(7);
    EXPECT_NE(run(8), first);
    EXPECT_EQ(run(7), first);
}

} // namespace
