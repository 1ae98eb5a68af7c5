// The mind of an enemy: in one think it strikes back, uses a skill, or takes one step: fleeing,
// stepping round its target, hunting, patrolling its room, heading for a door, stepping off its
// trail or stumbling about blind.

#include "battle/act/action.h"
#include "battle/act/look_orders.h"
#include "battle/logic/ai/searches.h"
#include "battle/logic/ai/think.h"
#include "battle/logic/ai/unit_scans.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/logic/meddling.h"
#include "battle/logic/placement.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/turn_command.h"
#include "battle/logic/unit_step.h"
#include "battle/logic/use_context.h"
#include "battle/logic/warpable.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/text/bt_text.h"

#include <algorithm>
#include <set>

namespace pellmar::battle::logic {

namespace {

using stratum::dir_t;

/// The strike of a unit that has stepped back from its target.
constexpr std::int32_t back_step_strike = 0x100000A0;
/// "… strikes back", before the unit's name.
constexpr std::int32_t back_step_text = 0x114;
/// What every unit that has no skill of its own strikes with.
constexpr std::int32_t default_attack = 0x22000001;
/// Marks a fast enemy that has stepped round its target in this turn.
constexpr std::int32_t side_stepped_condition = 0x24000034;
/// Room thinks after which the door history is trimmed.
constexpr std::int32_t room_think_limit = 100;

horizontal_t cell_position(stratum::grid_no cell)
{
    if (cell < 0 || cell >= stratum::floor_cell_count())
        return horizontal_t::none();
    return stratum::index_to_grid(cell);
}

bool opposing(const unit_t& a, const unit_t& b)
{
    return a.in_party() != b.in_party();
}

/// Stably, the steps in the unit's facing direction first.
void facing_first(std::vector<grid_step_t>& steps, dir_t facing)
{
    std::stable_partition(steps.begin(), steps.end(),
                          [facing](const grid_step_t& s) { return s.dir == facing; });
}

class enemy_mind_t {
public:
    enemy_mind_t(order_list_t& orders, turn_command_t& command, enemy_unit_t& unit,
                 std::int32_t mode, const unit_ptr& actor, std::int32_t pass, bool may_evaluate,
                 bool may_move)
        : orders_(orders), command_(command), unit_(unit), ai_(unit.get_ai()),
          battle_(unit.system()), mode_(mode), actor_(actor), pass_(pass),
          may_evaluate_(may_evaluate), may_move_(may_move), turn_(battle_.turn.round)
    {
    }

    std::int32_t think()
    {
        // 1. Preparation
        guard_ = reserved_position_guard(unit_);
        if (guard_.holds())
            may_move_ = false;
        sight_ = unit_.sight();
        blind_ = sight_.blind;
        flee_ = !battle_.has_living_tracked_unit() && flee_passive_applies();

        // 2. Step behaviours and the back-step strike
        if (!blind_) {
            if (const std::int32_t r = step_behaviours())
                return r;
        }

        // 3-5. Evaluation
        bool skip_to_movement = true;
        if (may_evaluate_ && pass_ >= 1 && can_act(unit_) && evaluation_gate()) {
            evaluation_open_ = true;
            if (ai_.side_step.target() || ai_.back_step.target()) {
                late_evaluation_ = false;
            } else if (flee_) {
                late_evaluation_ = true;
            } else {
                skip_to_movement = false;
            }
        }
        if (!skip_to_movement) {
            if (const std::int32_t r = evaluate({}))
                return r;
            if (pass_ == 2) {
                if (const std::int32_t r = remembered_evaluation())
                    return r;
            }
        }

        // 6. Movement gate
        if (!may_move_)
            return final_evaluation();
        if (ai_.resting != 0 && !unit_.has_passive(info::passive::slow))
            ai_.resting = 0;
        if (ai_.resting != 0 || !can_act_unheld(unit_))
            return final_evaluation();
        if (pass_ < 2)
            return flee_ ? 0 : final_evaluation();

        // 7. Movement preparation
        room_ = room_of(battle_, unit_.position());
        visible_ =
            !actor_->is_concealed() && in_room_or_range(unit_, *actor_, room_, sight_);
        collect_visible_units(battle_, unit_, sight_, collected_);
        previous_pursuit_ = ai_.pursuit;
        if (!collected_.empty()) {
            seen_ = foes_found_ = true;
            ai_.pursuit = 2;
        } else {
            collected_.emplace(room_of(battle_, actor_->position()), actor_.get());
            seen_ = visible_;
            if (visible_)
                ai_.pursuit = 2;
            else if (ai_.pursuit > 0)
                --ai_.pursuit;
        }

        const std::int32_t r = blind_ ? blind_movement() : sighted_movement();
        if (r != 0 || stays_to_strike_)
            return r;
        return final_evaluation();
    }

private:
    struct options_t {
        std::int32_t forced_dir = -1;
        bool fresh = false;
        bool clear_remembered = true;
        bool remembered = false; ///< Holds a fresh path record.
    };

    bool flee_passive_applies() const
    {
        if (!unit_.has_passive(info::passive::flees))
            return false;
        const bool zero = unit_.any_passive(
            info::passive::flees, [](const info::passiveinf_t& row) { return row.subject == 0; });
        if (zero)
            return true;
        if (!unit_.is_boss() && !unit_.params().carried.empty())
            return true;
        return unit_.params().money.value_or(0) > 0;
    }

    std::int32_t evaluation_mode() const
    {
        return pass_ == 2 && (unit_.is_boss() || unit_.row().thorough) ? 3 : 2;
    }

    std::int32_t evaluate(const options_t& options)
    {
        IS_MEDDLING_UNIT::context_ptr path;
        if (options.remembered)
            path = IS_MEDDLING_UNIT::meddle_on_path({});
        warpable_t warp;
        return evaluate_skill_use(unit_, actor_, mode_, warp, blind_, &guard_, evaluation_mode(),
                                  options.forced_dir, options.fresh, options.clear_remembered,
                                  true, orders_, command_);
    }

    std::int32_t final_evaluation()
    {
        return late_evaluation_ ? evaluate({}) : 0;
    }

    std::int32_t step_behaviours()
    {
        if (ai_.side_step.is_pending())
            ai_.side_step.prepare(unit_);
        if (ai_.back_step.is_pending())
            ai_.back_step.prepare(unit_);
        if (ai_.side_step.is_enabled() && pass_ == 1 && mode_ == 1)
            ai_.side_step.update(unit_, *actor_);
        if (ai_.back_step.is_enabled() && pass_ == 1 &&
            static_cast<std::uint32_t>(ai_.last_back_step_turn + 2) <
                static_cast<std::uint32_t>(turn_))
            ai_.back_step.update(unit_, *actor_);

        const unit_ptr target = ai_.back_step.take_target();
        if (!target || !areas_adjacent(unit_.area(), target->area()))
            return 0;
        const stratum::grid_point_t a = unit_.centre();
        const stratum::grid_point_t b = target->centre();
        const dir_t d = stratum::vector_to_dir(stratum::grid_point_t{b.x - a.x, b.z - a.z});
        const info::skillinf_t* row = info::find_skillinf(back_step_strike);
        if (!stratum::is_dir(d) || !row)
            return 0;
        const std::uint8_t turned = unit_.dir != d ? 1 : 0;
        unit_.dir = d;
        guard_.release();
        use_context_t context = use_context_t::for_skill(*row);
        const std::int32_t r = use_skill(orders_, unit_, context, nullptr, nullptr, turned);
        if (r == 0)
            return 0;
        bt_text_t text = bt_text_expand(back_step_text);
        log_append_unit_name(text, unit_);
        if (!text.text().empty()) {
            auto line = std::make_shared<act::log_t>(act::placement_t::unit(unit_.serial(), true),
                                                     text.text());
            line->serial = act::action_counter;
            orders_.push_back(std::move(line));
        }
        ai_.last_back_step_turn = turn_;
        return r;
    }

    bool evaluation_gate() const
    {
        bool open = true;
        if (mode_ == 2 && ai_.has_moved)
            open = unit_.any_passive(info::passive::fast, [](const info::passiveinf_t& row) {
                return row.subject <= 0;
            });
        if (open && blind_ && ai_.wasted_turn != 0) {
            const std::int32_t d = turn_ - ai_.wasted_turn;
            if (d == 1 || (d == 2 && unit_.has_passive(info::passive::slow)))
                open = false;
        }
        return open;
    }

    std::int32_t remembered_evaluation()
    {
        const attack_memory_t& hit = ai_.hit_memory;
        if (hit.is_set() && unit_.cell() == hit.cell && turn_ == hit.turn)
            return evaluate({hit.dir, true, false, true});
        const attack_memory_t& seen = ai_.remembered_attack;
        if (seen.is_set() &&
            static_cast<std::uint32_t>(turn_) > static_cast<std::uint32_t>(seen.turn))
            return evaluate({seen.dir, turn_ == seen.turn + 1, false, true});
        return 0;
    }

    bool collected_opponent_in_room() const
    {
        if (room_ == -1)
            return false;
        const auto [first, last] = collected_.equal_range(room_);
        return std::any_of(first, last,
                           [&](const auto& entry) { return opposing(unit_, *entry.second); });
    }

    void refresh_alert(std::int32_t sign, std::int32_t level)
    {
        ai_.roused = false;
        bool set = false;
        if (collected_opponent_in_room() && !blind_) {
            ai_.hunt_turns = 15;
            set = true;
        } else if (sign > 0) {
            ai_.hunt_turns = level;
            set = true;
        } else if (sign == 0) {
            for (const auto& [key, u] : collected_) {
                if (opposing(unit_, *u) && !u->is_concealed() &&
                    in_room_or_range(unit_, *u, room_, sight_)) {
                    ai_.hunt_turns = level;
                    set = true;
                    break;
                }
            }
        }
        if (!set && room_ == -1 && !ai_.trail.empty() &&
            room_of(battle_, cell_position(ai_.trail.front())) != -1)
            ai_.hunt_turns = 0;
        ai_.remembered_attack = {};
    }

    void record_attack_direction()
    {
        if (attack_recorded_)
            return;
        std::multimap<std::int32_t, unit_ptr>& met = probe_.map;
        std::erase_if(met, [&](const auto& entry) {
            return !entry.second || !opposing(unit_, *entry.second);
        });
        for (const std::int32_t k : {0, -1, 1, -2, 2, -3, 3, 4}) {
            const dir_t d = stratum::turn_dir(unit_.dir, k);
            if (!met.contains(d))
                continue;
            const stratum::grid_no cell =
                stratum::grid_index(unit_.position() + stratum::dir_offset(d));
            attack_memory_t& memory = ai_.remembered_attack;
            if (memory.cell != cell || memory.dir != d)
                memory = {cell, d, turn_};
            attack_recorded_ = true;
            return;
        }
    }

    /// 9c.3: toward the quarry. -1 when that settles the think, else 0.
    std::int32_t route_to_quarry(std::int32_t must_move, bool local)
    {
        const std::int32_t r = move_toward_unit(orders_, unit_, mode_, must_move, 0, 0, local,
                                                room_, *actor_, nullptr, &probe_);
        if (r > 0)
            return -1;
        if (r < 0) {
            if (const info::skillinf_t* row = unit_.attack_band().row;
                row && can_target_with_row_here(unit_, *actor_, *row))
                return -1;
        }
        record_attack_direction();
        return 0;
    }

    /// 9c.4: toward each collected opponent.
    std::int32_t route_to_foes()
    {
        for (const auto& [key, u] : collected_) {
            if (!opposing(unit_, *u))
                continue;
            if (move_toward(orders_, unit_, mode_, 0, 0, 0, true, room_, u->area(), nullptr,
                            &probe_) != 0)
                return -1;
            record_attack_direction();
        }
        return 0;
    }

    std::int32_t blind_movement()
    {
        std::vector<grid_step_t> steps;
        if (room_ != -1) {
            steps = shuffled_steps(unit_);
            facing_first(steps, unit_.dir);
        } else {
            steps.emplace_back(unit_.position(), unit_.dir);
        }
        if (try_steps(orders_, unit_, mode_, 0, steps, mode_ == 2 ? 3 : 0) != 0) {
            refresh_alert(0, 2);
            return -1;
        }
        return fallback();
    }

    void threat_check()
    {
        if (!unit_.row().threat_sensitive)
            return;
        std::set<const unit_t*> visited;
        const auto visit = [&](const unit_t& u) {
            if (flee_ || !visited.insert(&u).second)
                return;
            if (u.attack_band().skill_id == default_attack && can_target_default(u, unit_))
                flee_ = true;
        };
        for (const auto& [key, u] : collected_)
            if (opposing(unit_, *u))
                visit(*u);
        battle_.companions.for_each([&](valet_unit_t& u) { visit(u); });
    }

    std::int32_t sighted_movement()
    {
        const bool alert = battle_.general.alert.has_value();
        // a. Threats and escape
        if (seen_ || alert) {
            threat_check();
            if (!flee_) {
                ai_.escape_turns = 0;
            } else if (ai_.escape_turns > 0) {
                --ai_.escape_turns;
                ai_.hunt_turns = std::max(ai_.hunt_turns, 2);
                if (room_ == -1)
                    ai_.escape_turns = 0;
                else if (retreat_to_door(orders_, unit_, mode_, room_, *actor_))
                    return -1;
            }
        }
        // b. Alert update
        if (alert) {
            ai_.hunt_turns = seen_ ? std::max(std::abs(ai_.hunt_turns), 1) : 0;
        } else if (ai_.hunt_turns == 0 && ai_.patrol_turns == 0) {
            refresh_alert(seen_ ? 1 : -1, 1);
        } else if (ai_.roused && seen_) {
            refresh_alert(1, 1);
        } else if (!flee_ && ai_.hunt_turns < 3) {
            if (collected_opponent_in_room() && !blind_)
                ai_.hunt_turns = 15;
            else if (seen_)
                ai_.hunt_turns = 1;
        }
        ai_.roused = false;

        // c. Hunting
        if (ai_.hunt_turns > 0) {
            --ai_.hunt_turns;
            if (flee_) {
                if (flee_from_unit(orders_, unit_, mode_, *actor_))
                    return -1;
                return patrol();
            }
            if (const unit_ptr target = ai_.side_step.take_target()) {
                if (areas_adjacent(unit_.area(), target->area()) && side_step_round(*target))
                    return -1;
                late_evaluation_ =
                    evaluation_open_ && !ai_.side_step.target() && !ai_.back_step.target();
                ai_.patrol_turns = 0;
                return fallback();
            }
            if (visible_ || (alert && !actor_->is_concealed())) {
                if (route_to_quarry(0, visible_) != 0)
                    return -1;
            }
            if (foes_found_ && route_to_foes() != 0)
                return -1;
            if (mode_ != 1 && ai_.remembered_attack.is_set()) {
                stays_to_strike_ = true; // no late evaluation either
                return 0;
            }
        }
        return patrol();
    }

    bool side_step_round(const unit_t& target)
    {
        std::vector<grid_step_t> steps = shuffled_steps(unit_);
        std::erase_if(steps, [&](const grid_step_t& s) {
            const stratum::grid_rect_t moved = stratum::grid_rect_t::square({s.x, s.z}, unit_.size());
            return !areas_adjacent(moved, target.area());
        });
        if (try_steps(orders_, unit_, 2, 1, steps, 3) == 0)
            return false;
        if (mode_ == 1) {
            if (const info::conditioninf_t* row = info::find_conditioninf(side_stepped_condition))
                unit_.conditions_for_change().add(*row, 1);
        }
        refresh_alert(0, 2);
        return true;
    }

    std::int32_t patrol()
    {
        const stratum::implement_t* floor = battle_.floor.get();
        if (room_ == -1 || battle_.general.alert || !floor) {
            ai_.patrol_turns = 0;
            return fallback();
        }
        const bool no_doors = floor->room_doors(room_).empty();
        bool start = false;
        if (ai_.patrol_turns == 0 && no_doors) {
            start = true;
        } else if (ai_.trail.size() >= 2) {
            stratum::grid_no tested = ai_.trail[0];
            if (room_of(battle_, cell_position(tested)) == room_)
                tested = ai_.trail[1];
            start = room_of(battle_, cell_position(tested)) == -1;
        } else if (ai_.trail.empty() && ai_.patrol_turns == 0) {
            start = true;
        }
        if (start) {
            std::int32_t turns = 1;
            if (!unit_.row().short_patrol)
                turns = 10 + ai_.move_stream.uniform_int(0, 20);
            if (ai_.move_stream.bernoulli(0.5))
                turns = -turns;
            ai_.patrol_turns = turns;
        }
        if (ai_.patrol_turns == 0)
            return fallback();

        if (ai_.destination != stratum::no_grid) {
            const horizontal_t at = cell_position(ai_.destination);
            if (room_of(battle_, at) != room_ || near_area(unit_.area(), at))
                ai_.destination = stratum::no_grid;
        }
        if (ai_.destination == stratum::no_grid)
            ai_.destination = patrol_point(floor->room_rect(room_));
        ai_.patrol_turns += ai_.patrol_turns > 0 ? -1 : 1;
        if (ai_.destination == stratum::no_grid) {
            if (ai_.patrol_turns == 0)
                refresh_alert(0, 2);
            return fallback();
        }
        const stratum::grid_no chosen = ai_.destination;
        if (ai_.patrol_turns == 0) {
            ai_.room_thinks = 0;
            ai_.destination = stratum::no_grid;
            ai_.door_history.clear();
        }
        const stratum::grid_no kept = ai_.destination;
        const attack_memory_t remembered = ai_.remembered_attack;
        const horizontal_t before = unit_.position();
        const bool moved = approach_cell(orders_, unit_, mode_, false, 1, cell_position(chosen));
        ai_.destination = kept;
        if (moved) {
            refresh_alert(0, 2);
            if (unit_.position() == before)
                ai_.remembered_attack = remembered;
            ++ai_.room_thinks;
            return -1;
        }
        if (ai_.patrol_turns == 0)
            refresh_alert(0, 2);
        return fallback();
    }

    /// From quarter to quarter of the room, one way round or the other.
    stratum::grid_no patrol_point(const stratum::grid_rect_t& rect)
    {
        const std::int32_t w = rect.x1 - rect.x0;
        const std::int32_t h = rect.z1 - rect.z0;
        const std::int32_t cx = rect.x0 + w / 2;
        const std::int32_t cz = rect.z0 + h / 2;
        std::int32_t sx = unit_.area().x0 >= cx ? 1 : -1;
        std::int32_t sz = unit_.area().z0 >= cz ? 1 : -1;
        if (ai_.patrol_turns > 0)
            sz = -sz;
        else
            sx = -sx;
        std::int32_t x = rect.x0 + (sz >= 0 ? 3 * w : w) / 4;
        x += ai_.move_stream.uniform_int(-1, 1);
        std::int32_t z = rect.z0 + (sx >= 0 ? 3 * h : h) / 4;
        z += ai_.move_stream.uniform_int(-1, 1);
        x = x < cx ? std::max(x, rect.x0) : std::min(x, rect.x1 - 1);
        z = z < cz ? std::max(z, rect.z0) : std::min(z, rect.z1 - 1);
        return stratum::grid_index(x, z);
    }

    bool is_door_of_room(stratum::grid_no cell) const
    {
        const stratum::grid_list_t& doors = battle_.floor.get()->room_doors(room_);
        return std::ranges::find(doors, cell) != doors.end();
    }

    std::int32_t fallback()
    {
        if (room_ == -1) {
            const std::int32_t r = retreat_along_trail(orders_, unit_, mode_);
            if (r == 1)
                return -1;
            if (r == -1)
                return 0;
            if (flee_ || !ai_.move_stream.bernoulli(0.5))
                return flee_from_unit(orders_, unit_, mode_, *actor_) ? -1 : 0;
            return route_to_quarry(1, seen_);
        }
        if (!battle_.floor.get())
            return 0;
        if (!flee_ && battle_.general.alert) {
            if (!actor_->is_concealed() && route_to_quarry(0, visible_) != 0)
                return -1;
            if (foes_found_ && route_to_foes() != 0)
                return -1;
            return 0;
        }
        if (!flee_ && previous_pursuit_ > 0) {
            if (const player_unit_t* player = actor_->as<player_unit_t>()) {
                const stratum::grid_no door = player->get_pc().exit_cell;
                if (door != ai_.destination && door != stratum::no_grid && is_door_of_room(door))
                    ai_.destination = door;
            }
        }
        if (++ai_.room_thinks >= room_think_limit) {
            ai_.room_thinks = 0;
            if (ai_.destination != stratum::no_grid && !is_door_of_room(ai_.destination))
                ai_.destination = stratum::no_grid;
            if (ai_.destination == stratum::no_grid) {
                std::erase_if(ai_.door_history,
                              [&](stratum::grid_no cell) { return is_door_of_room(cell); });
            } else {
                ai_.door_history.clear();
            }
        }
        return head_for_door(orders_, unit_, mode_, room_) ? -1 : 0;
    }

    order_list_t& orders_;
    turn_command_t& command_;
    enemy_unit_t& unit_;
    ai_t& ai_;
    system_t& battle_;
    const std::int32_t mode_;
    const unit_ptr actor_;
    const std::int32_t pass_;
    const bool may_evaluate_;
    bool may_move_;
    const std::int32_t turn_;

    reserved_position_guard guard_;
    unit::sight_t sight_;
    bool blind_ = false;
    bool flee_ = false;
    bool evaluation_open_ = false;
    bool late_evaluation_ = false;
    bool visible_ = false;
    bool seen_ = false;
    bool foes_found_ = false;
    bool attack_recorded_ = false;
    bool stays_to_strike_ = false;
    std::int32_t room_ = -1;
    std::int32_t previous_pursuit_ = 0;
    room_unit_map_t collected_;
    hidden_blocker_log_t probe_;
};

} // namespace

std::int32_t enemy_think(order_list_t& orders, turn_command_t& command, enemy_unit_t& unit,
                         std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                         bool may_evaluate, bool may_move)
{
    if (!actor)
        return 0;
    enemy_mind_t mind(orders, command, unit, mode, actor, pass, may_evaluate, may_move);
    return mind.think();
}

} // namespace pellmar::battle::logic
