#pragma once

#include "corex/basic_string.h"
#include "data/item/item.h"

#include <memory>
#include <vector>

/// The records that pass through `camp::io_t`.
namespace pellmar::camp {

/// What an action came to, and so what the menus do next.
enum class result_id : std::int32_t {
    no_opinion = -2, ///< From a hook: keep the caller's value.
    refused = -1,
    stay = 0,
    refresh = 1,
    close = 2,
    close_too = 3,
    close_to_submenu = 4, ///< Back to the command menu's child; the item is gone.
    close_to_commands = 5,
    close_all = 6, ///< In a battle, the action has begun.
};

/// A result with the number of pieces or points that it came to.
struct counted_result_t {
    result_id result = result_id::refused;
    std::int32_t amount = 0;
};

template <class T>
struct gauge_t {
    T current{};
    T maximum{};

    bool operator==(const gauge_t&) const = default;
};

/// What lies under the player.
struct underfoot_t {
    std::vector<data::item_t> items;
    std::vector<const info::unitinf_t*> objects;
};

struct level_status_t {
    std::int32_t player_id = 0;
    std::int32_t level = 0;
    std::int32_t best_level = 0;
    std::int32_t experience = 0; ///< This and the next are 0 at the highest level.
    std::int32_t to_next_level = 0;
};

/// An item to try on, or off, without changing anything.
struct equipment_trial_t {
    const data::item_t* item = nullptr;
    bool put_on = true;
    std::uint32_t colour = 0; ///< ARGB, for the refine value of the item tried on; 0 for none.
};

/// A member as the status panel shows them.
struct status_sheet_t {
    std::array<std::int32_t, 4> values{};  ///< As they are now.
    std::array<std::int32_t, 4> changes{}; ///< What the trial would add.
    std::array<wstring_t, 3> equipment;    ///< Weapon, armour and accessory after the trial.
};

struct valet_roster_entry_t {
    std::int32_t id = 0;
    std::int32_t level = 0;
    bool present = false; ///< Alive on the floor.
};

/// Keeps something shown for as long as it is held.
using hold_t = std::shared_ptr<void>;

struct preview_t {
    hold_t handle;
    bool blur = false;
};

/// A unit and an entry of the bag.
struct equip_request_t {
    std::int32_t unit_id = 0;
    std::int32_t index = 0;
};

/// A unit and an item that lies under the player.
struct floor_equip_request_t {
    std::int32_t unit_id = 0;
    data::item_t item;
};

/// Whether each member could wear an item.
struct equip_pair_t {
    bool first = false;
    bool second = false;
};

/// The ways of sending an item off, each with a skill of its own.
enum class throw_mode : std::int32_t { toss = 0, hurl = 1, scatter = 2 };

enum class item_usability_t : std::int32_t { not_now = -1, never = 0, usable = 1 };

} // namespace pellmar::camp
