// One use of a skill or an item by the player, from whichever menu, queue or command it comes:
// first the switch to another member that the skill asks for, with the counterpart who stood by
// the player's side leaving, then the use itself, at once or as the player's turn.

#include "battle/act/sequence.h"
#include "battle/active_player_change.h"
#include "battle/companion_creation.h"
#include "battle/driver/log_batch.h"
#include "battle/driver/main.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/logic/walk_record.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/player_unit.h"
#include "core/nodes/driver.h"
#include "data/info/passive_row.h"
#include "data/info/skill_row.h"
#include "data/state/party.h"
#include "data/state/script_values.h"

#include <algorithm>

#include <optional>

namespace pellmar::battle {

namespace {

/// The two members who stand in for each other as partners.
constexpr std::int32_t first_partner = 10;
constexpr std::int32_t second_partner = 20;
constexpr std::int32_t third_member = 30;

/// The kind of skill, in the top byte of its id, that the partner joins in.
constexpr std::int32_t partner_skill_kind = 0x14;

/// The motion of a member who has just come onto the floor, and how long it holds the turn.
constexpr std::int32_t arrival_motion = 8;
constexpr double arrival_hold = 0.2;

constexpr double fade_out_time = 0.5;

/// How long the choice of a member shows before it takes.
constexpr double selection_time = 0.3;

/// A step that is appended to a chain of the presentation.
using chain_step_t = std::function<void(const anchor_t&)>;

/// The partner's figure fades away and is gone.
chain_step_t fade_and_erase_actor(Interface::interface_t& facade, serial_t serial)
{
    return [&facade, serial](const anchor_t& chain) {
        chain->push(facade.fade_actor(serial, false, false));
        chain->push(facade.wait_time(fade_out_time))->push(facade.erase_actor(serial));
    };
}

/// The partner of member `n` comes to the player's side.
chain_step_t summon_counterpart_step(system_t& system, std::int32_t n)
{
    const std::int32_t counterpart = partner_form(n);
    if (counterpart == 0)
        return {};
    return [&system, counterpart](const anchor_t& chain) {
        chain->push(system.facade().callback([weak = system.weak_from_this(), counterpart] {
            if (const std::shared_ptr<core::core_t> battle = weak.lock())
                make_pending_companion(static_cast<system_t&>(*battle), counterpart, true, {}, 2);
        }));
    };
}

/// The member that the row switches to from `user`; 0 for none.
std::int32_t switch_target(const info::skillinf_t& row, std::int32_t user)
{
    const std::set<std::int32_t>& members = data::exist_map();
    if (members.empty())
        return 0;
    if (row.to_next_member) {
        const auto next = members.upper_bound(user);
        if (!members.contains(user))
            return *members.begin();
        return next == members.end() ? *members.begin() : *next;
    }
    const std::pair<bool, std::int32_t> choices[] = {
        {row.to_member_10, first_partner},
        {row.to_member_20, second_partner},
        {row.to_member_30, third_member},
    };
    for (const auto& [asked, member] : choices)
        if (asked && member != user)
            return member;
    return 0;
}

/// The member `step` places after the active one in the party, round the end; 0 for none.
std::int32_t neighbour_member(std::int32_t step)
{
    const std::set<std::int32_t>& members = data::exist_map();
    const std::vector<std::int32_t> order(members.begin(), members.end());
    const auto found =
        std::find(order.begin(), order.end(), data::get_ivalue(data::ivalue::active_player));
    if (order.size() < 2 || found == order.end())
        return 0;
    const auto count = static_cast<std::int64_t>(order.size());
    const std::int64_t at = ((found - order.begin() + step) % count + count) % count;
    return order[static_cast<std::size_t>(at)];
}

} // namespace

std::weak_ptr<const void> open_player_selection(Interface::interface_t& facade, std::int32_t step,
                                                std::function<void()> then)
{
    const std::int32_t member = step == 0 ? 0 : neighbour_member(step);
    if (step != 0 && member == 0)
        return {};
    auto token = std::make_shared<int>(0);
    facade.driver_b()
        ->push(facade.wait_time(selection_time))
        ->push(facade.callback([token, member, then = std::move(then)]() mutable {
            token.reset();
            if (member != 0)
                change_active_player(member, 0, true);
            if (then)
                then();
        }));
    return token;
}

void main_t::run_event_sequence(unit_t& user, const inputter::state_t& input,
                                logic::use_context_t& context)
{
    const info::skillinf_t* row = context.main_row();
    if (!row) {
        perform_use(user, input, context);
        return;
    }
    const std::int32_t uid = user.base_id();
    std::int32_t& return_member = system.progress.return_member;
    std::int32_t target = 0;
    bool switch_only = false;
    bool proceed = true;
    chain_step_t summon;
    chain_step_t erase;

    if (row->return_member) {
        if (return_member != 0 && return_member != uid)
            target = return_member;
        return_member = 0;
        if (user.has_passive(info::passive::counterpart))
            summon = summon_counterpart_step(system, target != 0 ? target : uid);
    } else if (row->to_next_member || row->to_member_10 || row->to_member_20 || row->to_member_30) {
        target = switch_target(*row, uid);
        if (target != 0 && !data::exist_map().contains(target)) {
            target = 0;
        } else if (target != 0) {
            if (row->switch_only) {
                return_member = 0;
                switch_only = true;
                proceed = false;
            } else if (return_member == 0) {
                return_member = uid;
            }
        }
    }
    if (row->remember_member)
        return_member = uid;
    // Any use that does not switch back lets the counterpart go; the partner who walks beside
    // the leader is not the counterpart, and stays.
    if (!row->return_member) {
        if (const bogey_ptr leaving = std::exchange(system.counterpart, nullptr))
            erase = fade_and_erase_actor(facade, leaving->serial());
    }

    if (target != 0) {
        const player_change_t change = change_active_player(target, switch_only ? 1 : 4, true);
        if (change.changed) {
            const anchor_t chain = facade.driver_a()->visit_all();
            if (erase)
                erase(chain);
            if (summon)
                summon(chain);
            const player_ptr player = system.active_player();
            if (player && proceed && !row->return_member) {
                auto hold = std::make_shared<int>(0);
                chain->push(facade.motion(player->serial(), arrival_motion, hold));
                chain->push(facade.wait_time(arrival_hold))->push(facade.callback([hold]() mutable {
                    hold.reset();
                }));
            }
            swallow_next = true;
            take_input(input, false);
            if (player && proceed)
                perform_use(*player, input, context);
            return;
        }
    }
    const anchor_t chain = facade.driver_b();
    if (erase)
        erase(chain);
    if (summon)
        summon(chain);
    perform_use(user, input, context);
}

void main_t::perform_use(unit_t& user, const inputter::state_t& input,
                         logic::use_context_t& context)
{
    const info::skillinf_t* row = context.main_row();
    const std::int32_t uid = user.base_id();
    if (row && (row->id >> 24) == partner_skill_kind && context.source_id == 0 &&
        data::exist_map().size() >= 2)
        context.source_id = partner_form(uid);

    if (!row || !row->direct_use || context.item_id != 0) {
        player_unit_t* player = user.as<player_unit_t>();
        const bool dash = player && player->alternate_turn();
        begin_player_action(user, dash, input, context);
        return;
    }
    const horizontal_t start = user.position();
    order_list_t orders;
    std::unique_ptr<logic::walk_record_t> record;
    logic::use_skill_fresh(orders, user, context, &record, 0);
    if (orders.empty())
        return;
    auto_save(true, true, false);
    act::run_orders(&facade, orders);
    mode = 4;
    settle_phase = 0;
    take_input(input, false);
    if (record) {
        auto next = std::make_unique<walk_t>();
        next->remaining = record->distance;
        next->dir = record->dir;
        next->started = record->moved;
        next->last_x = record->origin.x;
        next->last_z = record->origin.z;
        for (const auto& [serial, cell] : record->displaced)
            next->followers[serial] = {cell.x, cell.z};
        walk = std::move(next);
    } else if (row->leaves_walk) {
        walk = std::make_unique<walk_t>();
        walk->last_x = start.x;
        walk->last_z = start.z;
    } else if (turn_incapacity(user) != incapacity_t::none) {
        ++system.turn.player;
    }
}

} // namespace pellmar::battle
