#pragma once

#include "battle/interface/types.h"
#include "battle/interface/weak_list.h"

namespace pellmar::Interface {

class actor_t;
class implement_t;

/// An actor's mark on the radar.
struct marker_t {
    class watcher_t;

    static constexpr std::int32_t unknown_room = -2;

    /// Works out `shown` again.
    void update(implement_t& facade);
    /// Forgets that the unit was discovered.
    void reset(implement_t& facade);

    marker_kind_t kind = marker_kind::none;
    marker_kind_t shown_kind = marker_kind::none; ///< Differs for fixtures and disguises.
    bool shown = false;
    bool enabled = false;    ///< The unit is in sight.
    bool discovered = false; ///< The mark stays when it no longer is.
    watch_list_t hiders;     ///< While any lives, being in sight does not show the mark.
    watch_list_t tokens;     ///< While any lives, the radar passes over the mark.
    horizontal_t cell = horizontal_t::none();
    std::int32_t room = unknown_room;
    UNIT_ID unit = 0;
    std::weak_ptr<actor_t> self;
    std::weak_ptr<watcher_t> other; ///< Waits for the hiders to go.
};

/// What the marks of all actors share.
struct marker_board_t {
    std::int32_t reveal_flags = 0; ///< `reveal` bits.
    bool map_revealed = false;     ///< `reveal::map`, as it was last applied to the floor.
    bool marker_hold = false;      ///< Marks of units that come into sight show a frame late.
    unit_set_t discovered;
};

} // namespace pellmar::Interface
