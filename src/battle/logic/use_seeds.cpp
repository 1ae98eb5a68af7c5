// The small decisions that every use needs before and after its actions run: the user's state of
// mind, the seed of its random aims and how many thrown or dropped pieces break.

#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/passive_row.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"

#include <cmath>
#include <limits>

namespace pellmar::battle::logic {
namespace {

/// The two skills whose aims are drawn from the user's own stream, so that they differ each time.
constexpr std::int32_t own_seed_skills[] = {0x220000F6, 0x220000F7};

/// Whether the player's use leaves its state of mind alone: only a plain attack of one row can
/// go astray.
bool player_use_is_steady(const use_context_t& context)
{
    return !context.first_row || context.second_row || !context.first_row->is_attack_like();
}

constexpr double confusion_default = 0.5;
constexpr double break_default = 0.0;

/// Picks from the weights of one, two and three pieces; zero weights are no choice.
std::uint32_t draw_broken_pieces(xorshift32_t& stream)
{
    struct choice_t {
        std::uint32_t pieces;
        double weight;
    };
    std::vector<choice_t> choices;
    double total = 0.0;
    for (std::uint32_t pieces = 1; pieces <= 3; ++pieces) {
        const double weight =
            btconfig_double(config::entry::break_weights + static_cast<int>(pieces) - 1,
                            break_default);
        if (weight == 0.0)
            continue;
        choices.push_back({pieces, weight});
        total += weight;
    }
    if (choices.empty())
        return 1;
    double c = stream.canonical() * total;
    for (const choice_t& choice : choices) {
        if (c <= choice.weight)
            return choice.pieces;
        c -= choice.weight;
    }
    return choices.back().pieces;
}

} // namespace

skill_flags_t skill_flags_t::init(unit_t& unit, const use_context_t& context)
{
    skill_flags_t flags;
    if (unit.is_player() && player_use_is_steady(context))
        return flags;
    if (unit.has_passive(info::passive::confused)) {
        data::dungeon_state_for_change();
        const double chance =
            btconfig_double(config::entry::confused_skill_chance, confusion_default);
        flags.confused =
            Xorshift::bernoulli(data::dungeon_stream(data::stream::confusion), chance) ? 1 : 0;
    }
    if (unit.has_passive(info::passive::far_throw))
        flags.boost = 1;
    return flags;
}

rand_seed_t rand_seed_t::from_unit(std::int32_t kind, unit_t& unit)
{
    if (kind == 0)
        return rand_seed_t(0);
    if (std::ranges::find(own_seed_skills, kind) == std::end(own_seed_skills))
        return rand_seed_t(kind);
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t seed = Xorshift::uniform_up_to<std::uint64_t>(unit.seed_stream(),
                                                                       largest - 1) +
                               1;
    return {kind, seed};
}

std::uint32_t break_count(std::uint32_t pieces)
{
    if (pieces == 0)
        return 0;
    xorshift32_t& stored = data::dungeon_stream(data::stream::breakage);
    xorshift32_t stream = stored;
    stored.next();
    const double chance = btconfig_double(config::entry::break_chance, break_default);
    if (!Xorshift::bernoulli(stream, chance))
        return 0;
    if (pieces < 2)
        return 1;
    return std::min(draw_broken_pieces(stream), pieces);
}

} // namespace pellmar::battle::logic
