// The battle's query interface: what a highlighted skill or item would reach, drawn on the floor
// for as long as the menu holds the preview.

#include "battle/act/battle_utilities.h"
#include "battle/driver/io.h"
#include "battle/interface/hud/pointer_arrow.h"
#include "battle/interface/interface.h"
#include "battle/logic/actions/party_moves.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/meddling.h"
#include "battle/logic/targeting.h"
#include "battle/stratum/passages.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace pellmar::battle {
namespace {

using cells_t = std::vector<horizontal_t>;

template <class Range, class T>
bool contains(const Range& range, const T& value)
{
    return std::ranges::find(range, value) != std::ranges::end(range);
}

namespace colour {
inline constexpr D3DCOLOR secondary = 0xFFFF8000;
inline constexpr D3DCOLOR reach = 0xFFFFFF00;
inline constexpr D3DCOLOR marked = 0x80FF4000;
} // namespace colour

namespace attack_id {
inline constexpr std::int32_t plain = 0x220000F0;
inline constexpr std::int32_t plain_far = 0x220000F5;
inline constexpr std::int32_t variants[] = {0x220000F6, 0x220000F7, 0x220000FD};
} // namespace attack_id

/// Where units that the player cannot see wait while a preview is worked out.
constexpr horizontal_t aside{327670, 327670};

/// The player's sight, when it is restricted: in a passage, or blind.
struct sight_record_t {
    std::int32_t room = stratum::no_room;
    unit::sight_t sight;
};

bool sees(const unit_t& player, const unit_t& unit, const std::optional<sight_record_t>& record)
{
    return !record || logic::in_room_or_range(player, unit, record->room, record->sight);
}

/// Moves units aside and puts every one of them back, whatever happens in between.
class hidden_units_t {
public:
    explicit hidden_units_t(system_t& battle) : battle_(battle) {}
    hidden_units_t(const hidden_units_t&) = delete;
    hidden_units_t& operator=(const hidden_units_t&) = delete;
    ~hidden_units_t() { restore_hidden_units(); }

    void hide(const unit_ptr& unit)
    {
        hidden_.push_back({unit, unit->position()});
        unit->move_to(aside);
        battle_.floor_info.blocking_unit_cells.reset();
    }

    void restore_hidden_units()
    {
        for (const auto& [unit, origin] : hidden_)
            unit->move_to(origin);
        if (!hidden_.empty())
            battle_.floor_info.blocking_unit_cells.reset();
        hidden_.clear();
    }

private:
    system_t& battle_;
    std::vector<std::pair<unit_ptr, horizontal_t>> hidden_;
};

std::int64_t squared_distance(horizontal_t a, horizontal_t b)
{
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dz = std::int64_t{a.z} - b.z;
    return dx * dx + dz * dz;
}

void append_area(cells_t& cells, const stratum::grid_rect_t& area)
{
    for (std::int32_t z = area.z0; z < area.z1; ++z)
        for (std::int32_t x = area.x0; x < area.x1; ++x)
            cells.push_back({x, z});
}

/// By y, then by x, each once.
void sort_cells(cells_t& cells)
{
    std::ranges::sort(
        cells, [](horizontal_t a, horizontal_t b) { return a.z != b.z ? a.z < b.z : a.x < b.x; });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

bool is_basic_attack_family(const info::skillinf_t& skill)
{
    const std::int32_t second = skill.area_id;
    const bool primary =
        skill.range_id == attack_id::plain || skill.range_id == attack_id::plain_far;
    return primary && (second == attack_id::plain || contains(attack_id::variants, second));
}

/// How near a group lies: its aim's first cell, its last, then its nearest cell.
std::array<std::int64_t, 3> group_distance(const logic::target_group_t& group, horizontal_t from)
{
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (horizontal_t cell : group.cells)
        nearest = std::min(nearest, squared_distance(from, cell));
    return {squared_distance(from, group.aim.first()), squared_distance(from, group.aim.last()),
            nearest};
}

logic::target_set_t targets_of(const info::skillinf_t& skill, unit_t& player)
{
    if (!skill.basic_attack)
        return logic::preview_skill(skill, player, player.dir);
    const unit::basic_attack_t attack = player.basic_attack();
    std::int32_t id = skill.area_id;
    if (contains(attack_id::variants, id))
        id = attack_id::plain;
    return logic::compute_targets(skill, attack.key, skill.widen, player, player.dir, true, false,
                                  true, logic::rand_seed_t(id));
}

/// The first of the nearest cells; the end when there is none.
cells_t::const_iterator nearest_cell(const std::vector<horizontal_t>& cells, horizontal_t to)
{
    auto best = cells.end();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (best == cells.end() || squared_distance(*it, to) < squared_distance(*best, to))
            best = it;
    }
    return best;
}

/// A scroll reaches as its own skill does, where that picks its cells by itself.
void aim_item_skill(const info::skillinf_t& item_skill, const info::skillinf_t& skill,
                    unit_t& player, cells_t& reach, logic::target_group_t& group)
{
    constexpr std::int32_t fixed_areas[] = {attack_id::plain,       logic::range_id::self,
                                            attack_id::plain_far,   attack_id::variants[0],
                                            attack_id::variants[1], attack_id::variants[2]};
    const info::unitinf_t* row = info::find_unitinf(item_skill.id);
    if (!row || row->kind != info::unit_kind::consumable || row->category_id != category_id::scroll)
        return;
    const std::int32_t area = act::canonical_skill_id(item_skill.area_id);
    if (area == 0 || contains(fixed_areas, area))
        return;
    // The scroll's own range, as its row has it: a skill of the reader's that would change the
    // range of that skill does not reach the aim that the scroll shows.
    const logic::range_key_t key{item_skill.range_id, range_growth(player, item_skill), false};
    logic::target_set_t own =
        logic::compute_targets(item_skill, key, skill.widen, player, player.dir, true, false, true,
                               logic::rand_seed_t(area));
    if (own.groups.size() != 1 || own.groups.front().cells.empty())
        return;
    reach = std::move(own.groups.front().cells);
    group.units = std::move(own.groups.front().units);
}

} // namespace

bool preview_lies_below(const std::vector<horizontal_t>& secondary,
                        const std::vector<horizontal_t>& reach, horizontal_t origin)
{
    const auto lower = [&](const cells_t& cells) {
        return std::ranges::any_of(cells, [&](horizontal_t cell) { return cell.z > origin.z + 1; });
    };
    // The cells that the aim only passes over come first, but a low aim counts as well.
    return lower(secondary) || lower(reach);
}

camp::hold_t io_t::get_active_effects()
{
    const player_ptr player = this->player();
    if (!player || !instance()->floor)
        return {};
    return instance()->floor->overlays().cell_outlines({player->cell()}, colour::reach);
}

camp::preview_t io_t::preview_skill(const skill_t& skill)
{
    return build_target_preview(skill, nullptr, false);
}

camp::preview_t io_t::preview_item(const skill_t& action, const skill_t* item_skill)
{
    camp::preview_t preview = build_target_preview(action, item_skill, true);
    const player_ptr player = this->player();
    if (!player || action.type != info::action_type::item)
        return preview;
    // A thrown item flies the way the player faces, as far as the skill throws it.
    const stratum::dir_t facing = player->dir;
    const horizontal_t step = stratum::dir_offset(facing);
    const float arc = action.reals[0];
    const bool low = std::fabs(arc) < 1.0f;
    const float thrown = static_cast<float>(action.params[0]) - (low ? 0.9f : 0.15f);
    float distance = thrown;
    switch (facing) {
    case stratum::dir::north: distance = low ? std::min(thrown, 4.0f) : thrown * 0.8f; break;
    case stratum::dir::north_east:
    case stratum::dir::north_west: distance = low ? std::min(thrown, 4.0f) : thrown; break;
    case stratum::dir::south_east:
    case stratum::dir::south_west: distance = low ? std::min(thrown, 3.75f) : thrown; break;
    case stratum::dir::south: distance = low ? std::min(thrown, 3.75f) : thrown * 1.2f; break;
    default: break;
    }
    const horizontal_t origin = player->position();
    const auto along = [&](float cells) {
        return stratum::grid_point_t{static_cast<float>(origin.x) + cells * step.x,
                                     static_cast<float>(origin.z) + cells * step.z};
    };
    const D3DXVECTOR3 from =
        stratum::float_grid_to_world_at_height(along(0.35f), (low ? 0.75f : 1.5f) * 5.0f);
    const D3DXVECTOR3 to = stratum::float_grid_to_world_at_height(along(distance), 3.75f);
    // The power is taken of the arc's size: a negative arc would give the arrow no width at all
    // (NaN) where its size gives the width that a positive arc of that size has.
    const float lift = std::max(std::pow(std::fabs(arc), 5.0f / 6.0f), 0.01f);
    if (auto arrow = Interface::make_arrow(instance()->renderers, from, to, lift)) {
        preview.handle = std::make_shared<std::pair<camp::hold_t, std::shared_ptr<void>>>(
            std::move(preview.handle), std::move(arrow));
    }
    // Keep the menu clear of the lower screen when the throw goes southward.
    if (facing >= stratum::dir::south_east && facing <= stratum::dir::south_west)
        preview.blur = true;
    return preview;
}

camp::preview_t io_t::build_target_preview(const skill_t& skill, const skill_t* item_skill,
                                           bool toward)
{
    const player_ptr player = this->player();
    system_t* battle = instance();
    if (!player || !battle->floor)
        return {};
    std::optional<sight_record_t> record;
    const std::int32_t room = battle->floor->room_of_cell(player->position());
    const unit::sight_t sight = player->sight();
    if (room == stratum::no_room || sight.blind)
        record = sight_record_t{room, sight};

    hidden_units_t hidden(*battle);
    if (record && (skill.repositions || skill.placement)) {
        for (const unit_ptr& unit : battle->units.all()) {
            const bool candidate = skill.repositions ? !unit->in_party() : !unit->is_player();
            if (candidate && unit->is_on_floor() && !sees(*player, *unit, record))
                hidden.hide(unit);
        }
    }

    logic::target_set_t set = targets_of(skill, *player);
    const horizontal_t origin = player->position();
    cells_t& extra = set.reach;
    if (is_basic_attack_family(skill)) {
        for (const logic::target_group_t& group : set.groups)
            for (const unit_ptr& unit : group.units)
                if (unit)
                    append_area(extra, unit->area());
        sort_cells(extra);
    }
    if (set.nearest_first && set.groups.size() >= 2) {
        auto nearest = std::ranges::min_element(
            set.groups, {}, [&](const auto& group) { return group_distance(group, origin); });
        std::rotate(set.groups.begin(), nearest, nearest + 1);
        set.groups.resize(1);
    }

    cells_t secondary, reach, marked;
    if (skill.placement) {
        reach = std::move(extra);
    } else {
        cells_t& sel = toward ? secondary : reach;
        if (set.groups.size() == 1 && !set.groups.front().cells.empty()) {
            logic::target_group_t& group = set.groups.front();
            std::optional<horizontal_t> best;
            if (toward && !group.units.empty()) {
                cells_t cells = group.cells;
                sort_cells(cells);
                cells_t covered;
                for (const unit_ptr& unit : group.units) {
                    if (!unit || !sees(*player, *unit, record))
                        continue;
                    cells_t area;
                    append_area(area, unit->area());
                    for (horizontal_t cell : area)
                        if (std::ranges::binary_search(cells, cell, [](auto a, auto b) {
                                return a.z != b.z ? a.z < b.z : a.x < b.x;
                            }))
                            covered.push_back(cell);
                }
                if (auto it = nearest_cell(covered, origin); it != covered.end())
                    best = *it;
            }
            sel = std::move(group.cells);
            std::erase_if(sel, [&](horizontal_t cell) { return !battle->floor->cell(cell).paved; });
            if (!group.units.empty()) {
                if (best)
                    reach.push_back(*best);
                if (item_skill)
                    aim_item_skill(*item_skill, skill, *player, reach, group);
                if (!skill.repositions) {
                    const Interface::interface_t& facade = battle->facade();
                    for (const unit_ptr& unit : group.units) {
                        if (unit && !unit->is_concealed() && !facade.is_busy(unit->serial()) &&
                            sees(*player, *unit, record))
                            append_area(marked, unit->area());
                    }
                }
            }
        }
        sel.insert(sel.end(), extra.begin(), extra.end());
    }
    sort_cells(secondary);
    sort_cells(reach);
    sort_cells(marked);
    std::erase_if(secondary, [&](horizontal_t cell) { return contains(reach, cell); });
    if (skill.type == info::action_type::repos_valet) {
        // Where the companions would be put.
        logic::placements_t placements;
        if (logic::repos_valet_t::arrange(placements, *player, skill)) {
            for (const auto& [serial, entry] : placements) {
                marked.push_back(entry.cell);
                if (!contains(reach, entry.cell))
                    secondary.push_back(entry.cell);
            }
        }
    }

    const bool below = preview_lies_below(secondary, reach, origin);
    hidden.restore_hidden_units();

    const auto indices = [](const cells_t& cells) {
        std::vector<stratum::grid_no> out;
        for (horizontal_t cell : cells)
            out.push_back(stratum::grid_index(cell));
        return out;
    };
    stratum::overlays_t& overlays = battle->floor->overlays();
    auto bundle = std::make_shared<std::array<std::shared_ptr<void>, 4>>();
    (*bundle)[0] = overlays.grid_lines();
    (*bundle)[1] = overlays.cell_outlines(indices(secondary), colour::secondary);
    (*bundle)[2] = overlays.cell_outlines(indices(reach), colour::reach);
    (*bundle)[3] = overlays.cell_boxes(indices(marked), colour::marked);
    return {bundle, below};
}

camp::hold_t io_t::battle_query_53()
{
    system_t* battle = instance();
    if (!battle)
        return {};
    std::deque<stratum::grid_no> cells;
    for (const npc_ptr& unit : battle->sighting.live_watchers()) {
        if (!(unit->shown || unit->is_present()) || unit->is_concealed())
            continue;
        const stratum::grid_rect_t& area = unit->area();
        for (std::int32_t z = area.z0; z < area.z1; ++z)
            for (std::int32_t x = area.x0; x < area.x1; ++x)
                cells.push_back(stratum::grid_index(x, z));
    }
    return std::const_pointer_cast<logic::IS_MEDDLING_UNIT::context_t>(
        logic::IS_MEDDLING_UNIT::meddle_on_path(std::move(cells)));
}

} // namespace pellmar::battle
