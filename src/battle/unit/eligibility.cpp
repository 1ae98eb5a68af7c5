#include "battle/unit/eligibility.h"

#include "battle/logic/party_gauges.h"
#include "battle/logic/summons.h"
#include "battle/system.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <cmath>
#include <cstdlib>

namespace pellmar::battle {
namespace {

/// The kinds of skill that a restriction can bar; a unit barred from all of them cannot act.
constexpr std::uint32_t skill_categories = info::restriction::basic_attacks | info::restriction::spells |
                                           info::restriction::throwing | info::restriction::items |
                                           info::restriction::food | info::restriction::scrolls |
                                           info::restriction::talismans;

/// The same with acting at all: the mask of a turn in which the unit does nothing.
constexpr std::uint32_t turn_categories = skill_categories | info::restriction::acting;

bool any_restriction(const unit_t& unit, std::uint32_t bits)
{
    return unit.has_passive(info::passive::restriction) &&
           unit.any_passive(info::passive::restriction, [&](const info::passiveinf_t& row) {
               return (static_cast<std::uint32_t>(row.subject) & bits) != 0;
           });
}

bool in_hold(const unit_t& unit)
{
    return unit.hug || unit.held_by.lock();
}

/// Whether the restriction bits `mask` leave the skill open.
bool skill_allowed_by(std::uint32_t mask, const info::skillinf_t& skill)
{
    if (mask == 0)
        return true;
    if ((mask & info::restriction::basic_attacks) && skill.basic_attack)
        return false;
    if ((mask & info::restriction::spells) && skill.spell)
        return false;
    if ((mask & info::restriction::throwing) && skill.thrown)
        return false;
    if (skill.item_skill) {
        if (const info::unitinf_t* item = info::find_unitinf(skill.id)) {
            constexpr std::pair<std::uint32_t, std::int32_t> barred[] = {
                {info::restriction::food, category_id::food},
                {info::restriction::scrolls, category_id::scroll},
                {info::restriction::talismans, category_id::talisman},
            };
            for (const auto& [bit, category] : barred) {
                if ((mask & bit) && item->is_of_category(category))
                    return false;
            }
        }
    }
    if ((mask & info::restriction::hostile_skills) && data::effect_entry_is_active(skill))
        return false;
    if ((mask & info::restriction::items) && skill.type == info::action_type::item)
        return false;
    return true;
}

/// A negative cost asks for as much as a positive one.
bool can_pay(std::int32_t available, std::int32_t cost)
{
    return available >= std::abs(cost);
}

/// Whether the floor has the units that the skill is used on.
bool has_subjects(const system_t& system, const info::skillinf_t& skill)
{
    if (skill.range_id == logic::range_id::free_companions)
        return !system.companions.collect_companions(true).empty();
    return !system.companions.list().empty();
}

/// The companions that a row of `r_summon` could call: those of the party that are not guests
/// and not on the floor, a shape-changer's colours counting as one.
std::int32_t callable_companions(const system_t& system)
{
    std::int32_t count = 0;
    std::set<std::int32_t> families;
    for (const auto& [id, valet] : data::valet_map()) {
        if (valet.temporary || system.companions.find_unit(id, false))
            continue;
        const info::unitinf_t* row = info::find_unitinf(id);
        if (row && row->shape_changer && !families.insert(id / 10 * 10).second)
            continue;
        ++count;
    }
    return count;
}

bool summons_allowed(const system_t& system, std::span<const info::skillinf_t> rows)
{
    for (const info::skillinf_t& row : rows) {
        if (row.type == info::action_type::s_summon) {
            const logic::summon_query_t query = logic::summon_query(system, row);
            if (query.exists && !query.matched)
                return false;
            break;
        }
    }
    return true;
}

} // namespace

incapacity_t incapacity(const unit_t& unit)
{
    if (unit.is_inert())
        return incapacity_t::inert;
    if (unit.is_hostile() && unit.system().is_time_stopped())
        return incapacity_t::stopped;
    if (!unit.has_passive(info::passive::incapacitated))
        return incapacity_t::none;
    const bool asleep = unit.has_condition(condition_id::sleep);
    const bool paralysed = unit.has_condition(condition_id::paralysis);
    if (asleep && paralysed)
        return incapacity_t::asleep_and_paralysed;
    if (asleep)
        return incapacity_t::asleep;
    if (paralysed)
        return incapacity_t::paralysed;
    return incapacity_t::stunned;
}

incapacity_t turn_incapacity(const unit_t& unit)
{
    const incapacity_t reason = incapacity(unit);
    if (reason != incapacity_t::none || !unit.has_passive(info::passive::restriction))
        return reason;
    return (turn_categories & ~restriction_mask(unit)) == 0 ? incapacity_t::stopped
                                                             : incapacity_t::none;
}

std::uint32_t restriction_mask(const unit_t& unit)
{
    std::uint32_t mask = 0;
    if (!unit.has_passive(info::passive::restriction))
        return mask;
    unit.any_passive(info::passive::restriction, [&](const info::passiveinf_t& row) {
        mask |= static_cast<std::uint32_t>(row.subject);
        return false;
    });
    return mask;
}

bool can_act(const unit_t& unit)
{
    if (is_incapacitated(unit))
        return false;
    if (!unit.has_passive(info::passive::restriction))
        return true;
    return (skill_categories & ~restriction_mask(unit)) != 0;
}

bool can_act_unheld(const unit_t& unit)
{
    if (unit.is_no_real_target() || is_incapacitated(unit))
        return false;
    if (any_restriction(unit, info::restriction::acting))
        return false;
    return !in_hold(unit);
}

bool items_allowed(const unit_t& unit)
{
    return !any_restriction(unit, info::restriction::items);
}

bool throw_allowed(const unit_t& unit)
{
    return !any_restriction(unit, info::restriction::items);
}

bool can_act_with(const unit_t& unit, const info::skillinf_t& skill)
{
    if (!can_act(unit))
        return false;
    if (!skill_allowed_by(restriction_mask(unit), skill))
        return false;
    if (skill.needs_form || skill.barred_in_form) {
        const bool in_form = unit.has_passive(info::passive::form);
        if ((!in_form && skill.needs_form) || (in_form && skill.barred_in_form))
            return false;
    }
    if (skill.needs_free_hands && in_hold(unit))
        return false;
    if (skill.needs_full_hp && std::trunc(unit.capped_value()) < std::trunc(unit.max_hp()))
        return false;
    return true;
}

bool can_use_skill(const unit_t& unit, const info::skillinf_t& skill)
{
    if (!can_act_with(unit, skill))
        return false;
    if (!unit.system().difficulty.free_skills && !can_pay(data::party_mp(), skill.mp_cost))
        return false;
    if (skill.needs_hunger) {
        const std::int32_t limit = data::party_hunger_max();
        const std::int32_t hunger = data::party_hunger();
        const std::int32_t available = hunger > limit ? limit : std::max(hunger, 0);
        if (!can_pay(available, skill.hunger_cost))
            return false;
    }
    return true;
}

bool can_use_skill_now(const unit_t& unit, const info::skillinf_t& skill, bool skip_checks)
{
    const system_t& system = unit.system();
    const std::span<const info::skillinf_t> rows = info::skillinf_equal_range(skill.id);
    if (!skip_checks) {
        if (!can_act_with(unit, skill) || !has_subjects(system, skill) ||
            !summons_allowed(system, rows))
            return false;
    }
    if (skill.dp_cost == 0)
        return true;
    if (logic::party_dp() < static_cast<float>(skill.dp_cost))
        return false;
    if (skip_checks)
        return true;
    if (logic::summon_blocked(system))
        return false;
    for (const info::skillinf_t& row : rows) {
        if (row.type == info::action_type::r_summon && callable_companions(system) < row.params[0])
            return false;
    }
    return true;
}

} // namespace pellmar::battle
