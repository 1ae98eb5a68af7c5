#include "corex/random.h"

#include "platform/clock.h"

#include <mutex>
#include <random>

namespace {

std::mt19937 engine_from_entropy()
{
    std::array<std::uint32_t, 8> words{};
    for (std::uint32_t& word : words)
        word = platform::host_clock().entropy();
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937(seed);
}

struct seed_source_t {
    std::mutex mutex;
    std::mt19937 engine = engine_from_entropy();
};

seed_source_t& seed_source()
{
    static seed_source_t source;
    return source;
}

template <std::size_t Count>
std::array<std::uint32_t, Count> seed_words()
{
    const std::scoped_lock lock(seed_source().mutex);
    std::array<std::uint32_t, Count> words{};
    while (words == std::array<std::uint32_t, Count>{}) {
        for (std::uint32_t& word : words)
            word = static_cast<std::uint32_t>(seed_source().engine());
    }
    return words;
}

} // namespace

std::uint32_t random_seed32()
{
    return seed_words<1>()[0];
}

std::uint64_t random_seed64()
{
    const auto [low, high] = seed_words<2>();
    return std::uint64_t{high} << 32 | low;
}

std::array<std::uint32_t, 4> NewRandomSeed128()
{
    return seed_words<4>();
}

void ReseedRandomSources()
{
    // The first call of either accessor seeds it from the entropy, so both come after this read.
    const std::mt19937 fresh = engine_from_entropy();
    xorshift128_t& generator = process_xorshift128();
    {
        const std::scoped_lock lock(seed_source().mutex);
        seed_source().engine = fresh;
    }
    generator = xorshift128_t(NewRandomSeed128());
}

xorshift128_t& process_xorshift128()
{
    static xorshift128_t generator(NewRandomSeed128());
    return generator;
}

std::uint32_t xorshift128_next()
{
    return process_xorshift128().next();
}

std::int32_t random_int_in_range(std::int32_t low, std::int32_t high)
{
    return uniform_int(process_xorshift128(), low, high);
}

float random_float_range(float a, float b)
{
    return uniform_float(process_xorshift128(), a, b);
}

double random_double_range(double a, double b)
{
    return uniform_real(process_xorshift128(), a, b);
}

double random_unit()
{
    return canonical(process_xorshift128());
}

double random_between(double a, double b)
{
    return a == b ? a : random_double_range(std::min(a, b), std::max(a, b));
}

D3DXVECTOR3 random_direction()
{
    const float pitch = random_float_range(0, largest_float_below_one) * (2 * D3DX_PI);
    const float yaw = random_float_range(0, largest_float_below_one) * (2 * D3DX_PI);
    return {std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)};
}
