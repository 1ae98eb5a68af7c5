#include "battle/logic/actions/action_factory.h"

#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/attack_worth.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/logic/actions/capture_actions.h"
#include "battle/logic/actions/combine_action.h"
#include "battle/logic/actions/combine_usage.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/logic/actions/cremation_actions.h"
#include "battle/logic/actions/detection_actions.h"
#include "battle/logic/actions/drop_actions.h"
#include "battle/logic/actions/floor_state_actions.h"
#include "battle/logic/actions/item_actions.h"
#include "battle/logic/actions/knockback_action.h"
#include "battle/logic/actions/level_actions.h"
#include "battle/logic/actions/memory_actions.h"
#include "battle/logic/actions/message_actions.h"
#include "battle/logic/actions/move_actions.h"
#include "battle/logic/actions/oust_action.h"
#include "battle/logic/actions/party_actions.h"
#include "battle/logic/actions/party_moves.h"
#include "battle/logic/actions/reserve_actions.h"
#include "battle/logic/actions/scatter_actions.h"
#include "battle/logic/actions/summon_actions.h"
#include "battle/logic/actions/theft_actions.h"
#include "battle/logic/actions/trap_actions.h"
#include "battle/logic/actions/value_actions.h"
#include "battle/logic/actions/warp_action.h"
#include "data/info/skill_row.h"

#include <algorithm>
#include <array>

namespace pellmar::battle::logic {
namespace {

using maker_t = std::unique_ptr<action_t> (*)(const action_args_t&);
using worth_t = worth (*)(const unit_t&, const unit_t&, const info::skillinf_t&);

template <class Action>
std::unique_ptr<action_t> make_as(const action_args_t& args)
{
    return std::make_unique<Action>(args);
}

struct action_entry_t {
    info::action_type type;
    maker_t make; ///< Null while the type's class is still to come.
    worth_t worth = nullptr; ///< The AI's test; null for a type that has none here.
};

using enum info::action_type;

/// By type. A type that is not listed makes no action.
constexpr action_entry_t action_table[] = {
    {attack, make_as<attack_t>, attack_worth},
    {repair, make_as<repair_t>, repair_worth},
    {condition, make_as<condition_t>, condition_worth},
    {refresh, make_as<refresh_t>, refresh_worth},
    {balloon, make_as<balloon_t>},
    {warp, make_as<warp_t>, warp_worth},
    {level, make_as<level_t>},
    {curse, make_as<curse_t>, curse_worth},
    {oust, make_as<oust_t>, oust_worth},
    {mutant, make_as<mutant_t>},
    {down_mtg, make_as<down_mtg_t>},
    {inflict, make_inflict},
    {greed, make_as<greed_t>},
    {add_tp, make_as<add_tp_t>},
    {copy_conditions, make_as<copy_conditions_t>, copy_worth},
    {usage_rate, make_as<usage_rate_t>},
    {decurse, make_as<decurse_t>},
    {summon, make_as<summon_t>},
    {s_summon, make_as<s_summon_t>},
    {r_summon, make_as<r_summon_t>},
    {call, make_as<call_t>},
    {e_summon, make_as<e_summon_t>, e_summon_worth},
    {y_summon, make_as<y_summon_t>, y_summon_worth},
    {z_summon, make_as<z_summon_t>, z_summon_worth},
    {take_bomb, make_as<take_bomb_t>, take_bomb_worth},
    {scatter_foot, make_scatter_foot, scatter_foot_worth},
    {reserve_skill, make_as<reserve_t<1>>},
    {reserve_removal, make_reserve<2>},
    {reserve_return, make_reserve<3>},
    {refine, make_as<refine_t>},
    {append, make_as<append_t>},
    {hit, make_as<hit_t>},
    {appraise, make_as<appraise_t>},
    {req_step, make_as<req_step_t>},
    {absorb, make_as<absorb_t>},
    {message, make_as<message_t>},
    {sweets, make_as<sweets_t>},
    {append_vital, make_as<append_vital_t>},
    {reset_hunger, make_as<reset_hunger_t>},
    {handover, make_as<handover_t>},
    {ensuite, make_as<ensuite_t>},
    {nothing, make_nothing},
    {steal, make_as<steal_t>, steal_worth},
    {take, make_as<take_t>, take_worth},
    {cremation, make_as<cremation_t>},
    {remove, make_as<remove_t>},
    {drop_items, make_as<drop_items_t>, drop_items_worth},
    {drop_equip, make_as<drop_equip_t>},
    {unequip, make_as<unequip_t>},
    {capture, make_as<capture_t>},
    {walk, make_as<walk_t>},
    {dash, make_as<dash_t>},
    {swap, make_as<swap_t>, swap_worth},
    {knockback, make_as<knockback_t>, knockback_worth},
    {detector, make_as<detector_t>, detector_worth},
    {jamming, make_as<jamming_t>},
    {alert, make_as<alert_t>, alert_usage_test},
    {anacoustic, make_as<anacoustic_t>, anacoustic_usage_test},
    {dealert, make_as<dealert_t>, dealert_usage_test},
    {deanacoustic, make_as<deanacoustic_t>, deanacoustic_usage_test},
    {loss, make_as<loss_t>, loss_usage_test},
    {dark_qmz, make_as<dark_qmz_t>},
    {the_world, make_as<the_world_t>},
    {sacrifice, make_as<sacrifice_t>},
    {forget_map, make_as<forget_map_t>},
    {forget_item, make_as<forget_item_t>, forget_item_usage_test},
    {rev_log, make_as<rev_log_t>},
    {retreat, make_as<retreat_t>},
    {repos_valet, make_as<repos_valet_t>},
    {add_trap, make_as<add_trap_t>, add_trap_usage_test},
    {add_trap_fr, make_as<add_trap_fr_t>},
    {add_trap_ex, make_as<add_trap_ex_t>},
    {add_trap_eff, make_add_trap_eff},
    {add_zone, make_as<add_zone_t>},
    {combine, make_as<combine_t>, combine_worth},
};

const action_entry_t* find_entry(info::action_type type)
{
    const auto found = std::ranges::find(action_table, type, &action_entry_t::type);
    return found == std::end(action_table) ? nullptr : found;
}

/// The row of an action that no table holds, made once.
template <info::action_type Type>
const info::skillinf_t& built_in_row()
{
    static const info::skillinf_t row = info::skillinf_t::built_in(Type);
    return row;
}

action_args_t with_row(const action_args_t& args, const info::skillinf_t& row)
{
    return {args.system,  args.presentation, args.user, args.affected_item_ids,
            args.context, row,               args.head_row};
}

} // namespace

std::unique_ptr<action_t> make_action(const action_args_t& args)
{
    const action_entry_t* entry = find_entry(args.row.type);
    return entry && entry->make ? entry->make(args) : nullptr;
}

std::unique_ptr<action_t> make_inflict(const action_args_t& args)
{
    return std::make_unique<inflict_t>(args);
}

std::unique_ptr<action_t> make_bad_condition(const action_args_t& args)
{
    return std::make_unique<bad_condition_t>(with_row(args, built_in_row<bad_condition>()));
}

std::unique_ptr<action_t> make_hug_condition(const action_args_t& args)
{
    return std::make_unique<hug_condition_t>(with_row(args, built_in_row<hug_condition>()));
}

std::vector<info::action_type> action_factory_types()
{
    std::vector<info::action_type> types;
    for (const action_entry_t& entry : action_table)
        types.push_back(entry.type);
    return types;
}

worth action_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    const action_entry_t* entry = find_entry(row.type);
    return entry && entry->worth ? entry->worth(user, target, row) : worth::useful;
}

} // namespace pellmar::battle::logic
