#include "battle/system.h"

#include "battle/act/action.h"
#include "battle/companion_walks.h"
#include "battle/driver/main.h"
#include "battle/interface/actor/look_maker.h"
#include "battle/interface/interface.h"
#include "battle/unit/valet_unit.h"
#include "core/app_state.h"
#include "core/nodes/driver.h"
#include "corex/app_settings.h"
#include "corex/log.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "device/input/di_application.h"
#include "script/lua.h"

namespace pellmar::battle {
namespace {

// Serials of objects on a floor carry this in their top byte, and count in the bits below.
constexpr serial_t serial_family = 0x20000000;
constexpr std::uint32_t serial_count_mask = 0x00FFFFFF;

// The boss's place on a floor, until a script sets it, and the way that it faces then.
constexpr std::int32_t boss_default_direction = 4;

/// The difficulty that the battle is fought at. Without its row in the table, it is one of zeros,
/// so that nothing that reads it meets a hole.
const info::difficultyinf_t& battle_difficulty()
{
    static const info::difficultyinf_t zero_row{};
    const std::int32_t id = info::difficulty_id();
    if (const info::difficultyinf_t* row = info::find_difficultyinf(id))
        return *row;
    debug_printf(u"battle: no row of btDifficulty for Difficulty %d; playing without one", id);
    return zero_row;
}

/// What the radar shows from the start, by the difficulty.
general_state_t make_general_state(const info::difficultyinf_t& difficulty)
{
    general_state_t general;
    if (difficulty.reveals_floor)
        general.markers.by_difficulty = 0x7F;
    general.markers.refresh_mask();
    data::set_ivalue(data::ivalue::sacrifice, general.sacrifice != 0 ? 1 : 0);
    return general;
}

/// The dungeons that are not of the ordinary kind, by the script integer that names them.
data::dungeon_kind dungeon_kind_of_list()
{
    if (data::ivalue_list().size() <= data::ivalue::dungeon_id)
        return data::dungeon_kind::ordinary;
    switch (data::get_ivalue(data::ivalue::dungeon_id)) {
    case 0x25100008:
    case 0x25100009: return data::dungeon_kind::maze;
    case 0x2510000A: return data::dungeon_kind::solitude;
    default: return data::dungeon_kind::ordinary;
    }
}

/// What the presentation needs of a unit that has no actor yet, to size an effect on it: its look
/// and the scale of a mutant's body.
std::optional<Interface::unit_look_t> look_of_unit(const system_t& system, serial_t serial)
{
    const unit_ptr unit = system.units.by_serial(serial);
    if (!unit)
        return std::nullopt;
    float scale = 1.0f;
    if (unit->flags.has(unit_flag::mutant))
        scale = btconfig_float(config::entry::enemy_mutant_scale, 1.0f);
    else if (unit->flags.has(unit_flag::party_mutant))
        scale = btconfig_float(config::entry::party_mutant_scale, 1.0f);
    return Interface::unit_look_t{unit->row().look(), scale};
}

/// A token that the screen also lives by.
token_t lifeline(core::core_t& core)
{
    token_t token = std::make_shared<int>(0);
    core.lifelines.push(token);
    return token;
}

} // namespace

system_t::system_t(const std::shared_ptr<system_t>& self, start_options_t options)
    : core::stepping::core_t(self), core::has_3d_t(static_cast<core::core_t&>(*this)),
      core::has_adv_t(static_cast<core::core_t&>(*this)), difficulty(battle_difficulty()),
      seeds(init_seeds()), streams(seeds), general(make_general_state(difficulty)),
      floor(drawers, advancers), facade_(std::make_shared<Interface::interface_t>(
                                     Interface::stage_t{*this, *this, *this, floor, [this](serial_t serial) {
                                         return look_of_unit(*this, serial);
                                     }}))
{
    // Every body of the battle loads through one shared context.
    Interface::hold_load_accelerator(load_holds_);
    // Presentation orders number themselves from here on.
    act::action_counter = 1;
    if (lua_State* state = script_state())
        lua_gc(state, LUA_GCCOLLECT, 0);

    floor_info.dungeon = dungeon_kind_of_list();
    progress.start = options;
    progress.player_setup_pending = !options.resume;
    progress.setup_token = lifeline(*this);
    progress.start_token = lifeline(*this);

    data::StoredBattleState().clear();
    // Mend: the save point's title is kept, not cleared: it is the name the battle's named
    // automatic save is written under ("*" and the title), and without it that save, and every
    // save after it until the story reaches another save point, would lose the story's title.
    data::dungeon_state_for_change();

    data::set_ivalue(data::ivalue::boss_x, no_int_value);
    data::set_ivalue(data::ivalue::boss_z, no_int_value);
    data::set_ivalue(data::ivalue::boss_direction, boss_default_direction);

    core::has_3d_t::implement_t& holder = holder_3d();
    holder.camera_speed = holder.default_camera_speed;
    holder.perspective_speed = holder.default_perspective_speed;

    // The companions that are likely to come along are loaded ahead of the first floor.
    const std::size_t members = data::exist_map().size();
    if (members >= 2) {
        std::vector<std::int32_t> looks = {10, 20};
        if (members >= 3)
            looks.push_back(30);
        facade_->driver_a()->push(facade_->preload(std::move(looks)));
    }
    // The key that brought the battle on does not act in it.
    DIApplication::ClearInput(AppState.paused);
}

system_t::~system_t()
{
    unit::companion_generation() = 0;
    prune_active_valet_set(*this);
    keep_resources();
    data::StoredBattleState().clear();
}

double system_t::skip_speed()
{
    // With skipping always enabled, the skip input hurries the battle whatever it waits for.
    if (AppSettings.BtlSkipEnable == 0) {
        const std::shared_ptr<main_t> driver = progress.driver.lock();
        if (driver && driver->in_control_or_idle()) {
            // Nothing is being shown that the skip input could hurry.
            progress.skip_handle.reset();
            return 1.0;
        }
    }
    return core::stepping::core_t::skip_speed();
}

serial_t system_t::next_serial()
{
    const std::uint32_t counter = object_counter_++;
    return static_cast<serial_t>(counter & serial_count_mask) | serial_family;
}

} // namespace pellmar::battle
