#include "battle/floor_names.h"

#include "battle/floor_loading.h"
#include "battle/stratum/direction.h"
#include "battle/stratum/floor_tables.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "corex/format.h"
#include "corex/log.h"
#include "corex/numbers.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"

#include <cmath>
#include <limits>

namespace pellmar::battle {
namespace {

namespace ivalue = data::ivalue;
using stratum::grid_point_t;

constexpr std::uint32_t stage_family_mask = 0xFF000000;
constexpr std::uint32_t stage_family = 0x25000000;
/// Stages with this nibble take their terrain from the field table.
constexpr std::uint32_t field_terrain_mask = 0x00F00000;
constexpr std::int32_t no_direction_answer = 4;

bool is_stage(std::int32_t id)
{
    return (static_cast<std::uint32_t>(id) & stage_family_mask) == stage_family;
}

/// The special dungeon of a stage; an ordinary one for all others.
data::dungeon_kind dungeon_of_stage(std::int32_t stage)
{
    switch (stage) {
    case stage_id::first_maze:
    case stage_id::second_maze: return data::dungeon_kind::maze;
    case stage_id::solitude: return data::dungeon_kind::solitude;
    default: return data::dungeon_kind::ordinary;
    }
}

std::int32_t grade_of_stage(std::int32_t stage)
{
    switch (stage) {
    case stage_id::first_maze: return 1;
    case stage_id::second_maze: return 2;
    case stage_id::solitude: return 3;
    default: return 0;
    }
}

std::optional<wstring_t> dungeon_name(std::int32_t floor_id)
{
    const info::floorinf_t* row = info::find_floorinf(floor_id);
    if (!row)
        return std::nullopt;
    wstring_t name = bt_name(row->stage_id);
    if (name.empty())
        return std::nullopt;
    return name;
}

/// The floors of the stage of `row`, from it on, in table order.
std::span<const info::floorinf_t> rest_of_stage(const info::floorinf_t& row)
{
    const std::span<const info::floorinf_t> rows = info::floor_rows();
    const auto at = rows.begin() + (&row - rows.data());
    auto end = at;
    while (end != rows.end() && end->stage_id == row.stage_id)
        ++end;
    return {at, end};
}

} // namespace

std::optional<wstring_t> btl_get_floor_name(std::int32_t floor_id)
{
    const std::optional<wstring_t> name = dungeon_name(floor_id);
    const info::floorinf_t* row = info::find_floorinf(floor_id);
    if (!name || !row->formatted_name || row->plain_name)
        return name;
    // The text comes from data: a conversion that does not suit the name prints as it stands.
    return wstring_t(format_text(bt_menu_text(floor_text::numbered_name).view(), name->view()));
}

std::optional<wstring_t> btl_get_floor_name_ex(std::int32_t floor_id)
{
    const std::optional<wstring_t> name = dungeon_name(floor_id);
    if (!name)
        return std::nullopt;
    const info::floor_descriptor_t descriptor =
        info::floor_descriptor_t::from_word(data::get_ivalue(ivalue::floor_descriptor));
    const wstring_t format =
        bt_menu_text(floor_text::first_kind_caption + static_cast<std::int32_t>(descriptor.kind));
    if (format.empty())
        return name;
    return wstring_t(format_text(format.view(), name->view(),
                                 static_cast<std::int32_t>(descriptor.number)));
}

std::int32_t btl_init_floor(std::int32_t id, std::int32_t derive_kind, std::int32_t level,
                            bool flag)
{
    std::int32_t stage = 0;
    if (derive_kind != 0) {
        const info::floorinf_t* found = is_stage(id) ? nullptr : info::find_floorinf_or_serial(id);
        stage = is_stage(id) ? id : found ? found->stage_id : 0;
    }
    const data::dungeon_kind kind = dungeon_of_stage(stage);
    data::set_special_dungeon(kind, kind != data::dungeon_kind::ordinary ? 1 : 0, level, flag);

    const info::floorinf_t* row = info::find_floorinf_or_serial(id);
    if (!row) {
        debug_printf(u"%s(%d): error: floor not found. %x", u"battle/floor_names.cpp", __LINE__,
                     static_cast<std::uint32_t>(id));
        return 0;
    }
    if (kind != data::dungeon_kind::ordinary)
        data::set_special_dungeon(kind, grade_of_stage(stage), level, flag);
    apply_floor_row(*row);
    return row->stage_id;
}

std::int32_t btl_find_entry_floor_serial(std::int32_t id)
{
    const info::floorinf_t* row = info::find_floorinf_or_serial(id);
    if (!row || !is_stage(row->stage_id))
        return 0;
    const info::floorinf_t* first = info::find_floorinf_or_serial(row->stage_id);
    return first ? first->id : 0;
}

std::int32_t btl_find_boss_floor_serial(std::int32_t id)
{
    const info::floorinf_t* row = info::find_floorinf_or_serial(id);
    if (!row)
        return 0;
    for (const info::floorinf_t& floor : rest_of_stage(*row)) {
        if (floor.descriptor.kind == info::floor_kind::boss)
            return floor.id;
    }
    return 0;
}

std::int32_t btl_get_terrain(std::int32_t floor_id)
{
    const info::floorinf_t* row = info::find_floorinf(floor_id);
    if (!row)
        return 0;
    if ((static_cast<std::uint32_t>(row->stage_id) & field_terrain_mask) == 0)
        return row->stage_id;
    return static_cast<std::int32_t>(stratum::find_fieldinf(row->field()).id);
}

std::int32_t btl_get_opposite_dir(const system_t& system, std::int32_t x, std::int32_t z,
                                  std::int32_t unit_id)
{
    const player_ptr player = system.active_player();
    if (!player)
        return no_direction_answer;
    const auto coordinate = [](std::int32_t value) {
        return value == no_int_value ? std::numeric_limits<float>::quiet_NaN()
                                     : static_cast<float>(value) + 2.0f;
    };
    grid_point_t point{coordinate(x), coordinate(z)};
    if (const info::unitinf_t* row = info::find_unitinf(unit_id)) {
        const float half = static_cast<float>(std::max(row->size - 1, 0)) / 2.0f;
        point.x += half;
        point.z += half;
    }
    const stratum::grid_rect_t& area = player->area();
    const grid_point_t centre{static_cast<float>(area.x0) + (area.width() - 1) / 2.0f,
                              static_cast<float>(area.z0) + (area.height() - 1) / 2.0f};
    const stratum::dir_t dir = stratum::vector_to_dir(grid_point_t{centre.x - point.x,
                                                                   centre.z - point.z});
    return stratum::is_dir(dir) ? dir : no_direction_answer;
}

} // namespace pellmar::battle
