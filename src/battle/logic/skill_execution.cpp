// The run of one use of a skill: it finds the targets, lets the actions of the skill's rows work
// on them, queues the answers that the hits call for, settles the thrown or used item and the
// costs, and hands over the finished presentation. The phases below run in this order, and each
// reads what the earlier ones left.

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/defeat_rules.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/item_identification.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/deaths.h"
#include "battle/logic/execution_support.h"
#include "battle/logic/floor_cleanup.h"
#include "battle/logic/log_names.h"
#include "battle/logic/log_record.h"
#include "battle/logic/party_gauges.h"
#include "battle/logic/placement.h"
#include "battle/logic/serials.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_records.h"
#include "battle/logic/use_context.h"
#include "battle/logic/walk_record.h"
#include "battle/logic/warping.h"
#include "battle/stratum/floor_queries.h"
#include "battle/unit/passive_queries.h"
#include "battle/system.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::logic {
namespace {

using info::passive;

/// The log texts of a use.
namespace text {
enum : std::int32_t {
    answer = 121, ///< A reaction without a text of its own.
    basic_attack = 122,
    spell = 123,
    trap_form = 124,
    deviltry = 125,
    trap_revealed = 128,
    ignored_target = 161,
    party_use = 180,
    other_use = 181,
    not_affected = 191,
    guarded = 209,
    evaded = 210,
    reaction_skill = 123, ///< The kind word of an answer by a reaction skill.
    cover_skill = 264,
    in_name_of = 266,
    covered = 274,
    broken = 250,
    alert_answer = 237, ///< The kind word of an answer to an alert.
};
}

/// The skills of this family, used in the name of an item or object, name it.
constexpr std::int32_t named_family = 0x14;
constexpr std::int32_t same_motion = 0x23FFFFFF;
/// A skill whose felled targets die a special death.
constexpr std::int32_t special_death_skill = 0x1000002B;
/// The bit of an attack row's parameters by which the attack leaves a trail of its flight.
constexpr std::int32_t trail_bit = 1 << 22;
/// The seed kinds that aim at random, which a use goes through even without targets.
bool is_random_seed(std::int32_t kind)
{
    return kind == range_id::random_cell || kind == range_id::random_unit ||
           kind == range_id::floor_objects;
}

bool overlaps(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    return a.overlaps(b);
}

bool same_rect(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    return a.x0 == b.x0 && a.z0 == b.z0 && a.x1 == b.x1 && a.z1 == b.z1;
}

/// The bit that marks a double use also keeps the targets of a use from striking a pose.
bool keeps_pose(const info::skillinf_t& row)
{
    return row.double_use;
}

/// The bit that marks a rearranging of the companions also has the watchful units look round
/// after the use, even when its user did not move.
bool watchers_always_react(const info::skillinf_t& row)
{
    return row.repositions;
}

bool same_party_side(const unit_t& a, const unit_t& b)
{
    return a.in_party() == b.in_party();
}

/// A skill that the user's once-only passives name is spent by its first use: the choice of
/// skills leaves it out from then on.
void note_once_only_use(npc_unit_t& npc, std::int32_t skill_id)
{
    if (npc.any_passive(passive::once_only,
                        [&](const info::passiveinf_t& row) { return row.subject == skill_id; }))
        npc.get_ai().once_only_used.insert(skill_id);
}

/// The resource cost that a signed byte of the row asks for: a negative one takes all there is,
/// but at least its size.
std::int32_t resource_cost(std::int8_t cost, std::int32_t current)
{
    if (cost >= 0)
        return cost;
    return std::max<std::int32_t>(current, -cost);
}

/// A voice of the hunger gauge crossing one of its marks.
namespace hunger_voice {
enum : std::int32_t { low = 33, empty = 34 };
inline constexpr std::int32_t starving = 0;
inline constexpr std::int32_t weak = 10;
inline constexpr std::int32_t peckish = 20;
} // namespace hunger_voice

class execution_t {
public:
    explicit execution_t(const execution_request_t& request)
        : request(request), context(*request.context), user(*request.user),
          battle(user.system()), source_row(*context.main_row()),
          effective_row(*context.effective_row()), first_row(*context.first_row)
    {
    }

    std::int32_t run()
    {
        set_up();
        open_order();
        announce();
        aim();
        choose_rows();
        choose_group();
        if (filter_targets()) {
            build_actions();
            run_before_hooks();
            prepare();
            for (std::size_t i = 0; i < target_records.size(); ++i)
                deal_with(*target_records[i]);
            run_after_hooks();
            close_deaths();
            hand_over();
        }
        return settle();
    }

private:
    // Set-up

    void set_up()
    {
        self = user.shared_self();
        active = battle.active_player();
        is_active = active.get() == &user;
        companion_user = !is_active && user.is_companion();
        controllable_user = !is_active && user.is_bogey();
        preferred = context.preferred_target;
        entry_position = user.position();
        use_serial_value = take_serial();
        begin_roll_stamp(); // The use's passives roll once each.
        if (request.flags)
            flags = *request.flags;
        else
            flags = skill_flags_t::init(user, context);
        turned = request.turned;
        if (flags.confused) {
            data::dungeon_state_for_change();
            xorshift32_t& stream = data::dungeon_stream(data::stream::confused_direction);
            const std::int32_t r = stream.uniform_int(0, 6);
            user.dir = r == user.dir ? 7 : r;
            turned = 1;
            seed_mode = true;
            preferred.reset();
        }
        use_flags = request.use_flags ? *request.use_flags : 0;
        item_use = first_row.type == info::action_type::item;
        user_compute = std::make_unique<act::actor_state_t>(self);
    }

    // Presentation order and announcement

    void open_order()
    {
        const act::user_t participant =
            act::make_user(user, turned != 0, request.detailed_user, source_row);
        const std::shared_ptr<warping_t> warp =
            request.pending_warp ? *request.pending_warp : nullptr;
        order = std::make_shared<act::action_t>(participant, context.source_id,
                                                context.scripted != nullptr, warp, use_flags,
                                                source_row, context.throw_origin);
        if (user.is_bogey())
            order->user.settle_dir = user.dir;
        if (request.action_out)
            *request.action_out = order;

        order->motion_id =
            effective_row.motion_id == same_motion ? effective_row.id : effective_row.motion_id;
        if (const auto* motion = find_passive(user, passive::skill_motion, effective_row.id))
            order->motion_id = motion->arg_a;
        if (user.hold() == unit::hold_state::carried)
            if (const auto* motion = find_passive(user, passive::hold_motion, order->motion_id))
                order->motion_id = motion->arg_a;

        blocked_by_trap = in_shelter(*user_compute);
    }

    bt_text_t& add_user_name(bt_text_t& line) const
    {
        return context.source_id != 0 ? line.unit(context.source_id)
                                      : log_append_unit_name(line, user);
    }

    void announce()
    {
        if ((use_flags & use_flag::announce) == 0 || context.text_override == -1)
            return;
        const std::int32_t skill_id = source_row.skill_id();
        bt_text_t line;
        const auto with_skill = [&](std::int32_t id, bool trap_form) {
            line = bt_text_expand(id);
            log_append_unit_name(line, user);
            trap_form ? line.trap(skill_id) : line.skill(skill_id);
        };
        if (context.text_override != 0) {
            line = bt_text_expand(context.text_override);
            add_user_name(line);
            const bool trap_form = !source_row.deviltry && source_row.item_skill;
            trap_form ? line.trap(skill_id) : line.skill(skill_id);
        } else if (item_use) {
            return; // The item's own line follows once the use is through.
        } else if (context.thrown) {
            line = bt_text_expand(text::answer);
            add_user_name(line);
        } else if (source_row.basic_attack) {
            line = bt_text_expand(text::basic_attack);
            add_user_name(line);
        } else if (bt_name(skill_id).empty()) {
            return;
        } else if (source_row.unannounced) {
            ignored_target_check = true;
            return;
        } else if ((skill_id >> 24) == named_family && context.source_id != 0) {
            line = bt_text_expand(text::in_name_of);
            log_append_unit_name(line, user);
            line.string(bt_name(context.source_id));
            line.skill(skill_id);
        } else if (source_row.deviltry) {
            with_skill(text::deviltry, false);
        } else if (source_row.special_move) {
            with_skill(user.in_party() ? text::party_use : text::other_use, false);
        } else if (source_row.spell) {
            with_skill(text::spell, false);
        } else if (source_row.item_skill) {
            with_skill(text::trap_form, true);
        } else {
            return;
        }
        act::push_show_log<0>(*order, line.text());
    }

    // Seed and targeting

    void aim()
    {
        std::int32_t seed_kind = source_row.area_id;
        range_flag = source_row.widen;
        if (first_row.basic_attack && user.is_player()) {
            const unit::basic_attack_t attack = user.basic_attack();
            if (attack.by_weapon) {
                range_flag = attack.widen;
                weapon_override = attack.key;
                seed_kind = attack.area_id;
            }
        }
        seed = rand_seed_t::from_unit(seed_kind, user);
        if (request.act_without_targets || turned != 0 || is_random_seed(seed_kind) ||
            (request.pending_warp && *request.pending_warp))
            seed_mode = true;

        if (request.forced_target && *request.forced_target) {
            target_group_t group;
            group.aim = stratum::grid_rect_t::square(user.position());
            group.units.push_back(*request.forced_target);
            groups.groups.push_back(std::move(group));
            order->forced_target = true;
        } else {
            groups = compute_targets(first_row, weapon_override, range_flag, user, user.dir,
                                     seed_mode, flags.boost != 0, false, seed);
        }
        if (item_use)
            for (target_group_t& group : groups.groups)
                if (first_overlapping_hit(group.units, group.aim) == group.units.end())
                    group.units.clear();
    }

    // Effect rows and target group

    void choose_rows()
    {
        const auto ordered = skill_effect_rows(source_row);
        rows.insert(rows.end(), ordered.begin(), ordered.end());
    }

    void take_group(const target_group_t& group)
    {
        order->target_area = group.aim;
        order->covered_cells = group.cells;
        targets = group.units;
        group_chosen = true;
    }

    void choose_group()
    {
        std::vector<target_group_t>& all = groups.groups;
        if (all.empty()) {
            order->target_area = user.area();
            return;
        }
        if (all.size() == 1 && all.front().units.empty()) {
            order->target_area = all.front().aim;
            order->covered_cells = all.front().cells;
            group_chosen = true;
            return;
        }
        if (const unit_ptr aimed = preferred.lock(); aimed && aimed->is_alive()) {
            std::vector<target_group_t*> candidates;
            for (target_group_t& group : all)
                if (!group.units.empty() && overlaps(group.aim, aimed->area()))
                    candidates.push_back(&group);
            if (candidates.empty()) {
                const stratum::grid_point_t from = user.centre();
                const auto heading = [&](stratum::grid_point_t to) {
                    return stratum::vector_to_dir(stratum::grid_point_t{to.x - from.x, to.z - from.z});
                };
                const stratum::dir_t wanted = heading(aimed->centre());
                for (target_group_t& group : all)
                    if (heading(stratum::rect_center(group.aim)) == wanted)
                        candidates.push_back(&group);
            }
            if (!candidates.empty()) {
                take_group(**std::ranges::max_element(
                    candidates, std::less<>{},
                    [](const target_group_t* group) { return group->units.size(); }));
                return;
            }
        }
        if ((user.is_companion() || user.is_hostile()) &&
            first_group_without_real_hit(all) != all.end() &&
            first_group_with_real_hit(all) != all.end())
            all.erase(drop_groups_without_real_hit(all), all.end());
        take_group(*std::ranges::min_element(all, std::less<>{}, [&](const target_group_t& group) {
            return group_distance_sq(group.aim, user);
        }));
    }

    // Target filtering

    /// Whether the trap rule keeps the unit of `record` out of the use.
    bool trap_excluded(act::actor_state_t& record)
    {
        if (blocked_by_trap)
            return !same_rect(record.unit->area(), user.area());
        return in_shelter(record);
    }

    /// False when there is nobody to act on and the use goes straight to its end.
    bool filter_targets()
    {
        if (item_use) {
            unit_list_t kept;
            for (const unit_ptr& target : targets) {
                act::actor_state_t probe(target);
                if (overlaps(target->area(), order->target_area) && trap_excluded(probe))
                    kept.push_back(target);
            }
            if (!kept.empty())
                targets = std::move(kept);
        }
        if (ignored_target_check) {
            const auto ignored = std::ranges::find_if(
                targets, [](const unit_ptr& target) { return target->is_no_real_target(); });
            if (ignored != targets.end())
                act::push_show_log<0>(*order, unit_text(text::ignored_target, user).text());
        }
        if (user.is_player())
            static_cast<pc_t&>(user.get_logic_log()).had_no_targets = targets.empty();
        if (targets.empty() && !seed_mode)
            return false;

        if (battle.queues.pending_discard) {
            auto object = std::const_pointer_cast<void>(std::move(battle.queues.pending_discard));
            battle.queues.pending_discard.reset();
            if (first_row.basic_attack)
                order->suborders.push_back(std::make_unique<act::discard_object_t<3>>(object));
            else
                order->suborders.push_back(std::make_unique<act::discard_object_t<2>>(object));
        }

        const stratum::grid_point_t from = stratum::grid_to_float(user.position());
        std::ranges::stable_sort(targets, {}, [&](const unit_ptr& target) {
            const stratum::grid_point_t to = target->centre();
            return (to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z);
        });
        if (source_row.farthest_first)
            std::ranges::reverse(targets);
        user_concealed = user.is_concealed();
        return true;
    }

    // Actions

    action_args_t args_for(const info::skillinf_t& row)
    {
        return {battle, *order, *user_compute, affected_item_ids, context, row, item_row()};
    }

    const info::skillinf_t* item_row() const { return item_use ? &first_row : nullptr; }

    void build_actions()
    {
        make_target_records(targets, target_records);
        if (user.has_passive(passive::cleanses))
            cleanse_passive_160(context, *order, *user_compute);
        const bool twice = user.row().attacks_with_magic && first_row.basic_attack && !item_use &&
                           context.scripted == nullptr;
        bool has_attack = false;
        bool inflict = false;
        for (const info::skillinf_t* row : rows) {
            std::unique_ptr<action_t> action = make_action(args_for(*row));
            if (!action)
                continue;
            actions.push_back(std::move(action));
            if (row->type == info::action_type::attack) {
                has_attack = true;
                const std::int32_t bits = row->params[0];
                inflict = inflict || (bits & (twice ? 0x2 : 0x1)) != 0;
            }
        }
        if (inflict) {
            static const info::skillinf_t inflict_row =
                info::skillinf_t::built_in(info::action_type::inflict);
            add_built_in(make_inflict(args_for(inflict_row)));
        }
        const bool answers = user.has_passive(passive::answers_affliction) ||
                             std::ranges::any_of(targets, [](const unit_ptr& target) {
                                 return target->has_passive(passive::answers_affliction);
                             });
        if (answers)
            add_built_in(make_bad_condition(args_for(source_row)));
        if (user.has_passive(passive::hold_bonus))
            add_built_in(make_hug_condition(args_for(source_row)));
        if (user.in_party() && !item_use)
            add_built_in(make_auto_capture(args_for(source_row), has_attack && user.is_player()));

        const bool companions_first = std::ranges::any_of(actions, [](const auto& action) {
            return action->row.type == info::action_type::attack && action->row.attack.gang_attack;
        });
        if (companions_first)
            std::ranges::stable_partition(target_records, [](const auto& record) {
                return record->unit->is_companion();
            });
        progress = use_progress::built;
    }

    void add_built_in(std::unique_ptr<action_t> action)
    {
        if (action)
            actions.push_back(std::move(action));
    }

    void run_before_hooks()
    {
        order->outcome = 0;
        for (const auto& action : actions) {
            auto* before = dynamic_cast<has_global_before_compute_t*>(action.get());
            if (!before)
                continue;
            if (!before->is_global()) {
                before->before_compute(target_records);
                continue;
            }
            if (order->outcome == 0)
                order->outcome = 1;
            if (before->before_compute(target_records))
                order->outcome = 2;
        }
    }

    void prepare()
    {
        hit.battle = &battle;
        hit.source_row = &source_row;
        hit.companion_died = &companion_died;
        triple = {&context, &hit, request.pending_warp};
        unseen_cells = collect_unseen_cells(source_row, user);
        required_116 = collect_override_values(user, source_row, request.override_116,
                                               passive::avoids_targets);
        any_of_130 = collect_override_values(user, source_row, request.override_130,
                                             passive::prefers_targets);
    }

    bool applies(const action_t& action, const act::actor_state_t& record) const
    {
        return row_applies_to(action.row, user, record);
    }

    /// The hit test and the actions for one target, then what follows from them.
    void deal_with(act::actor_state_t& record)
    {
        unit_t& target = *record.unit;
        act::subject_t& subject = find_or_add_subject(*order, target);
        test_hit(record, subject);
        show_notes(record, subject);
        apply_actions(record, subject);
        if (subject.hits >= 3)
            order->outcome = 3;
        if (user_compute->step_request)
            result = 2;
        if (item_use && source_row.reports_no_effect && subject.hits < 2) {
            bt_text_t line = bt_text_expand(text::not_affected);
            log_append_unit_name(line, target);
            line.item(source_row.id);
            if (!line.empty())
                act::push_show_log<4>(*order, line.text());
        }
        const bool any_applies =
            std::ranges::any_of(actions, [&](const auto& action) { return applies(*action, record); });
        if (any_applies && source_row.remembers_targets && user.is_player())
            static_cast<pc_t&>(user.get_logic_log()).remembered_targets.insert(target.serial());
        if (context.scripted && !record.scripted_keep &&
            std::ranges::all_of(actions, [](const auto& action) { return action->row.incidental; })) {
            order->outcome = 1;
            subject.hits = 1;
            subject.quiet = true;
        }
        react(record, subject);
        aftermath(record, subject);
    }

    void test_hit(act::actor_state_t& record, act::subject_t& subject)
    {
        unit_t& target = *record.unit;
        if (context.scripted && !context.scripted_hits) {
            subject.hits = 1;
            subject.quiet = true;
            return;
        }
        if (trap_excluded(record) || misses_required(required_116, record) ||
            misses_all(any_of_130, record)) {
            subject.hits = 1;
            return;
        }
        progress = use_progress::target_reached;
        if (actions.empty() || find_passive(target, passive::immune_to_skill, first_row.id)) {
            subject.hits = 0;
            return;
        }
        bool any = false;
        bool tested = false;
        for (const auto& action : actions) {
            if (!applies(*action, record))
                continue;
            if (!any) {
                subject.hits = 2;
                any = true;
            }
            if (!action->row.hit_tested)
                continue;
            if (!tested) {
                subject.hits = 0;
                tested = true;
            }
            auto* tester = dynamic_cast<has_is_hit_t*>(action.get());
            if (!tester || tester->is_hit(record)) {
                subject.hits = 2;
                break;
            }
        }
        if (order->outcome == 0 && subject.hits >= 2)
            order->outcome = 2;
    }

    /// Why a blow missed it: it blocked, it dodged, or a partner took the blow for it.
    void show_notes(const act::actor_state_t& record, act::subject_t&)
    {
        bt_text_t line;
        if (record.guarded)
            line = unit_text(text::guarded, *record.unit);
        else if (record.evaded)
            line = unit_text(text::evaded, *record.unit);
        else if (record.cover_code != 0)
            line = bt_text_expand(text::covered).unit(record.cover_code); // the partner
        else
            return;
        act::push_show_log<3>(*order, line.text());
    }

    void apply_actions(act::actor_state_t& record, act::subject_t& subject)
    {
        for (const auto& action : actions) {
            if (!applies(*action, record))
                continue;
            const bool applied = action->apply_all(subject, record, target_records);
            if (applied && subject.dir == stratum::dir::none &&
                data::effect_entry_is_active(action->row))
                face_toward_user(record, subject);
        }
    }

    void face_toward_user(act::actor_state_t& record, act::subject_t& subject)
    {
        const stratum::dir_t dir = face_user(record, user);
        if (dir != stratum::dir::none)
            record.unit->dir = dir;
        subject.dir = dir;
    }

    // Reactions

    bool reactions_allowed() const { return !context.thrown_item && !context.scripted; }
    bool counter_allowed() const { return reactions_allowed() && !context.reaction; }

    std::deque<reaction_t>& reaction_list()
    {
        return context.reaction ? battle.queues.nested_reactions : battle.queues.reactions;
    }

    void react(act::actor_state_t& record, act::subject_t& subject)
    {
        unit_t& target = *record.unit;
        const bool opposed =
            !same_party_side(user, target) && same_rect(subject.area, target.area());
        if (reactions_allowed() && opposed && counterattack(target)) {
            record.reactions_ended = true;
            return;
        }
        if (target.is_player() && player_triggers(record))
            return;
        if (counter_allowed() && opposed && target.is_boss() && record.damage_taken > 0.0 &&
            target.has_passive(passive::reaction_skill) && reaction_skill(record))
            return;
        if (reactions_allowed() && first_row.alerts)
            alert(target);
    }

    bool counterattack(unit_t& target)
    {
        if (!target.has_passive(passive::counterattack))
            return false;
        const double p = passive_sum(target, passive::counterattack);
        data::dungeon_state_for_change();
        if (!chance_on(data::dungeon_stream(data::stream::counterattack), p))
            return false;
        battle.queues.reactions.push_back(*make_reaction(target.shared_self(), self));
        return true;
    }

    bool player_triggers(act::actor_state_t& record)
    {
        unit_t& target = *record.unit;
        bool queued = false;
        if (record.damage_taken > 0.0 && target.is_alive()) {
            if (record.last_stand && record.last_stand->row) {
                queue_support(target, context, record.last_stand->race, *record.last_stand->row);
                record.reactions_ended = true;
                return true;
            }
            if (target.is_in_pinch() && !record.pinch_suppressed)
                queued = trigger_hit_support(target, passive::support_in_pinch, context);
            if (!queued)
                queued = trigger_hit_support(target, passive::support_when_hurt, context);
        }
        // The ailment is asked as well, with or without a hurt.
        if (record.bad_condition)
            queued = trigger_hit_support(target, passive::support_when_hit, context) || queued;
        return queued;
    }

    bool reaction_skill(act::actor_state_t& record)
    {
        unit_t& target = *record.unit;
        data::dungeon_state_for_change();
        // The counterattack stream, copied: the stream itself moves on by one step.
        xorshift32_t copy = data::dungeon_stream(data::stream::counterattack).fork();
        const int side = user.is_player() ? 0 : user.is_boss() ? 2 : 1;
        std::vector<const info::passiveinf_t*> candidates;
        for (const info::passiveinf_t* entry : target.passives(passive::reaction_skill))
            if (chance_on(copy, entry->for_class(side)))
                candidates.push_back(entry);
        filter_reaction_candidates(target, candidates);
        shuffle_candidates(copy, candidates);
        // The least likely answer is tried first; answers of equal chance keep the shuffled order.
        std::ranges::stable_sort(candidates, {}, [side](const info::passiveinf_t* entry) {
            return entry->for_class(side);
        });
        for (const info::passiveinf_t* entry : candidates) {
            const info::skillinf_t* row = info::find_skillinf(entry->subject);
            if (!row || !can_act_with(target, *row))
                continue;
            std::unique_ptr<reaction_t> answer;
            if (row->affects_opponents && !same_party_side(user, target))
                answer = make_reaction(target.shared_self(), self, row, text::reaction_skill);
            else if (row->affects_allies)
                answer = make_reaction(target.shared_self(), row, text::reaction_skill);
            if (!answer)
                continue;
            battle.queues.reactions.push_back(*answer);
            if (entry->arg_c != 0)
                show_badges(*order, record);
            return true;
        }
        return false;
    }

    /// The class of sight in which an alerted unit learns of the attack.
    int visibility_class(const unit_t& unit) const
    {
        if (!active)
            return 2;
        const auto room = [&](const unit_t& of) { return stratum::room_at(*battle.floor, of.position()); };
        if (room(*active) == room(unit))
            return 0;
        const std::int32_t sight = static_cast<std::int32_t>(active->sight().range);
        return chebyshev_distance(unit.position(), active->position()) <= sight ? 0 : 1;
    }

    void alert(unit_t& target)
    {
        turn_queues_t& queues = battle.queues;
        const std::int32_t turn = battle.turn.round;
        if (queues.alert_turn != turn || !same_party_side(user, target)) {
            queues.alert_turn = turn;
            queues.alert_attacker = user.serial();
        }
        const alert_record_t record{queues.alert_turn, queues.alert_attacker};
        for (const unit_ptr& unit : battle.units) {
            auto* npc = dynamic_cast<npc_unit_t*>(unit.get());
            if (!npc)
                continue;
            ai_t& ai = npc->get_ai();
            if (npc == &user) {
                ai.answered_alert = record;
                continue;
            }
            if (!npc->is_alive() || !npc->has_passive(passive::alert_response))
                continue;
            const int visibility = visibility_class(*npc);
            const std::int32_t distance = chebyshev_distance(npc->position(), user.position());
            std::vector<const info::skillinf_t*> candidates;
            const alert_answers_t answers = alert_answers(npc->passives(passive::alert_response));
            if (const auto heard = answers.find(visibility); heard != answers.end()) {
                for (const auto& [skill, reach] : heard->second) {
                    const info::skillinf_t* row = info::find_skillinf(skill);
                    if (reach >= distance && can_act_with(*npc, *row))
                        candidates.push_back(row);
                }
            }
            if (candidates.empty() || ai.answered_alert == record)
                continue;
            ai.answered_alert = record;
            const auto pick = static_cast<std::size_t>(ai.pick_stream.next() % candidates.size());
            queues.reactions.push_back(*make_reaction(unit, candidates[pick], text::alert_answer));
        }
    }

    // Aftermath

    void aftermath(act::actor_state_t& record, act::subject_t& subject)
    {
        unit_t& target = *record.unit;
        auto* npc = dynamic_cast<npc_unit_t*>(&target);
        if (!unseen_cells.empty() && npc)
            remember_attacker_cells(npc->get_ai());
        if (record.wake_note && !target.has_condition(condition_id::focus) &&
            can_give_condition(user, record, info::find_conditioninf(condition_id::focus))) {
            const std::vector<std::int32_t> held = target.collect_conditions();
            act::report_subject_condition_change(*order, record, held, held, {}, 0);
        }
        if (record.transform_row)
            apply_transform(*order, subject, record);
        if (record.spawn_plan)
            apply_split(*order, subject, record);
        if (record.split_plan)
            apply_kind_change(*order, subject, record);
        if (record.changed)
            show_badges(*order, record);
        if (user_compute->changed)
            show_badges(*order, *user_compute);
        if (user_concealed && reactions_allowed() && !same_party_side(user, target) && npc)
            npc->get_ai().hit_memory = {target.cell(), target.dir, battle.turn.round};
        if (record.cover_code != 0) {
            // The partner answers the blow in the target's place, and speaks for it.
            subject.alt_data_id = record.cover_code;
            subject.support_unit = record.cover_partner;
            subject.alt_voice = true;
            if (record.cover_text != 0) {
                bt_text_t line = bt_text_expand(text::cover_skill);
                line.skill(record.cover_text);
                act::push_show_log<1>(*order, line.text());
            }
        } else if (record.reacted && !keeps_pose(source_row)) {
            subject.alt_data_id = target.info_id();
        }
        if ((record.cover_code != 0 || (record.reacted && !keeps_pose(source_row))) &&
            subject.dir == stratum::dir::none)
            face_toward_user(record, subject);
        if (user_death_word() != 0 && !user_death_partner)
            user_death_partner = record.unit;
        check_death(record, subject);
        take_off_floor(record, subject);
    }

    /// A unit that the use took alive (a capture) leaves the battle, and what it leaves behind
    /// is given: a monster's rewards and carried items, or a companion no longer following.
    void take_off_floor(act::actor_state_t& record, act::subject_t& subject)
    {
        if (subject.fate != 0 || subject.capture_kind <= 0)
            return;
        unit_t& target = *record.unit;
        const unit_ptr kept = target.shared_self();
        if (target.is_boss())
            hit.departed.insert(target.serial());
        battle.units.erase(target.serial());
        if (auto* enemy = dynamic_cast<enemy_unit_t*>(&target))
            act::present_taken_unit(*order, &user, *enemy, subject.capture_kind);
        else if (auto* companion = dynamic_cast<valet_unit_t*>(&target))
            act::deactivate_companion(*companion);
    }

    void remember_attacker_cells(ai_t& ai)
    {
        cell_memory_t& cells = ai.planned_path;
        if (cells.empty()) {
            cells.assign(unseen_cells.begin(), unseen_cells.end());
        } else {
            for (const std::int32_t cell : unseen_cells) {
                if (cells.front() == cell)
                    continue;
                if (const auto known = std::ranges::find(cells, cell); known != cells.end())
                    cells.erase(known);
                cells.push_front(cell);
            }
        }
        if (cells.size() > planned_path_length)
            cells.resize(planned_path_length);
    }

    void check_death(act::actor_state_t& record, act::subject_t& subject)
    {
        if (subject.fate == 0)
            return;
        std::int32_t reason = 0;
        record_death(triple, *order, subject, subject.fate, reason, user, *record.unit,
                     context.scripted != nullptr, record.killer);
    }

    // The end of the actions

    void run_after_hooks()
    {
        if (user.has_passive(passive::cleanses) && user.in_party()) {
            for (const unit_ptr& unit : battle.units) {
                if (unit.get() == &user || !unit->in_party())
                    continue;
                const auto known = std::ranges::find_if(
                    target_records, [&](const auto& record) { return record->unit == unit; });
                if (known != target_records.end()) {
                    cleanse_passive_160(context, *order, **known);
                } else {
                    target_records.push_back(std::make_unique<act::actor_state_t>(unit));
                    cleanse_passive_160(context, *order, *target_records.back());
                }
            }
        }
        for (const auto& action : actions)
            if (auto* after = dynamic_cast<has_global_after_compute_t*>(action.get()))
                after->after_compute(target_records, progress);
    }

    /// A unit that cannot fall to another's blow, struck down by its own use (a puffball caught in
    /// its own burst), is spent by that use: it falls with the others once the use is through.
    void spend_self_struck_user()
    {
        act::subject_t* own = user_subject();
        if (!own || own->knocked_out_hit == 0 || own->fate != 0 || !user.is_alive())
            return;
        const auto record = std::ranges::find_if(
            target_records, [&](const auto& r) { return r->unit.get() == &user; });
        if (record == target_records.end())
            return;
        (*record)->set_hp(0.0);
        own->fate = 1;
    }

    void close_deaths()
    {
        spend_self_struck_user();
        const follow_up_context_t follow{battle, triple, *order, user, context.scripted != nullptr};
        for (const auto& record : target_records) {
            const auto subject = std::ranges::find(order->subjects, record->unit->serial(),
                                                   &act::subject_t::id);
            if (subject == order->subjects.end())
                continue;
            check_death(*record, *subject);
            // The units that it was thrown into, and those that they were thrown into in turn.
            record_follow_up_death(follow, subject->crash.get());
            for (auto pile = subject->next; pile; pile = pile->next)
                record_follow_up_death(follow, pile->act::pre_subject_t::crash.get());
        }
        if (user_compute->changed)
            show_badges(*order, *user_compute);
        if (user_death_word() == 0 || !user_death_partner)
            return;
        // The user fell during its own use, to the answer of a target, which is the other party.
        std::int32_t reason = 0;
        if (act::subject_t* own = user_subject()) {
            record_death(triple, *order, *own, own->fate, reason, *user_death_partner, user,
                         context.scripted != nullptr, user_compute->killer);
        } else {
            reason = user_death_reason();
            warping_t* warp = request.pending_warp ? request.pending_warp->get() : nullptr;
            handle_death(hit, *order, *user_death_partner, user, reason, warp);
        }
        if (reason == 2 && user_compute->killer)
            order->kills.push_back(user_compute->killer->serial());
    }

    /// The user's own record in its order: an answer that struck it back made one.
    act::subject_t* user_subject() const
    {
        const auto own = std::ranges::find(order->subjects, user.serial(), &act::subject_t::id);
        return own == order->subjects.end() ? nullptr : &*own;
    }

    std::int32_t user_death_word() const
    {
        const act::subject_t* own = user_subject();
        return own ? own->fate : order->user.fate;
    }

    /// Why the user fell: as for a subject, with the user's own killer.
    std::int32_t user_death_reason() const
    {
        constexpr std::int32_t removed_word = no_int_value;
        if (order->user.fate == removed_word)
            return 6;
        if (context.scripted || user.row().explosive || first_row.id == special_death_skill)
            return 5;
        return user_compute->killer ? 2 : 0;
    }

    void hand_over()
    {
        if (context.order_hook)
            context.order_hook(*order);
        if (order->follow_up && request.follow_up_out)
            *request.follow_up_out = test_flick_weapon(context, *user_compute, target_records);
        if (!hit.departed.empty())
            resolve_departures(*order, user, hit.departed,
                               [this](act::action_t& at, act::subject_t& subject,
                                      std::int32_t word, std::int32_t& reason, unit_t& by,
                                      unit_t& unit) {
                                   return record_death(triple, at, subject, word, reason, by,
                                                       unit, false, nullptr);
                               });
        walk = std::move(user_compute->walk);
        actions.clear();
        target_records.clear();
    }

    // Covered cells, items, costs and completion

    std::int32_t settle()
    {
        const bool acted = seed_mode || !order->subjects.empty();
        const std::shared_ptr<litem_t> item = context.floor_item.lock();
        if (is_active && acted && source_row.covers_cells && group_chosen &&
            !(item_use && item && (order->subjects.empty() || progress == use_progress::built)))
            mark_covered_cells();
        item_follow_up();
        item_use_line();
        if (item_use && item)
            throw_item(*item);
        if (!acted)
            return 0;
        const bool free = (use_flags & (use_flag::announce | use_flag::free)) ==
                          (use_flag::announce | use_flag::free);
        const bool spared = order->outcome < 2 && source_row.free_when_failed;
        if (companion_user && !spared && !free && !(active && active->has_passive(passive::free_hunger_cost)))
            charge_companion_hunger();
        record_stand();
        if (is_active && !spared && !free) {
            charge_costs();
            consume_used_item(item);
        }
        if (source_row.shows_unaffected)
            for (act::subject_t& subject : order->subjects)
                if (subject.hits < 2)
                    subject.quiet = true;
        commit_warp();
        complete();
        return result;
    }

    /// Whether the row's bit for a trail of the attack's flight is set.
    bool leaves_trail() const
    {
        return source_row.type == info::action_type::attack && (source_row.params[0] & trail_bit) != 0;
    }

    std::vector<stratum::grid_no> trail_cells(const std::vector<stratum::grid_no>& cells) const
    {
        std::vector<stratum::grid_no> trail;
        const stratum::grid_rect_t& to = order->target_area;
        const horizontal_t from = user.position();
        const std::int32_t dx = to.x0 - from.x;
        const std::int32_t dz = to.z0 - from.z;
        const bool straight = dx == 0 || dz == 0 || std::abs(dx) == std::abs(dz);
        if (user.size() == 1 && cells.size() == 1 && cells.front() == stratum::grid_index(to.first()) &&
            to.width() == 1 && to.height() == 1 && straight) {
            const horizontal_t step{(dx > 0) - (dx < 0), (dz > 0) - (dz < 0)};
            for (horizontal_t at{from.x + step.x, from.z + step.z}; !(at == to.first());
                 at = {at.x + step.x, at.z + step.z})
                trail.push_back(stratum::grid_index(at));
        } else {
            const stratum::grid_point_t start = stratum::grid_to_float(from);
            for (const stratum::grid_no cell : cells) {
                const horizontal_t end_cell = stratum::index_to_grid(cell);
                if (!end_cell.has_value())
                    continue;
                const stratum::grid_point_t end = stratum::rect_center(stratum::grid_rect_t::square(end_cell));
                const float length = std::hypot(end.x - start.x, end.z - start.z);
                constexpr float sample_step = 0.25f;
                for (float t = 0.0f; t <= length; t += sample_step) {
                    const float f = length > 0.0f ? t / length : 0.0f;
                    trail.push_back(stratum::float_grid_index(
                        {start.x + (end.x - start.x) * f, start.z + (end.z - start.z) * f}));
                }
            }
        }
        for (const horizontal_t cell : user.area())
            trail.push_back(stratum::grid_index(cell));
        return trail;
    }

    static std::int32_t area_distance(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
    {
        const std::int32_t gap_x = std::max({0, a.x0 - (b.x1 - 1), b.x0 - (a.x1 - 1)});
        const std::int32_t gap_z = std::max({0, a.z0 - (b.z1 - 1), b.z0 - (a.z1 - 1)});
        return std::max(gap_x, gap_z);
    }

    void mark_covered_cells()
    {
        std::vector<stratum::grid_no> cells;
        for (const horizontal_t cell : order->covered_cells)
            cells.push_back(stratum::grid_index(cell));
        std::ranges::sort(cells);
        if (area_distance(user.area(), order->target_area) > 1 && leaves_trail()) {
            const std::vector<stratum::grid_no> trail = trail_cells(cells);
            cells.insert(cells.end(), trail.begin(), trail.end());
            std::ranges::sort(cells);
            cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        }
        for (const stratum::grid_no cell : cells) {
            if (cell == stratum::no_grid)
                continue;
            for (const lower_ptr& lower : battle.lowers.at(cell)) {
                auto* trap = lower->as<ltrap_t>();
                if (!trap || !trap->hidden)
                    continue;
                trap->hidden = false;
                order->revealed_traps.push_back(trap->serial());
                bt_text_t line = bt_text_expand(text::trap_revealed);
                log_append_object_name(line, *trap);
                act::push_show_log<0>(*order, line.text());
            }
        }
        order->marked_cells = std::move(cells);
    }

    void item_follow_up()
    {
        // With the motions gone through anyway, only an item's use needs someone it reached.
        const bool reached = !order->subjects.empty() || (seed_mode && !item_use);
        if (context.item_id != 0 && reached && appraise_item_kind(context.item_id))
            affected_item_ids.insert(context.item_id);
        if (!affected_item_ids.empty())
            present_item_footer(battle, *order,
                                [&](std::int32_t id) { return affected_item_ids.contains(id); });
    }

    void item_use_line()
    {
        const data::item_t* item = used_item(context);
        const std::int32_t text_id = first_row.params[1];
        // A row without a line leaves its field blank.
        if (!item_use || !item || text_id == 0 || text_id == no_int_value)
            return;
        // Mend: the item's own count is that of the stack it came from, so a line that named it
        // with that count would say a whole stack was drunk or read when a use takes one piece of
        // it ("drinks Tonic x3" for one Tonic of three). The line names the piece that was used.
        data::item_t piece = *item;
        piece.count = std::min(piece.count, 1);
        bt_text_t line = bt_text_expand(text_id);
        data::item_display_name_count(line, piece);
        log_append_unit_name(line, user);
        // The order plays its suborders in the order they were appended, and the lines of what
        // the item did (a scroll's breeze, a tonic's healing) were appended before this one while
        // its targets were settled: appended last, the log would tell the breeze before the
        // reading. The use line goes to the front, so that each line follows what caused it.
        act::push_show_log<0>(*order, line.text());
        std::rotate(order->suborders.begin(), std::prev(order->suborders.end()),
                    order->suborders.end());
    }

    void throw_item(litem_t& item)
    {
        const stratum::grid_point_t start = user.centre();
        const horizontal_t start_cell = user.position();
        const stratum::grid_point_t landing_point =
            find_throw_landing(*order, start_cell, start, user);
        const horizontal_t landing = stratum::float_to_grid(landing_point);
        const float distance =
            std::hypot(landing_point.x - start.x, landing_point.z - start.z);

        std::int32_t mode = throw_mode::placed;
        horizontal_t destination = landing;
        if (!order->subjects.empty() && progress != use_progress::built) {
            mode = throw_mode::caught;
        } else {
            const placement_t rules = placement_t::of(battle, item.row());
            const auto free_of_self = [&](lower_t& other) { return &other != &item; };
            if (landing == item.position() && can_place_at(rules, landing, free_of_self)) {
                destination = landing;
            } else if (const place_result_t near = find_place_near(landing, user.dir, rules);
                       near.found) {
                destination = near.position;
            } else if (can_place_at(rules, start_cell, free_of_self)) {
                destination = start_cell;
            } else {
                mode = throw_mode::lost;
            }
            // Whether it may break is the thrown thing's own row, not the way it was thrown.
            const info::skillinf_t* item_row = context.second_row;
            if (mode == throw_mode::placed && item_row && item_row->breaks_when_thrown &&
                break_count(1) != 0)
                mode = throw_mode::broken;
        }

        const float height = first_row.reals[0];
        const float factor = first_row.reals[1];
        const std::int32_t range = first_row.params[0];
        double speed_ratio = 1.0;
        if (height > 0.01f && range > 0) {
            const horizontal_t to = mode == throw_mode::placed ? destination : landing;
            const float dx = std::abs(static_cast<float>(to.x) - start.x);
            const float dz = std::abs(static_cast<float>(to.z) - start.z);
            speed_ratio = std::min(1.0, std::max(dx, dz) / static_cast<double>(range));
        }
        const bool strong = user.has_passive(passive::strong_throw);
        if (mode == throw_mode::placed) {
            order->thrown_items.push_back(make_placed_throw(
                item.item.id, distance, start_cell, landing, destination, context.throw_parameters,
                height, factor, speed_ratio, strong));
            // Kept alive by the caller while it leaves the index and enters it again.
            const lower_ptr keep = std::static_pointer_cast<lower_t>(item.shared_from_this());
            battle.lowers.erase_id(item.serial());
            item.move_to(destination);
            battle.lowers.insert(keep);
            return;
        }
        auto record = make_lost_throw(item.item.id, distance, start_cell, landing, mode,
                                      context.throw_parameters, height, factor, speed_ratio,
                                      strong);
        if (mode == throw_mode::broken) {
            bt_text_t line = bt_text_expand(text::broken);
            data::item_display_name_count(line, item.item);
            record->lines.push_back(line.text());
        }
        order->thrown_items.push_back(std::move(record));
        battle.lowers.erase_id(item.serial());
    }

    /// Charges the hunger cost of the row to the party, and tells what it crossed.
    void charge_hunger(act::show_consumed_t& record, unit_t& unit)
    {
        const std::int32_t max = party_hunger_max();
        const std::int32_t current = std::clamp(party_hunger(), 0, std::max(max, 0));
        const std::int32_t cost = resource_cost(first_row.hunger_cost, current);
        const std::int32_t now = current - cost;
        set_party_hunger(now);
        record.tp = now;
        record.max_tp = max;
        std::int32_t voice = 0;
        if (now <= hunger_voice::starving && current > hunger_voice::starving) {
            voice = hunger_voice::empty;
        } else if (now <= hunger_voice::weak && current > hunger_voice::weak) {
            voice = hunger_voice::low;
        } else if (now <= hunger_voice::peckish && current > hunger_voice::peckish) {
            voice = hunger_voice::low;
            if (&unit == active.get())
                trigger_hit_support(unit, passive::support_when_hungry, use_context_t{});
        }
        if (voice != 0)
            record.voices = std::make_shared<voice_list_t>(unit.voices(voice));
    }

    /// Every use of a companion shows the party's hunger, also one that costs none.
    void charge_companion_hunger()
    {
        auto record = make_show_consumed(user.serial());
        charge_hunger(*record, user);
        order->suborders.push_back(std::move(record));
    }

    void record_stand()
    {
        if (!first_row.affects_opponents || !first_row.records_stand)
            return;
        data::dung2_t& dung2 = data::dung2_for_change();
        const data::stand_t stand{user.cell(), user.dir};
        if (is_active || controllable_user) {
            dung2.player_stand = stand;
        } else if (companion_user) {
            dung2.companion_stand_id = user.info_id();
            dung2.companion_stand = stand;
        }
    }

    void charge_costs()
    {
        const std::uint32_t config = battle.progress.config_word;
        const std::int32_t mp_cost = resource_cost(first_row.mp_cost, std::max(party_mp(), 0));
        const bool mp = mp_cost > 0 && (config & battle_config::free_mp) == 0;
        const bool hunger =
            first_row.hunger_cost != 0 && (config & battle_config::free_hunger) == 0 &&
            resource_cost(first_row.hunger_cost, std::max(party_hunger(), 0)) > 0;
        const bool dp = first_row.dp_cost > 0 && !first_row.keeps_dp;
        if (!mp && !hunger && !dp)
            return;
        auto record = make_show_consumed(user.serial());
        if (mp) {
            const std::int32_t max = party_mp_max();
            const std::int32_t current = std::clamp(party_mp(), 0, std::max(max, 0));
            const std::int32_t now = current - resource_cost(first_row.mp_cost, current);
            set_party_mp(now);
            record->mp = now;
            record->max_mp = max;
            if (now <= 0)
                trigger_hit_support(user, passive::support_when_drained, use_context_t{});
        }
        if (dp) {
            const float max = party_dp_max();
            const float before = party_dp();
            const float now = std::clamp(before - static_cast<float>(first_row.dp_cost), 0.0f,
                                         std::max(max, 0.0f));
            set_party_dp(now);
            act::settle_shown_dp(*order, before, now);
            record->dp = now;
            record->max_dp = max;
        }
        if (hunger && !user.has_passive(passive::free_hunger_cost))
            charge_hunger(*record, user);
        order->suborders.push_back(std::move(record));
    }

    void consume_used_item(const std::shared_ptr<litem_t>& item)
    {
        if (context.item_id == 0)
            return;
        if (!order->items)
            order->items = std::make_unique<std::vector<std::int32_t>>();
        if (context.item_index) {
            data::item_list_t& bag = data::party_items_for_change();
            if (bag.empty())
                return;
            std::optional<std::size_t> index;
            for (std::size_t i = *context.item_index; i < bag.size(); ++i) {
                index = i;
                if (consume_item_entry(context, index, *order, bag))
                    return;
            }
            for (std::size_t i = 0; i < bag.size(); ++i) {
                index = i;
                if (consume_item_entry(context, index, *order, bag))
                    return;
            }
            return;
        }
        if (!item || item_use)
            return;
        order->items->push_back(item->item.id);
        if (item->item.count > 1) {
            --item->item.count;
            return;
        }
        battle.lowers.erase_id(item->serial());
        order->removed_items.push_back(item->serial());
    }

    void commit_warp()
    {
        if (!request.pending_warp || !*request.pending_warp)
            return;
        const std::shared_ptr<warping_t> warp = std::move(*request.pending_warp);
        request.pending_warp->reset();
        auto* npc = dynamic_cast<npc_unit_t*>(&user);
        const unit_ptr landing = warp->anchor.lock();
        if (npc && landing && landing->is_player())
            npc->get_ai().warped_player_value = data::dung2().player_value;
        // The warp is committed as the last owner lets go of it.
    }

    void complete()
    {
        if (request.subjects_observer) {
            std::vector<act::subject_t*> subjects;
            for (act::subject_t& subject : order->subjects)
                subjects.push_back(&subject);
            request.subjects_observer(subjects);
        }
        if (request.orders)
            request.orders->push_back(order);
        if (walk && request.walk_record_out)
            *request.walk_record_out = std::make_unique<walk_record_t>(*walk);
        if (request.orders) {
            if (user.in_party() &&
                (!(user.position() == entry_position) || watchers_always_react(source_row)))
                react_watch_list(battle, *request.orders, user);
            else if (auto* npc = dynamic_cast<npc_unit_t*>(&user))
                npc->reaction_step(*request.orders, true, &user);
        }
        if (auto* npc = dynamic_cast<npc_unit_t*>(&user)) {
            if (!first_row.not_remembered)
                npc->get_ai().last_skill_id = first_row.id;
            note_once_only_use(*npc, first_row.id);
        }
        if (!context.scripted) {
            const bool last_actor =
                (user.is_player() && first_row.affects_opponents && !first_row.remembers_targets) ||
                (controllable_user && !first_row.remembers_targets);
            battle.queues.last_skill_user = last_actor ? self : nullptr;
        }
    }

    const execution_request_t& request;
    use_context_t& context;
    unit_t& user;
    system_t& battle;
    const info::skillinf_t& source_row;
    const info::skillinf_t& effective_row;
    const info::skillinf_t& first_row;

    unit_ptr self;
    player_ptr active;
    bool is_active = false;
    bool companion_user = false;
    bool controllable_user = false;
    std::weak_ptr<unit_t> preferred;
    horizontal_t entry_position;
    std::int32_t use_serial_value = 0;
    skill_flags_t flags;
    std::uint8_t turned = 0;
    std::uint8_t use_flags = 0;
    bool item_use = false;

    std::shared_ptr<act::action_t> order;
    bool blocked_by_trap = false;
    bool ignored_target_check = false;

    range_key_t weapon_override;
    bool range_flag = false;
    rand_seed_t seed;
    bool seed_mode = false;
    target_set_t groups;
    std::vector<const info::skillinf_t*> rows;
    bool group_chosen = false;
    unit_list_t targets;
    bool user_concealed = false;

    std::set<std::int32_t> affected_item_ids;
    std::unique_ptr<act::actor_state_t> user_compute;
    target_states_t target_records;
    std::vector<std::unique_ptr<action_t>> actions;
    use_progress progress = use_progress::built;
    hit_context_t hit;
    death_triple_t triple;
    std::uint8_t companion_died = 0;
    std::deque<std::int32_t> unseen_cells;
    std::vector<std::int32_t> required_116;
    std::vector<std::int32_t> any_of_130;
    unit_ptr user_death_partner;
    std::shared_ptr<walk_record_t> walk;
    std::int32_t result = 1;
};

} // namespace

std::int32_t execute_skill(const execution_request_t& request)
{
    return execution_t(request).run();
}

} // namespace pellmar::battle::logic
