#include "data/item/item_value.h"

#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/item/party_items.h"
#include "data/state/level_state.h"

#include <algorithm>
#include <cmath>

namespace pellmar::data {
namespace {

namespace entry = config::entry;

std::size_t figure_stat(const info::unitinf_t& row)
{
    if (row.kind == info::unit_kind::armour)
        return info::stat::defence;
    return row.is_magic_weapon() ? info::stat::magic : info::stat::attack;
}

/// A price that was positive stays at least 1.
std::int32_t scale_price(std::int32_t price, double factor)
{
    return price > 0 ? std::max(real_to_int(std::min<double>(price * factor, INT32_MAX)), 1) : 0;
}

std::int32_t next_expansion_price()
{
    const std::int32_t next = next_expansion_index();
    return next >= 0 ? storage_settings().expansions.at(next).price : 0;
}

int sale_factor_entry(info::unit_kind kind)
{
    if (kind == info::unit_kind::weapon)
        return entry::weapon_sale_factor;
    return kind == info::unit_kind::armour ? entry::armour_sale_factor : entry::sale_factor;
}

} // namespace

item_figures_t item_figures(const item_t& item)
{
    if (item.kind() == info::unit_kind::missile)
        return {.power = item.info->power};
    if (item.info && item.info->is_refinable())
        return {.refine = static_cast<double>(item.refine), .power = item.info->power};
    return {};
}

info::stats_t item_stats(const item_t& item, const info::stats_t& base)
{
    info::stats_t stats{};
    if (!item.info || !item.info->is_item())
        return stats;

    const item_figures_t figures = item_figures(item);
    stats[figure_stat(*item.info)] = figures.power + figures.refine;
    for (std::size_t k = 0; k < std::size(item.info->bonus_values); ++k) {
        if (const auto bonus = item.info->bonus(k))
            stats[bonus->stat] += bonus->value * (bonus->is_rate ? base[bonus->stat] : 1.0);
    }
    return stats;
}

info::stats_t item_equipment_bonus(std::int32_t unit_id, const item_list_t& list,
                                   const info::stats_t& base)
{
    info::stats_t total{};
    for (const item_t& item : list) {
        if (item.is_worn() && item.wearer == unit_id)
            total = info::add_stats(total, item_stats(item, base));
    }
    return total;
}

std::int32_t item_grade(const item_t& item)
{
    return item.append_count() + (item.is_rustproof() ? 1 : 0);
}

std::int32_t coin_price(const info::unitinf_t& record)
{
    return record.price & ((1 << exchange_price_shift) - 1);
}

std::int32_t exchange_price(const info::unitinf_t& record)
{
    return record.price >> exchange_price_shift;
}

std::int32_t item_price(const item_t& item)
{
    if (!item.info || !item.info->is_item())
        return 0;
    if (item.info->is_stackable_kind() && item.info->use == info::item_use::expand_storage)
        return next_expansion_price();
    return scale_price(coin_price(*item.info),
                       1.0 + item.refine * btconfig_double(entry::refine_price_rate, 0.125));
}

std::int32_t scale_by_config_factor(const item_t& item)
{
    return scale_price(item_price(item), btconfig_double(sale_factor_entry(item.kind()), 0.5));
}

std::vector<std::int32_t> refine_cost_table()
{
    constexpr double rounding = 10.0;
    const std::int32_t last = std::clamp(refine_limit(), 1, uncapped_level);
    const double factor = btconfig_double(entry::cost_factor, 1.0);
    const double addend = btconfig_int(entry::cost_addend, 100);

    std::vector<std::int32_t> costs(last + 1);
    costs[last] = btconfig_int(entry::cost_top, 999999);
    for (std::int32_t level = last - 1; level >= 1; --level) {
        const double cost = std::min<double>(costs[level + 1] * factor + addend, INT32_MAX);
        costs[level] = real_to_int(std::trunc(cost / rounding) * rounding);
    }
    return costs;
}

} // namespace pellmar::data
