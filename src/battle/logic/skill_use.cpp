#include "battle/logic/skill_use.h"

#include "battle/act/action.h"
#include "battle/logic/meddling.h"
#include "battle/logic/moved_units.h"
#include "battle/logic/use_context.h"
#include "battle/logic/walk_record.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"

namespace pellmar::battle::logic {

std::uint64_t& use_serial = act::action_counter;

namespace {

/// The motion that a use is shown with, and those of the two halves of a double use: a spell
/// that casts no effect of its own, and anything else.
namespace title {
inline constexpr std::int32_t use = 0x23000001;
inline constexpr std::int32_t quiet_spell_first = 0x23020000;
inline constexpr std::int32_t quiet_spell_second = 0x23020001;
inline constexpr std::int32_t first = 0x23020002;
inline constexpr std::int32_t second = 0x23020003;
} // namespace title

/// The path along which concealed units take part in a use of the player's.
IS_MEDDLING_UNIT::context_ptr meddling_path(const unit_t& unit, const use_context_t& context)
{
    if (!unit.is_player() || !context.first_row)
        return {};
    const std::vector<stratum::grid_no> route = unit.ai_route();
    return IS_MEDDLING_UNIT::meddle_on_path({route.begin(), route.end()});
}

/// What every pass of a use hands to the execution.
execution_request_t pass_request(order_list_t& orders, std::shared_ptr<act::action_t>& action,
                                 unit_t& unit, use_context_t& context,
                                 std::unique_ptr<walk_record_t>* walk_record, std::uint8_t turned)
{
    execution_request_t request;
    request.orders = &orders;
    request.action_out = &action;
    request.user = unit.shared_self();
    request.turned = turned;
    request.context = &context;
    request.act_without_targets = true;
    request.walk_record_out = walk_record;
    return request;
}

std::int32_t run_pass(execution_request_t request, const skill_flags_t* flags,
                      std::uint8_t use_flags)
{
    request.flags = flags;
    request.use_flags = &use_flags;
    return execute_skill(request);
}

/// The two passes of a double use. The second is never confused, and is run only while its user
/// stands and the battle goes on.
std::int32_t run_double_use(order_list_t& orders, unit_t& unit, use_context_t& context,
                            const execution_request_t& request, const skill_flags_t* flags)
{
    const std::size_t first_count = orders.size();
    const std::int32_t first =
        run_pass(request, flags, use_flag::announce | use_flag::free);
    if (first == 0)
        return 0;
    const bool retitled = retitle_double_use(orders, unit, first_count, true);
    if (!unit.is_alive() || data::latest_result().is_decided())
        return first;
    skill_flags_t second_flags = skill_flags_t::init(unit, context);
    second_flags.confused = 0;
    const std::size_t second_count = orders.size();
    const std::int32_t second =
        run_pass(request, &second_flags, use_flag::second_pass | use_flag::free);
    if (retitled)
        retitle_double_use(orders, unit, second_count, false);
    return second != 0 ? second : first;
}

/// Starts an action: the floor's record of the action before it is forgotten.
void begin_action(player_unit_t* player)
{
    data::dung2_for_change().begin_use();
    if (player)
        player->get_pc().remembered_targets.clear();
}

} // namespace

void begin_action_round(system_t& battle)
{
    begin_action(battle.active_player().get());
}

std::int32_t use_skill(order_list_t& orders, unit_t& unit, use_context_t& context,
                       const skill_flags_t* flags, std::unique_ptr<walk_record_t>* walk_record,
                       std::uint8_t turned)
{
    context.reaction = true;
    ++use_serial;
    const IS_MEDDLING_UNIT::context_ptr path = meddling_path(unit, context);

    system_t& battle = unit.system();
    const horizontal_t start = unit.position();
    unit_snapshot_t snapshot(battle);
    battle.queues.last_skill_user.reset();

    std::shared_ptr<act::action_t> action;
    const execution_request_t request =
        pass_request(orders, action, unit, context, walk_record, turned);
    const bool double_use = context.first_row && context.first_row->double_use;
    const std::int32_t result =
        double_use ? run_double_use(orders, unit, context, request, flags)
                   : run_pass(request, flags, use_flag::announce | use_flag::second_pass);

    const moved_units_t moved = collect_moved_units(snapshot);
    if (!moved.moved.empty()) {
        if (action)
            refresh_moved_views(*action, moved, moved.arrivals, true);
        else
            refresh_moved_views(orders, moved, moved.arrivals, true);
    }
    if (unit.position() != start)
        return -1;
    return result != 0 ? 1 : 0;
}

std::int32_t use_skill_fresh(order_list_t& orders, unit_t& unit, use_context_t& context,
                             std::unique_ptr<walk_record_t>* walk_record, std::uint8_t turned)
{
    begin_action(unit.as<player_unit_t>());
    return use_skill(orders, unit, context, nullptr, walk_record, turned);
}

std::int32_t use_skill_cleanup(order_list_t& orders, unit_t& unit, serial_t trigger_id,
                               const info::unitinf_t& trigger_row,
                               const info::skillinf_t& skill_row, bool hits)
{
    use_context_t context = use_context_t::for_trigger(trigger_id, trigger_row, skill_row, hits);
    begin_action(unit.as<player_unit_t>());
    return use_skill(orders, unit, context, nullptr, nullptr, 0);
}

bool retitle_double_use(order_list_t& orders, const unit_t& unit, std::size_t count_before,
                        bool first_pass)
{
    if (orders.size() != count_before + 1)
        return false;
    auto* action = dynamic_cast<act::action_t*>(orders.back().get());
    if (!action || action->user.id != unit.serial() || action->motion_id != title::use)
        return false;
    const bool quiet_spell = action->skill.spell && action->skill.no_cast_effect;
    if (quiet_spell)
        action->motion_id = first_pass ? title::quiet_spell_first : title::quiet_spell_second;
    else
        action->motion_id = first_pass ? title::first : title::second;
    return true;
}

} // namespace pellmar::battle::logic
