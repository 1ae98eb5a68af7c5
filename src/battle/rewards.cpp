#include "battle/rewards.h"

#include "battle/defeat_drops.h"
#include "battle/floor_items.h"
#include "battle/interface/interface.h"
#include "battle/logic/placement.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/drop_tables.h"
#include "data/info/floor_row.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/item/item_generation.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/text/bt_text.h"
#include "data/text/text_tables.h"

#include <array>
#include <cmath>

namespace pellmar::battle {
namespace {

constexpr std::size_t slot_count = 8;
constexpr std::size_t visits = 9;
constexpr std::int32_t fill_passes = 100;
constexpr std::int32_t first_bonus_item = 0x06300001;
constexpr std::int32_t bonus_item_count = 8;
constexpr double smallest_bonus = 1.1920929e-07;
constexpr std::array<std::int32_t, 3> party_members = {10, 20, 30};
constexpr std::array<std::int32_t, 3> consumable_slots = {category_id::food, category_id::scroll,
                                                          category_id::medicine};

// By party size 1, 2 and 3: how many each slot wants, and the order in which they are visited.
constexpr std::array<std::array<std::int32_t, slot_count>, 3> wanted_by_size = {{
    {3, 0, 0, 2, 1, 1, 1, 1},
    {3, 3, 0, 2, 1, 0, 0, 0},
    {2, 2, 2, 2, 1, 0, 0, 0},
}};
constexpr std::array<std::array<std::size_t, visits>, 3> order_by_size = {{
    {4, 5, 6, 0, 0, 0, 7, 3, 3},
    {4, 1, 1, 0, 0, 0, 1, 3, 3},
    {4, 1, 1, 0, 0, 2, 2, 3, 3},
}};

struct slot_t {
    std::vector<data::item_t> candidates;
    std::int32_t wanted = 0;

    bool needs_more() const { return static_cast<std::int32_t>(candidates.size()) < wanted; }
};

std::size_t party_size()
{
    const std::int32_t size = data::ivalue_list().size() > data::ivalue::party_size
                                  ? data::get_ivalue(data::ivalue::party_size)
                                  : 1;
    return static_cast<std::size_t>(std::clamp(size, 1, 3));
}

/// The slot that an item of `row` fills, if any.
std::optional<std::size_t> slot_of(const info::unitinf_t& row, std::size_t members)
{
    switch (row.kind) {
    case info::unit_kind::weapon:
        for (std::size_t i = 0; i < members; ++i) {
            const info::unitinf_t* member = info::find_unitinf(party_members[i]);
            if (member && (member->usable_weapons & row.weapon_class) != 0)
                return i;
        }
        return std::nullopt;
    case info::unit_kind::armour: return 3;
    case info::unit_kind::accessory: return 4;
    case info::unit_kind::consumable:
        for (std::size_t i = 0; i < consumable_slots.size(); ++i) {
            if (row.category_id == consumable_slots[i])
                return 5 + i;
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

/// A candidate as its row gives it: what it is worth is drawn once it lies on the floor.
data::item_t slot_item(const info::unitinf_t& row)
{
    data::item_t item(row);
    item.count = std::max(row.initial_stack(), 1);
    return item;
}

bool excluded(const info::unitinf_t& row, bool exclude_dungeon_only)
{
    return row.never_a_reward || (exclude_dungeon_only && row.dungeon_only);
}

void fill_slots(system_t& system, std::array<slot_t, slot_count>& slots, std::size_t members,
                bool exclude_dungeon_only)
{
    const std::int32_t level = system.floor_info.level;
    const std::int32_t difficulty = system.difficulty.id;
    std::vector<info::weighted_row_t> records;
    for (const info::drop_list list : {info::drop_list::items, info::drop_list::extras}) {
        const info::weighted_rows_t table = info::select_entries(list, level, difficulty);
        records.insert(records.end(), table.entries.begin(), table.entries.end());
    }
    auto& stream =
        data::dungeon_state_for_change().streams[static_cast<std::size_t>(data::stream::drop)];
    const auto any_needed = [&] { return std::ranges::any_of(slots, &slot_t::needs_more); };
    for (std::int32_t pass = 0; pass < fill_passes && any_needed(); ++pass) {
        for (const info::weighted_row_t& record : records) {
            // Every record draws, so that leaving a row out does not move the draws of the others.
            if (!Xorshift::bernoulli(stream, record.weight) ||
                excluded(*record.row, exclude_dungeon_only))
                continue;
            const std::optional<std::size_t> slot = slot_of(*record.row, members);
            if (slot && slots[*slot].needs_more())
                slots[*slot].candidates.push_back(slot_item(*record.row));
        }
    }
}

/// Puts an item at the nearest free place round the point and shows it falling; false when
/// there is no place or the item is refused.
bool lay_reward(system_t& system, const data::item_t& item, horizontal_t point, stratum::dir_t dir)
{
    const info::unitinf_t& row = *item.info;
    const logic::place_result_t place =
        logic::find_place_near(point, dir, logic::placement_t::of(system, row));
    if (!place.found)
        return false;
    const put_item_t put = put_item(system, row, place.position, drop_mode::reward, item);
    if (!put.item)
        return false;
    // A reward is worth what the floor it lies on gives, and its kind is noted for the dungeon.
    data::dungeon_mark_once(row.id);
    put.item->item =
        data::generate_item(row, system.streams.acquisition[0], system.floor_info.row);
    const Interface::interface_t& facade = system.facade();
    if (put.actor)
        make_item_actor(system, put.actor, *put.item, {}, 0.0);
    current_chain(system)->push(facade.log(0, put.item->display_name()));
    return true;
}

void lay_bonus_item(system_t& system, horizontal_t point, stratum::dir_t dir)
{
    const std::uint32_t pick = Xorshift::uniform_below(system.streams.item, bonus_item_count);
    if (const info::unitinf_t* row =
            info::find_unitinf(first_bonus_item + static_cast<std::int32_t>(pick)))
        lay_reward(system, slot_item(*row), point, dir);
}

void lay_bonus(system_t& system, horizontal_t point, stratum::dir_t dir)
{
    const info::floorinf_t* floor = system.floor_info.row;
    if (!floor)
        return;
    double v = system.difficulty.reward_bonuses[info::stage_column(floor->stage_id)];
    if (!(v > 0))
        return;
    std::int32_t whole = 0;
    if (v > 0.9999) {
        whole = static_cast<std::int32_t>(std::floor(v + 0.00015));
        v = whole >= v ? 0.0 : v - whole;
    }
    for (std::int32_t i = 0; i < whole; ++i)
        lay_bonus_item(system, point, dir);
    if (v > 0) {
        if (Xorshift::bernoulli(system.streams.item, v))
            lay_bonus_item(system, point, dir);
    } else {
        system.streams.item.next();
    }
}

horizontal_t reward_point(const system_t& system, horizontal_t point)
{
    stratum::grid_rect_t room{};
    if (system.floor && system.floor->room_count() > 0)
        room = system.floor->room_rect(0);
    // The middle of the room, counted from its own corner rather than the floor's.
    if (point.x == no_int_value)
        point.x = room.x0 + (room.x1 - room.x0 - 1) / 2;
    else
        point.x += 2;
    if (point.z == no_int_value)
        point.z = room.z0 + (room.z1 - room.z0 - 1) / 2;
    else
        point.z += 2;
    return point;
}

std::int32_t drop_of(system_t& system, std::int32_t drop_code)
{
    if (drop_code == 0)
        return 0;
    if (const std::int32_t kotodama = kotodama_drop(system, drop_code, true); kotodama != 0)
        return (kotodama >> 20) & 15;
    const std::int32_t youkon = youkon_drop(system, true, false);
    if (youkon == drop_result::none)
        return 0;
    const std::int32_t count = youkon_drop_count(system, youkon);
    return count >= 1 ? -count : 0;
}

// Log texts of the pop-ups.
constexpr std::int32_t kotodama_text = 211;
constexpr std::int32_t one_youkon_text = 212;
constexpr std::int32_t youkon_text = 213;
constexpr double popup_log_wait = 0.5;

void queue_popup_line(system_t& system, bt_text_t text, std::uint64_t sort_key)
{
    if (text.empty())
        return;
    const Interface::interface_t& facade = system.facade();
    current_chain(system)->push(facade.wait_time(popup_log_wait))
        ->push(facade.log(sort_key, text.text()));
}

} // namespace

std::int32_t kotodama_popup_code(std::int32_t number, std::int32_t level)
{
    constexpr std::uint32_t low_bits = 0x00FFFFFF;
    constexpr std::uint32_t kotodama_bit = 0x08000000;
    const std::uint32_t low = static_cast<std::uint32_t>(number) & low_bits;
    const std::uint32_t packed = (low - low % 10) | ((static_cast<std::uint32_t>(level) & 15) << 20);
    if (number == 0 || packed == 0)
        return 0;
    return static_cast<std::int32_t>(packed | kotodama_bit);
}

void btl_popup_kotodama(system_t& system, std::int32_t kotodama, bool log, const unit_t& unit)
{
    current_chain(system)->push(system.facade().popup_kotodama(kotodama, unit.position()));
    if (!log || kotodama == 0)
        return;
    bt_text_t text = bt_text_expand(kotodama_text);
    // The history keeps the line with the use that gained the word.
    queue_popup_line(system,
                     std::move(bt_text_format(text, text_tag::str, bt_name(kotodama).view())),
                     logic::use_serial);
}

void btl_popup_youkon(system_t& system, std::int32_t amount, bool log, const unit_t& unit)
{
    current_chain(system)->push(system.facade().popup_youkon(unit.position()));
    if (!log || amount <= 0)
        return;
    bt_text_t text = bt_text_expand(amount == 1 ? one_youkon_text : youkon_text);
    if (amount != 1)
        text.number(amount);
    queue_popup_line(system, std::move(text), 0);
}

std::int32_t btl_add_reward_item(system_t& system, horizontal_t point, stratum::dir_t dir,
                                 double bonus, std::int32_t drop_code, bool exclude_dungeon_only)
{
    const xorshift64_t item_stream = system.streams.item;
    const auto acquisition = system.streams.acquisition;

    point = reward_point(system, point);
    if (!stratum::is_dir(dir))
        dir = stratum::dir::south;
    const std::size_t members = party_size();
    std::array<slot_t, slot_count> slots;
    for (std::size_t i = 0; i < slot_count; ++i)
        slots[i].wanted = wanted_by_size[members - 1][i];
    fill_slots(system, slots, members, exclude_dungeon_only);

    for (const std::size_t index : order_by_size[members - 1]) {
        std::vector<data::item_t>& candidates = slots[index].candidates;
        while (!candidates.empty()) {
            const data::item_t item = candidates.front();
            candidates.erase(candidates.begin());
            if (lay_reward(system, item, point, dir))
                break;
        }
    }
    if (bonus >= smallest_bonus)
        lay_bonus(system, point, dir);
    const std::int32_t result = drop_of(system, drop_code);

    system.streams.item = item_stream;
    system.streams.acquisition = acquisition;
    return result;
}

} // namespace pellmar::battle
