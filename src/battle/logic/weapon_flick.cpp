// A blow that a target parries with the right passive knocks the player's weapon out of hand:
// the player turns round and the weapon flies as if thrown.

#include "battle/act/actor_state.h"
#include "battle/driver/io.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "data/info/passive_row.h"
#include "data/info/skill_row.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {
namespace {

/// The entry of the bag that `unit` wields.
std::optional<std::size_t> wielded_weapon(const unit_t& unit)
{
    return data::party_items().find_worn(unit.info_id(), info::unit_kind::weapon);
}

/// Whether the use is one that can cost the user its weapon, the weapon aside.
bool use_can_flick(const use_context_t& context, const unit_t& user)
{
    if (!user.is_player() || context.item_id != 0 || context.thrown_item ||
        context.trigger_id != 0)
        return false;
    if (!user.is_alive() || user.has_passive(info::passive::theft_guard))
        return false;
    const info::skillinf_t* row = context.main_row();
    return row && row->can_be_flicked;
}

/// One try of a passive at `rate`; a certain outcome either way draws nothing.
bool flick_try(double rate)
{
    if (rate >= 1.0)
        return true;
    if (rate <= 0.0)
        return false;
    return rate > data::dungeon_stream(data::stream::flick).canonical();
}

/// Turns a unit round for as long as it lives.
class turned_round_t {
public:
    explicit turned_round_t(unit_t& unit) : unit_(unit), dir_(unit.dir)
    {
        unit.dir = turned_around(dir_);
    }
    turned_round_t(const turned_round_t&) = delete;
    turned_round_t& operator=(const turned_round_t&) = delete;
    ~turned_round_t() { unit_.dir = dir_; }

private:
    unit_t& unit_;
    stratum::dir_t dir_;
};

} // namespace

FLICK_WEAPON roll_weapon_flick(const target_states_t& targets)
{
    data::dungeon_state_for_change();
    for (const auto& target : targets) {
        if (!target->guarded)
            continue;
        const data::passive_counts_t entries =
            target->unit->collect_passives(info::passive::flicks_weapon);
        for (const auto& [row, count] : entries)
            for (int i = 0; i < count; ++i)
                if (flick_try(row->amount))
                    return FLICK_WEAPON::flicked;
    }
    return FLICK_WEAPON::nothing;
}

FLICK_WEAPON test_flick_weapon(const use_context_t& context, const act::actor_state_t& user,
                               const target_states_t& targets)
{
    const unit_t& unit = *user.unit;
    if (!use_can_flick(context, unit))
        return FLICK_WEAPON::nothing;
    const std::optional<std::size_t> weapon = wielded_weapon(unit);
    if (!weapon || !io_t::evaluate_for_unit(unit.system(), static_cast<std::int32_t>(*weapon)))
        return FLICK_WEAPON::nothing;
    return roll_weapon_flick(targets);
}

bool turn_and_use_item(order_list_t& orders, unit_t& unit)
{
    const std::optional<std::size_t> weapon = wielded_weapon(unit);
    const turned_round_t turned(unit);
    ++use_serial;
    io_t io(unit.system());
    io.jarred_loose = true;
    item_throw_t prepared;
    constexpr std::int32_t no_mode = -1;
    if (!weapon || !io.prepare_item_throw(static_cast<std::int32_t>(*weapon), prepared, no_mode))
        return false;
    if (!prepared.user || !prepared.action_skill || !prepared.floor_item)
        return false;

    use_context_t context = use_context_t::for_thrown_item(
        prepared.floor_item, *prepared.action_skill, prepared.item_skill, nullptr);
    if (prepared.item)
        context.thrown_item = prepared.item;
    std::uint8_t use_flags = use_flag::announce | use_flag::second_pass;
    execution_request_t request;
    request.orders = &orders;
    request.user = prepared.user;
    request.context = &context;
    request.act_without_targets = true;
    request.use_flags = &use_flags;
    return execute_skill(request) != 0;
}

} // namespace pellmar::battle::logic
