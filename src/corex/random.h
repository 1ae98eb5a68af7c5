#pragma once

#include "platform/math/vector.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

// Every random engine and every kind of draw. Saved games and floor seeds
// depend on the exact sequences, which is why no standard distribution is used.

namespace pellmar::Xorshift {

/// An engine yields `bits` random bits with each `next()`.
template <class Engine>
concept random_engine = requires(Engine& engine)
{
    {
        engine.next()
        } -> std::same_as<std::uint32_t>;
    {
        Engine::bits
        } -> std::convertible_to<int>;
};

/// A uniform value in [0, `last`], built from whole outputs; the partial top
/// range is rejected. A `last` of 0 takes no step.
template <std::unsigned_integral Word, random_engine Engine>
constexpr Word uniform_up_to(Engine& engine, Word last)
{
    constexpr std::uint64_t output_mask = (std::uint64_t{1} << Engine::bits) - 1;
    const Word count = last + 1;
    for (;;) {
        Word value = 0;
        Word mask = 0;
        while (mask < last) {
            value = static_cast<Word>(std::uint64_t{value} << Engine::bits | engine.next());
            mask = static_cast<Word>(std::uint64_t{mask} << Engine::bits | output_mask);
        }
        if (count == 0)
            return value;
        if (value / count < mask / count || mask % count == last)
            return value % count;
    }
}

/// A uniform integer in [0, `count`); a count of 0 stands for 2^32.
template <random_engine Engine>
constexpr std::uint32_t uniform_below(Engine& engine, std::uint32_t count)
{
    return uniform_up_to<std::uint32_t>(engine, count - 1);
}

/// A uniform integer in [`low`, `high`]; `high` = `low` - 1 spans all 2^32
/// values.
template <random_engine Engine>
constexpr std::int32_t uniform_int(Engine& engine, std::int32_t low, std::int32_t high)
{
    const auto first = static_cast<std::uint32_t>(low);
    const auto last = static_cast<std::uint32_t>(high) - first;
    return static_cast<std::int32_t>(first + uniform_up_to(engine, last));
}

template <random_engine Engine>
constexpr std::int64_t uniform_int64(Engine& engine, std::int64_t low, std::int64_t high)
{
    const auto first = static_cast<std::uint64_t>(low);
    const auto last = static_cast<std::uint64_t>(high) - first;
    return static_cast<std::int64_t>(first + uniform_up_to(engine, last));
}

/// `a` when both are equal, else a uniform integer from the smaller up to, not
/// including, the larger.
template <random_engine Engine>
constexpr std::int32_t random_between(Engine& engine, std::int32_t a, std::int32_t b)
{
    return a == b ? a : uniform_int(engine, std::min(a, b), std::max(a, b) - 1);
}

/// A uniform double in [0, 1) from two steps; the first gives the low bits.
template <random_engine Engine>
constexpr double canonical(Engine& engine)
{
    constexpr auto range = static_cast<double>(std::uint64_t{1} << Engine::bits);
    constexpr double largest_below_one = 1.0 - 0x1p-53;
    const double low = engine.next();
    const double high = engine.next();
    return std::min((low + high * range) / (range * range), largest_below_one);
}

/// A uniform double from `a` towards `b`, in two steps.
template <random_engine Engine>
constexpr double uniform_real(Engine& engine, double a, double b)
{
    return (b - a) * canonical(engine) + a;
}

/// A uniform float from `a` to `b`, in one step. Rounding can give `b` itself.
template <random_engine Engine>
constexpr float uniform_float(Engine& engine, float a, float b)
{
    constexpr auto range = static_cast<float>(std::uint64_t{1} << Engine::bits);
    return (b - a) * (static_cast<float>(engine.next()) / range) + a;
}

/// True with probability `p`. A certain outcome takes no step.
template <random_engine Engine>
constexpr bool bernoulli(Engine& engine, double p)
{
    if (p >= 1.0 || p <= 0.0)
        return p >= 1.0;
    return p > canonical(engine);
}

/// Swaps each element from the second on with one drawn from those up to it.
template <random_engine Engine, class Range>
constexpr void shuffle(Engine& engine, Range&& range)
{
    const auto first = std::begin(range);
    const auto count = static_cast<std::uint32_t>(std::size(range));
    for (std::uint32_t i = 1; i < count; ++i) {
        const std::uint32_t j = uniform_up_to(engine, i);
        if (j != i)
            std::iter_swap(first + i, first + j);
    }
}

/// The common draws as members of each engine.
template <class Engine>
class draws_t {
public:
    constexpr void discard(std::uint64_t steps)
    {
        for (; steps != 0; --steps)
            self().next();
    }

    /// A copy to draw from freely, while the stream itself moves on by exactly
    /// one step.
    constexpr Engine fork()
    {
        const Engine copy = self();
        self().next();
        return copy;
    }

    constexpr bool bernoulli(double p) { return Xorshift::bernoulli(self(), p); }
    constexpr double canonical() { return Xorshift::canonical(self()); }

    constexpr std::int32_t uniform_int(std::int32_t low, std::int32_t high)
    {
        return Xorshift::uniform_int(self(), low, high);
    }

    /// A uniform integer in [0, `count`).
    constexpr std::uint32_t uniform_int_draw(std::uint32_t count)
    {
        return uniform_below(self(), count);
    }

    bool operator==(const draws_t&) const = default;

private:
    constexpr Engine& self() { return static_cast<Engine&>(*this); }
};

/// A xorshift engine with `StateBits` of state, which is open so that it can be
/// saved. A state of all zeros never leaves zero.
template <int StateBits>
struct xorshift_t;

template <>
struct xorshift_t<32> : draws_t<xorshift_t<32>> {
    static constexpr int bits = 31;

    std::uint32_t state = 2463534242u;

    constexpr xorshift_t() = default;
    constexpr explicit xorshift_t(std::uint32_t seed) : state(seed) {}

    /// Steps, and yields the state shifted right by one.
    constexpr std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state >> 1;
    }

    bool operator==(const xorshift_t&) const = default;
};

template <>
struct xorshift_t<64> : draws_t<xorshift_t<64>> {
    static constexpr int bits = 32;

    std::uint64_t state = 88172645463325252u;

    constexpr xorshift_t() = default;
    constexpr explicit xorshift_t(std::uint64_t seed) : state(seed) {}
    constexpr xorshift_t(std::uint32_t low, std::uint32_t high)
        : state(std::uint64_t{high} << 32 | low)
    {
    }

    /// Steps, and yields the low half of the state.
    constexpr std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state);
    }

    bool operator==(const xorshift_t&) const = default;
};

template <>
struct xorshift_t<128> : draws_t<xorshift_t<128>> {
    static constexpr int bits = 32;

    std::array<std::uint32_t, 4> state = {123456789, 362436069, 521288629, 88675123};

    constexpr xorshift_t() = default;
    constexpr explicit xorshift_t(const std::array<std::uint32_t, 4>& seed) : state(seed) {}

    constexpr std::uint32_t next()
    {
        const auto [x, y, z, w] = state;
        const std::uint32_t t = x ^ (x << 11);
        state = {y, z, w, w ^ (w >> 19) ^ t ^ (t >> 8)};
        return state[3];
    }

    bool operator==(const xorshift_t&) const = default;
};

} // namespace pellmar::Xorshift

using xorshift32_t = pellmar::Xorshift::xorshift_t<32>;
using xorshift64_t = pellmar::Xorshift::xorshift_t<64>;
using xorshift128_t = pellmar::Xorshift::xorshift_t<128>;

// Fresh seeds, from one locked source that the host's entropy seeds. None is
// ever all zero.

std::uint32_t random_seed32();
std::uint64_t random_seed64();
std::array<std::uint32_t, 4> NewRandomSeed128();

/// Seeds the seed source and the process-wide generator again from the
/// installed clock's entropy. A host calls it after installing its clock.
void ReseedRandomSources();

// The process-wide generator, for looks, scripts and floor generation. Game
// thread only.

xorshift128_t& process_xorshift128();
std::uint32_t xorshift128_next();
/// A uniform integer in [`low`, `high`]; without arguments, any that is not
/// negative.
std::int32_t random_int_in_range(std::int32_t low = 0, std::int32_t high = INT32_MAX);
/// A uniform float from `a` to `b`, which rounding can reach.
float random_float_range(float a, float b);
/// A uniform double in [`a`, `b`).
double random_double_range(double a, double b);
/// A uniform double in [0, 1).
double random_unit();
/// `a`, without a draw, when both are equal; else uniform between the smaller
/// and the larger.
double random_between(double a, double b);
/// A direction of length 1 from two uniform angles, so the poles are favoured.
D3DXVECTOR3 random_direction();

/// The upper end of the float range that particles draw their fractions from.
inline constexpr float largest_float_below_one = 1.0f - 0x1p-24f;
