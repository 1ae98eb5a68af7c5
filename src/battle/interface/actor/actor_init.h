#pragma once

#include "battle/interface/types.h"

namespace pellmar::Interface {

/// What the battle knows of a unit or a floor object that is to be shown.
struct actor_init_t {
    virtual ~actor_init_t() = default;

    UNIT_ID unit = 0;
    bool group_bit = false; ///< Its footer lies over the others.
    std::int32_t look_id = 0;
    marker_kind_t kind = marker_kind::none;
    std::int32_t cells = 1; ///< The side of its square.
    double shadow_param = 0.0;
    float base_scale = 1.0f;
    float look_alpha = 1.0f;
    bool visible = false; ///< `fade_actor` hides only actors that have this.
    aura_entry_t aura;
};

/// The same with a place on the floor.
struct unit_actor_init_t : actor_init_t {
    horizontal_t cell = horizontal_t::none();
    dir_t direction = stratum::dir::none;
    bool body_flag = false;
    bool radar_flag = false; ///< Not of the party: see `actor_t::on_radar`.
};

} // namespace pellmar::Interface
