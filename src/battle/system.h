#pragma once

#include "battle/fwd.h"
#include "battle/state/companion_registry.h"
#include "battle/state/floor_state.h"
#include "battle/state/general_state.h"
#include "battle/state/population_state.h"
#include "battle/state/progress_state.h"
#include "battle/state/sighting_state.h"
#include "battle/state/streams.h"
#include "battle/state/trap_modifiers.h"
#include "battle/state/turn_state.h"
#include "battle/state/unit_map.h"
#include "battle/stratum/floor_handle.h"
#include "battle/unit/lower_index.h"
#include "core/core.h"
#include "data/passive/passive_table.h"
#include "field/holder_3d.h"
#include "script/script_events.h"

namespace pellmar::battle {

/// One battle: a floor, all that is on it, and the screen that shows it. This is the state alone;
/// what is done with it is in free functions that take it. Make it with `pre_shared::make`.
class system_t final : public core::stepping::core_t,
                       public core::has_3d_t,
                       public core::has_adv_t {
public:
    explicit system_t(const std::shared_ptr<system_t>& self, start_options_t options = {});
    ~system_t() override;

    /// Holding the skip input does not hurry the battle while it waits for the player.
    double skip_speed() override;

    /// Leaves what the presentation has loaded to the script state, which keeps it until the
    /// next battle has set up or the battle is released. Run as the battle ends.
    void keep_resources();

    /// What the rules tell the screen through.
    Interface::interface_t& facade() const { return *facade_; }

    /// Null when there is none.
    player_ptr active_player() const;
    serial_t active_player_serial() const;
    void set_active_player(const player_ptr& player) { active_player_ = player; }

    /// For a new unit or floor object.
    serial_t next_serial();

    bool is_time_stopped() const { return general.time_stop.has_value(); }
    /// Whether a boss is still standing.
    bool has_living_tracked_unit() const;

    // The script events that the floor has gathered, handed to the scripts while the player is
    // idle. Each is true when it queued an event.
    bool play_capture_events();
    bool play_youkon_events();
    bool play_kotodama_events();

    /// The deviltry skills that the party's companions open.
    const info::deviltry_t& deviltry() const;
    /// The support skills of the party's best level, and whom each is open to.
    const data::level_passive_map_t& passive_key_table() const;
    /// The support skills of the party's best level as a list, made anew only when that level
    /// changes.
    const info::skill_list_t& level_passive_list() const;

    const info::difficultyinf_t& difficulty;
    xorshift128_t seeds;
    battle_streams_t streams;
    general_state_t general;

    stratum::floor_handle_t floor;
    floor_state_t floor_info;

private:
    /// What the battle keeps loaded for all its bodies; it goes after the last actor.
    std::vector<std::shared_ptr<void>> load_holds_;
    std::shared_ptr<Interface::interface_t> facade_; ///< Outlasts the units, but not the floor.

public:
    unit_map_t units;
    companion_registry_t companions;
    trap_modifier_registry_t trap_modifiers;
    /// The counterpart that a switch back brings to the player's side; any use that does not
    /// switch back lets it go. Not among `units`.
    bogey_ptr counterpart;
    /// The other one of the pair, who walks at the leader's side from a floor's start, a load and
    /// each change of leader. Not among `units`.
    bogey_ptr partner;
    /// What the battle holds for a floor object on its way; let go when a floor object falls.
    std::shared_ptr<void> pending_object;
    unit::lower_grid_index_t lowers;

    turn_counters_t turn;
    turn_warnings_t warnings;
    turn_queues_t queues;
    population_state_t population;
    sighting_state_t sighting;
    progress_state_t progress;

private:
    // The effects of the battle's scene, which the 3D holder gives their turns.
    void advance_effects(double seconds, bool frozen) override;
    void prepare_effects() override;
    void draw_effects(int group) override;

    struct caches_t {
        std::optional<std::int32_t> deviltry_generation;
        info::deviltry_t deviltry;
        std::int32_t passive_key_level = 0;
        data::level_passive_map_t passive_keys;
        std::optional<std::int32_t> passive_list_level;
        info::skill_list_t passive_list;
    };

    std::uint32_t object_counter_ = 1;
    mutable std::weak_ptr<player_unit_t> active_player_;
    mutable caches_t caches_;
};

} // namespace pellmar::battle
