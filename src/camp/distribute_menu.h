#pragma once

#include "camp/buildup_effect.h"
#include "camp/node.h"
#include "ui/menu2/cursor_appearance.h"

#include <array>
#include <optional>
#include <cstdint>
#include <deque>
#include <memory>

namespace menu2 {
class CMenu2;
}

namespace pellmar::camp {

/// The youkon distribution grid of one valet: the player collects amounts of youkon, in steps of
/// five, for each of the valet's three parts, and pays for them with money once asked. Nothing
/// changes in the game until the question is answered with yes.
class distribute_menu_t : public menu_node_t, public inputter::node_t, public buildup_effect_t {
public:
    /// What a cell of the grid stands for.
    struct datum_t {
        std::int32_t kind = 0;    ///< 1 take back, 2 add, 3 confirm, 4 cancel.
        std::int32_t index = -1;  ///< The part's row; -1 on the command rows.
        std::int32_t reason = -1; ///< -1 when it can act, else why not (1 to 5).
    };

    /// A cell that the player chose, waiting for the menu's turn at the input.
    struct record_t {
        datum_t datum;
        bool flag = false; ///< False for a held key's repetition.
    };

    /// The highlight marks a whole control group: the add cells around column 4, the take-back
    /// cells around column 7; on a command row just the cell.
    class CCursorAppearance : public menu2::CStandardCursorAppearance {
    public:
        CCursorAppearance() : menu2::CStandardCursorAppearance(D3DXVECTOR2{}) {}

        void Rebuild() override;
        void OnStateChanged() override;

        std::int32_t last_column = 0;
        std::int32_t last_row = 0;
        bool on_command_row = false;
    };

    using amounts_t = std::array<std::int32_t, 4>; ///< By part; entry 0 stays 0.

    distribute_menu_t(const std::shared_ptr<distribute_menu_t>& self, system_t& system,
                      const chain_t& ancestors, std::int32_t valet_id);
    ~distribute_menu_t() override;

    bool attach(bool first) override;
    void build() override;
    /// The grid's own callbacks decide; a row's decision does nothing.
    void decide(menu2::CMenu2Item*, const any::CAny&, const inputter::state_t&, bool) override {}
    void on_input(const inputter::state_t& state) override;

    /// The menu's reading of a grid command (`repeat`: a held key; `by_pointer`: the mouse): 0
    /// keeps it, -1 swallows it, anything else replaces it.
    std::int32_t on_grid_command(menu2::CMenu2& grid, std::int32_t command, bool repeat,
                              bool by_pointer);
    /// The cell under the cursor changed: the counters, the valet's sheet and its youkon table
    /// show what the cell would do.
    void on_grid_hover(menu2::CMenu2& grid, const datum_t* datum);
    /// The grid was decided on `cell`, or cancelled.
    void on_grid_decide(menu2::CMenu2& grid, bool decided, const menu2::GridT* cell, bool flag);
    /// Writes the reasons, colours and amounts of every cell anew.
    void update_cells(bool relayout);
    /// The money that `amounts` more youkon in the valet's parts would cost.
    std::int32_t distribution_cost(const amounts_t& amounts) const;
    /// The yes to the question: pays `cost` out of `money`, read when it was asked.
    void apply_distribution(std::int32_t cost, std::int32_t money);

    std::deque<record_t> queue;
    amounts_t pending{};
    pieces_t info_parts;
    pieces_t preview_parts;
    bool first_fill = false; ///< Set by each fill; the update after it places the cursor.
    const std::int32_t valet_id;

private:
    void build_grid(widget::menu::menu_t& widget);
    void install_grid_callbacks(widget::menu::menu_t& widget);
    void relayout();
    void confirm();
    bool queue_cell(menu2::CMenu2& grid, bool flag);
    void add_repeatedly(menu2::CMenu2& grid, std::int32_t row, std::int32_t column,
                        std::int32_t step, std::int32_t rest_column);
    void preview(std::int32_t cost, const amounts_t& values, std::int32_t part,
                 std::int32_t delta, std::int32_t help, pieces_t& pieces);
};

} // namespace pellmar::camp
