#pragma once

#include "camp/itemlike.h"
#include "camp/node.h"
#include "data/state/party.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace pellmar::camp {

class shortcut_viewer_t;

/// The small menu that puts one item or skill on a numbered shortcut slot, or takes it off again,
/// for one player or for both; the two players' slots show beside it. Another number key opens
/// it for that slot instead.
class register_shortcut_menu_t : public menu_node_t, public inputter::node_t {
public:
    /// A row for one player: (action, race); for both players the race is `both_races`.
    using row_value_t = std::pair<text_id, std::int32_t>;

    /// Whether the candidate could go on a bank's slot, and whether it is there already.
    struct bank_state_t {
        bool registrable = false;
        bool registered = false;
    };

    static constexpr text_id both_races = 196;
    static constexpr text_id close_row = 43;

    register_shortcut_menu_t(const std::shared_ptr<register_shortcut_menu_t>& self,
                             system_t& system, const chain_t& ancestors, std::uint32_t slot,
                             data::shortcut_entry_t candidate, pieces_t kept);
    ~register_shortcut_menu_t() override;

    bool attach(bool first) override;
    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;
    /// Watches the number keys: another slot's key opens the menu for that slot.
    void on_input(const inputter::state_t& state) override;

    bank_state_t check_bank(std::int32_t race) const;
    void update_availability();
    /// What a row would do, by race (race 0 for the close row).
    std::map<std::int32_t, text_id> collect_actions(const any::CAny* value) const;

    const std::uint32_t slot;
    const data::shortcut_entry_t candidate;
    pieces_t kept;
    std::array<std::shared_ptr<shortcut_viewer_t>, 2> viewers;
    std::array<bool, 2> registrable{};
    std::array<bool, 2> registered{};
    bool both_registrable = false;
    bool both_registered = false;

private:
    void fill_menu(widget::menu::menu_t& widget);
    void ensure_viewer();
    void watch_long_cancel();
};

/// Opens the registration menu for `slot` and `candidate` as the child of the last node of
/// `ancestors`, keeping `kept` on screen; empty when it could not be made.
std::shared_ptr<register_shortcut_menu_t> make_register_shortcut_menu(
    system_t& system, const node_t::chain_t& ancestors, std::uint32_t slot,
    data::shortcut_entry_t candidate, const menu_node_t::pieces_t& kept);

} // namespace pellmar::camp
