#pragma once

#include "camp/buildup_effect.h"
#include "camp/itemlike_submenu.h"
#include "camp/valet_lists.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::camp {

/// Building a valet up: the valets with their levels, and beside a chosen one the numbers of
/// levels that the party's youkon pays for.
class buildup_menu_t : public itemlike_submenu_t, public buildup_effect_t {
public:
    /// A valet with its level; grey at the highest level.
    class data_t : public valet_row_t<data_t, 1> {
    public:
        using valet_row_t::valet_row_t;

        wstring_t right_text() const override;
        std::uint32_t text_colour(bool enabled) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        void describe_parts(pieces_t& parts, balloon_viewer_t* viewer) const override;
    };

    /// While it lives the valet sheets show each valet as its best expedition left it.
    class plugin_t : public valet_plugin_t<data_t, 54, 149> {
    public:
        explicit plugin_t(system_t& system);

        std::shared_ptr<bool> preview_switch;
    };

    buildup_menu_t(const std::shared_ptr<buildup_menu_t>& self, system_t& system,
                   const chain_t& ancestors, const data_t& valet_row);

    bool is_active() const override { return false; }
    void build() override;
    std::int32_t filter_command(std::int32_t command, std::int32_t a, std::int32_t b) override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    /// Set by a build that offered levels; the row that opened the menu picks its sound by it.
    static bool rows_ready;
    static std::weak_ptr<buildup_menu_t> current;

    pieces_t kept_pieces;
    std::vector<std::int32_t> costs; ///< Total youkon of 0, 1, 2... levels that the party can pay.
    position_t position;
    const data_t* valet_row;
    std::shared_ptr<void> passive_part;

private:
    void build_up(std::int32_t levels, const inputter::state_t& state);
};

std::unique_ptr<itemlike_plugin_t> make_buildup_plugin(system_t& system);

} // namespace pellmar::camp
