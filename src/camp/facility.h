#pragma once

#include "data/query/io_records.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pellmar::camp {

class io_t;
class system_t;
class status_viewer_t;
class money_viewer_t;
class balloon_viewer_t;

/// A menu text's number in the battle texts (table 0).
using text_id = std::int32_t;

/// What a camp visit is for: it makes the visit's panels, opens its first menu and, when the visit
/// ends, tells the script that opened it how it went. Held by a shared pointer for the whole visit.
class facilitator_t {
public:
    virtual ~facilitator_t() = default;

    /// The panels, asked for in this order by the camp system; each may stay empty.
    virtual void status_viewer(std::shared_ptr<status_viewer_t>& out, system_t& system);
    virtual void counter_viewer(std::shared_ptr<money_viewer_t>& out, system_t& system);
    virtual void balloon_viewer(std::shared_ptr<balloon_viewer_t>& out, system_t& system);
    /// Builds the visit's first menu.
    virtual void open(system_t& system) = 0;
    /// The command menus keep the balloon shown and put a command's help first in it.
    virtual bool shows_balloon() const { return true; }

    /// The visit was opened by a script.
    bool scripted = false;
    /// The script keeps running beneath the camp.
    bool with_script_process = false;
};

/// A facility whose first menu is the camp command menu, and which decides its rows.
class command_facilitator_t : public facilitator_t {
public:
    using adder_t = std::function<void(text_id id, bool enabled, std::uint32_t colour)>;

    /// Calls `add` once a row, in the order shown. `can_switch`: the party has more than one player.
    virtual void list_commands(io_t& io, bool can_switch, const adder_t& add) = 0;
    /// The party status panel.
    void status_viewer(std::shared_ptr<status_viewer_t>& out, system_t& system) override;
    /// The command menu.
    void open(system_t& system) override;
    /// The things at the active unit's cell that the lower menu offers; null when there are none.
    virtual const underfoot_t* lower_lists() const { return nullptr; }
    virtual void clear_lower_lists() {}
};

} // namespace pellmar::camp
