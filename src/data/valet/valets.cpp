#include "data/valet/valets.h"

#include "data/info/tables.h"
#include "data/state/game_state.h"

#include <algorithm>

namespace pellmar::data {
namespace {

using detail::game_state;

valet_t make_valet(const info::unitinf_t& row, std::optional<std::int32_t> level_cap)
{
    valet_t valet{.id = row.id, .temporary = row.guest};
    if (!level_cap)
        return valet;

    const std::int32_t cap = std::max(*level_cap, 1);
    if (cap < row.base_level) {
        const std::int32_t owed = info::level_exp_threshold(row.base_level);
        set_best_experience(row.id, std::max(best_experience(row.id), owed));
    }
    valet.state.set_level(row.base_level, cap);
    return valet;
}

/// From `from` to the start of the level after `level`; 0 when the table has no such level.
std::int32_t experience_until_next(std::int32_t level, std::int32_t from)
{
    const std::int32_t next = level < INT32_MAX ? info::level_exp_threshold(level + 1) : INT32_MAX;
    return next == INT32_MAX ? 0 : detail::clamp_to_limit(std::int64_t{next} - from, INT32_MAX);
}

template <class Change>
info::level_result_t change_level(std::int32_t id, Change change)
{
    valet_t* valet = find_valet_for_change(id);
    if (!valet)
        return {};
    const info::level_result_t result = change(valet->state);
    raise_bexp(id);
    return result;
}

} // namespace

const valet_map_t& valet_map()
{
    return game_state().valets.get();
}

valet_map_t& valet_map_for_change()
{
    return game_state().valets.for_change();
}

const valet_t* find_valet(std::int32_t id)
{
    const auto found = valet_map().find(id);
    return id != 0 && found != valet_map().end() ? &found->second : nullptr;
}

valet_t* find_valet_for_change(std::int32_t id)
{
    return valet_exists(id) ? &valet_map_for_change().at(id) : nullptr;
}

added_valet_t ensure_valet_record(std::int32_t id, std::optional<std::int32_t> level_cap)
{
    if (valet_t* valet = find_valet_for_change(id))
        return {valet, false};
    const info::unitinf_t* row = id != 0 ? info::find_unitinf(id) : nullptr;
    if (!row)
        return {};
    return {&(valet_map_for_change()[id] = make_valet(*row, level_cap)), true};
}

added_valet_t add_valet(std::int32_t id, std::optional<std::int32_t> level_cap)
{
    const added_valet_t added = ensure_valet_record(id, level_cap);
    if (added.valet) {
        set_capture_attempts(id, 0);
        initialize_party();
    }
    return added;
}

void erase_valet(std::int32_t id)
{
    set_valet_active(id, false);
    if (has_status() && status().companions.contains(id))
        status_for_change().companions.erase(id);
    if (valet_exists(id))
        valet_map_for_change().erase(id);
}

const std::set<std::int32_t>& active_valet_set()
{
    return game_state().active_valets.get();
}

void set_valet_active(std::int32_t id, bool active)
{
    if (id == 0 || active_valet_set().contains(id) == active)
        return;
    if (active)
        game_state().active_valets.for_change().insert(id);
    else
        game_state().active_valets.for_change().erase(id);
}

void btl_reset_active_valets()
{
    game_state().active_valets.for_change().clear();
}

std::int32_t capture_attempts(std::int32_t id)
{
    return value_of(game_state().capture_attempts, id);
}

void set_capture_attempts(std::int32_t id, std::int32_t attempts)
{
    store_value(game_state().capture_attempts, id, attempts);
}

std::int32_t best_experience(std::int32_t id)
{
    return value_of(game_state().best_experience, id);
}

void set_best_experience(std::int32_t id, std::int32_t experience)
{
    store_value(game_state().best_experience, id, experience);
}

void raise_bexp(std::int32_t id)
{
    if (const valet_t* valet = find_valet(id))
        set_best_experience(id, std::max(best_experience(id), valet->state.exp));
}

std::int32_t valet_level(std::int32_t id)
{
    const valet_t* valet = find_valet(id);
    return valet ? valet->state.level : 0;
}

std::int32_t valet_battle_level(std::int32_t id)
{
    if (!valet_exists(id))
        return 0;
    return std::max(valet_level(id),
                    level_from_experience(best_experience(id), player_max_level()));
}

std::int32_t btl_get_remain_exp(std::int32_t id)
{
    const valet_t* valet = find_valet(id);
    if (!valet || valet->state.level >= valet_max_level())
        return 0;
    return experience_until_next(valet->state.level, valet->state.exp);
}

std::int32_t valet_level_span(std::int32_t id)
{
    const std::int32_t level = std::max(valet_level(id), 1);
    return experience_until_next(level, info::level_exp_threshold(level));
}

info::level_result_t set_valet_level(std::int32_t id, std::int32_t level)
{
    return change_level(
        id, [=](level_state_t& state) { return state.set_level(level, valet_max_level()); });
}

info::level_result_t set_valet_exp(std::int32_t id, std::int32_t experience)
{
    return change_level(
        id, [=](level_state_t& state) { return state.set_exp(experience, valet_max_level()); });
}

info::stats_t apply_valet_passives(const info::stats_t& base, const info::unitinf_t& row,
                                   const info::skill_list_t& learned)
{
    const passive_table_t passives = companion_passive_table(row, learned, false);
    return info::add_stats(base, passive_stat_bonus(passives.sum(info::passive::stat_bonus), base));
}

const std::map<std::int32_t, recorded_valet_t>& valet_records()
{
    return game_state().recorded_valets.get();
}

std::map<std::int32_t, recorded_valet_t>& valet_records_for_change()
{
    return game_state().recorded_valets.for_change();
}

} // namespace pellmar::data
