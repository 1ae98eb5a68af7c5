// The world turn: the command, the reactions it provoked, the phases of the companions and the
// enemies, and the end of the turn.

#include "battle/logic/world_turn.h"

#include "battle/act/action.h"
#include "battle/act/flow_orders.h"
#include "battle/driver/main.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/floor_events.h"
#include "battle/logic/meddling.h"
#include "battle/logic/player_view.h"
#include "battle/logic/serials.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/skill_row.h"
#include "data/state/party.h"

#include <algorithm>

namespace pellmar::battle::logic {

namespace {

/// The reactions that the first reaction step answers besides those of enemies.
constexpr std::uint32_t companion_reaction_class = 0x13;

void clear_player_command(system_t& battle)
{
    if (const player_ptr player = battle.active_player())
        player->get_pc().command = {};
}

bool is_alive(const std::weak_ptr<unit_t>& unit)
{
    const unit_ptr locked = unit.lock();
    return locked && locked->is_alive();
}

bool is_valet_group(std::int32_t group)
{
    return group == turn_group::valets || group == turn_group::extra_valets;
}

bool is_enemy_group(std::int32_t group)
{
    return group == turn_group::enemies || group == turn_group::extra_enemies;
}

/// Whether the unit belongs to the class that a phase's group names.
bool in_group_class(const unit_t& unit, std::int32_t group)
{
    return is_valet_group(group) ? unit.as<valet_unit_t>() != nullptr
                                 : unit.as<enemy_unit_t>() != nullptr;
}

/// The working state of one world turn, and its steps in order.
class world_turn_t {
public:
    world_turn_t(order_list_t& orders, unit_t& unit, const turn_filter_t& filter,
                 std::int32_t forced, bool passive_turn)
        : self_(unit.shared_self()), battle_(unit.system()), scope_(battle_, orders),
          snapshot_(battle_), ctx_{.current_actor = self_,
                                   .battle = battle_,
                                   .orders = orders,
                                   .snapshot = snapshot_,
                                   .command = command_,
                                   .player = unit},
          filter_(filter), forced_(forced), passive_turn_(passive_turn)
    {
        battle_.queues.last_skill_user.reset();
    }

    void run()
    {
        begin_roll_stamp();
        if (filter_ && !passive_turn_)
            run_command();
        ctx_.acted_units.insert(self_->serial());
        set_flags();
        if (!over_)
            run_phases();
        after_phases();
    }

private:
    // The command

    void run_command()
    {
        battle_.queues.reactions.clear();
        {
            const std::vector<stratum::grid_no> route = self_->ai_route();
            const auto path = IS_MEDDLING_UNIT::meddle_on_path({route.begin(), route.end()});
            FLICK_WEAPON flick = FLICK_WEAPON::nothing;
            if (filter_(ctx_.orders, command_.action, flick)) {
                ctx_.commanded = true;
                ctx_.last_actor = ctx_.current_actor;
                if (flick == FLICK_WEAPON::flicked)
                    turn_and_use_item(ctx_.orders, *self_);
            }
            show_command_moves();
            answer_first_reaction();
        }
    }

    void show_command_moves()
    {
        const moved_units_t moved = collect_moved_units(snapshot_);
        if (moved.moved.empty())
            return;
        const std::int32_t refreshed =
            command_.action ? refresh_moved_views(*command_.action, moved, moved.arrivals, true)
                            : refresh_moved_views(ctx_.orders, moved, moved.arrivals, true);
        if (refreshed == 1) {
            if (auto* player = self_->as<player_unit_t>())
                moved_onto_object_ = pick_up_at_feet(ctx_.orders, *player);
        }
    }

    /// Only the first reaction that the command provoked is answered here, and only that of an
    /// enemy or of a companion's support.
    void answer_first_reaction()
    {
        std::deque<reaction_t>& queue = battle_.queues.reactions;
        const auto found = std::find_if(queue.begin(), queue.end(), [](const reaction_t& r) {
            if (!is_alive(r.subject) || !is_alive(r.source))
                return false;
            const bool support =
                r.row && (static_cast<std::uint32_t>(r.row->id) >> 24) == companion_reaction_class;
            return r.subject.lock()->as<enemy_unit_t>() || support;
        });
        if (found == queue.end())
            return;
        const reaction_t record = *found;
        queue.erase(found);
        if (answer(record, -1))
            ctx_.reacted = true;
    }

    /// Answers a reaction; `group` is that of the phase, or -1 for the first reaction. True
    /// when it was answered with a row.
    bool answer(const reaction_t& record, std::int32_t group)
    {
        const unit_ptr subject = record.subject.lock();
        const unit_ptr source = record.source.lock();
        if (!subject || !source)
            return false;
        const info::skillinf_t* row = record.row ? record.row : subject->attack_band().row;
        const reaction_facing_t facing =
            choose_reaction_facing(*subject, *source, row, record.source_id);
        if (!facing.row)
            return false;
        use_context_t context = use_context_t::for_skill(*facing.row, source);
        context.reaction = true;
        // Told as an answer, unless the reaction brings a text of its own.
        context.thrown = true;
        context.text_override = record.text_id;
        context.source_id = record.source_id;
        const std::uint8_t turned = facing.dir != subject->dir ? 1 : 0;
        subject->dir = facing.dir;
        if (group >= 0 && subject->is_player()) {
            use_skill_fresh(ctx_.orders, *subject, context, nullptr, turned);
        } else {
            const skill_flags_t flags = skill_flags_t::init(*subject, context);
            use_skill(ctx_.orders, *subject, context, &flags, nullptr, turned);
        }
        release_hold(*subject, group);
        return true;
    }

    void release_hold(unit_t& subject, std::int32_t group)
    {
        if (group < 0) {
            if (auto* enemy = subject.as<enemy_unit_t>())
                enemy->get_ai().held = false;
            return;
        }
        if (auto* valet = subject.as<valet_unit_t>(); valet && is_enemy_group(group))
            valet->get_ai().held = false;
        if (auto* enemy = subject.as<enemy_unit_t>(); enemy && is_valet_group(group)) {
            enemy->get_ai().held = false;
            ctx_.reacted = true;
        }
    }

    // The flags of the turn

    void set_flags()
    {
        scope_.advance_world_turn = !passive_turn_;
        scope_.advance_round = !moved_onto_object_;
        short_form_ = forced_ != 0 || moved_onto_object_;
        const std::shared_ptr<main_t> driver = battle_.progress.driver.lock();
        if (driver && driver->is_ending()) {
            short_form_ = true;
            scope_.advance_world_turn = false;
            scope_.advance_round = false;
            over_ = true;
        }
        world_stopped_ = battle_.is_time_stopped();
    }

    // The phases

    void run_phases()
    {
        std::size_t entry = short_form_ ? 0 : 1;
        const std::size_t end = short_form_ ? 1 : turn_phases.size();
        while (entry < end) {
            const turn_phase_t phase = turn_phases[entry];
            if (ctx_.reacted && is_enemy_group(phase.group))
                ctx_.reacted = false;
            run_npc_queue();
            if (data::latest_result().is_decided())
                return;
            if (ctx_.stop)
                return stop_phases();
            if (phase.step == rearm_step) {
                if (rearm(phase.group)) {
                    ++entry;
                } else if (phase.group == turn_group::extra_valets) {
                    while (entry < end && turn_phases[entry].group == turn_group::extra_valets)
                        ++entry;
                } else {
                    return;
                }
                continue;
            }
            if (phase.group != turn_group::carried)
                start_round(phase.group, entry == 0);
            const std::size_t acted_before = ctx_.acted_units.size();
            const std::size_t orders_before = ctx_.orders.size();
            act_candidates(phase, collect_candidates(phase.group));
            answer_phase_reactions(phase.group);
            if (ctx_.stop)
                return stop_phases();
            const bool stays = !battle_.queues.npc_queue.empty() ||
                               ctx_.orders.size() > orders_before ||
                               ctx_.acted_units.size() > acted_before;
            if (!stays)
                ++entry;
        }
    }

    void stop_phases()
    {
        short_form_ = true;
        scope_.advance_round = false;
    }

    /// Units that a neighbour set off act at once, out of turn.
    void run_npc_queue()
    {
        std::deque<serial_t>& queue = battle_.queues.npc_queue;
        while (!queue.empty()) {
            const serial_t serial = queue.front();
            queue.pop_front();
            const unit_ptr unit = battle_.units.by_serial(serial);
            if (unit && unit->as<npc_unit_t>() && unit->row().explosive)
                npc_turn(ctx_, unit, 0, 1, 1, 0);
        }
    }

    /// Gives the units with an extra action another go. False when there was none.
    bool rearm(std::int32_t group)
    {
        bool any = false;
        for (const unit_ptr& unit : battle_.units) {
            if (!in_group_class(*unit, group))
                continue;
            const int kind = fast_tempo(*unit);
            ai_t& ai = unit->as<npc_unit_t>()->get_ai();
            if (kind == 0 || ai.held || (kind < 0 && ai.acted))
                continue;
            ++act::action_counter;
            const bool sticky = ai.sticky_wait;
            ai.reset_turn_flags();
            ai.sticky_wait = sticky;
            ctx_.acted_units.erase(unit->serial());
            any = true;
        }
        if (any) {
            bool& pending = group == turn_group::extra_valets ? battle_.turn.valet_round_pending
                                                              : battle_.turn.enemy_round_pending;
            pending = true;
        }
        return any;
    }

    /// The start of a round of the companions or of the enemies: each unit's upkeep.
    void start_round(std::int32_t group, bool forced_phase)
    {
        bool& pending = is_valet_group(group) ? battle_.turn.valet_round_pending
                                              : battle_.turn.enemy_round_pending;
        if (!pending)
            return;
        pending = false;
        const bool extra = group == turn_group::extra_valets || group == turn_group::extra_enemies;
        unit_list_t round;
        unit_list_t second;
        for (const unit_ptr& unit : battle_.units) {
            if (!in_group_class(*unit, group) || unit->as<npc_unit_t>()->get_ai().sits_out)
                continue;
            if (is_enemy_group(group) && unit->row().scenery)
                continue;
            if (!extra || split_extra_actors(unit, second))
                round.push_back(unit);
        }
        current_serial() = take_serial();
        const unit_ptr last = ctx_.last_actor.lock();
        for (const unit_ptr& unit : round) {
            if (auto* valet = unit->as<valet_unit_t>())
                process_valet_turn(*valet, ctx_.orders, last.get(), !forced_phase);
            else if (!forced_phase)
                process_enemy_turn(*unit->as<enemy_unit_t>(), ctx_.orders, last.get());
        }
        for (const unit_ptr& unit : second) {
            hp_change_t h;
            if (auto* valet = unit->as<valet_unit_t>()) {
                collect_turn_effects(*valet, ctx_.orders, last.get(), h, effect_category::floor,
                                     false);
                apply_valet_hp_change(*valet, ctx_.orders, h, last.get());
            } else if (!forced_phase) {
                auto& enemy = *unit->as<enemy_unit_t>();
                collect_turn_effects(enemy, ctx_.orders, last.get(), h, effect_category::floor,
                                     world_stopped_);
                apply_enemy_hp_change(enemy, ctx_.orders, h, last.get());
            }
        }
    }

    std::vector<std::weak_ptr<unit_t>> collect_candidates(std::int32_t group)
    {
        std::vector<std::weak_ptr<unit_t>> candidates;
        if (group == turn_group::carried) {
            const player_ptr player = battle_.active_player();
            if (!player)
                return candidates;
            for (const bogey_ptr& carried : {battle_.counterpart, battle_.partner}) {
                if (!carried)
                    continue;
                carried->drop_caches();
                carried->pending_warps.clear();
                carried->move_to(player->position());
                carried->dir = player->dir;
                if (may_act_now(*carried, passive_turn_, ctx_.acted_units))
                    candidates.push_back(carried);
            }
            return candidates;
        }
        for (const unit_ptr& unit : battle_.units) {
            if (in_group_class(*unit, group) && may_act_now(*unit, passive_turn_, ctx_.acted_units))
                candidates.push_back(unit);
        }
        if (candidates.size() >= 2) {
            if (is_valet_group(group))
                sort_valets(candidates, *self_);
            else
                sort_enemies(candidates, *self_);
        }
        return candidates;
    }

    void act_candidates(const turn_phase_t& phase,
                        const std::vector<std::weak_ptr<unit_t>>& candidates)
    {
        const std::size_t pass_start = ctx_.orders.size();
        battle_.queues.reactions.clear();
        for (const std::weak_ptr<unit_t>& weak : candidates) {
            const unit_ptr unit = weak.lock();
            if (!unit || !unit->is_alive())
                continue;
            act_step_result_t r = act_step(ctx_, phase.group, pass_start, unit, phase.step, 1);
            bool produced = r.produced;
            if (r.result == 1 && unit->is_alive() && command_.action &&
                follows_up(*unit, *command_.action)) {
                produced |= act_step(ctx_, phase.group, pass_start, unit, phase.step, 1).produced;
            } else if (r.result == 2 && unit->is_alive()) {
                produced |= act_step(ctx_, phase.group, pass_start, unit, 2, 0).produced;
            }
            if (produced || ctx_.stop)
                break;
        }
    }

    void answer_phase_reactions(std::int32_t group)
    {
        std::deque<reaction_t>& queue = battle_.queues.reactions;
        std::size_t answered = 0;
        while (!queue.empty()) {
            if (answered == reaction_bound) {
                queue.clear();
                break;
            }
            const reaction_t record = queue.front();
            queue.pop_front();
            if (record.subject.expired() || record.source.expired())
                continue;
            answer(record, group);
            ++answered;
        }
    }

    // The end of the turn

    void after_phases()
    {
        const player_ptr player = battle_.active_player();
        if (ctx_.view_refresh == -1 && player) {
            refresh_view(*player);
            ctx_.view_refresh = 0;
        }
        if (!short_form_ && !world_stopped_)
            run_turn_end_events();
        if (ctx_.view_refresh == -1 && player) {
            refresh_player_view_at_turn_end(ctx_.orders, *player, unit_cell(*player),
                                            player->sight(), ctx_.current_actor.lock());
            ctx_.view_refresh = 0;
        }
    }

    void refresh_view(player_unit_t& player)
    {
        const stratum::grid_no cell = unit_cell(player);
        if (command_.action)
            refresh_player_view(*command_.action, player, cell, player.sight(), false, true);
        else
            refresh_player_view(ctx_.orders, player, cell, player.sight(), false, true);
    }

    void run_turn_end_events()
    {
        spawn_reinforcements(battle_, ctx_.orders, ctx_.current_actor, ctx_.view_refresh);
        const state_end_t end{ctx_.current_actor, ctx_.orders};
        if (push_show_alert(end, battle_.general.alert))
            empty_enemy_trails();
        if (push_show_anacoustic(end, battle_.general.silence))
            refresh_condition_displays();
        count_down_reservations(battle_, ctx_.orders, ctx_.current_actor.lock().get());
    }

    void empty_enemy_trails()
    {
        for (const unit_ptr& unit : battle_.units) {
            if (unit->as<enemy_unit_t>())
                unit->get_logic_log().trail.clear();
        }
    }

    void refresh_condition_displays()
    {
        const unit_ptr actor = ctx_.current_actor.lock();
        if (!actor)
            return refresh_all_condition_displays(battle_, ctx_.orders);
        reset_shared_append_conditions(battle_);
        for (const unit_ptr& unit : battle_.units) {
            unit->drop_caches();
            act::build_condition_icons(ctx_.orders, *unit, actor.get());
        }
    }

    unit_ptr self_;
    system_t& battle_;
    turn_scope_t scope_;
    unit_snapshot_t snapshot_;
    turn_command_t command_;
    turn_context_t ctx_;
    const turn_filter_t& filter_;
    std::int32_t forced_;
    bool passive_turn_;
    bool moved_onto_object_ = false;
    bool short_form_ = false;
    bool world_stopped_ = false;
    bool over_ = false;
};

} // namespace

turn_scope_t::turn_scope_t(system_t& battle, order_list_t& orders)
    : battle_(battle), orders_(orders)
{
    const std::size_t wanted = battle.units.size() * 120 / 100;
    if (orders.capacity() < wanted)
        orders.reserve(wanted);
    clear_player_command(battle);
}

turn_scope_t::~turn_scope_t()
{
    if (advance_world_turn)
        ++battle_.turn.player;
    if (advance_round) {
        ++battle_.turn.round;
        clear_player_command(battle_);
    }
    orders_.push_back(std::make_shared<act::turnend_t>(advance_world_turn, advance_round));
}

order_list_t unit_turn_step(order_list_t&& orders, unit_t& unit, const turn_filter_t& filter,
                            std::int32_t forced, bool passive_turn)
{
    {
        world_turn_t turn(orders, unit, filter, forced, passive_turn);
        turn.run();
    }
    return std::move(orders);
}

} // namespace pellmar::battle::logic
