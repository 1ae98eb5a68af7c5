#include "data/state/game_data.h"

#include "data/item/item_name.h"
#include "data/query/data_io.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/build_up.h"
#include "data/valet/valets.h"
#include "fuzz/fuzz.h"
#include "support/data/small_world.h"

namespace {

using namespace pellmar;

void mount_world()
{
    // Never destroyed: it would outlive the tables that it resets.
    static const auto* const world = new support::small_world_t;
    static_cast<void>(world);
}

bytes_t saved_state()
{
    bytes_t bytes;
    WriteGameData(bytes);
    return bytes;
}

/// What the camp does first with a loaded game.
void visit_camp()
{
    const camp::camp_io_t io;
    io.get_hp();
    io.get_level_info();
    io.get_plain_status_sheet();
    for (const data::item_t& item : data::party_items())
        data::item_display_name(item);
    data::initialize_party();
    for (const auto& [id, valet] : data::valet_map())
        data::btl_build_up_valet(id, 1);
    data::status_for_change().conditions.advance({});
    data::btl_reset_status(false);
}

} // namespace

fuzz::target_t fuzz::game_data()
{
    const auto run = [](byte_view_t bytes) {
        mount_world();
        if (ReadGameData(bytes)) {
            visit_camp();
            saved_state();
        }
    };
    const auto seeds = [] {
        mount_world();
        data::reset_game_data();
        const bytes_t empty = saved_state();
        support::fill_game_state();
        return std::vector{empty, saved_state()};
    };
    return {.run = run, .seeds = seeds};
}
