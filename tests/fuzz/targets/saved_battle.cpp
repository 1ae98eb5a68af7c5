#include "battle/backup.h"
#include "battle/floor_loading.h"
#include "battle/life_cycle.h"
#include "battle/population.h"
#include "battle/system.h"
#include "battle/system/battle_rig.h"
#include "battle/unit_registry.h"
#include "corex/log.h"
#include "corex/numbers.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "fuzz/fuzz.h"
#include "support/data/small_world.h"

namespace {

using namespace pellmar;
using namespace pellmar::battle;
namespace ids = battle::testing::floor_ids;

/// The small world with a few floors. Never destroyed: it would outlive the tables it resets.
void mount_world()
{
    static support::small_world_t* const world = [] {
        auto* made = new support::small_world_t;
        made->files.add_table<info::floorinf_t>(
            u"btFloor", {battle::testing::floor_row(ids::first, info::floor_kind::normal)});
        made->files.add_table<stratum::roominf_t>(
            u"btRoom", {{.id = battle::testing::room_rank, .layout_cols = 3, .layout_rows = 2,
                         .area_count_min = 3, .area_count_max = 4}});
        info::reset_tables();
        return made;
    }();
    static_cast<void>(world);
    battle::testing::describe_floor(*info::find_floorinf(ids::first));
    data::exist_map_for_change().insert(support::world::hero);
}

/// A battle on a generated floor with the player and an enemy, and the same on a fixed floor.
std::vector<bytes_t> saved_battles()
{
    mount_world();
    std::vector<bytes_t> saved;
    btl_initialize(false, false);
    if (const std::shared_ptr<system_t> battle = current_battle();
        battle && btl_load_stratum(*battle)) {
        set_player(*battle, support::world::hero, horizontal_t::none(), -1, 0);
        btl_add_any_unit(*battle, support::world::slime, no_int_value, no_int_value, -1,
                         no_int_value, 0);
        saved.push_back(battle_backup(*battle));
    }
    btl_initialize(false, false);
    if (const std::shared_ptr<system_t> battle = current_battle();
        battle && load_fixed_stratum(*battle, 6, 4, "", 2))
        saved.push_back(battle_backup(*battle));
    btl_release();
    return saved;
}

} // namespace

fuzz::target_t fuzz::saved_battle()
{
    const auto run = [](byte_view_t bytes) {
        mount_world();
        const log_silence_t quiet;
        data::StoredBattleState().assign(bytes.begin(), bytes.end());
        if (btl_restore()) {
            if (const std::shared_ptr<system_t> battle = current_battle())
                battle_backup(*battle);
        }
        btl_release();
    };
    return {run, saved_battles, 1000};
}
