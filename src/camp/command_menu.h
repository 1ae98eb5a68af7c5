#pragma once

#include "camp/facility.h"
#include "camp/node.h"

#include <memory>

namespace pellmar::camp {

/// The first menu of a visit: the facility's commands. A choice opens the matching menu beside
/// it, switches the player, opens the load or save screen, asks to return to the title, or
/// closes the visit. A refused command is listed in grey and only says why it is refused.
class command_menu_t : public menu_node_t {
public:
    command_menu_t(const std::shared_ptr<node_t>& self, system_t& system, const chain_t& ancestors);
    ~command_menu_t() override;

    bool is_command_menu() const override { return true; }
    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    /// Fills `widget` with a row for each command of the facility; the row of the command offered
    /// on return (`offer_command_on_return`) becomes the cursor to restore.
    void fill(widget::menu::menu_t& widget, position_restorer_t::store_t& saved);
    /// One row; `leave` in a battle becomes the close button, or nothing while it is refused.
    /// Answers whether a row was added.
    bool add_command(widget::menu::menu_t& widget, text_id id, bool enabled, std::uint32_t colour);

    command_facilitator_t* commands = nullptr;
    std::shared_ptr<void> held_balloon;

private:
    /// Carries out a command; true when it opened a menu beside this one.
    bool run(text_id id, const inputter::state_t& state);
    void refuse(text_id id);
    void switch_player(const inputter::state_t& state);
    void load_or_save(text_id id, const inputter::state_t& state);
    void ask_return_to_title(const inputter::state_t& state);
    void return_to_title();
};

/// The command menu of `system`'s facility; null when none could be made.
std::shared_ptr<command_menu_t> make_command_menu(system_t& system);

/// The next command menu made puts its cursor on `id`'s row: the script that a camp closed for
/// opens the camp again after the screen of that command.
void offer_command_on_return(text_id id);

/// The party has more than one player, so that the player can be switched.
bool can_switch_player();

} // namespace pellmar::camp
