// A battle's life, and the floors that it is fought on, as scripts lead them.

#include "battle/floor_loading.h"
#include "battle/floor_names.h"
#include "battle/life_cycle.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "bindings/families.h"
#include "corex/code_page.h"
#include "corex/format.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/valet/valets.h"

#include <cmath>

namespace bindings {
namespace {

using namespace pellmar;
using battle::current_battle;

/// The floor number that a script gives, or that number again when the table lacks it.
int floor_number(int id)
{
    const info::floorinf_t* row = info::find_floorinf(id);
    return row ? row->descriptor.number : id;
}

int floor_level(int id)
{
    const info::floorinf_t* row = info::find_floorinf(id);
    return row ? row->level : 0;
}

int stage_id_of(int id)
{
    const info::floorinf_t* row = info::find_floorinf_or_serial(id);
    return row ? row->stage_id : 0;
}

std::string utf8_name(const std::optional<wstring_t>& name)
{
    return name ? wide_to_utf8(name->view()) : std::string();
}

bool load_stratum(bool)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    return battle && battle::btl_load_stratum(*battle);
}

bool load_raw_stratum(int map, std::string_view name, bool)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    if (!battle)
        return false;
    const std::string ansi = to_narrow(utf8_to_wide(name));
    return battle::btl_load_raw_stratum(*battle, 0, map, ansi, 2);
}

/// The room size of a floor that is one room.
int room_size(bool depth)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    if (!battle)
        return 0;
    return depth ? battle->floor_info.plain_depth : battle->floor_info.plain_width;
}

/// The drop table of the dungeon that the party is in, at the game's difficulty.
std::string drop_table_name()
{
    const data::special_dungeon_t& dungeon = data::special_dungeon();
    const char16_t* place = u"droppedinf_nml_dungeon_t";
    if (dungeon.kind == data::dungeon_kind::maze && dungeon.grade == 1)
        place = u"droppedinf_kaeraz1_t";
    else if (dungeon.kind == data::dungeon_kind::maze && (dungeon.grade == 2 || dungeon.grade == 3))
        place = u"droppedinf_kaeraz2_t";
    else if (dungeon.kind == data::dungeon_kind::solitude && dungeon.grade >= 1 &&
             dungeon.grade <= 3)
        place = u"droppedinf_kodoku1_t";

    const std::int32_t difficulty = info::difficulty_id();
    const char16_t* level = difficulty == 0                       ? u"droppedinf_normal_t"
                            : difficulty == 1 || difficulty == -1 ? u"droppedinf_easy_t"
                            : difficulty >= 2                     ? u"droppedinf_nightmare_t"
                                                                  : u"droppedinf_veryeasy_t";
    return wide_to_utf8(format_text(std::u16string_view(u"%s+%s"), place, level));
}

/// While the battle has not yet turned twice, or anything of the enemies' side, a boss as well as
/// any other, still stands.
bool is_stay_enemy()
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    if (!battle)
        return false;
    if (battle->turn.round <= 1)
        return true;
    for (const battle::unit_ptr& unit : battle->units.all()) {
        if (unit->flags.is_hostile() && unit->hp() >= 1.0)
            return true;
    }
    return false;
}

int opposite_dir(int x, int z, int unit_id)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    return battle ? battle::btl_get_opposite_dir(*battle, x, z, unit_id) : 4;
}

void bind_life(script::Binder& bind)
{
    bind("_BTL_Initialize", [](bool resume) {
        data::initialize_party();
        return battle::btl_initialize(resume, true);
    });
    bind("BTL_Initialized", battle::btl_on_initialized);
    bind("BTL_HasRestore", battle::has_restore);
    bind("BTL_RestoreData", battle::btl_restore);
    bind("_BTL_Release", battle::btl_release);
    bind("BTL_IsVisible", battle::btl_is_visible);
    bind("BTL_SetVisible", battle::btl_set_visible);
    bind("BTL_IsActive", battle::btl_is_active);
    bind("_BTL_SetActive", battle::btl_set_active);
    bind("_BTL_Run", battle::btl_run);
    bind("_BTL_StoreMusicNo", [](int music) {
        if (current_battle())
            data::dungeon_state_for_change().music_no = music;
    });
}

bool weather_is(battle::weather_t weather)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    return battle && battle->floor_info.weather == weather;
}

void bind_floors(script::Binder& bind)
{
    bind("_BTL_InitFloor", battle::btl_init_floor);
    bind("_BTL_NextFloor", [](bool a, bool b, bool c, bool) {
        return battle::btl_next_floor(a, b, c);
    });
    bind("_BTL_LoadStratum", load_stratum);
    bind("_BTL_LoadRawStratum", load_raw_stratum);
    bind("BTL_GetRoomSizeX", [] { return room_size(false); });
    bind("BTL_GetRoomSizeZ", [] { return room_size(true); });
    bind("_BTL_GetStageID", stage_id_of);
    bind("BTL_FindEntryFloorSerial", battle::btl_find_entry_floor_serial);
    bind("BTL_FindBossFloorSerial", battle::btl_find_boss_floor_serial);
    bind("_BTL_GetFloorName",
         [](int id) { return utf8_name(battle::btl_get_floor_name(id)); });
    bind("_BTL_GetFloorNameEx",
         [](int id) { return utf8_name(battle::btl_get_floor_name_ex(id)); });
    bind("_BTL_GetFloorNo", floor_number);
    bind("_BTL_GetFloorLevel", floor_level);
    bind("_BTL_GetTerrain", battle::btl_get_terrain);
    bind("BTL_GetDropInfName", drop_table_name);
    bind("BTL_IsAccelHungry", [] {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        return battle && battle->floor_info.special.has(battle::special_content_t::famine);
    });
    bind("BTL_IsSnowFloor", [] { return weather_is(battle::weather_t::snow); });
    bind("BTL_IsRainFloor", [] { return weather_is(battle::weather_t::rain); });
    bind("BTL_GetDeadTime", [] {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        const double time = battle ? battle->progress.death_time : 0.0;
        return std::isfinite(time) ? time : 0.0;
    });
    bind("_Btl_GetOppositeDir", opposite_dir);
    bind("BTL_IsStayEnemy", is_stay_enemy);
}

} // namespace

void bind_battle_life_cycle(script::Binder& bind)
{
    bind_life(bind);
    bind_floors(bind);
}

} // namespace bindings
