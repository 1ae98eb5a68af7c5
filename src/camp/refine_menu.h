#pragma once

#include "camp/trade_quantity.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pellmar::camp {

/// Refining the party's items; `status_mode` is what the status panel shows meanwhile, or -1
/// without one.
std::unique_ptr<itemlike_plugin_t> make_refine_plugin(system_t& system, std::int32_t status_mode);

/// The money that 1, 2, 3 ... refining steps of an item at `refine` cost, as negative changes;
/// `costs` holds the price of reaching each level. Without `allow_all` it stops where `money`
/// runs out. Empty when the item is at the last level already.
std::optional<std::map<std::int32_t, std::int32_t>>
refine_steps(const std::vector<std::int32_t>& costs, const data::item_t& item, std::int32_t money,
             bool allow_all);

/// The steps of refining that the party can pay for, beside the refinery's list.
class refine_menu_t : public trade_menu_t {
public:
    refine_menu_t(const std::shared_ptr<refine_menu_t>& self, system_t& system,
                  const chain_t& ancestors, const itemlike_data_t& row);

    void build() override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;
    void decide(menu2::CMenu2Item* item, const any::CAny& value, const inputter::state_t& state,
                bool flag) override;

    belongings_item_data_t* own_row;
    /// Each number of steps, with its money change.
    std::map<std::int32_t, std::int32_t> steps;

private:
    /// The row's item as the list holds it now.
    const data::item_t* current() const;
};

} // namespace pellmar::camp
