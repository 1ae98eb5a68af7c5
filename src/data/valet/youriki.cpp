#include "data/valet/youriki.h"

#include "data/config/bt_config.h"
#include "data/info/tables.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::data {
namespace {

namespace entry = config::entry;
using detail::clamp_to_limit;
using detail::game_state;

/// No rank above this teaches a skill.
constexpr std::int32_t highest_teaching_rank = 15;

std::int32_t rank_count()
{
    return clamp_to_limit(btconfig_int(entry::youriki_rank_count, 0), info::open_bound);
}

std::span<const info::skill_entry_t> master_entries(std::int32_t id)
{
    const info::masterinf_t* master = id != 0 ? info::find_masterinf(id) : nullptr;
    return master ? std::span(master->entries) : std::span<const info::skill_entry_t>();
}

/// Returns the change.
std::int32_t store(detail::lazy_record_t<detail::id_values_t>& record, std::int32_t id,
                   std::int64_t wanted, std::int32_t limit)
{
    if (id == 0)
        return 0;
    const std::int32_t before = value_of(record, id);
    const std::int32_t value = clamp_to_limit(wanted, limit);
    store_value(record, id, value);
    return wrapping_sub(value, before);
}

std::int32_t store_points(std::int32_t id, std::int64_t wanted)
{
    return store(game_state().youriki, id, wanted, btl_get_valet_youriki_limit());
}

std::int32_t store_rank(std::int32_t id, std::int64_t wanted)
{
    return store(game_state().youriki_ranks, id, wanted, youriki_rank_limit(id));
}

youriki_trial_t plan(std::int32_t id, std::int32_t current, std::int64_t target)
{
    if (id == 0)
        return {};

    youriki_trial_t trial;
    trial.rank = clamp_to_limit(target, youriki_rank_limit(id));
    trial.requirement = youriki_for_rank(trial.rank);
    std::int64_t cost = 0;
    for (std::int32_t rank = trial.rank; rank > std::max(current, 0); --rank)
        cost += btconfig_int(entry::youriki_cost(rank), 0);
    trial.cost = clamp_to_limit(cost, INT32_MAX);

    const bool within_means = party_money() >= trial.cost && valet_youriki(id) >= trial.requirement;
    if (trial.rank != current && within_means)
        trial.status =
            trial.rank == target ? youriki_status::reached : youriki_status::stops_at_limit;
    return trial;
}

} // namespace

bool is_youriki_active(std::int32_t id)
{
    const info::unitinf_t* row = info::find_unitinf(id);
    return id == 0 || (row && !row->guest);
}

std::int32_t valet_youriki(std::int32_t id)
{
    return id != 0 ? value_of(game_state().youriki, id) : 0;
}

std::int32_t btl_get_valet_youriki_limit()
{
    std::int32_t limit = 0;
    for (std::int32_t rank = rank_count(); rank > 0; --rank)
        limit = std::max(limit, youriki_for_rank(rank));
    return limit;
}

std::int32_t btl_set_valet_youriki(std::int32_t id, std::int32_t value)
{
    return store_points(id, value);
}

std::int32_t add_valet_youriki(std::int32_t id, std::int32_t amount)
{
    return amount != 0 ? store_points(id, std::int64_t{valet_youriki(id)} + amount) : 0;
}

std::int32_t valet_youriki_rank(std::int32_t id)
{
    return id != 0 ? value_of(game_state().youriki_ranks, id) : 0;
}

std::int32_t youriki_rank_limit(std::int32_t id)
{
    std::int32_t highest = 0;
    for (const info::skill_entry_t& slot : master_entries(id)) {
        if (slot.skill_id != 0)
            highest = std::max(highest, slot.rank());
    }
    return std::min(highest, rank_count());
}

std::int32_t set_valet_youriki_rank(std::int32_t id, std::int32_t rank)
{
    return store_rank(id, rank);
}

std::int32_t btl_add_valet_youriki_rank(std::int32_t id, std::int32_t amount)
{
    return amount != 0 ? store_rank(id, std::int64_t{valet_youriki_rank(id)} + amount) : 0;
}

std::int32_t youriki_for_rank(std::int32_t rank)
{
    return rank > 0 && rank <= rank_count() ? btconfig_int(entry::youriki_requirement(rank), 0) : 0;
}

std::int32_t youriki_rank_skill(std::int32_t id, std::int32_t rank)
{
    if (rank < 1 || rank > highest_teaching_rank)
        return 0;
    const auto entries = master_entries(id);
    const auto found = std::ranges::find(entries, rank, &info::skill_entry_t::rank);
    return found != entries.end() ? found->skill_id : 0;
}

youriki_trial_t plan_youriki_rank(std::int32_t id, std::int32_t current, std::int32_t target)
{
    return plan(id, current, target);
}

youriki_trial_t try_set_valet_youriki_rank(std::int32_t id, std::int32_t rank)
{
    return plan(id, valet_youriki_rank(id), rank);
}

youriki_trial_t try_add_valet_youriki_rank(std::int32_t id, std::int32_t amount)
{
    const std::int32_t current = valet_youriki_rank(id);
    return plan(id, current, std::int64_t{current} + amount);
}

bool raise_youriki_rank(std::int32_t id, std::int32_t amount)
{
    const youriki_trial_t trial = try_add_valet_youriki_rank(id, amount);
    if (amount < 1 || trial.status == youriki_status::refused ||
        trial.rank <= valet_youriki_rank(id))
        return false;
    set_valet_youriki_rank(id, trial.rank);
    sync_shared_youriki(id);
    set_ivalue(ivalue::money, party_money() - trial.cost);
    return true;
}

} // namespace pellmar::data
