#include "battle/floor_items.h"

#include "battle/floor_creation.h"
#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "battle/unit/lower.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/drop_tables.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/item/item_generation.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"

#include <array>

namespace pellmar::battle {
namespace {

constexpr std::int32_t floors_per_stratum = 1000;
constexpr std::int32_t first_special_item = 0x06300001;
constexpr std::int32_t special_item_count = 8;
constexpr std::array<std::int32_t, 2> second_special_items = {0x0620000A, 0x0620000B};
constexpr float item_altitude = 2.0f;
constexpr stratum::dir_t item_facing = 4;

std::size_t current_stage(const system_t& system)
{
    const info::floorinf_t* row = system.floor_info.row;
    return row ? info::stage_column(row->stage_id) : 0;
}

std::int32_t reference_offset(const system_t& system, reference_kind kind)
{
    const info::difficultyinf_t& difficulty = system.difficulty;
    const std::size_t stage = current_stage(system);
    switch (kind) {
    case reference_kind::item: {
        const std::int32_t number = system.floor_info.descriptor.number;
        const std::int32_t stage_id = system.floor_info.row ? system.floor_info.row->stage_id : 0;
        return difficulty.item_reference(number, stage_id);
    }
    case reference_kind::trap: return difficulty.trap_references[stage];
    case reference_kind::reward: return difficulty.reward_references[stage];
    case reference_kind::youriki: return difficulty.youriki_references[stage];
    }
    return 0;
}

std::optional<const info::floorinf_t*>& cached_reference(system_t& system, reference_kind kind)
{
    reference_floors_t& references = system.floor_info.references;
    switch (kind) {
    case reference_kind::item: return references.item;
    case reference_kind::trap: return references.trap;
    case reference_kind::reward: return references.reward;
    default: return references.youriki;
    }
}

/// Whether a warp trap may lie on this floor.
bool is_warp_trap(const info::unitinf_t& row)
{
    return row.kind == info::unit_kind::trap &&
           (row.trap == info::trap_kind::warp || row.trap == info::trap_kind::special_warp);
}

struct trap_table_t {
    info::weighted_rows_t rows;
    bool track_unique = true;

    void drop_unique()
    {
        info::weighted_rows_t kept;
        for (const info::weighted_row_t& entry : rows.entries) {
            if (!entry.row->unique_trap)
                kept.add(entry.weight, *entry.row);
        }
        rows = std::move(kept);
        track_unique = false;
    }
};

bool place_trap(system_t& system, trap_table_t& table, const info::unitinf_t& row,
                const cell_list_t& candidates, const Interface::watch_t& actor_target)
{
    horizontal_t position = horizontal_t::none();
    stratum::dir_t dir = item_facing;
    if (!choose_cell(system, placed_object_t::of(row), position, dir, candidates, 0.0))
        return false;
    if (!make_lower(system, row, position, 0, 0, actor_target))
        return false;
    if (row.unique_trap && table.track_unique)
        table.drop_unique();
    return true;
}

std::int32_t draw_count(xorshift64_t& stream, info::count_range_t range)
{
    if (range.min >= range.max)
        return range.min;
    return Xorshift::uniform_int(stream, range.min, range.max);
}

using category_counts_t = std::array<std::int32_t, info::item_category_count + 1>;

std::int32_t category_sum(const category_counts_t& counts)
{
    std::int32_t sum = 0;
    for (std::size_t i = 1; i < counts.size(); ++i)
        sum += counts[i];
    return sum;
}

std::int32_t trim_weight(std::size_t category, std::int32_t count, bool early_floor)
{
    if (count <= 0)
        return 0;
    const bool light = category <= 5 || category == 7;
    if (early_floor && light)
        return 1;
    return count == 1 ? 2 : 3;
}

/// Takes one from a category at random until the categories add up to no more than the total.
void trim_counts(system_t& system, category_counts_t& counts)
{
    const bool early_floor = system.floor_info.descriptor.number >= 1 &&
                             system.floor_info.descriptor.number <= 3 &&
                             system.floor_info.kind() == info::floor_kind::normal;
    xorshift64_t& stream = system.streams.placement;
    while (category_sum(counts) > counts[0]) {
        std::vector<std::pair<std::int32_t, std::size_t>> weighted;
        for (std::size_t i = 1; i < counts.size(); ++i) {
            if (const std::int32_t weight = trim_weight(i, counts[i], early_floor); weight > 0)
                weighted.push_back({weight, i});
        }
        if (!early_floor) {
            xorshift64_t copy = stream;
            Xorshift::shuffle(copy, weighted);
        }
        std::int32_t total = 0;
        for (const auto& [weight, category] : weighted)
            total += weight;
        auto left = static_cast<std::int32_t>(Xorshift::uniform_below(stream, total));
        for (const auto& [weight, category] : weighted) {
            if (left < weight) {
                --counts[category];
                break;
            }
            left -= weight;
        }
    }
}

bool place_item_at_random(system_t& system, const info::unitinf_t& row,
                          const cell_list_t& candidates)
{
    horizontal_t position = horizontal_t::none();
    stratum::dir_t dir = item_facing;
    if (!choose_cell(system, placed_object_t::of(row), position, dir, candidates, 0.0))
        return false;
    return put_item(system, row, position, drop_mode::initial, found_item(system, row)).item !=
           nullptr;
}

/// A special item with the chance of the difficulty's column for this stage, drawn on the
/// shared coin.
void maybe_special_item(system_t& system, float chance, std::span<const std::int32_t> ids,
                        const cell_list_t& candidates)
{
    if (!(chance > 0) || !shared_coin(chance))
        return;
    const std::uint32_t pick = Xorshift::uniform_below(system.streams.item, ids.size());
    if (const info::unitinf_t* row = info::find_unitinf(ids[pick]))
        place_item_at_random(system, *row, candidates);
}

} // namespace

bool shared_coin(double chance)
{
    data::shared_coin_t& coin = data::shared_coin();
    coin.reset_run();
    return coin.toss(chance);
}

const info::floorinf_t* floor_at_offset(const system_t& system, std::int32_t n)
{
    const info::floorinf_t* current = system.floor_info.row;
    if (n == 0)
        return current;
    const std::int32_t f = data::get_ivalue(data::ivalue::floor_id);
    const std::int32_t step = n > 0 ? -1 : 1;
    for (std::int64_t id = std::int64_t{f} + n; id != f + step; id += step) {
        const info::floorinf_t* row = info::find_floorinf(static_cast<std::int32_t>(id));
        if (row && row->id / floors_per_stratum == f / floors_per_stratum)
            return row;
    }
    return current;
}

const info::floorinf_t* reference_floor(system_t& system, reference_kind kind)
{
    std::optional<const info::floorinf_t*>& cached = cached_reference(system, kind);
    if (!cached)
        cached = floor_at_offset(system, reference_offset(system, kind));
    return *cached;
}

put_item_t put_item(system_t& system, const info::unitinf_t& row, horizontal_t position,
                    std::int32_t mode, data::item_t item, Interface::watch_t actor_target)
{
    const bool identify =
        mode == drop_mode::initial || mode == drop_mode::dropped || mode == drop_mode::reward ||
        mode == drop_mode::fallen ||
        (mode == drop_mode::kept && item.appraisal_state() == data::appraisal::as_its_kind);
    if (identify)
        data::apply_item_knowledge(item);

    const unit::creation_t creation = unit::make_creation(system, row, position);
    const auto object = std::make_shared<litem_t>(creation, item);
    system.lowers.insert(object);

    put_item_t put{object, add_item_actor(system, *object)};
    hold_back_actor(system, put.actor, object->serial(), actor_target);
    return put;
}

void make_item_actor(system_t& system, const Interface::node_ptr& chain, const litem_t& item,
                     Interface::watch_t watched, double delay)
{
    const Interface::interface_t& facade = system.facade();
    chain->push(facade.set_altitude(item.serial(), item_altitude))
        ->push(facade.wait_watch(std::move(watched)))
        ->push(facade.wait_time(delay))
        ->push(facade.drop(item.serial(), 1.0));
}

data::item_t found_item(system_t& system, const info::unitinf_t& row)
{
    xorshift64_t& stream = system.streams.acquisition[0];
    const bool plain = row.kind == info::unit_kind::missile ||
                       row.kind == info::unit_kind::consumable ||
                       row.kind == info::unit_kind::goods;
    const info::floorinf_t* floor = plain ? nullptr : reference_floor(system, reference_kind::item);
    return data::generate_item(row, stream, floor);
}

bool btl_add_initial_item(system_t& system, bool all)
{
    const info::floorinf_t* reference = reference_floor(system, reference_kind::item);
    if (!reference)
        return false;

    // The row holds the total and categories 1 to 12; the last category, the rest, gets none.
    category_counts_t counts{};
    for (std::size_t i = 0; i < std::size(reference->items); ++i) {
        const info::count_range_t range = reference->items[i];
        counts[i] = all ? std::max<std::int32_t>({range.min, range.max, 0})
                        : std::max(draw_count(system.streams.item, range), 0);
    }
    if (!all) {
        if (counts[0] < 1)
            return false;
        trim_counts(system, counts);
    }

    const cell_list_t candidates = candidate_cells(system, {.radius = 1, .rooms_only = true});
    const std::size_t stage = current_stage(system);
    const std::array<std::int32_t, special_item_count> first_ids = [] {
        std::array<std::int32_t, special_item_count> ids{};
        for (std::int32_t i = 0; i < special_item_count; ++i)
            ids[static_cast<std::size_t>(i)] = first_special_item + i;
        return ids;
    }();
    maybe_special_item(system, system.difficulty.special_item_chances[stage], first_ids,
                       candidates);
    maybe_special_item(system, system.difficulty.second_special_item_chances[stage],
                       second_special_items, candidates);

    const std::int32_t level = reference->level;
    const std::int32_t difficulty = system.difficulty.id;
    for (const info::unitinf_t* row :
         info::fixed_entries(info::drop_list::items, level, difficulty))
        place_item_at_random(system, *row, candidates);

    const info::weighted_rows_t table =
        info::select_entries(info::drop_list::items, level, difficulty);
    bool added = false;
    if (all) {
        for (const info::weighted_row_t& entry : table.entries) {
            if (counts[static_cast<std::size_t>(info::item_category(*entry.row))] > 0)
                added = place_item_at_random(system, *entry.row, candidates) || added;
        }
        return added;
    }
    std::array<info::weighted_rows_t, info::item_category_count + 1> by_category;
    for (const info::weighted_row_t& entry : table.entries)
        by_category[static_cast<std::size_t>(info::item_category(*entry.row))].add(entry.weight,
                                                                                   *entry.row);
    for (std::size_t category = 1; category < by_category.size(); ++category) {
        for (std::int32_t k = 0; k < counts[category]; ++k) {
            if (const info::unitinf_t* row =
                    info::draw_weighted(system.streams.item, by_category[category]))
                added = place_item_at_random(system, *row, candidates) || added;
        }
    }
    return added;
}

std::int32_t add_trap(system_t& system, const info::floorinf_t* reference, std::int32_t count,
                      bool no_warp_traps, bool fixed_list, bool basic_only,
                      Interface::watch_t actor_target)
{
    if (!reference)
        reference = reference_floor(system, reference_kind::trap);
    if (!reference)
        return 0;
    const cell_list_t candidates = candidate_cells(system, {.radius = 1, .rooms_only = true});
    const std::int32_t level = reference->level;
    const std::int32_t difficulty = system.difficulty.id;

    trap_table_t table;
    const bool warps_allowed =
        !no_warp_traps && system.floor_info.kind() == info::floor_kind::normal;
    for (const info::weighted_row_t& entry :
         info::select_entries(info::drop_list::traps, level, difficulty).entries) {
        if (!warps_allowed && is_warp_trap(*entry.row))
            continue;
        if (basic_only && !(entry.row->basic_trap && !entry.row->unique_trap))
            continue;
        table.rows.add(entry.weight, *entry.row);
    }
    table.track_unique = !basic_only;

    std::int32_t placed = 0;
    if (fixed_list) {
        for (const info::unitinf_t* row :
             info::fixed_entries(info::drop_list::traps, level, difficulty))
            placed += place_trap(system, table, *row, candidates, actor_target) ? 1 : 0;
    }
    for (std::int32_t i = 0; i < count && !table.rows.entries.empty(); ++i) {
        if (const info::unitinf_t* row = info::draw_weighted(system.streams.trap, table.rows))
            placed += place_trap(system, table, *row, candidates, actor_target) ? 1 : 0;
    }
    return placed;
}

bool add_initial_traps(system_t& system, bool use_maximum, bool no_warp_traps)
{
    const info::floorinf_t* reference = reference_floor(system, reference_kind::trap);
    if (!reference)
        return false;
    const info::count_range_t range = reference->traps;
    const std::int32_t count =
        use_maximum ? std::max(range.min, range.max) : draw_count(system.streams.placement, range);
    return add_trap(system, reference, count, no_warp_traps, true, false) > 0;
}

bool add_floor_trap(system_t& system)
{
    const info::floorinf_t* reference = reference_floor(system, reference_kind::trap);
    return reference && add_trap(system, reference, 1, false, false, false) > 0;
}

} // namespace pellmar::battle
