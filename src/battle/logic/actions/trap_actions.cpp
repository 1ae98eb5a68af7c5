#include "battle/logic/actions/trap_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/floor_creation.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/drop_tables.h"
#include "data/info/floor_row.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/text/bt_text.h"

#include <cmath>

namespace pellmar::battle::logic {
namespace {

constexpr int kind_param = 0;
constexpr int text_param = 1;
constexpr int visible_real = 0;
constexpr int hidden_real = 1;

/// How far round the user the four bands of `add_trap_t` reach.
constexpr std::int32_t band_count = 4;
/// Where the configuration's list of trap kinds ends at the latest.
constexpr int trap_list_end = 4096;

namespace text {
enum : std::int32_t { zone_blocked = 99, zone_laid = 100 };
}

/// A hole in the floor: the zone may go over it.
constexpr std::int32_t hole_sub_kind = 7;
/// A fixture of this sub-kind is named in the zone's second colour.
constexpr std::int32_t marked_fixture_sub_kind = 5;

using token_ptr = std::shared_ptr<int>;

/// Puts an object of `kind` on `cell`; visibility 1 shows a trap that its kind lays hidden.
void place_object(system_t& system, const info::unitinf_t& kind, horizontal_t cell,
                  std::int32_t visibility, const token_ptr& token)
{
    if (stratum::grid_index(cell) == stratum::no_grid)
        return;
    make_lower(system, kind, cell, 0, visibility == 1 ? 1 : 0, token);
}

/// Picks a row by weight with one fraction of the stream.
const info::unitinf_t* pick_kind(const info::weighted_rows_t& table, xorshift64_t& stream)
{
    if (table.entries.empty())
        return nullptr;
    double rest = stream.canonical() * table.total;
    for (const info::weighted_row_t& entry : table.entries) {
        if (entry.weight >= rest)
            return entry.row;
        rest -= entry.weight;
    }
    return table.entries.back().row;
}

/// The configuration's trap kinds and their weights, up to the first kind 0 or the first entry
/// that the configuration lacks. A kind entry that holds nothing throws.
info::weighted_rows_t configured_traps()
{
    info::weighted_rows_t table;
    config::config_table_t& config = config::bt_config();
    for (int entry = config::entry::trap_list; entry < trap_list_end; entry += 2) {
        const config::value_t* id = config.listed(entry);
        const std::int32_t kind = id ? id->as_int() : 0;
        if (kind == 0)
            break;
        if (const info::unitinf_t* row = info::find_unitinf(kind))
            table.add(btconfig_float(entry + 1, 0.0f), *row);
    }
    return table;
}

void push_user_line(action_t& action, std::int32_t text_id)
{
    if (text_id == 0)
        return;
    bt_text_t line = unit_text(text_id, *action.user.unit);
    act::push_show_log<5>(action.presentation, line.text());
}

/// Cells round the user's area whose band is `band`, in scan order.
std::array<std::vector<horizontal_t>, band_count> band_candidates(const action_t& action)
{
    const system_t& system = action.system;
    const stratum::grid_rect_t area = action.user.unit->area();
    const auto& counts = action.row.trap.counts;
    std::array<std::vector<horizontal_t>, band_count> bands;
    const stratum::grid_rect_t scan = area.grown(band_count);
    for (const horizontal_t cell : scan) {
        if (area.contains(cell))
            continue;
        for (std::int32_t i = 0; i < band_count; ++i) {
            if (counts[i] <= 0 || !area.grown(i + 1).contains(cell))
                continue;
            const stratum::grid_no index = stratum::grid_index(cell);
            if (index != stratum::no_grid && is_walkable_cell(system, cell) &&
                !system.lowers.any_at(index))
                bands[static_cast<std::size_t>(i)].push_back(cell);
            break;
        }
    }
    return bands;
}

} // namespace

bool add_trap_t::before_compute(target_states_t&)
{
    auto* npc = user.unit->as<npc_unit_t>();
    if (!npc)
        return true;
    xorshift64_t stream = npc->get_ai().order_stream;
    auto bands = band_candidates(*this);
    for (std::int32_t i = 0; i < band_count; ++i) {
        std::vector<horizontal_t>& cells = bands[static_cast<std::size_t>(i)];
        if (cells.empty())
            continue;
        const float rate = row.reals[i];
        if (rate < 1.0f)
            std::erase_if(cells, [&](horizontal_t) { return !stream.bernoulli(rate); });
        const auto n = static_cast<std::size_t>(std::max<std::int32_t>(0, row.trap.counts[i]));
        if (n < cells.size()) {
            Xorshift::shuffle(stream, cells);
            cells.resize(n);
        }
    }
    const info::weighted_rows_t kinds = configured_traps();
    if (kinds.entries.empty())
        return true;
    const auto token = std::make_shared<int>(0);
    for (const auto& cells : bands)
        for (const horizontal_t cell : cells)
            if (const info::unitinf_t* kind = pick_kind(kinds, stream))
                place_object(system, *kind, cell, 0, token);
    presentation.suborders.push_back(std::make_unique<act::discard_object_t<4>>(token));
    push_user_line(*this, row.trap.halves[1]);
    return true;
}

void add_trap_b_t::place_and_log(const std::function<void(const token_ptr&)>& placement,
                                 std::int32_t text_id)
{
    const auto token = std::make_shared<int>(0);
    placement(token);
    presentation.suborders.push_back(std::make_unique<act::discard_object_t<4>>(token));
    push_user_line(*this, text_id);
}

room_cells_t collect_room_cells(const action_t& action, xorshift64_t& stream, bool exclusion)
{
    const system_t& system = action.system;
    room_cells_t found;
    const player_ptr player = system.active_player();
    const stratum::grid_no player_cell = player ? stratum::grid_index(player->position())
                                                : stratum::no_grid;
    const std::int32_t rooms = system.floor ? system.floor->room_count() : 0;
    for (std::int32_t room = 0; room < rooms; ++room) {
        for (const horizontal_t cell : system.floor->room_rect(room)) {
            if (!is_walkable_cell(system, cell))
                continue;
            ++found.floor_count;
            const stratum::grid_no index = stratum::grid_index(cell);
            if (!exclusion || (index != player_cell && !system.lowers.any_at(index)))
                found.cells.push_back(cell);
        }
    }
    Xorshift::shuffle(stream, found.cells);
    return found;
}

bool add_trap_fr_t::before_compute(target_states_t&)
{
    const info::unitinf_t* kind = info::find_unitinf(row.params[kind_param]);
    if (!user.unit->as<npc_unit_t>() || !kind)
        return true;
    xorshift64_t stream = system.streams.trap.fork();
    room_cells_t found = collect_room_cells(*this, stream, kind->kind != info::unit_kind::zone);
    const float hidden_share = system.difficulty.reveals_floor ? 0.0f : row.reals[hidden_real];
    const float visible_share = row.reals[visible_real];
    const auto lay = [&](const token_ptr& token, float share, std::int32_t visibility) {
        const float wanted = round_half_even_f(static_cast<float>(found.floor_count) * share);
        for (float i = 0; i < wanted && !found.cells.empty(); ++i) {
            const horizontal_t cell = found.cells.back();
            found.cells.pop_back();
            place_object(system, *kind, cell, visibility, token);
        }
    };
    place_and_log(
        [&](const token_ptr& token) {
            lay(token, hidden_share, 0);
            lay(token, visible_share, 1);
        },
        row.params[text_param]);
    return true;
}

bool add_trap_eff_t::before_compute(target_states_t&)
{
    const info::unitinf_t* kind = info::find_unitinf(row.params[kind_param]);
    if (!kind)
        return true;
    const std::int32_t room = room_of(system, user.unit->position());
    const stratum::grid_rect_t room_area =
        room != stratum::no_room && system.floor ? system.floor->room_rect(room)
                                                 : stratum::grid_rect_t{};
    place_and_log(
        [&](const token_ptr& token) {
            for (const horizontal_t cell : presentation.covered_cells)
                place_object(system, *kind, cell, room_area.contains(cell) ? 1 : 0, token);
        },
        row.params[text_param]);
    return true;
}

bool add_trap_ex_t::before_compute(target_states_t&)
{
    auto* npc = user.unit->as<npc_unit_t>();
    if (user.unit->is_player() || !npc)
        return false;
    ai_t& ai = npc->get_ai();
    const std::int32_t k = ai.deliverable_count++;
    const info::weighted_rows_t table =
        info::deliverable_table(row.id, static_cast<std::size_t>(std::max(0, k)));
    if (table.entries.empty())
        return false;
    xorshift64_t stream = system.streams.trap.fork();
    const double ratio = info::skill_area_ratio(row.id);
    room_cells_t found = collect_room_cells(*this, stream, true);
    const double m = round_half_even(static_cast<double>(found.cells.size()) * ratio);
    if (!(m > static_cast<double>(found.cells.size())))
        found.cells.resize(static_cast<std::size_t>(std::max(0.0, std::isnan(m) ? 0.0 : m)));
    if (found.cells.empty())
        return false;
    const auto token = std::make_shared<int>(0);
    while (!found.cells.empty()) {
        const info::unitinf_t* kind = pick_kind(table, stream);
        const horizontal_t cell = found.cells.back();
        if (kind)
            place_object(system, *kind, cell, 0, token);
        found.cells.pop_back();
    }
    presentation.suborders.push_back(std::make_unique<act::discard_object_t<4>>(token));
    return true;
}

std::unique_ptr<action_t> make_add_trap_eff(const action_args_t& args)
{
    return std::make_unique<add_trap_eff_t>(args);
}

worth add_trap_usage_test(const unit_t& user, const unit_t&, const info::skillinf_t& row)
{
    bool watched = false;
    bool all_hidden = true;
    for (const lower_ptr& lower : user.system().lowers.objects()) {
        const auto* trap = lower->as<ltrap_t>();
        if (!trap || !trap->row().basic_trap)
            continue;
        watched = true;
        if (!trap->hidden) {
            all_hidden = false;
            break;
        }
    }
    all_hidden = watched && all_hidden;
    if (row.trap.halves[0] != 0)
        return all_hidden ? worth::useless : worth::useful;
    return all_hidden ? worth::useful : worth::useless;
}

add_zone_t::add_zone_t(const action_args_t& args)
    : action_t(args), colour(text_colour::trap), second_colour(text_colour::trap)
{
}

lower_ptr add_zone_t::blocker() const
{
    for (const horizontal_t cell : user.unit->area()) {
        const stratum::grid_no index = stratum::grid_index(cell);
        if (index == stratum::no_grid)
            continue;
        for (const lower_ptr& lower : system.lowers.at(index)) {
            const info::unitinf_t& kind = lower->row();
            const bool hole = kind.kind == info::unit_kind::trap &&
                              static_cast<std::int32_t>(kind.trap) == hole_sub_kind;
            if (!hole && kind.kind != info::unit_kind::zone)
                return lower;
        }
    }
    return nullptr;
}

bool add_zone_t::is_hit(act::actor_state_t& target)
{
    if (blocker())
        return false;
    return roll_hit_once(target.unit->serial(), [] { return true; });
}

bool add_zone_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (subject.hits >= 2 && is_hit(target)) {
        if (const info::unitinf_t* kind = info::find_unitinf(row.params[kind_param])) {
            const auto token = std::make_shared<int>(0);
            const std::size_t before = system.lowers.objects().size();
            place_object(system, *kind, user.unit->position(), 0, token);
            if (system.lowers.objects().size() > before) {
                presentation.suborders.push_back(
                    std::make_unique<act::discard_object_t<3>>(token));
                bt_text_t line = unit_text(text::zone_laid, *user.unit);
                line.colour(colour);
                act::push_show_log<4>(presentation, line.text());
                return true;
            }
        }
    }
    if (const lower_ptr found = blocker()) {
        const info::unitinf_t& kind = found->row();
        const auto id_class = static_cast<std::uint32_t>(kind.id) >> 24;
        std::u16string name(found->name());
        if (id_class == 1) {
            const bool marked = kind.kind == info::unit_kind::trap &&
                                static_cast<std::int32_t>(kind.trap) == marked_fixture_sub_kind;
            name = (marked ? second_colour : colour) + name;
        } else if (id_class >= 2 && id_class <= 8) {
            name = std::u16string(text_colour::item) + name;
        }
        bt_text_t line = bt_text_expand(text::zone_blocked);
        line.string(name);
        line.colour(colour);
        act::push_show_log<4>(presentation, line.text());
    }
    return false;
}

} // namespace pellmar::battle::logic
