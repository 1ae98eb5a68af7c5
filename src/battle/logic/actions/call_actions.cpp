#include "battle/logic/actions/call_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/floor_creation.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/actions/summon_support.h"
#include "battle/logic/ai/visibility_marks.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/logic/placement.h"
#include "battle/logic/unit_lists.h"
#include "battle/spawners.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/drop_tables.h"
#include "data/info/floor_row.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numbers>

namespace pellmar::battle::logic {
namespace {

using candidates_t = std::vector<const info::unitinf_t*>;

constexpr std::int32_t call_text = 94;
// The act kind that a call with a spawn factor adds to its subject.
constexpr std::int32_t call_act_kind = 13;
// The header row of the floor table names the monster kinds of its columns.
constexpr std::int32_t floor_header_id = no_int_value;
constexpr std::size_t floor_columns = 16;
constexpr std::int32_t no_limit = 0x7FFFFFFF;
constexpr std::int32_t highest_called_level = 99;
constexpr float full_turn = 2.0f * std::numbers::pi_v<float>;

/// A skill's further rows share its deliverable lists.
std::int32_t list_key(const info::skillinf_t& row)
{
    return row.id & ~info::extra_rows_bit;
}

/// Byte `n` of a parameter that packs four.
std::int32_t param_byte(std::int32_t param, int n)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(param) >> (8 * n)) & 0xFF);
}

/// The most attempts at `count` draws.
std::int32_t attempts_for(std::int32_t count)
{
    return 2 * count + 10;
}

/// Facing, as an angle; not a number for no direction.
float facing_angle(stratum::dir_t facing)
{
    return stratum::is_dir(facing) ? static_cast<float>(facing) * full_turn / 8.0f : NAN;
}

act::subject_t& hit_subject(act::action_t& presentation, const unit_t& unit)
{
    act::subject_t& subject = find_or_add_subject(presentation, unit);
    subject.hits = 2;
    return subject;
}

const info::conditioninf_t* condition_of(std::int32_t id)
{
    return id == 0 || id == no_int_value ? nullptr : info::find_conditioninf(id);
}

} // namespace

// The shared steps

bool base_call_t::may_call(const act::subject_t& subject, const act::actor_state_t& target)
{
    return subject.hits >= 2 && target.unit->is_alive() && !target.unit->is_no_real_target();
}

bool base_call_t::present_units(const std::vector<unit_ptr>& units, bool act_now,
                                std::int32_t mode, bool /*wake*/,
                                const std::shared_ptr<void>& token)
{
    if (units.empty())
        return false;
    mark_arrivals(units);
    for (const unit_ptr& unit : units) {
        note_arrived(system, *unit, act_now);
        auto entry = std::make_unique<act::add_actor_t>(unit, token);
        entry->hp = unit->capped_value();
        entry->max_hp = unit->max_hp();
        entry->conditions = unit->collect_conditions();
        std::ranges::sort(entry->conditions);
        entry->condition_extras = condition_auras(*unit);
        entry->appearance = mode;
        // One that comes where the player cannot see it comes hidden, until it is seen.
        if (unit->hide_token) {
            entry->appearance = act::entry_style::fade_in;
            entry->watch = unit->hide_token;
        }
        presentation.suborders.push_back(std::move(entry));
        if (!presentation.preloads)
            presentation.preloads = std::make_unique<std::vector<std::int32_t>>();
        presentation.preloads->push_back(unit->info_id());
    }
    return true;
}

void base_call_t::mark_arrivals(const std::vector<unit_ptr>& units)
{
    const player_ptr player = system.active_player();
    if (!player || !player->get_pc().sight_token)
        return;
    pc_t& record = player->get_pc();
    scoped_t scope;
    scope.marker_state = &record;
    const auto range = static_cast<std::int32_t>(*record.sight_token);
    for (const unit_ptr& unit : units)
        mark_visible_object(scope, *player, range, *unit);
    // Only who is hidden is told here. The radar's markers are a set that a refresh sends
    // whole, so that one with the newcomers alone would put out everybody else's.
    scope.marked.clear();
    scope.dirty = false;
    act::build_discard_objects(presentation, scope, true, marker_mode_t::none, false);
}

void base_call_t::random_floor_kinds(candidates_t& candidates)
{
    const std::int32_t count = params[2];
    candidates.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < attempts_for(count); ++i) {
        if (static_cast<std::int32_t>(candidates.size()) >= count)
            break;
        if (const info::unitinf_t* kind = random_floor_kind(system))
            candidates.push_back(kind);
    }
}

bool base_call_t::spawn_tracked() const
{
    return user.unit->is_hostile() && row.reals[1] > 0.5f && system.has_living_tracked_unit();
}

void base_call_t::tell(bool shown, const wstring_t& text)
{
    if (shown && !text.empty())
        act::push_show_log<4>(presentation, text);
}

// Calling the floor's monsters

bool call_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!may_call(subject, target))
        return false;
    const wstring_t text = bt_text_expand(call_text).text();
    unit_t& caller = *target.unit;
    const std::vector<enemy_ptr> called =
        spawn_near(system, caller.position(), caller.dir, params[0], true, row.reals[0]);
    const std::vector<unit_ptr> units(called.begin(), called.end());
    tell(present_units(units, params[1] != 0, act::entry_style::drop_in, true, nullptr), text);
    // The test is on the bits: a factor of -0.0 counts as given.
    if (std::bit_cast<std::uint32_t>(row.reals[0]) != 0)
        subject.voice_codes.push_back(call_act_kind);
    return true;
}

// Summoning round the party

candidates_t e_summon_t::candidates(npc_unit_t& caller)
{
    ai_t& ai = caller.get_ai();
    const std::int32_t id = params[0];
    const std::int32_t count = params[2];
    candidates_t out;
    const auto draw_from = [&](xorshift64_t& copy, const weighted_table_t& table) {
        out.push_back(*weighted_table_t::pick64(copy, table));
    };
    if (id > 0) {
        if (const info::unitinf_t* kind = info::find_unitinf(id))
            out.assign(static_cast<std::size_t>(std::max(count, 0)), kind);
    } else if (id == -1) {
        const weighted_table_t table(info::deliverable_table(
            list_key(row), static_cast<std::size_t>(std::max(ai.deliverable_count, 0)), true));
        if (!table.empty()) {
            xorshift64_t copy = ai.order_stream.fork();
            for (std::int32_t i = 0; i < attempts_for(count); ++i) {
                if (static_cast<std::int32_t>(out.size()) >= count)
                    break;
                draw_from(copy, table);
            }
        }
    } else if (id == -2) {
        const std::size_t lists = info::deliverable_list_count(list_key(row));
        if (lists > 0) {
            xorshift64_t copy = ai.order_stream.fork();
            weighted_table_t table;
            for (std::int32_t i = 0; i < attempts_for(count); ++i) {
                if (static_cast<std::int32_t>(out.size()) >= count)
                    break;
                if (static_cast<std::size_t>(i) < lists)
                    table = weighted_table_t(
                        info::deliverable_table(list_key(row), static_cast<std::size_t>(i), true));
                if (!table.empty())
                    draw_from(copy, table);
            }
        }
    } else {
        random_floor_kinds(out);
    }
    ++ai.deliverable_count;
    return out;
}

std::vector<std::pair<horizontal_t, stratum::dir_t>> e_summon_t::arrival_cells(
    const info::unitinf_t& first)
{
    std::vector<unit_ptr> anchors;
    if (const player_ptr player = system.active_player())
        anchors.push_back(player);
    for (const valet_ptr& companion : system.companions.list())
        anchors.push_back(companion);

    std::vector<std::pair<horizontal_t, stratum::dir_t>> cells;
    const std::int32_t distance = params[4];
    for (const unit_ptr& anchor : anchors) {
        for (stratum::dir_t d = 0; d < 8; ++d) {
            const horizontal_t step = stratum::dir_offset(d);
            const stratum::dir_t facing = stratum::opposite_dir(d);
            for (const std::int32_t n : {distance, distance + 1})
                cells.emplace_back(anchor->position() + horizontal_t{step.x * n, step.z * n},
                                   facing);
        }
    }
    std::ranges::sort(cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    const placement_t rules = placement_t::of(system, first);
    std::erase_if(cells, [&](const auto& cell) { return !can_place_at(rules, cell.first); });
    if (!cells.empty())
        return cells;

    stratum::dir_t towards = 4;
    const stratum::grid_point_t from = user.unit->centre();
    for (const unit_ptr& anchor : anchors) {
        const stratum::grid_point_t to = anchor->centre();
        if (to == from)
            continue;
        towards = stratum::vector_to_dir(stratum::grid_point_t{to.x - from.x, to.z - from.z});
        break;
    }
    for (const horizontal_t cell : rect_cells(user.unit->area()))
        cells.emplace_back(cell, towards);
    return cells;
}

bool e_summon_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!may_call(subject, target))
        return false;
    auto* caller = user.unit->as<npc_unit_t>();
    if (!caller)
        return false;
    const candidates_t kinds = candidates(*caller);
    if (kinds.empty())
        return false;
    const std::vector<std::pair<horizontal_t, stratum::dir_t>> filtered =
        arrival_cells(*kinds.front());
    if (filtered.empty())
        return false;

    xorshift32_t& scatter = data::dungeon_stream(data::stream::scatter);
    std::vector<std::pair<horizontal_t, stratum::dir_t>> cells = filtered;
    Xorshift::shuffle(scatter, cells);
    while (cells.size() < kinds.size()) {
        std::vector<std::pair<horizontal_t, stratum::dir_t>> more = filtered;
        Xorshift::shuffle(scatter, more);
        cells.insert(cells.end(), more.begin(), more.end());
    }

    double level = params[1] > 0 ? params[1] : params[1] + system.floor_info.level;
    // Mend: a row without a factor (no value) calls at the level as it stands; multiplied
    // through, the missing value would make every called monster level 1.
    if (!std::isnan(row.reals[0]))
        level *= row.reals[0];
    const std::int32_t called_level =
        std::clamp(real_to_int(round_half_even(level)), 1, highest_called_level);
    const bool third = spawn_tracked();

    std::vector<unit_ptr> units;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto& [cell, facing] = cells[i];
        const place_result_t place =
            find_place_near(cell, facing, placement_t::of(system, *kinds[i]));
        if (!place.found)
            continue;
        const monster_request_t request{.cell = place.position,
                                        .dir = facing,
                                        .difficulty = true,
                                        .level = called_level,
                                        .third_side = third};
        if (enemy_ptr monster = spawn_monster(system, *kinds[i], request))
            units.push_back(std::move(monster));
    }
    const wstring_t text = bt_text_expand(call_text).text();
    tell(present_units(units, false, act::entry_style::drop_in, true, nullptr), text);
    return true;
}

// Summoning round the user

std::vector<ring_cell_t> facing_ring(const stratum::grid_rect_t& area, stratum::dir_t facing)
{
    const stratum::grid_point_t centre = stratum::rect_center(area);
    const float ahead = facing_angle(facing);
    std::multimap<float, horizontal_t> by_key;
    for (std::int32_t z = area.z0 - 1; z <= area.z1; ++z) {
        for (std::int32_t x = area.x0 - 1; x <= area.x1; ++x) {
            const horizontal_t cell{x, z};
            if (area.contains(cell))
                continue;
            const float angle = stratum::grid_vector_angle(
                stratum::grid_point_t{static_cast<float>(x) - centre.x,
                                      static_cast<float>(z) - centre.z});
            const float diff = angle_difference(angle, ahead, full_turn);
            // Of two cells at one angle on both sides, the one on the negative side comes first.
            const float key = diff >= 0.0f ? std::nextafter(std::fabs(diff), INFINITY)
                                           : std::nextafter(std::fabs(diff), -INFINITY);
            by_key.emplace(key, cell);
        }
    }
    std::vector<ring_cell_t> ring;
    ring.reserve(by_key.size());
    for (const auto& [key, cell] : by_key) {
        const float eighths = std::fmod(key, full_turn) * 8.0f / full_turn;
        const auto relative = static_cast<stratum::dir_t>(
            wrap_into_range(real_to_int(round_half_even_f(eighths)), 0, 8));
        ring.push_back({cell, relative});
    }
    return ring;
}

std::int32_t y_summon_level(const unit_t& user)
{
    const system_t& system = user.system();
    const bool third = user.flags.has(unit_flag::boss);
    std::int32_t level =
        user.level() - system.difficulty.level_offset(system.floor_info.level, third);
    if (user.flags.has(unit_flag::mutant | unit_flag::great_mutant))
        level -= btconfig_int(config::entry::mutant_level_bonus, 0);
    return std::max(level, 1);
}

bool y_summon_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!may_call(subject, target))
        return false;
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    ++dungeon.y_summon_count;
    dungeon.group_summoned = false;

    candidates_t kinds;
    const std::size_t listed = std::min<std::size_t>(std::max(params[1], 0), floor_columns);
    if (const info::floorinf_t* header = info::find_floorinf(floor_header_id); header && listed) {
        for (std::size_t i = 0; i < listed; ++i)
            if (const info::unitinf_t* kind =
                    info::find_unitinf(real_to_int(std::trunc(header->enemy_weights[i]))))
                kinds.push_back(kind);
    }
    if (kinds.empty()) {
        for (std::int32_t i = 0; i < attempts_for(params[0]); ++i) {
            if (static_cast<std::int32_t>(kinds.size()) >= params[0])
                break;
            if (const info::unitinf_t* kind = random_floor_kind(system))
                kinds.push_back(kind);
        }
    }
    std::ranges::stable_sort(kinds, {}, &info::unitinf_t::id);
    if (kinds.empty())
        return false;
    unit_t& caller = *user.unit;
    const std::vector<ring_cell_t> ring_order = facing_ring(caller.area(), caller.dir);
    if (ring_order.empty())
        return false;

    const std::int32_t level = y_summon_level(caller);
    std::vector<const info::conditioninf_t*> conditions;
    for (const std::int32_t id : {params[3], params[4]})
        if (const info::conditioninf_t* condition = condition_of(id))
            conditions.push_back(condition);

    // Only a monster carries the streams that the summons are shuffled with: a row given to
    // any other unit is a data error, and the call fails instead of breaking the battle.
    auto* npc = caller.as<npc_unit_t>();
    if (!npc)
        return false;
    xorshift64_t seed = npc->get_ai().order_stream.fork();
    candidates_t list = kinds;
    Xorshift::shuffle(seed, list);
    std::vector<ring_cell_t> ring = ring_order;
    std::size_t ring_at = 0;

    const stratum::grid_point_t centre = caller.centre();
    std::vector<unit_ptr> units;
    for (std::int32_t n = 0; n < params[0]; ++n) {
        if (list.empty()) {
            list = kinds;
            Xorshift::shuffle(seed, list);
        }
        if (ring_at == ring.size()) {
            ring = ring_order;
            ring_at = 0;
        }
        const info::unitinf_t& kind = *list.back();
        const ring_cell_t& cell = ring[ring_at];
        const stratum::dir_t dir = stratum::is_dir(caller.dir)
                                       ? (cell.relative + caller.dir) % 8
                                       : stratum::dir::none;
        const place_result_t place = find_place_near(cell.cell, dir, placement_t::of(system, kind));
        if (place.found) {
            const stratum::grid_point_t at = stratum::grid_to_float(place.position);
            const stratum::dir_t facing =
                stratum::vector_to_dir(stratum::grid_point_t{at.x - centre.x, at.z - centre.z});
            const monster_request_t request{
                .cell = place.position, .dir = facing, .difficulty = true, .level = level};
            if (const enemy_ptr monster = spawn_monster(system, kind, request)) {
                for (const info::conditioninf_t* condition : conditions)
                    add_condition_to_unit(*monster, *monster, *condition, 0, params[2], 0);
                hit_subject(presentation, *monster);
                units.push_back(monster);
            }
        }
        list.pop_back();
        ++ring_at;
    }
    const wstring_t text = bt_text_expand(call_text).text();
    tell(present_units(units, true, act::entry_style::summoned, true, nullptr), text);
    return true;
}

// Summoning by the bosses' side

void collect_margin_cells(std::vector<horizontal_t>& cells, const unit_t& unit,
                          std::int32_t margin)
{
    const stratum::grid_rect_t& area = unit.area();
    for (std::int32_t z = area.z0 - margin; z < area.z1 + margin; ++z)
        for (std::int32_t x = area.x0 - margin; x < area.x1 + margin; ++x)
            cells.push_back({x, z});
}

std::int32_t count_living_monsters(const system_t& system)
{
    std::int32_t count = 0;
    for (const unit_ptr& unit : system.units.all())
        if (unit->flags.has(unit_flag::enemy) && !unit->is_no_real_target() && unit->is_alive())
            ++count;
    return count;
}

bool z_summon_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!may_call(subject, target))
        return false;
    const std::int32_t n = std::min(param_byte(params[1], 0),
                                    param_byte(params[1], 1) - count_living_monsters(system));
    if (n < 1)
        return false;
    const info::unitinf_t* kind = info::find_unitinf(params[0]);
    if (!kind)
        return false;
    const std::int32_t level = target.unit->level();

    std::vector<horizontal_t> near_party;
    std::vector<horizontal_t> near_third;
    for (const unit_ptr& unit : system.units.all()) {
        if (unit->is_no_real_target() || !unit->is_alive())
            continue;
        if (unit->flags.has(unit_flag::party_side))
            collect_margin_cells(near_party, *unit, 1);
        if (unit->flags.has(unit_flag::boss))
            collect_margin_cells(near_third, *unit, 2);
    }
    for (std::vector<horizontal_t>* list : {&near_party, &near_third}) {
        std::ranges::sort(*list);
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    if (near_third.empty())
        return false;
    std::vector<horizontal_t> cells = cell_difference(near_third, near_party);
    if (cells.empty())
        cells = near_third;

    // As for the summons round the user: only a monster can make this call.
    auto* npc = user.unit->as<npc_unit_t>();
    if (!npc)
        return false;
    xorshift64_t seed = npc->get_ai().order_stream.fork();
    Xorshift::shuffle(seed, cells);
    std::vector<stratum::dir_t> dirs;
    while (static_cast<std::int32_t>(dirs.size()) < n)
        for (stratum::dir_t d = 0; d < 8; ++d)
            dirs.push_back(d);
    Xorshift::shuffle(seed, dirs);

    // The monsters that gather round leave the way into a room clear.
    const placement_t rules = placement_t::of(system, *kind, true);
    std::vector<unit_ptr> units;
    for (std::int32_t pass = 0; pass < n && !cells.empty(); ++pass) {
        while (!cells.empty()) {
            const horizontal_t cell = cells.back();
            cells.pop_back();
            if (!can_place_at(rules, cell))
                continue;
            const monster_request_t request{.cell = cell,
                                            .dir = dirs.empty() ? user.unit->dir : dirs.back(),
                                            .difficulty = true,
                                            .level = level};
            const enemy_ptr monster = spawn_monster(system, *kind, request);
            if (!monster)
                continue;
            hit_subject(presentation, *monster);
            units.push_back(monster);
            if (!dirs.empty())
                dirs.pop_back();
            break;
        }
    }
    if (units.empty())
        return false;
    const std::int32_t text_id = params[2] != 0 ? params[2] : call_text;
    bt_text_t text = bt_text_expand(text_id);
    log_append_unit_name(text, *units.front());
    tell(present_units(units, true, act::entry_style::entry_motion, true, nullptr), text.text());
    return true;
}

// When the AI wants them

float angle_difference(float a, float b, float period)
{
    a = std::fmod(a, period);
    if (a < 0)
        a += period;
    b = std::fmod(b, period);
    if (b < 0)
        b += period;
    float d = a - b;
    if (a < b)
        d += period;
    return std::fmod(d + period / 2, period) - period / 2;
}

bool y_summon_wanted(const unit_t& user, const info::skillinf_t& row)
{
    if (data::no_valet_mode())
        return false;
    const data::dungeon_state_t& dungeon = data::dungeon_state();
    if (dungeon.y_summon_count >= 1)
        return false;
    if (dungeon.group_summoned)
        return true;
    const double most = std::max(1.0, user.max_hp());
    const double ratio = user.clamp_to_hp(most) / most;
    float p = 0.0f;
    if (ratio < 1.0 / 3.0)
        p = row.reals[1];
    else if (ratio < 2.0 / 3.0)
        p = row.reals[0];
    else
        return false;
    if (!(p > 0.0f))
        return false;
    if (p >= 1.0f)
        return true;
    const auto* npc = user.as<npc_unit_t>();
    return npc && p > npc->get_ai().usage_stream.canonical();
}

bool z_summon_wanted(const unit_t& user, const info::skillinf_t& row)
{
    const std::int32_t alive = count_living_monsters(user.system());
    const float at_reference = row.reals[0];
    const float at_none = row.reals[1];
    if (alive <= 0 && at_none >= 1.0f)
        return true;
    if (alive > param_byte(row.params[1], 1))
        return false;
    const std::int32_t reference = param_byte(row.params[1], 3);
    const double factor =
        reference == 0 ? 1.0 : static_cast<double>(alive - reference) / (0 - reference);
    const float p = at_reference == at_none
                        ? at_reference
                        : static_cast<float>(at_reference + (double{at_none} - at_reference) * factor);
    if (p >= 1.0f)
        return true;
    if (!(p > 0.0f))
        return false;
    const auto* npc = user.as<npc_unit_t>();
    return npc && p > npc->get_ai().usage_stream.canonical();
}

worth e_summon_worth(const unit_t& user, const unit_t& /*target*/, const info::skillinf_t& row)
{
    if (row.params[3] == no_limit)
        return worth::useful;
    std::int32_t count = 0;
    for (const unit_ptr& unit : user.system().units.all())
        if (unit->is_hostile() && !unit->is_no_real_target() && unit->is_alive())
            ++count;
    return count > row.params[3] ? worth::useless : worth::useful;
}

worth y_summon_worth(const unit_t& user, const unit_t& /*target*/, const info::skillinf_t& row)
{
    return y_summon_wanted(user, row) ? worth::useful : worth::useless;
}

worth z_summon_worth(const unit_t& user, const unit_t& /*target*/, const info::skillinf_t& row)
{
    return z_summon_wanted(user, row) ? worth::useful : worth::useless;
}

} // namespace pellmar::battle::logic
