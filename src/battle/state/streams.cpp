#include "battle/state/streams.h"

#include "data/state/script_values.h"

#include <bit>

namespace pellmar::battle {
namespace {

// Every stream of a battle starts from this word and one word of the seeds.
constexpr std::uint32_t stream_base = 0xCBBF7A44u;

// What the seeds turn into when the script integers give nothing.
constexpr std::array<std::uint32_t, 4> fallback_seeds = {123456789u, 362436069u, 521288629u, 0u};

/// How far the seeds of a floor are turned: by its kind and its id. A floor without an id reads
/// as id 0, which turns them by the kind alone.
std::uint32_t seed_turns(std::int32_t descriptor, std::int32_t floor_id)
{
    const auto kind_bits = static_cast<std::uint32_t>(descriptor) >> 16;
    return ((kind_bits ^ static_cast<std::uint32_t>(floor_id)) & 31u) + 3u;
}

/// Which two words a floor id exchanges; none for a multiple of 7.
std::optional<std::pair<int, int>> exchanged_words(std::int32_t floor_id)
{
    static constexpr std::array<std::pair<int, int>, 6> pairs = {
        {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};
    const std::int32_t remainder = floor_id % 7;
    if (remainder < 1)
        return std::nullopt;
    return pairs[remainder - 1];
}

} // namespace

xorshift64_t make_stream(const xorshift128_t& seeds, std::uint32_t pick, std::uint32_t steps)
{
    const std::uint32_t word = std::rotl(seeds.state[pick & 3], static_cast<int>(pick & 31));
    xorshift64_t stream(stream_base, word);
    stream.discard(steps);
    return stream;
}

xorshift128_t init_seeds()
{
    xorshift128_t seeds({static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::seed_0)),
                         static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::seed_1)),
                         static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::seed_2)),
                         static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::seed_3))});
    const std::int32_t descriptor = data::get_ivalue(data::ivalue::floor_descriptor);
    const std::int32_t floor_id = data::get_ivalue(data::ivalue::floor_id);

    const std::uint32_t turns = seed_turns(descriptor, floor_id);
    seeds.discard(turns);
    if (const auto pair = exchanged_words(floor_id))
        std::swap(seeds.state[pair->first], seeds.state[pair->second]);
    seeds.discard(turns);

    if (seeds.state == std::array<std::uint32_t, 4>{})
        seeds.state = fallback_seeds;
    return seeds;
}

battle_streams_t::battle_streams_t(const xorshift128_t& seeds)
    : placement(make_stream(seeds, 0, 3)), trap(make_stream(seeds, 30, 13)),
      relocation(make_stream(seeds, 16, 11)),
      item(make_stream(seeds, 2, 5)), acquisition{make_stream(seeds, 16, 7),
                                                  make_stream(seeds, 16, 11),
                                                  make_stream(seeds, 16, 13),
                                                  make_stream(seeds, 16, 17)},
      bomb(make_stream(seeds, 22, 17))
{
}

} // namespace pellmar::battle
