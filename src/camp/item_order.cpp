#include "camp/item_order.h"

#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::camp {
namespace {

using data::item_t;

constexpr std::uint32_t last_key = 0xFFFFFFFEu;
constexpr std::uint32_t other_member = 0x1000000u;
constexpr std::uint32_t wearable = 0x2000000u;
constexpr std::uint32_t member_mask = 0xFFFFFFu;
constexpr std::int32_t no_row = std::numeric_limits<std::int32_t>::max();
constexpr std::ptrdiff_t insertion_run = 32;

/// Who wears it, or who could: smaller keys stand first.
std::uint32_t equipment_key(const item_t& item, std::int32_t player)
{
    if (!item.is_equipment())
        return last_key;
    if (item.wearer != 0) {
        const auto wearer = static_cast<std::uint32_t>(item.wearer) & member_mask;
        return (item.wearer != player ? other_member : 0u) + wearer;
    }
    if (item.kind() == info::unit_kind::weapon &&
        item.equip_check(player) == data::item_code::ok)
        return wearable + (static_cast<std::uint32_t>(player) & member_mask);
    return last_key;
}

std::int32_t sort_order(const item_t& item)
{
    return item.info ? item.info->sort_order : no_row;
}

std::int32_t kind_order(const item_t& item)
{
    return item.info ? static_cast<std::int32_t>(item.info->kind) : no_row;
}

/// What the item adds to the player's statistics, as one whole number.
std::int32_t strength(const item_t& item, const info::stats_t& stats)
{
    const info::stats_t added = data::item_stats(item, stats);
    double sum = 0.0;
    for (const double value : added)
        sum += value;
    return static_cast<std::int32_t>(std::nearbyint(sum));
}

/// Three ways: -1 when `a` stands first, 1 when `b` does, 0 when this step does not decide.
template <class T>
int compare(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

/// How strongly an item's use hurts: its rate times its amount, and the attacker's value that the
/// amount adds.
double attack_strength(const info::skillinf_t& effect, const info::stats_t& stats)
{
    const info::attack_params_t& attack = effect.attack;
    double base = effect.reals[1];
    if (!attack.fixed_damage) {
        if (attack.from_max_hp)
            base += stats[0];
        else if (attack.from_hp)
            base += stats[0] * 0.5;
        else
            base += attack.magical ? stats[3] : stats[1];
    }
    return std::max(1.0, std::max(1.0, base) * static_cast<double>(effect.reals[0]));
}

/// How much an item's use restores: a factor of one of the user's values, an addend, a scale.
double repair_strength(const info::skillinf_t& effect, const info::stats_t& stats)
{
    const std::int32_t selector = effect.params[2];
    const double stat = selector >= 1 && selector <= 4 ? stats[selector - 1] : 0.0;
    return std::max(1.0, (effect.reals[0] * stat + effect.reals[1]) * effect.reals[2]);
}

/// Compares the uses of two items that are no equipment: two attacks, or two repairs of one
/// value. 0 when their uses do not compare.
int compare_uses(const item_t& a, const item_t& b, const info::stats_t& stats)
{
    const info::skillinf_t* ea = info::find_skillinf(a.id);
    const info::skillinf_t* eb = info::find_skillinf(b.id);
    if (!ea || !eb || ea->type != eb->type)
        return 0;
    if (ea->type == info::action_type::attack)
        return compare(attack_strength(*ea, stats), attack_strength(*eb, stats));
    if (ea->type == info::action_type::repair && ea->params[1] == eb->params[1])
        return compare(repair_strength(*ea, stats), repair_strength(*eb, stats));
    return 0;
}

/// The steps from the table's order on, for items that may both be unidentified.
int compare_by_table(const item_t& a, const item_t& b, const info::stats_t& stats)
{
    if (const int c = compare(sort_order(a), sort_order(b)))
        return c;
    if (const int c = compare(kind_order(a), kind_order(b)))
        return c;
    const bool weapons =
        a.kind() == info::unit_kind::weapon && b.kind() == info::unit_kind::weapon;
    if (weapons)
        if (const int c = compare(a.info->weapon_class, b.info->weapon_class))
            return c;
    if (a.is_equipment() && b.is_equipment())
        if (const int c = compare(data::item_grade(b), data::item_grade(a)))
            return c;
    if (a.is_identified() && b.is_identified()) {
        const bool both_missiles =
            a.kind() == info::unit_kind::missile && b.kind() == info::unit_kind::missile;
        if ((a.is_equipment() && b.is_equipment()) || both_missiles) {
            if (const int c = compare(strength(a, stats), strength(b, stats)))
                return c;
        } else if (!a.is_equipment() && !b.is_equipment()) {
            if (const int c = compare_uses(a, b, stats))
                return c;
        }
        if (const int c = compare(a.is_equipment(), b.is_equipment()))
            return c;
    }
    if (!a.is_equipment() && !b.is_equipment())
        return compare(b.count, a.count);
    return 0;
}

template <class Less>
void insertion_sort(std::vector<item_t>::iterator first, std::vector<item_t>::iterator last,
                    const Less& less)
{
    for (auto it = first; it != last; ++it) {
        item_t moving = std::move(*it);
        auto hole = it;
        while (hole != first && less(moving, *(hole - 1))) {
            *hole = std::move(*(hole - 1));
            --hole;
        }
        *hole = std::move(moving);
    }
}

/// Merges the sorted runs [first, middle) and [middle, last); on a tie the left one goes first.
template <class Less>
void merge_runs(std::vector<item_t>::iterator first, std::vector<item_t>::iterator middle,
                std::vector<item_t>::iterator last, const Less& less)
{
    std::vector<item_t> left(std::make_move_iterator(first), std::make_move_iterator(middle));
    auto from_left = left.begin();
    auto from_right = middle;
    auto out = first;
    while (from_left != left.end() && from_right != last)
        *out++ = less(*from_right, *from_left) ? std::move(*from_right++)
                                               : std::move(*from_left++);
    std::move(from_left, left.end(), out);
}

} // namespace

bool item_order_less::operator()(const item_t& a, const item_t& b) const
{
    if (const int c = compare(equipment_key(a, player), equipment_key(b, player)))
        return c < 0;
    const bool a_known = a.is_identified();
    const bool b_known = b.is_identified();
    const bool other_groups =
        a.info && b.info && a.info->category_id != b.info->category_id;
    // Unidentified items of one group look alike, so they keep their order.
    if ((!a_known || !b_known) && !other_groups)
        return a_known && !b_known;
    return compare_by_table(a, b, stats) < 0;
}

void organize_items(std::vector<item_t>& items, std::int32_t player, const info::stats_t& stats)
{
    const item_order_less less{player, stats};
    const auto count = static_cast<std::ptrdiff_t>(items.size());
    for (std::ptrdiff_t at = 0; at < count; at += insertion_run)
        insertion_sort(items.begin() + at, items.begin() + std::min(at + insertion_run, count),
                       less);
    for (std::ptrdiff_t width = insertion_run; width < count; width *= 2)
        for (std::ptrdiff_t at = 0; at + width < count; at += 2 * width)
            merge_runs(items.begin() + at, items.begin() + at + width,
                       items.begin() + std::min(at + 2 * width, count), less);
}

} // namespace pellmar::camp
