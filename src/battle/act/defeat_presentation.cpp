// A defeat on screen: the sink of the rules bound to orders of a turn or to suborders of the
// skill use that made it, the fallen unit's leaving, the player's defeat, units that a skill
// takes off the floor, and the conditions that the fallen pass on.

#include "battle/act/defeat_rules.h"

#include "battle/act/action.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_orders.h"
#include "battle/act/flow_orders.h"
#include "battle/defeat_drops.h"
#include "battle/floor_items.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/log_names.h"
#include "battle/logic/placement.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/text/bt_text.h"
#include "data/valet/valets.h"

#include <cstddef>
#include <cstring>

namespace pellmar::battle::act {

namespace {

constexpr std::int32_t exp_text = 20;
constexpr std::int32_t counter_text = 203;
constexpr std::int32_t money_text = 224;
constexpr std::int32_t passed_on_text = 234;
constexpr std::int32_t growth_text = 22;
constexpr double item_appearance = 0.1;
constexpr double taken_item_appearance = 0.25;
constexpr double bogey_fade = 0.5;

wstring_t unit_line(std::int32_t text_id, const unit::unit_t& unit, std::int32_t n)
{
    bt_text_t text = logic::unit_text(text_id, unit);
    return text.number(n).text();
}

wstring_t race_line(std::int32_t text_id, std::int32_t race, std::int32_t n)
{
    // The counter is always a companion's own, and so the party's, whatever its kind.
    bt_text_t text = bt_text_expand(text_id);
    return text.unit(race, text_colour::party).number(n).text();
}

/// The floor's darkness, when the fall of a unit that darkened it changes it.
std::optional<float> changed_darkness(system_t& system)
{
    const logic::darkness_update_t update = logic::update_darkness(system);
    return update.changed ? std::optional<float>(update.level) : std::nullopt;
}

void show_item(const unit::unit_t& unit, const std::shared_ptr<litem_t>& item,
               const Interface::node_ptr& push, const std::shared_ptr<void>& handle, double time)
{
    if (item && push)
        make_item_actor(unit.system(), push, *item, handle, time);
}

/// The handlers that append orders of their own.
defeat_sink_t order_sink(order_list_t& orders, const unit::unit_t& defeated, partner_t other,
                         bool bound)
{
    system_t& system = defeated.system();
    defeat_sink_t sink;
    sink.experience = [&orders, other](const unit::unit_t& gainer, const unit::unit_t& defeated,
                                       std::int32_t n) {
        orders.push_back(build_unit_pair_log(defeated, other, unit_line(exp_text, gainer, n)));
    };
    sink.counter = [&orders, other](std::int32_t race, const unit::unit_t& defeated,
                                    std::int32_t n) {
        orders.push_back(build_unit_pair_log(defeated, other, race_line(counter_text, race, n)));
    };
    sink.money = [&orders, other](const unit::unit_t& defeated, std::int32_t n) {
        orders.push_back(build_unit_pair_log(defeated, other, unit_line(money_text, defeated, n)));
    };
    sink.dp = [&orders, &system, other](std::int32_t n) {
        if (const player_ptr player = system.active_player())
            build_dp_gain(orders, *player, n, other);
    };
    sink.valet_turn = [&orders, &defeated, other](std::int32_t race, std::int32_t a,
                                                  std::int32_t b) {
        if (a != 0)
            orders.push_back(make_change_valet_turn(defeated, other, race, a, b));
    };
    sink.level = [&orders, other](const unit::unit_t& unit, const unit::unit_t& source,
                                  const info::level_result_t& result, std::int32_t previous,
                                  bool first) {
        build_level_up_orders(orders, unit, source, result, other, previous, first);
    };
    sink.item = [&orders](const unit::unit_t& unit, const std::shared_ptr<litem_t>& item,
                          const Interface::node_ptr& push, std::shared_ptr<void>&& handle) {
        floor_item_drop_presentation(orders, unit, item, push, std::move(handle));
    };
    sink.conditions = [&orders](const unit::unit_t& cause, unit::unit_t& unit,
                                std::vector<const info::conditioninf_t*> records,
                                const std::vector<std::int32_t>& before,
                                const std::vector<std::int32_t>& after) {
        build_actor_condition_log(orders, cause, unit, records, before, after);
    };
    sink.darkens = [&orders, &system, other, bound] {
        if (const std::optional<float> level = changed_darkness(system))
            push_show_dark(orders, other, bound, *level);
    };
    return sink;
}

/// The handlers that append suborders of the use.
defeat_sink_t action_sink(action_t& action, std::optional<horizontal_t> destination)
{
    defeat_sink_t sink;
    sink.experience = [&action](const unit::unit_t& gainer, const unit::unit_t&, std::int32_t n) {
        make_log8_line(action, unit_line(exp_text, gainer, n));
    };
    sink.counter = [&action](std::int32_t race, const unit::unit_t&, std::int32_t n) {
        make_log8_line(action, race_line(counter_text, race, n));
    };
    sink.money = [&action](const unit::unit_t& defeated, std::int32_t n) {
        make_log8_line(action, unit_line(money_text, defeated, n));
    };
    sink.dp = [&action](std::int32_t n) {
        if (action.system)
            build_show_dp(*action.system, action, n);
    };
    sink.valet_turn = [&action](std::int32_t race, std::int32_t a, std::int32_t b) {
        if (a == 0)
            return;
        auto turn = std::make_unique<show_valet_turn_t>();
        turn->race = race;
        turn->count = a;
        turn->value = b;
        action.suborders.push_back(std::move(turn));
    };
    sink.level = [&action, destination](const unit::unit_t& unit, const unit::unit_t&,
                                        const info::level_result_t& result, std::int32_t previous,
                                        bool first) {
        build_level_up(unit, action, result, previous, first, destination);
    };
    sink.item = [&action](const unit::unit_t& unit, const std::shared_ptr<litem_t>& item,
                          const Interface::node_ptr& push, std::shared_ptr<void>&& handle) {
        floor_item_drop_presentation(action, unit, item, push, std::move(handle));
    };
    sink.conditions = [&action](const unit::unit_t& cause, unit::unit_t& unit,
                                std::vector<const info::conditioninf_t*> records,
                                const std::vector<std::int32_t>& before,
                                const std::vector<std::int32_t>& after) {
        build_log_lines(action, cause, unit, records, before, after);
    };
    sink.darkens = [&action] {
        if (!action.system)
            return;
        if (const std::optional<float> level = changed_darkness(*action.system))
            push_show_dark_so(action, *level);
    };
    return sink;
}

/// The leaving of a fallen unit from the screen.
std::shared_ptr<dead_to_hide_t> make_leaving(const unit::unit_t& unit, std::int32_t style,
                                             bool bound)
{
    auto leaving = std::make_shared<dead_to_hide_t>();
    leaving->unit = unit.serial();
    if (bound) {
        leaving->target = unit.serial();
        leaving->second = true;
    } else {
        leaving->second = false;
    }
    leaving->data_id = unit.row().id;
    leaving->area = unit.area();
    leaving->party = unit.in_party();
    leaving->result_flag = unit.flags.has(unit_flag::mutant);
    leaving->reason = style;
    return leaving;
}

/// The lines of each condition that the defeat gave `unit`; empty ones are left out.
std::vector<wstring_t> condition_lines(const unit::unit_t& unit,
                                       const std::vector<const info::conditioninf_t*>& records,
                                       const std::vector<std::int32_t>& before,
                                       const std::vector<std::int32_t>& after)
{
    std::vector<wstring_t> lines;
    for (const info::conditioninf_t* record : records) {
        if (!record)
            continue;
        const bool present = std::ranges::binary_search(after, std::int32_t{record->id});
        const bool had = std::ranges::binary_search(before, std::int32_t{record->id});
        const logic::condition_line_t line = logic::condition_line(unit, *record, false, present, had);
        if (!line.text.empty())
            lines.push_back(line.text);
    }
    return lines;
}

} // namespace

void build_dead_to_hide(order_list_t& orders, unit::unit_t* defeating, unit::unit_t& defeated,
                        dead_reason reason, partner_t other, std::int32_t style, bool bound)
{
    process_defeat(defeated, defeating, nullptr, reason, order_sink(orders, defeated, other, bound));
    orders.push_back(make_leaving(defeated, style, bound || reason == defeat_reason::no_rewards));
}

void present_defeat_in_action(action_t& action, unit::unit_t* defeating, unit::unit_t& defeated,
                              const info::skillinf_t* row, dead_reason reason,
                              std::optional<horizontal_t> destination)
{
    process_defeat(defeated, defeating, row, reason, action_sink(action, destination));
}

void record_companion_return(valet_unit_t& companion)
{
    if (companion.has_passive(info::passive::summoned)) {
        // Another guest takes its place where it stood, at its level: one drawn from the list
        // of the skill that brought it, and never one of its own kind.
        const stratum::grid_rect_t& area = companion.area();
        data::dungeon_state_for_change().pending_guest = data::pending_guest_t{
            .cell = {area.x0, area.z0},
            .direction = companion.dir,
            .level = companion.level_state(),
            .excluded_id = companion.row().id,
            .skill_id = companion.summon_skill(),
        };
    }
    companion.attach_to_actor();
}

void make_dead_to_hide(order_list_t& orders, valet_unit_t& unit, partner_t reference,
                       std::int32_t style)
{
    const bool darkens = unit.has_passive(info::passive::darkens);
    record_companion_return(unit);
    orders.push_back(make_leaving(unit, style, true));
    if (!darkens)
        return;
    if (const std::optional<float> level = changed_darkness(unit.system()))
        push_show_dark(orders, reference, true, *level);
}

void build_del_unit_actor(order_list_t& orders, partner_t defeating, partner_t second,
                          const unit::unit_t& fallback, const bogey_unit_t& bogey)
{
    const unit::unit_t& b = second ? *second : fallback;
    if (defeating) {
        auto gone = std::make_shared<del_unit_actor_t>();
        gone->targets = make_unit_id_pair(b, defeating);
        gone->second = false;
        gone->unit = bogey.serial();
        gone->fade = bogey_fade;
        orders.push_back(std::move(gone));
        return;
    }
    orders.push_back(make_del_unit_actor(b, bogey.serial(), bogey_fade));
}

void record_player_defeat(unit::unit_t* defeating, player_unit_t& player, std::int32_t cause,
                          const info::unitinf_t* defeater_row,
                          const std::function<void(bogey_unit_t&)>& on_bogey)
{
    system_t& system = player.system();
    player.attach_to_actor();
    if (!data::latest_result().is_decided()) {
        data::latest_result_t& result = data::latest_result_for_change();
        result.kind = data::battle_result::lose;
        result.boss_alive = std::ranges::any_of(system.units.all(), [](const unit_ptr& unit) {
            return unit->is_boss() && unit->is_alive();
        });
        std::uint32_t a = 0;
        const std::uint32_t b = system.general.sacrifice != 0 ? 2 : 0;
        std::int32_t id = 0;
        const auto bits_of = [&a](std::uint32_t flags) {
            if (flags & unit_flag::player)
                a |= 0x01;
            if (flags & unit_flag::companion)
                a |= 0x02;
            if (flags & unit_flag::enemy)
                a |= 0x04;
            if (flags & unit_flag::mutant)
                a |= 0x08;
            if (flags & unit_flag::boss)
                a |= 0x10;
        };
        if (defeating) {
            bits_of(defeating->flags.bits);
            if (defeating == &player)
                a |= 0x40;
            id = defeating->row().id;
        } else if (defeater_row) {
            // A defeater known only by its row gives the same bits from the row's fifth and
            // sixth bytes, read as a unit's two state bytes.
            std::uint8_t state[2];
            std::memcpy(state, reinterpret_cast<const std::byte*>(defeater_row) + 4, sizeof state);
            bits_of(std::uint32_t{state[0]} | std::uint32_t{state[1]} << 8);
            const info::unitinf_t* own = &player.base_row();
            if (defeater_row == own || defeater_row->id == own->id)
                a |= 0x40;
            id = defeater_row->id;
        } else {
            a |= 0x40;
        }
        if (id == member_id::first || id == member_id::second || id == member_id::third) {
            a |= 0x40;
            id = 0;
        }
        std::uint32_t byte_b = b;
        switch (cause) {
        case 1: a = (a & ~0x40u) | 0x20u; break;
        case 3: a |= 0x40; break;
        case 4: a = (a & ~0x40u) | 0x80u; break;
        case 5:
            byte_b |= 0x01;
            a &= ~0x40u;
            break;
        default: break;
        }
        result.value = id;
        result.flags = (a & 0xFF) | ((byte_b & 0xFF) << 8);
    }
    for (bogey_ptr* side : {&system.counterpart, &system.partner})
        if (bogey_ptr bogey = std::exchange(*side, {}))
            on_bogey(*bogey);
}

void present_taken_unit(action_t& action, unit::unit_t* acting, enemy_unit_t& enemy,
                        std::int32_t removal)
{
    if (enemy.row().scenery)
        return;
    system_t& system = enemy.system();
    system.population.enemy_defeated = true;
    const defeat_sink_t sink = action_sink(action, std::nullopt);
    if (removal >= 2) {
        const double e = defeat_exp_value(enemy);
        if (e > 0)
            share_exp(system, acting, enemy, sink,
                      e * btconfig_float(config::entry::capture_exp_factor, 1.0f));
    }
    if (enemy.is_hostile() && !data::active_valet_set().empty()) {
        const std::int32_t d = dp_reward(system, config::entry::dp_reward_capture);
        if (d > 0)
            build_show_dp(system, action, d);
    }
    if (acting && acting->in_party()) {
        const std::int32_t cell = stratum::grid_index([&] {
            const player_ptr player = system.active_player();
            const stratum::grid_rect_t area = player ? player->area() : enemy.area();
            return horizontal_t{area.x0 + area.width() / 2, area.z0 + area.height() / 2};
        }());
        const bool mutant = enemy.flags.has(unit_flag::mutant | unit_flag::party_mutant);
        const std::int32_t count =
            youkon_drop_count(system, youkon_drop(system, enemy.is_boss(), mutant));
        for (std::int32_t i = 0; i < count; ++i)
            data::dung2_for_change().youkon_list.push_back(cell);
        count_companion_rolls(system, enemy, sink);
        take_money(enemy, sink);
    }
    std::deque<data::item_t> carried = enemy.take_all_carried();
    if (carried.empty())
        return;
    auto handle = std::make_shared<int>(0);
    for (const data::item_t& item : carried) {
        const info::unitinf_t* row = item.id != 0 ? info::find_unitinf(item.id) : nullptr;
        if (!row)
            continue;
        const logic::place_result_t place = logic::find_place_near(
            enemy.position(), enemy.dir, logic::placement_t::of(system, *row));
        const horizontal_t at = place.found ? place.position : enemy.position();
        const put_item_t put = put_item(system, *row, at, drop_mode::kept, item, handle);
        if (put.item && put.actor)
            make_item_actor(system, put.actor, *put.item, handle, taken_item_appearance);
    }
    make_discard_object7(action, std::move(handle));
}

void floor_item_drop_presentation(action_t& action, const unit::unit_t& unit,
                                  const std::shared_ptr<litem_t>& item,
                                  const Interface::node_ptr& push, std::shared_ptr<void> keep)
{
    show_item(unit, item, push, keep, item_appearance);
    make_discard_object7(action, std::move(keep));
}

void floor_item_drop_presentation(order_list_t& orders, const unit::unit_t& unit,
                                  const std::shared_ptr<litem_t>& item,
                                  const Interface::node_ptr& push, std::shared_ptr<void> keep)
{
    show_item(unit, item, push, keep, item_appearance);
    auto discard = std::make_shared<discard_t>(std::vector<std::shared_ptr<void>>{std::move(keep)});
    discard->target = unit.serial();
    discard->second = false;
    orders.push_back(std::move(discard));
}

void erase_bogey_actor(action_t& action, const bogey_unit_t& bogey)
{
    auto gone = std::make_unique<erase_actor_t>();
    gone->unit = bogey.serial();
    gone->fade = bogey_fade;
    gone->late = true;
    action.suborders.push_back(std::move(gone));
}

void deactivate_companion(valet_unit_t& companion)
{
    data::set_valet_active(companion.valet_id(), false);
}

void build_actor_condition_log(order_list_t& orders, const unit::unit_t& cause,
                               unit::unit_t& affected,
                               const std::vector<const info::conditioninf_t*>& records,
                               const std::vector<std::int32_t>& before,
                               const std::vector<std::int32_t>& after)
{
    orders.push_back(make_unit_log(cause, logic::unit_text(passed_on_text, affected).text()));
    for (const wstring_t& line : condition_lines(affected, records, before, after))
        orders.push_back(make_unit_log(cause, line));
    auto badges = std::make_shared<actor_condition_t>(placement_t::unit(cause.serial(), false));
    badges->unit = affected.serial();
    badges->conditions = badge_ids(affected);
    badges->condition_extras = condition_auras(affected);
    orders.push_back(std::move(badges));
}

void build_log_lines(action_t& action, const unit::unit_t& cause, unit::unit_t& affected,
                     const std::vector<const info::conditioninf_t*>& records,
                     const std::vector<std::int32_t>& before,
                     const std::vector<std::int32_t>& after)
{
    (void)cause;
    make_log8_line(action, logic::unit_text(passed_on_text, affected).text());
    for (const wstring_t& line : condition_lines(affected, records, before, after))
        make_log8_line(action, line);
    auto badges = std::make_unique<actor_condition_so>();
    badges->unit = affected.serial();
    badges->badges = badge_ids(affected);
    badges->modifiers = condition_auras(affected);
    badges->at_t3 = true;
    badges->at_t8 = true;
    action.suborders.push_back(std::move(badges));
}

// What the turns ask for when a unit falls or grows

void push_dead_anime(order_list_t& orders, const unit::unit_t& unit, partner_t partner)
{
    auto pose = std::make_shared<dead_anime_t>();
    bind_to(*pose, unit, partner);
    pose->unit = unit.serial();
    orders.push_back(std::move(pose));
}

void drop_reserve_on_death(order_list_t& /*orders*/, unit::unit_t& unit, partner_t /*partner*/)
{
    // What the fallen unit had put off goes with it.
    std::multimap<data::reserve_kind, data::reserve_t>& reservations =
        data::dung2_for_change().reservations;
    std::erase_if(reservations, [&unit](const auto& entry) {
        return entry.second.owner_serial == static_cast<std::int32_t>(unit.serial());
    });
}

void present_growth(order_list_t& orders, unit::enemy_unit_t& enemy, partner_t partner)
{
    bt_text_t text = logic::unit_text(growth_text, enemy);
    const wstring_t line = text.number(enemy.level()).text();
    const double max_hp = enemy.max_hp();
    auto shown = make_change_lv(enemy, partner, enemy, enemy.level(), std::min(enemy.hp(), max_hp),
                                max_hp, 0, false, enemy.is_in_pinch() ? 1 : 0);
    shown->follow = -1;
    shown->serial = static_cast<std::int64_t>(action_counter);
    shown->log_text = line;
    orders.push_back(std::move(shown));
    logic::update_npc_view(orders, enemy, enemy.cell(), true);
}

} // namespace pellmar::battle::act
