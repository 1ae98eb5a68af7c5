#include "data/state/dungeon.h"

#include "data/info/ids.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::data {
namespace {

using detail::game_state;

constexpr std::int32_t highest_grade = 3;

/// Going without valets counts as so many grades less.
constexpr std::int32_t no_valets_allowance = 2;

/// Spreads the game's seed words, which may all be 0, into seeds for the streams.
xorshift128_t seed_source()
{
    constexpr std::uint64_t warm_up_steps = 16;
    xorshift128_t source;
    for (std::uint32_t i = 0; i < source.state.size(); ++i)
        source.state[i] ^= static_cast<std::uint32_t>(get_ivalue(ivalue::seed_0 + i));
    source.discard(warm_up_steps);
    return source;
}

} // namespace

void detail::initialise_dungeon(dungeon_state_t& dungeon)
{
    xorshift128_t source = seed_source();
    for (xorshift32_t& stream : dungeon.streams)
        stream.state = std::max(source.next(), 1u);
}

bool has_dungeon_state()
{
    return game_state().dungeon.exists();
}

const dungeon_state_t& dungeon_state()
{
    return game_state().dungeon.get();
}

dungeon_state_t& dungeon_state_for_change()
{
    return game_state().dungeon.for_change();
}

xorshift32_t& dungeon_stream(stream which)
{
    return dungeon_state_for_change().streams.at(static_cast<std::size_t>(which));
}

bool dungeon_mark_once(std::int32_t id)
{
    return dungeon_state_for_change().known_items.insert(id).second;
}

bool shared_coin_t::toss(double chance)
{
    ++run_;
    return Xorshift::bernoulli(dungeon_stream(stream::special_item), chance);
}

shared_coin_t& shared_coin()
{
    static shared_coin_t coin;
    return coin;
}

void dung2_t::begin_use()
{
    player_warped = false;
    use_count_a = wrapping_add(use_count_a, 1);
    use_count_b = wrapping_add(use_count_b, 1);
    action_stands.clear();
}

const dung2_t& dung2()
{
    return game_state().dung2.get();
}

dung2_t& dung2_for_change()
{
    return game_state().dung2.for_change();
}

const special_dungeon_t& special_dungeon()
{
    return game_state().special_dungeon.get();
}

void set_special_dungeon(dungeon_kind kind, std::int32_t grade, std::int32_t level, bool no_valets)
{
    grade = std::clamp(grade, kind == dungeon_kind::ordinary ? 0 : 1, highest_grade);
    const std::int32_t effective = grade != 0 && no_valets ? grade - no_valets_allowance : grade;
    game_state().special_dungeon.for_change() = {kind, grade, effective, level, no_valets};
}

void clear_special_dungeon()
{
    game_state().special_dungeon.for_change() = {};
}

} // namespace pellmar::data
