#pragma once

#include "data/item/item_list.h"

/// What items are worth, in a fight and in a shop.
namespace pellmar::data {

/// The parts of the figure in an item's description; all zero but for weapons, armour and
/// missiles.
struct item_figures_t {
    double refine = 0;
    double power = 0;
};
item_figures_t item_figures(const item_t& item);

/// What the item adds to the statistics of a wearer whose own are `base`: its figures go to
/// attack, magic or defence, and its bonuses wherever they say.
info::stats_t item_stats(const item_t& item, const info::stats_t& base);

/// The same for all that a unit wears.
info::stats_t item_equipment_bonus(std::int32_t unit_id, const item_list_t& list,
                                   const info::stats_t& base);

/// For sorting equipment: one for each append, and one more when it is rustproof.
std::int32_t item_grade(const item_t& item);

/// An item's price word holds two prices: its coins in the bits below `exchange_price_shift`,
/// and above them what an exchange asks for it in tokens.
inline constexpr int exchange_price_shift = 21;
std::int32_t coin_price(const info::unitinf_t& record);
std::int32_t exchange_price(const info::unitinf_t& record);

/// What a shop asks for one piece.
std::int32_t item_price(const item_t& item);
/// What a shop pays for one piece: at least 1 for anything that has a price.
std::int32_t scale_by_config_factor(const item_t& item);

/// The cost of reaching each refine value, and each level of training; element 0 is 0.
std::vector<std::int32_t> refine_cost_table();

} // namespace pellmar::data
