#include "battle/logic/actions/warp_action.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/logic/log_record.h"
#include "battle/logic/open_cells.h"
#include "battle/logic/placement.h"
#include "battle/logic/summons.h"
#include "battle/logic/use_context.h"
#include "battle/occupancy.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <limits>
#include <map>

namespace pellmar::battle::logic {
namespace {

/// Where a warp leads.
namespace destination_kind {
enum : std::int32_t { exit = 1, traps = 2 };
}
/// The modes of a warp row.
namespace warp_mode {
enum : std::int32_t { reacts = 1, self_warp = 2, self_escape = 3 };
}
/// The reaction of a unit warped in the name of a unit row.
constexpr std::int32_t scripted_reaction = 13;
/// How far round a candidate the search for a free cell goes.
constexpr std::int32_t ring_limit = 3;
/// How far round the target free cells are looked for when there is no candidate at all.
constexpr std::int32_t open_margin = 3;

/// Units taken off the floor for as long as this lasts.
class lifted_units_t {
public:
    lifted_units_t() = default;
    lifted_units_t(const lifted_units_t&) = delete;
    lifted_units_t& operator=(const lifted_units_t&) = delete;
    ~lifted_units_t()
    {
        for (const auto& [unit, origin] : origins_)
            unit->move_to(origin);
    }

    void lift(const unit_ptr& unit)
    {
        if (!unit)
            return;
        for (const auto& [held, origin] : origins_)
            if (held == unit)
                return;
        origins_.emplace_back(unit, unit->position());
        unit->move_to({-1, -1});
    }

private:
    std::vector<std::pair<unit_ptr, horizontal_t>> origins_;
};

bool alive(const unit_ptr& unit)
{
    return unit && unit->is_alive();
}

/// Moves the cells that pass to the front by swapping from both ends, as the warp has always
/// done (not keeping the order of either part), and keeps only them when any passed. The order
/// decides which cell a draw among them picks.
template <class Pass>
bool keep_passing(std::vector<horizontal_t>& cells, Pass pass)
{
    auto first = cells.begin();
    auto last = cells.end();
    for (;;) {
        while (first != last && pass(*first))
            ++first;
        if (first == last)
            break;
        --last;
        while (first != last && !pass(*last))
            --last;
        if (first == last)
            break;
        std::iter_swap(first, last);
        ++first;
    }
    if (first == cells.begin())
        return false;
    cells.erase(first, cells.end());
    return true;
}

std::vector<horizontal_t> sorted_unique(std::vector<horizontal_t> cells)
{
    const auto by_zx = [](const horizontal_t& a, const horizontal_t& b) {
        return std::pair(a.z, a.x) < std::pair(b.z, b.x);
    };
    std::ranges::sort(cells, by_zx);
    const auto [first, last] = std::ranges::unique(cells);
    cells.erase(first, last);
    return cells;
}

placement_t placement_of(const unit_t& unit)
{
    return {&unit.system(), unit.row().id, unit.size(), unit.row().kind, false};
}

/// Cells round the candidates, ring by ring, where the target can stand.
std::vector<horizontal_t> ring_search(const act::actor_state_t& target,
                                      const std::vector<horizontal_t>& candidates)
{
    const unit_t& unit = *target.unit;
    const placement_t rules = placement_of(unit);
    std::vector<horizontal_t> examined;
    bool origin_failed = false;
    for (std::int32_t r = 1; r <= ring_limit; ++r) {
        std::vector<horizontal_t> found;
        for (const horizontal_t& centre : candidates) {
            for (std::int32_t z = centre.z - r; z <= centre.z + r; ++z) {
                for (std::int32_t x = centre.x - r; x <= centre.x + r; ++x) {
                    const horizontal_t cell{x, z};
                    if (std::ranges::find(examined, cell) != examined.end())
                        continue;
                    examined.push_back(cell);
                    if (can_place_at(rules, cell))
                        found.push_back(cell);
                    else if (cell == unit.position())
                        origin_failed = true;
                }
            }
        }
        if (!found.empty())
            return sorted_unique(std::move(found));
    }
    if (origin_failed)
        return {unit.position()};
    return {};
}

} // namespace

bool warp_t::is_hit(act::actor_state_t& target)
{
    if (in_shelter(target))
        return false;
    // A plain immovable passive only stops knock-backs; one that names a subject also keeps the
    // unit from being warped.
    return !target.unit->any_passive(info::passive::immovable,
                                     [](const info::passiveinf_t& row) { return row.subject != 0; });
}

bool warp_t::before_compute(target_states_t& targets)
{
    const auto in_party = [](const auto& state) { return state->unit->in_party(); };
    if (!gathered_ && std::ranges::any_of(targets, in_party)) {
        gathered_ = true;
        std::vector<unit_ptr> party;
        if (const player_ptr player = system.active_player(); alive(player))
            party.push_back(player);
        for (const valet_ptr& companion : system.companions.list(true))
            party.push_back(companion);
        std::erase_if(party, [&](const unit_ptr& unit) {
            return std::ranges::any_of(targets, [&](const auto& s) { return s->unit == unit; });
        });
        for (const unit_ptr& unit : party)
            targets.push_back(std::make_unique<act::actor_state_t>(unit));
        // Only a party that was gathered is put in its order; targets already complete keep
        // theirs.
        if (party.empty())
            return std::ranges::any_of(targets, [](const auto& s) { return s->unit->is_alive(); });
        std::map<const unit_t*, std::int32_t> order;
        std::int32_t number = 1;
        if (const player_ptr player = system.active_player())
            order.emplace(player.get(), number);
        for (const valet_ptr& companion : system.companions.list(true))
            order.emplace(companion.get(), ++number);
        const auto rank = [&](const std::unique_ptr<act::actor_state_t>& state) {
            const auto found = order.find(state->unit.get());
            return found == order.end() ? std::numeric_limits<std::int32_t>::max() : found->second;
        };
        std::ranges::stable_sort(targets, {}, rank);
    }
    return std::ranges::any_of(targets, [](const auto& s) { return s->unit->is_alive(); });
}

bool warp_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (subject.hits < 2 || !unit.is_alive() || in_shelter(target))
        return false;
    if (auto* player = unit.as<player_unit_t>()) {
        logic::pc_t& record = player->get_pc();
        for (const lower_ptr& lower : system.lowers.collect_in_rect(unit.area()))
            if (const auto* trap = lower->as<ltrap_t>(); trap && !trap->hidden)
                record.dormant_traps.insert(lower->serial());
    }
    if (follow_party(subject, target))
        return true;
    warp_move(*this, subject, target, destination(target, candidates(target)));
    log_warp(target);
    return true;
}

bool warp_t::follow_party(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (!unit.in_party())
        return false;
    const auto own = std::ranges::find_if(presentation.subjects, [&](const act::subject_t& s) {
        return s.id == unit.serial();
    });
    if (own == presentation.subjects.end())
        return false;
    std::optional<horizontal_t> reference;
    if (const player_ptr player = system.active_player();
        player && !is_corridor_cell(system, player->position()))
        reference = player->position();
    const stratum::dir_t away = unit.dir < 8 ? stratum::dir_t((unit.dir + 4) % 8) : stratum::dir::none;
    placement_t rules = placement_of(unit);
    rules.row_id = unit.base_id();
    for (auto before = std::make_reverse_iterator(own); before != presentation.subjects.rend();
         ++before) {
        if ((before->flags & unit_flag::party_side) == 0)
            continue;
        const unit_ptr leader = system.units.by_serial(before->id);
        if (!leader)
            continue;
        const place_result_t place = find_place_near(leader->position(), away, rules, 0, reference);
        if (place.found) {
            warp_move(*this, subject, target, place.position);
            return true;
        }
    }
    return false;
}

std::vector<horizontal_t> warp_t::candidates(const act::actor_state_t& target) const
{
    std::vector<horizontal_t> cells;
    if (row.params[1] == destination_kind::exit) {
        if (const exit_search_t exit = find_exit_trap(system); exit.trap)
            cells.push_back(exit.trap->position());
    } else if (row.params[1] == destination_kind::traps) {
        for (const lower_ptr& lower : system.lowers.objects())
            if (lower->as<ltrap_t>() && lower->row().kind == info::unit_kind::trap)
                cells.push_back(lower->position());
    }
    if (cells.size() < 2)
        return cells;
    // The far ones, if there are any: farther than six cells, else farther than three.
    for (const std::int32_t k : {2, 1}) {
        if (keep_passing(cells, [&](const horizontal_t& cell) {
                return point_area_distance(cell, target.unit->area()) > 3 * k;
            }))
            break;
    }
    return cells;
}

horizontal_t warp_t::destination(act::actor_state_t& target, std::vector<horizontal_t> cells)
{
    unit_t& unit = *target.unit;
    if (!cells.empty()) {
        lifted_units_t lifted;
        if (unit.is_player()) {
            for (const valet_ptr& companion : system.companions.list(true))
                lifted.lift(companion);
            lifted.lift(unit::carried_unit(unit));
        }
        const placement_t rules = placement_of(unit);
        if (!keep_passing(cells, [&](const horizontal_t& cell) {
                return cell == unit.position() || can_place_at(rules, cell);
            }))
            cells = ring_search(target, cells);
    }
    if (cells.empty()) {
        const stratum::grid_rect_t& area = unit.area();
        const stratum::grid_rect_t around{area.x0 - open_margin, area.z0 - open_margin,
                                          area.x1 + open_margin, area.z1 + open_margin};
        if (const auto place = place_among_cells(system, unit.row(), collect_open_cells(system, around)))
            return *place;
        if (const auto place = place_among_cells(system, unit.row(), collect_open_cells(system, area)))
            return *place;
        return unit.position();
    }
    if (cells.size() == 1)
        return cells.front();
    const std::uint32_t drawn = data::dungeon_stream(data::stream::warp).next();
    return cells[drawn % cells.size()];
}

void warp_t::log_warp(const act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    std::int32_t text = 137;
    if (&unit == user.unit.get()) {
        if (!row.quiet && row.params[0] == warp_mode::self_warp)
            text = 155;
        else if (!row.quiet && row.params[0] == warp_mode::self_escape)
            text = 219;
        else if (unit.is_hostile())
            text = 136;
    }
    act::push_show_log<3>(presentation, unit_text(text, unit).text());
}

void warp_move(action_t& action, act::subject_t& subject, act::actor_state_t& target,
               horizontal_t destination)
{
    unit_t& unit = *target.unit;
    const std::shared_ptr<unit::hug_t> held = unit.held_by.lock();
    const unit_ptr holder = held ? held->holder.lock() : nullptr;
    unit_t* const bearer = holder && holder->is_alive() ? holder.get() : unit.hug ? &unit : nullptr;
    if (bearer) {
        const data::condition_change_t removed =
            bearer->conditions_for_change().remove(condition_id::hold);
        if (removed.changed) {
            act::report_condition_change_suborders(action.presentation, *bearer, removed.ids_before,
                                                   bearer->collect_conditions(), {}, 0, -1);
        }
        unit::break_hold(*bearer);
    }
    if (destination == unit.position()) {
        if (unit.as<player_unit_t>())
            action.system.floor_info.settled_cell = stratum::no_grid;
    } else {
        unit.move_to(destination);
    }
    subject.shown_area = unit.area();
    push_moved_object(unit);
    pull_hold_partner_for(action.presentation, unit);
    if (unit.is_hostile()) {
        auto watch = std::make_shared<int>(0);
        auto hide = std::make_unique<act::hide_marker_t>();
        hide->unit = unit.serial();
        hide->watch = watch;
        action.presentation.suborders.push_back(std::move(hide));
        action.presentation.suborders.push_back(
            std::make_unique<act::discard_object_t<6>>(std::move(watch)));
    }
    if (action.context.scripted && action.row.params[0] == warp_mode::reacts)
        subject.voice_codes.push_back(scripted_reaction);
}

worth warp_worth(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    if (target.is_no_real_target())
        return worth::useless;
    const player_ptr player = user.system().active_player();
    if (user.in_party() == target.in_party()) {
        if (target.is_in_pinch())
            return worth::useful;
        const bool companions = target.is_companion() && user.is_companion();
        return companions && player && player->is_in_pinch() ? worth::useful : worth::useless;
    }
    if (!user.in_party())
        return worth::useful;
    if (any_unit_with_conditions(user.system()))
        return worth::useless;
    if (!player || player->is_in_pinch())
        return worth::useful;
    const auto entries = player->conditions().entries();
    const bool blocked = std::ranges::any_of(entries, [](const data::condition_entry_t& e) {
        return e.condition->blocks_warp;
    });
    return blocked ? worth::useless : worth::useful;
}

} // namespace pellmar::battle::logic
