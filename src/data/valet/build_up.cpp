#include "data/valet/build_up.h"

#include "data/info/tables.h"
#include "data/item/item_value.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::data {
namespace {

/// Raises the level and keeps the progress that had been made within the old one.
info::level_result_t train(level_state_t& state, std::int32_t levels)
{
    const std::int32_t cap = valet_max_level();
    const std::int32_t target = state.level + levels;
    const std::int64_t progress = std::int64_t{state.exp} - info::level_exp_threshold(state.level);

    level_state_t trained = state;
    trained.set_level(target, cap);
    if (progress > 0) {
        trained.set_exp(detail::clamp_to_limit(trained.exp + progress, INT32_MAX), cap);
        if (trained.level > target)
            trained.set_level(target, cap);
    }
    if (state.level < cap && trained.level >= cap)
        trained.fit_exp(true);

    // A level that was only passed through on the way is not one that the valet has reached.
    trained.best_level = std::max(state.best_level, trained.level);
    return state.assign(trained);
}

} // namespace

valet_experience_scope_t::valet_experience_scope_t(std::int32_t id, bool keep)
    : id_(id), keep_(keep)
{
    if (valet_t* valet = find_valet_for_change(id)) {
        saved_exp_ = valet->state.exp;
        // Never below the valet's own experience: training is paid from where it stands, so it
        // must not start from a lower level and reach less than was paid for.
        valet->state.set_exp(std::max(best_experience(id), saved_exp_), uncapped_level);
    }
}

valet_experience_scope_t::~valet_experience_scope_t()
{
    if (valet_t* valet = find_valet_for_change(id_)) {
        if (keep_)
            raise_bexp(id_);
        valet->state.set_exp(saved_exp_, uncapped_level);
    }
}

std::vector<std::int32_t> buildup_costs_between(std::int32_t from, std::int32_t to,
                                                bool affordable_only)
{
    const std::vector<std::int32_t> costs = refine_cost_table();
    to = std::min(to, static_cast<std::int32_t>(costs.size()) - 1);
    if (from < 0 || from >= to)
        return {};

    std::vector<std::int32_t> totals = {0};
    for (std::int32_t level = from + 1; level <= to; ++level) {
        // Held to the int range: a sum that wrapped round would turn negative and pay the
        // player for the training.
        const std::int32_t total =
            detail::clamp_to_limit(std::int64_t{totals.back()} + costs[level], INT32_MAX);
        if (affordable_only && total > party_money())
            break;
        totals.push_back(total);
    }
    return totals;
}

std::vector<std::int32_t> build_up_costs(std::int32_t id, bool affordable_only)
{
    if (!valet_exists(id))
        return {};
    return buildup_costs_between(valet_battle_level(id), valet_max_level(), affordable_only);
}

build_up_result_t btl_build_up_valet(std::int32_t id, std::int32_t levels)
{
    const std::vector<std::int32_t> costs = build_up_costs(id, true);
    if (levels < 1 || std::cmp_greater_equal(levels, costs.size()))
        return {};

    const valet_experience_scope_t scope(id, true);
    level_state_t& trained = find_valet_for_change(id)->state;
    const info::level_result_t change = train(trained, levels);

    for (const std::int32_t other : linked_valets(id)) {
        const valet_experience_scope_t other_scope(other, true);
        set_best_experience(other, best_experience(id));
        find_valet_for_change(other)->state = trained;
    }
    set_ivalue(ivalue::money, party_money() - costs[levels]);
    return {true, change};
}

} // namespace pellmar::data
