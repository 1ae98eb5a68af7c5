// The player's commands as the world turn carries them out: a skill, the basic attack, a step and
// a stay.

#include "battle/act/action.h"
#include "battle/act/walk_orders.h"
#include "battle/logic/log_record.h"
#include "battle/logic/unit_step.h"
#include "battle/logic/use_context.h"
#include "battle/logic/world_turn.h"
#include "battle/unit/player_unit.h"
#include "data/state/party.h"

namespace pellmar::battle::logic {

namespace {

/// The command of a skill command that has no row.
constexpr std::int32_t rowless_command = 0x10000080;

void record_command(unit_t& unit, std::int32_t id, const info::skillinf_t* row)
{
    if (auto* player = unit.as<player_unit_t>())
        player->get_pc().command = {id, row, false};
}

/// Carries out the skill once; the pass flags say which of the two passes of a double use it is.
std::int32_t execute(unit_t& unit, use_context_t& context, order_list_t& orders,
                     std::shared_ptr<act::action_t>& action, FLICK_WEAPON* flick,
                     std::uint8_t pass_flags, const skill_flags_t* flags)
{
    std::uint8_t use_flags = pass_flags;
    execution_request_t request;
    request.orders = &orders;
    request.action_out = &action;
    request.user = unit.shared_self();
    request.context = &context;
    request.flags = flags;
    request.act_without_targets = true;
    request.follow_up_out = flick;
    request.use_flags = &use_flags;
    return execute_skill(request);
}

turn_filter_t single_use_filter(unit_t& unit, use_context_t& context)
{
    return [&unit, &context](order_list_t& orders, std::shared_ptr<act::action_t>& action,
                             FLICK_WEAPON& flick) {
        const info::skillinf_t* row = context.main_row();
        record_command(unit, row ? row->id : rowless_command, row);
        return execute(unit, context, orders, action, &flick,
                       use_flag::announce | use_flag::second_pass, nullptr) != 0;
    };
}

/// Two passes: the second only while the user stands and the battle goes on. It never flicks
/// the weapon.
turn_filter_t double_use_filter(unit_t& unit, use_context_t& context)
{
    return [&unit, &context](order_list_t& orders, std::shared_ptr<act::action_t>& action,
                             FLICK_WEAPON&) {
        const info::skillinf_t* row = context.main_row();
        record_command(unit, row ? row->id : rowless_command, row);
        const std::size_t first_count = orders.size();
        const std::uint8_t first_pass = use_flag::announce | use_flag::free;
        if (execute(unit, context, orders, action, nullptr, first_pass, nullptr) == 0)
            return false;
        const bool retitled = retitle_double_use(orders, unit, first_count, true);
        if (unit.is_alive() && !data::latest_result().is_decided()) {
            skill_flags_t flags = skill_flags_t::init(unit, context);
            flags.confused = 0;
            const std::size_t second_count = orders.size();
            execute(unit, context, orders, action, nullptr, use_flag::second_pass | use_flag::free,
                    &flags);
            if (retitled)
                retitle_double_use(orders, unit, second_count, false);
        }
        return true;
    };
}

bool refusing_filter(order_list_t&, std::shared_ptr<act::action_t>&, FLICK_WEAPON&)
{
    return false;
}

} // namespace

order_list_t make_turn_filter(order_list_t&& orders, unit_t& unit, std::int32_t forced,
                              use_context_t& context)
{
    ++act::action_counter;
    const info::skillinf_t* row = context.main_row();
    if (!row)
        return unit_turn_step(std::move(orders), unit, refusing_filter, forced, false);
    ++act::action_counter;
    const turn_filter_t filter =
        row->double_use ? double_use_filter(unit, context) : single_use_filter(unit, context);
    return unit_turn_step(std::move(orders), unit, filter, forced, false);
}

order_list_t make_turn_filter_ctx(order_list_t&& orders, unit_t& unit, std::int32_t forced)
{
    ++act::action_counter;
    const info::skillinf_t* row = unit.attack_band().row;
    if (!row)
        return unit_turn_step(std::move(orders), unit, refusing_filter, forced, false);
    use_context_t context = use_context_t::for_skill(*row);
    return make_turn_filter(std::move(orders), unit, forced, context);
}

turn_filter_t step_callback(player_unit_t& player, const std::int32_t& dir)
{
    return [&player, &dir](order_list_t& orders, std::shared_ptr<act::action_t>&, FLICK_WEAPON&) {
        player.get_pc().command = {command_id::step, nullptr, false};
        if (static_cast<std::uint32_t>(dir) <= 8)
            step_unit(orders, player, 0, 0, dir, false);
        return false;
    };
}

turn_filter_t stay_callback(player_unit_t& player, const stay_record_t& record)
{
    return
        [&player, &record](order_list_t& orders, std::shared_ptr<act::action_t>&, FLICK_WEAPON&) {
            player.get_pc().command = {command_id::pass, nullptr, false};
            auto still = std::make_shared<act::still_t>();
            still->unit = player.serial();
            still->dir = record.dir;
            still->run = record.run;
            orders.push_back(std::move(still));
            return false;
        };
}

std::function<void(bool)> visibility_flag_callback(std::uint8_t& flag)
{
    return [&flag](bool value) { flag = value ? 1 : 0; };
}

} // namespace pellmar::battle::logic
