// The goods that a shop or an exchange offers.

#include "camp/facilities.h"

#include "data/info/tables.h"
#include "data/info/unit_row.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace pellmar::camp {

namespace {

/// The record whose copy is offered when a shop's list asks for the extra goods.
constexpr std::int32_t extra_goods_id = 0x080200FF;

template <class Row>
void add_list(std::vector<const info::unitinf_t*>& goods, std::span<const Row> rows)
{
    for (const Row& row : rows)
        for (const std::int32_t id : row.goods)
            if (id != 0)
                if (const info::unitinf_t* unit = info::find_unitinf(id))
                    goods.push_back(unit);
}

void add_list_key(shop_t& shop, std::int32_t key, std::int32_t mode)
{
    if (mode == 0)
        add_list(shop.goods, info::shopinf_equal_range(key));
    else if (mode == 1 || mode == 2)
        add_list(shop.goods, info::exchangeinf_equal_range(key));
}

void add_extra_goods(shop_t& shop, std::int32_t id)
{
    shop.extra_count = std::max(shop.extra_count, 0u - static_cast<std::uint32_t>(id));
    if (shop.extra_record)
        return;
    if (const info::unitinf_t* record = info::find_unitinf(extra_goods_id)) {
        shop.extra_record = std::make_shared<info::unitinf_t>(*record);
        shop.goods.push_back(shop.extra_record.get());
    }
}

/// Keeps the first of each record, in the order listed.
void drop_repeats(std::vector<const info::unitinf_t*>& goods)
{
    std::vector<const info::unitinf_t*> kept;
    for (const info::unitinf_t* unit : goods)
        if (std::find(kept.begin(), kept.end(), unit) == kept.end())
            kept.push_back(unit);
    goods = std::move(kept);
}

} // namespace

void build_goods(shop_t& shop, const std::vector<std::int32_t>& ids, std::int32_t mode)
{
    for (const std::int32_t id : ids) {
        const auto top = static_cast<std::uint32_t>(id) >> 24;
        if (top == 0) {
            add_list_key(shop, id, mode);
        } else if (top == 0xFF) {
            if (mode == 0)
                add_extra_goods(shop, id);
        } else if (const info::unitinf_t* unit = info::find_unitinf(id)) {
            shop.goods.push_back(unit);
        }
    }
    drop_repeats(shop.goods);
    std::stable_sort(shop.goods.begin(), shop.goods.end(), [](auto* a, auto* b) {
        return a->sort_order < b->sort_order;
    });
}

} // namespace pellmar::camp
