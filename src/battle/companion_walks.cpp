#include "battle/companion_walks.h"

#include "battle/interface/actor/actor_init.h"
#include "battle/interface/interface.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <unordered_set>

namespace pellmar::battle {
namespace {

// The skill whose effects a pending special floor has on the conditions that units bring.
constexpr std::int32_t arrival_condition_skill = 0x1000055;
constexpr info::action_type condition_effect_type = static_cast<info::action_type>(4);

/// The chain given, unless there is none: then the current one.
chain_ptr chain_or_current(const system_t& system, const chain_ptr& chain)
{
    return chain ? chain : current_chain(system);
}

/// The duration that an effect gives a unit of its class.
std::int32_t effect_turns(const info::skillinf_t& effect, const unit_t& unit)
{
    if (unit.flags.is_boss())
        return effect.params[3];
    if (unit.flags.is_hostile())
        return effect.params[2];
    return effect.params[1];
}

/// Whether the script integers ask for the floor's effects on the conditions that units bring;
/// the request is taken.
bool take_pending_floor_effects()
{
    if (data::ivalue_list().size() <= data::ivalue::special_floor ||
        data::get_ivalue(data::ivalue::special_floor) <= 0)
        return false;
    data::set_ivalue(data::ivalue::special_floor, -1);
    return true;
}

/// Applies the effects of the arrival skill to the conditions of `ids`, ascending, that the unit
/// has; true when any changed.
bool apply_floor_effects(unit_t& unit, const std::vector<std::int32_t>& ids)
{
    bool changed = false;
    for (const info::skillinf_t& effect : info::skillinf_equal_range(arrival_condition_skill)) {
        const std::int32_t condition_id = effect.params[0];
        if (effect.type != condition_effect_type || !std::ranges::binary_search(ids, condition_id))
            continue;
        const info::conditioninf_t* condition = info::find_conditioninf(condition_id);
        if (!condition)
            continue;
        // Given as the rules give any condition, from nobody: its turns follow the condition's
        // own rules for the unit's side.
        changed = logic::add_condition_to_unit(nullptr, unit, *condition, 0,
                                               effect_turns(effect, unit), 0)
                      .added ||
                  changed;
    }
    return changed;
}

} // namespace

void prune_active_valet_set(const system_t& system)
{
    system.companions.for_each([](valet_unit_t& companion) {
        if (companion.has_passive(info::passive::darkens))
            data::set_valet_active(companion.info_id(), false);
    });
}

bool refresh_unit_conditions(system_t& system, unit_t& unit, const chain_ptr& chain,
                             bool apply_pending)
{
    bool changed = false;
    bool form_changed = false;
    std::vector<std::int32_t> ids;
    // What a unit brings is brought up to date as it arrives; when that changed anything, its
    // form is taken up again and its conditions are shown anew.
    if (!unit.conditions().empty()) {
        data::condition_update_t update = unit.conditions_for_change().update_conditions();
        ids = std::move(update.ids);
        if (update.changed) {
            changed = true;
            // Mend: the row is taken up again with the unit's own mutant and shrunk marks rather
            // than with both cleared, which would leave a unit that still holds the mutant or the
            // shrink condition in its plain form.
            form_changed = unit.set_data_row(unit.row(), unit.flags.is_mutant(), unit.is_shrunk());
        }
    }
    if (apply_pending && take_pending_floor_effects())
        changed = apply_floor_effects(unit, ids) || changed;

    const Interface::interface_t& facade = system.facade();
    if (form_changed) {
        const auto record = make_unit_actor_record(system, unit);
        // The shown kind stays 0, so that the radar keeps the kind the actor already has.
        chain->push(facade.modify_actor(unit.serial(), record->look_id, record->base_scale,
                                        record->look_alpha, Interface::marker_kind::none));
    }
    if (changed)
        chain->push(facade.actor_condition(unit.serial(), badge_ids(unit), condition_auras(unit)));
    return changed;
}

void refresh_party_conditions(system_t& system, const chain_ptr& player_chain,
                              const companion_chains_t& companion_chains)
{
    if (const player_ptr player = system.active_player())
        refresh_unit_conditions(system, *player, chain_or_current(system, player_chain), true);

    std::unordered_set<std::int32_t> seen;
    system.companions.for_each([&](valet_unit_t& companion) {
        const auto found = companion_chains.find(companion.shared_self());
        const chain_ptr given = found == companion_chains.end() ? nullptr : found->second;
        refresh_unit_conditions(system, companion, chain_or_current(system, given), false);
        seen.insert(companion.info_id());
    });

    // A companion that did not come to this floor loses what it carried.
    if (!data::has_status())
        return;
    for (auto& [id, state] : data::status_for_change().companions) {
        if (!state.conditions.empty() && !seen.contains(id)) {
            state.refresh_word = 0;
            state.conditions.clear();
        }
    }
}

} // namespace pellmar::battle
