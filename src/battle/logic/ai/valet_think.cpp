// The mind of a companion: it walks in the chain behind the player, steps out from under units
// that share its cell, keeps beside its leader where it can strike, and uses its skills.

#include "battle/logic/ai/searches.h"
#include "battle/logic/ai/think.h"
#include "battle/logic/ai/unit_scans.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/meddling.h"
#include "battle/logic/placement.h"
#include "battle/logic/player_view.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/turn_command.h"
#include "battle/logic/unit_step.h"
#include "battle/logic/warpable.h"
#include "battle/occupancy.h"
#include "battle/system.h"
#include "battle/unit/chain.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace pellmar::battle::logic {

namespace {

using stratum::dir_t;
using stratum::grid_rect_t;

/// The command with which the player stands still.
constexpr std::int32_t stand_still_command = 0x10000082;

std::int32_t chebyshev(horizontal_t a, horizontal_t b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.z - b.z));
}

std::int32_t manhattan(horizontal_t a, horizontal_t b)
{
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

horizontal_t cell_position(stratum::grid_no cell)
{
    if (cell < 0 || cell >= stratum::floor_cell_count())
        return horizontal_t::none();
    return stratum::index_to_grid(cell);
}

step_mode test_for(std::int32_t rule)
{
    return rule == 3 ? step_mode::strict : step_mode::normal;
}

dir_t dir_toward(horizontal_t from, horizontal_t to)
{
    if (from == to)
        return stratum::dir::none;
    return stratum::angle_to_dir(stratum::grid_vector_angle(to - from));
}

/// The companion ahead, or the player: the question that the chain asks of its members.
unit_ptr unit_ahead(const unit_t& unit)
{
    if (unit.is_player())
        return {};
    return chain_prev(unit, {.living_companion = true, .living_player = true, .provoker = false});
}

struct position_candidate_t {
    dir_t dir = stratum::dir::none;
    float score = std::numeric_limits<float>::max();
    float x = 0;
    float z = 0;
};

class valet_mind_t {
public:
    valet_mind_t(order_list_t& orders, turn_command_t& command, valet_unit_t& unit,
                 std::int32_t mode, const unit_ptr& actor, std::int32_t pass, bool may_evaluate,
                 bool may_move, bool companion_flag)
        : orders_(orders), command_(command), unit_(unit), ai_(unit.get_ai()),
          battle_(unit.system()), mode_(mode), actor_(actor), pass_(pass),
          may_evaluate_(may_evaluate), may_move_(may_move), companion_flag_(companion_flag),
          rule_(mode == 2 ? 3 : 2)
    {
    }

    std::int32_t think()
    {
        // 1. Preamble
        const bool linked = unit_.is_in_hold();
        move_ok_ = may_move_ && !linked && pass_ != 1 && can_act_unheld(unit_);
        clear_rest();
        free_to_move_ = move_ok_ && ai_.resting == 0;
        sight_ = unit_.sight();
        blind_ = sight_.blind;

        // 2. The warp turn
        const data::dung2_t& record = data::dung2();
        if (pass_ == 3) {
            if (!may_evaluate_ || companion_flag_)
                return 0;
            const unit_ptr ahead = chain_prev(unit_, {.living_companion = true,
                                                      .living_player = true,
                                                      .provoker = true});
            if (!ahead || !ahead->is_companion() || record.use_count_b == ai_.used_at_b ||
                !record.action_stands.contains(ahead->info_id()))
                return 0;
            partner_ = ahead;
            warp_due_ = true;
            move_ok_ = free_to_move_ = false;
        } else {
            warp_due_ = !companion_flag_ && record.player_warped &&
                        record.use_count_a != ai_.used_at_a;
        }
        if (linked)
            warp_due_ = false;

        // 3. The leader and the surroundings
        leader_ = chain_prev(unit_, {.living_companion = true,
                                     .living_player = false,
                                     .provoker = false});
        if (!leader_)
            leader_ = actor_;
        if (!leader_)
            return 0;
        leader_known_ = ai_.leader_cell != stratum::no_grid && ai_.leader_cell == leader_->cell();
        if (!leader_known_)
            ai_.leader_cell = stratum::no_grid;
        in_corridor_ = is_corridor_cell(battle_, unit_.position());
        near_leader_ = areas_adjacent(leader_->area(), unit_.area());
        if (in_corridor_ && leader_->size() == 1 && unit_.size() == 1 &&
            leader_->position().x != unit_.position().x &&
            leader_->position().z != unit_.position().z)
            near_leader_ = false;
        units_on_cell_before(battle_, unit_, stacked_);
        std::ranges::reverse(stacked_);
        if (actor_ && actor_->position() == unit_.position())
            stacked_.push_back(actor_.get());

        // 4. Following
        if (!((stacked_.empty() && warp_due_) || linked)) {
            moving_ = move_ok_;
            if (const std::int32_t r = following())
                return r;
        }

        // 5. Rest check
        clear_rest();
        if (ai_.resting > 0)
            moving_ = false;
        else if (ai_.resting < 0)
            return 0;

        // 6. Skill evaluation
        if (const std::int32_t r = evaluation())
            return r;

        // 7. Movement
        if (const std::int32_t r = movement())
            return r;

        // 8. Deferred evaluation
        if (evaluating_ && pass_ >= 1 && can_act(unit_)) {
            const auto path = IS_MEDDLING_UNIT::meddle_on_path(ai_.planned_path);
            warpable_t warp;
            if (const std::int32_t r = evaluate(warp, default_evaluation_options()))
                return r;
        }
        return 0;
    }

private:
    void clear_rest()
    {
        if (ai_.resting != 0 && !unit_.has_passive(info::passive::slow))
            ai_.resting = 0;
    }

    std::int32_t evaluate(warpable_t& warp, const evaluation_options_t& options)
    {
        const std::int32_t r = evaluate_skill_use(
            unit_, actor_, mode_, warp, blind_, nullptr, 2, options.forced_dir, options.fresh,
            options.clear_remembered, options.track_remembered, orders_, command_);
        if (r != 0) {
            ai_.used_at_a = data::dung2().use_count_a;
            ai_.used_at_b = data::dung2().use_count_b;
        }
        return r;
    }

    std::int32_t following()
    {
        // 1. Footsteps: also in the first pass, so that the chain keeps up with the player.
        for (unit_t* s : stacked_)
            if (const std::int32_t r = follow_footsteps(*s, true))
                return r;
        if (leader_->position() != unit_.position())
            if (const std::int32_t r = follow_footsteps(*leader_, false))
                return r;
        // 2. Unstacking
        if (!stacked_.empty())
            if (const std::int32_t r = unstack())
                return r;
        // 3. Hold
        if ((near_leader_ || pass_ == 1) &&
            (mode_ == 2 || (stacked_.empty() && !leader_->get_logic_log().trail_recorded))) {
            hold_ = true;
            return 0;
        }
        // 4. Trail following
        return trail_following();
    }

    std::int32_t follow_footsteps(unit_t& s, bool is_stacked)
    {
        if (leader_known_ && s.position() != unit_.position() &&
            areas_adjacent(s.area(), unit_.area()))
            return 0;
        const log_t& log = s.get_logic_log();
        if (!log.trail_recorded || log.trail.empty())
            return 0;
        stratum::grid_no skip = s.cell();
        if (s.position() == unit_.position() && !(log.trail.size() >= 2 && log.trail.front() == skip))
            skip = -2;
        stratum::grid_no chosen = stratum::no_grid;
        for (const stratum::grid_no cell : log.trail) {
            if (cell != skip) {
                chosen = cell;
                break;
            }
        }
        const horizontal_t c = cell_position(chosen);
        if (!c.has_value() || !near_area(unit_.area(), c))
            return 0;
        const dir_t d = dir_toward(unit_.position(), c);
        if (!stratum::is_dir(d)) {
            if (areas_adjacent(s.area(), unit_.area()) && mode_ == 2 && ai_.has_moved &&
                c == unit_.position())
                free_to_move_ = false;
            return 0;
        }
        if (!can_step_dir(unit_, d, test_for(rule_)))
            return 0;
        const std::int32_t step_mode = near_area(s.area(), c) && mode_ == 1 ? 0 : mode_;

        if (is_stacked && !in_corridor_) {
            std::vector<unit_ptr> chain;
            if (unit_ptr ahead = unit_ahead(unit_)) {
                chain.push_back(ahead);
                while (chain.back()->flags.is_companion()) {
                    unit_ptr next = unit_ahead(*chain.back());
                    if (!next || std::ranges::find(chain, next) != chain.end())
                        break;
                    chain.push_back(std::move(next));
                }
            }
            for (std::size_t i = chain.size(); i-- > 0;) {
                if (i + 1 >= chain.size())
                    continue; // the farthest has nobody beyond it
                unit_t& w = *chain[i];
                const unit_t& p = *chain[i + 1];
                if (!w.is_companion() || !can_act_unheld(w))
                    continue;
                if (chebyshev(w.position(), c) > 1 ||
                    manhattan(p.position(), c) >= manhattan(p.position(), w.position()))
                    continue;
                const horizontal_t front = chain.front()->position();
                for (const std::int32_t k : {1, 2, 3}) {
                    dir_t a = stratum::turn_dir(d, k);
                    dir_t b = stratum::turn_dir(d, -k);
                    if (manhattan(unit_.position() + stratum::dir_offset(b), front) <
                        manhattan(unit_.position() + stratum::dir_offset(a), front))
                        std::swap(a, b);
                    for (const dir_t e : {a, b})
                        if (can_step_dir(unit_, e, test_for(rule_)) &&
                            step_unit(orders_, unit_, step_mode, 0, e, true))
                            return -1;
                }
                break;
            }
        }
        return step_unit(orders_, unit_, step_mode, 0, d, true) ? -1 : 0;
    }

    std::int32_t unstack()
    {
        const unit_ptr ahead = unit_ahead(unit_);
        const valet_ptr behind = chain_next(unit_, true);
        std::map<std::int32_t, std::vector<dir_t>, std::greater<>> groups;
        for (dir_t d = 0; d < 8; ++d) {
            if (!can_step_dir(unit_, d, test_for(rule_)))
                continue;
            const horizontal_t c = unit_.position() + stratum::dir_offset(d);
            std::int32_t score = 0;
            if (actor_ && chebyshev(c, actor_->position()) <= 1)
                ++score;
            if (ahead && ahead->area().grown(1).contains(c))
                ++score;
            if (behind && behind->area().grown(1).contains(c))
                ++score;
            groups[score].push_back(d);
        }
        const bool actor_diagonal = actor_ && stratum::is_diagonal(actor_->dir);
        for (auto& [score, dirs] : groups) {
            if (dirs.size() >= 2) {
                Xorshift::shuffle(ai_.move_stream, dirs);
                std::stable_partition(dirs.begin(), dirs.end(),
                                      [](dir_t d) { return stratum::is_diagonal(d); });
                if (!actor_diagonal)
                    std::ranges::reverse(dirs);
            }
            for (const dir_t d : dirs)
                if (step_unit(orders_, unit_, mode_, 0, d, false))
                    return -1;
        }
        return 0;
    }

    bool opponent_in_reach() const
    {
        if (battle_.floor_info.kind() != info::floor_kind::boss)
            return false;
        const info::skillinf_t* row = unit_.attack_band().row;
        if (!row)
            return false;
        std::int32_t link = 0;
        if (!unit_.held_by.expired())
            link = 1;
        else if (unit_.hug)
            link = -1;
        const offset_list_t reach = unit_reach_cells(unit_);
        return find_unit_matching(unit_, row->relation_mode(), row->widen, reach,
                                  {sight_.range, true}, link == -1) != nullptr;
    }

    std::int32_t trail_following()
    {
        const std::int32_t room = room_of(battle_, unit_.position());
        if ((ai_.resting < 0 && chebyshev(unit_.position(), leader_->position()) > 2) || blind_)
            return 0;
        const bool in_view = room != -1 && opponent_in_reach();
        if ((in_view || leader_known_) && leader_->position() != unit_.position() &&
            areas_adjacent(leader_->area(), unit_.area()))
            return 0;

        std::set<stratum::grid_no> seen;
        std::map<std::int32_t, std::vector<horizontal_t>> actor_map;
        std::map<std::int32_t, std::vector<horizontal_t>> chain_map;
        std::set<const unit_t*> visited;
        unit_ptr m = leader_;
        while (m && visited.insert(m.get()).second) {
            const cell_memory_t& trail = m->get_logic_log().trail;
            const std::size_t count = std::min<std::size_t>(trail.size(), 6);
            for (std::size_t i = 0; i < count; ++i) {
                const stratum::grid_no cell = trail[i];
                if (cell == stratum::no_grid || !seen.insert(cell).second)
                    continue;
                const horizontal_t c = cell_position(cell);
                if (!c.has_value())
                    continue;
                const std::int32_t key =
                    chebyshev(unit_.position(), c) + chebyshev(c, m->position());
                (m == actor_ ? actor_map : chain_map)[key].push_back(c);
            }
            if (!m->is_companion())
                break;
            m = unit_ahead(*m);
        }

        // With a foe in view, a companion stands nowhere in the way into a room.
        const placement_t rules = placement_t::of(battle_, unit_.row(), true);
        for (auto* map : {&chain_map, &actor_map}) {
            for (auto& [key, cells] : *map) {
                if (room != -1 && in_view)
                    std::erase_if(cells, [&](horizontal_t c) { return !can_place_at(rules, c); });
                for (const horizontal_t c : cells)
                    if (approach_area(orders_, unit_, mode_, false, 0, grid_rect_t::square(c)))
                        return -1;
            }
        }
        return 0;
    }

    std::int32_t evaluation()
    {
        const bool early = warp_due_ && stacked_.empty();
        if ((pass_ < 2 && !early && !near_leader_ && !opponent_in_reach()) ||
            ((!may_evaluate_ || mode_ == 2) && ai_.has_moved) || (pass_ == 3 && !warp_due_) ||
            battle_.general.sacrifice != 0 || unit_.has_passive(info::passive::stays_put))
            return 0;
        evaluating_ = true;
        if (!stacked_.empty() || pass_ < 1 || !can_act(unit_))
            return 0; // deferred

        {
            const auto path = IS_MEDDLING_UNIT::meddle_on_path(
                warp_due_ ? std::deque<stratum::grid_no>{} : ai_.planned_path);
            warpable_t warp;
            if (partner_)
                warp = warp_to_kind_destination(partner_, unit_.shared_self());
            else if (pass_ < 2 && early && actor_)
                warp = warp_to_floor_destination(actor_, unit_.shared_self());
            if (const std::int32_t r = evaluate(warp, default_evaluation_options()))
                return r;
        }
        const attack_memory_t& hit = ai_.hit_memory;
        if (pass_ == 2 && hit.is_set() && hit.cell == unit_.cell() &&
            hit.turn + 1 == battle_.turn.round) {
            const auto path = IS_MEDDLING_UNIT::meddle_on_path({});
            warpable_t warp;
            if (const std::int32_t r = evaluate(warp, {hit.dir, true, false, true}))
                return r;
        }
        evaluating_ = false;
        return 0;
    }

    /// The player stands still, or is about a skill of its own: its command names a row.
    bool keeps_still() const
    {
        const player_unit_t* player = actor_ ? actor_->as<player_unit_t>() : nullptr;
        if (!player)
            return false;
        const command_t& command = player->get_pc().command;
        return command.id == stand_still_command || command.row != nullptr;
    }

    std::int32_t movement()
    {
        if (!moving_) {
            if (pass_ >= 2)
                moving_ = free_to_move_;
            if (!moving_ && !(move_ok_ && !stacked_.empty()))
                return 0;
        }
        const horizontal_t origin = unit_.position();
        if (!blind_ && near_leader_) {
            const bool keep_clear =
                unit_.has_passive(info::passive::flees) || battle_.general.sacrifice != 0;
            const std::int32_t rule2 = mode_ == 2 || warp_due_ ? 3 : 0;
            const std::int32_t room = room_of(battle_, origin);
            const std::int32_t stride = room != -1 ? 1 : 2;
            const bool threat_sensitive = unit_.row().threat_sensitive;

            if (!keep_clear && !(hold_ && mode_ == 2) && !keeps_still() &&
                !find_unit_matching(unit_, 5, true, unit_reach_cells(unit_), {}, false)) {
                std::vector<horizontal_t> cells;
                for (dir_t d = 0; d < 8; d += stride) {
                    if (!can_step_dir(unit_, d, test_for(rule2)))
                        continue;
                    const horizontal_t c = origin + stratum::dir_offset(d);
                    if (chebyshev(c, leader_->position()) > 1)
                        continue;
                    const position_override_t there(unit_, c);
                    if (find_unit_matching(unit_, 5, true, unit_reach_cells(unit_), {}, false))
                        cells.push_back(c);
                }
                bool stepped = false;
                if (threat_sensitive) {
                    std::vector<position_candidate_t> candidates;
                    for (const horizontal_t c : cells) {
                        const dir_t d = dir_toward(origin, c);
                        if (stratum::is_dir(d) && can_step_dir(unit_, d, test_for(rule2)))
                            candidates.push_back(
                                {d, std::numeric_limits<float>::max(), float(c.x), float(c.z)});
                    }
                    stepped = pick_safest_position(candidates);
                }
                if (stepped)
                    return -1;
                Xorshift::shuffle(ai_.move_stream, cells);
                for (const horizontal_t c : cells)
                    if (approach_cell(orders_, unit_, mode_, false, 0, c))
                        return -1;
            }
            if (threat_sensitive || !stacked_.empty() || keep_clear) {
                std::vector<position_candidate_t> candidates;
                const bool markers = !marker_object_cells(battle_).empty();
                const grid_rect_t& lead = leader_->area();
                for (dir_t d = 0; d < 8; d += stride) {
                    const grid_rect_t moved = unit_.area().moved(stratum::dir_offset(d));
                    if (!areas_adjacent(moved, lead) || moved == lead)
                        continue;
                    if (in_corridor_ && moved.x0 != lead.x0 && moved.z0 != lead.z0)
                        continue;
                    if (!can_step_dir(unit_, d, test_for(rule2)))
                        continue;
                    if (markers && rect_has_marker_object(battle_, moved))
                        continue;
                    candidates.push_back({d, std::numeric_limits<float>::max(),
                                          float(moved.x0), float(moved.z0)});
                }
                candidates.push_back(
                    {stratum::dir::none, std::numeric_limits<float>::max(), float(origin.x),
                     float(origin.z)});
                if (pick_safest_position(candidates))
                    return -1;
            }
        }
        if (moving_ && pass_ >= 2 && !near_leader_) {
            if (blind_) {
                std::vector<grid_step_t> steps = shuffled_steps(unit_);
                const dir_t facing = unit_.dir;
                std::stable_partition(steps.begin(), steps.end(),
                                      [facing](const grid_step_t& s) { return s.dir == facing; });
                if (try_steps_for_mode(orders_, unit_, mode_, 0, steps))
                    return -1;
            } else if (!in_corridor_) {
                if (const std::int32_t r = go_to_leader(evaluating_))
                    return r;
            }
        }
        return 0;
    }

    std::int32_t go_to_leader(bool evaluate_if_blocked)
    {
        const std::int32_t room = room_of(battle_, unit_.position());
        const bool sees = in_room_or_range(unit_, *leader_, room, sight_);
        if (room != -1)
            return move_toward(orders_, unit_, mode_, 1, 0, 0, sees, room, leader_->area(),
                               nullptr, nullptr) != 0
                       ? -1
                       : 0;
        bool blocked = false;
        if (move_toward(orders_, unit_, mode_, 1, 0, 1, sees, -1, leader_->area(), &blocked,
                        nullptr) != 0)
            return -1;
        if (blocked && evaluate_if_blocked && pass_ > 0 && can_act(unit_)) {
            const auto path = IS_MEDDLING_UNIT::meddle_on_path(ai_.planned_path);
            warpable_t warp;
            if (const std::int32_t r = evaluate(warp, default_evaluation_options()))
                return r;
        }
        const std::int32_t r = retreat_along_trail(orders_, unit_, mode_);
        if (r >= 1)
            return -1;
        if (r == 0 && move_toward(orders_, unit_, mode_, 0, 0, 0, sees, -1, leader_->area(),
                                  nullptr, nullptr) != 0)
            return -1;
        return 0;
    }

    bool pick_safest_position(std::vector<position_candidate_t>& candidates)
    {
        if (candidates.empty())
            return false;
        for (const unit_ptr& u : battle_.units.all()) {
            if (u->hp() < 1.0 || !u->is_hostile())
                continue;
            const stratum::grid_point_t p = u->centre();
            for (position_candidate_t& c : candidates)
                c.score = std::min(c.score, (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z));
        }
        Xorshift::shuffle(ai_.move_stream, candidates);
        const position_candidate_t* best = &candidates.front();
        for (const position_candidate_t& c : candidates)
            if (c.score > best->score)
                best = &c;
        if (!stratum::is_dir(best->dir))
            return false;
        if (step_unit(orders_, unit_, mode_, 0, best->dir, false))
            return true;
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const position_candidate_t& a, const position_candidate_t& b) {
                             return a.score > b.score;
                         });
        for (const position_candidate_t& c : candidates) {
            if (!stratum::is_dir(c.dir))
                break;
            if (step_unit(orders_, unit_, mode_, 0, c.dir, false))
                return true;
        }
        return false;
    }

    order_list_t& orders_;
    turn_command_t& command_;
    valet_unit_t& unit_;
    ai_t& ai_;
    system_t& battle_;
    const std::int32_t mode_;
    const unit_ptr actor_;
    const std::int32_t pass_;
    const bool may_evaluate_;
    const bool may_move_;
    const bool companion_flag_;
    const std::int32_t rule_;

    bool move_ok_ = false;
    bool free_to_move_ = false;
    bool warp_due_ = false;
    bool leader_known_ = false;
    bool in_corridor_ = false;
    bool near_leader_ = false;
    bool moving_ = false;
    bool hold_ = false;
    bool evaluating_ = false;
    bool blind_ = false;
    unit::sight_t sight_;
    unit_ptr partner_;
    unit_ptr leader_;
    std::vector<unit_t*> stacked_;
};

} // namespace

std::int32_t valet_think(order_list_t& orders, turn_command_t& command, valet_unit_t& unit,
                         std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                         bool may_evaluate, bool may_move, bool companion_flag)
{
    valet_mind_t mind(orders, command, unit, mode, actor, pass, may_evaluate, may_move,
                      companion_flag);
    return mind.think();
}

} // namespace pellmar::battle::logic
