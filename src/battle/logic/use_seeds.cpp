// The small decisions that every use needs before and after its actions run: the user's state of
// mind, the seed of its random aims, where a thrown item comes down and how many pieces break.

#include "battle/act/action.h"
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

/// A cell as a point; a coordinate of no value is none.
float coordinate(std::int32_t value)
{
    return value == no_int_value ? std::numeric_limits<float>::quiet_NaN()
                                 : static_cast<float>(value);
}

stratum::grid_point_t point_of(horizontal_t cell)
{
    return {coordinate(cell.x), coordinate(cell.z)};
}

/// How a landing cell ranks: lower is better, member by member.
struct landing_rank_t {
    bool off_line = false;
    std::int64_t steps = 0;
    float distance = 0.0f;

    bool operator<(const landing_rank_t& other) const
    {
        if (off_line != other.off_line)
            return !off_line;
        if (steps != other.steps)
            return steps < other.steps;
        return distance < other.distance;
    }
};

landing_rank_t rank_landing(horizontal_t cell, horizontal_t start_cell,
                            stratum::grid_point_t start, bool diagonal)
{
    const std::int64_t dx = std::abs(std::int64_t{cell.x} - start_cell.x);
    const std::int64_t dz = std::abs(std::int64_t{cell.z} - start_cell.z);
    const bool on_line = diagonal ? dx == dz : (dx == 0 || dz == 0);
    const stratum::grid_point_t at = point_of(cell);
    return {!on_line, dx + dz, std::hypot(at.x - start.x, at.z - start.z)};
}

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
        const double chance =
            btconfig_double(config::entry::confused_skill_chance, confusion_default);
        flags.confused =
            Xorshift::bernoulli(data::dungeon_stream(data::stream::confusion), chance) ? 1 : 0;
    }
    if (unit.has_passive(info::passive::far_throw))
        flags.boost = 1;
    return flags;
}

rand_seed_t rand_seed_t::from_unit(std::int32_t kind, const unit_t& unit)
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

stratum::grid_point_t find_throw_landing(const act::action_t& order, horizontal_t start_cell,
                                         stratum::grid_point_t start, const unit_t& user)
{
    const stratum::grid_rect_t& area = order.target_area;
    if (area.width() == 1 && area.height() == 1)
        return point_of(area.first());
    if (area.empty())
        return stratum::rect_center(area);
    const bool diagonal = stratum::is_diagonal(user.dir);
    horizontal_t best = area.first();
    landing_rank_t best_rank = rank_landing(best, start_cell, start, diagonal);
    for (const horizontal_t cell : area) {
        const landing_rank_t rank = rank_landing(cell, start_cell, start, diagonal);
        if (rank < best_rank) {
            best = cell;
            best_rank = rank;
        }
    }
    return point_of(best);
}

} // namespace pellmar::battle::logic
