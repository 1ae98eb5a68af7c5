#pragma once

#include "data/info/ids.h"
#include "data/info/row_parts.h"

#include <optional>

namespace pellmar::info {

enum class unit_kind : std::int32_t {
    none = 0,
    creature = 1, ///< An enemy; once captured, a companion.
    member = 2,   ///< Never placed by the floor's population.
    portal = 3,  ///< Stairs and exits: never removed, and not stopped by a trap seal.
    trap = 4,    ///< A floor trap: found when passed over, avoided by chance or by a friend.
    fixture = 5, ///< Lies on the floor and is listed underfoot, but is not sprung.
    missile = 6,
    weapon = 7,
    armour = 8,
    accessory = 9,
    consumable = 10,
    goods = 11,
    zone = 12,
};

/// What stepping on a floor object leads to.
enum class trap_kind : std::int32_t {
    plain = 0,
    exit = 2,
    warp = 3,
    special_warp = 4,
    limited = 5, ///< Lasts for `trap_uses` turns or uses.
};

/// What using an item asks of the menus besides its skill.
enum class item_use : std::int32_t {
    plain = 0,
    appraise = 1,
    summon = 2,
    improve = 3, ///< Applies its effect to another item.
    improve_worn = 4,
    unlock = 5,
    transfer = 6,
    expand_storage = 7,
};

/// Bits of `weapon_class` and `usable_weapons`.
namespace weapon_class {
enum : std::uint32_t { blade = 0x01, polearm = 0x02, gauntlet = 0x04, bow = 0x08, staff = 0x10 };
}

/// One of the four statistic bonuses of an item.
struct stat_bonus_t {
    std::size_t stat;
    bool is_rate; ///< A fraction of the wearer's base statistic, not a flat amount.
    float value;
};

/// A row of "btUnit": a unit, a floor object or an item. The three share some words.
struct unitinf_t {
    std::int32_t id;
    std::int32_t race_id; ///< The element of a unit or a weapon.
    union {
        std::int32_t look_id;     ///< Units and objects: read it through `look()`.
        std::int32_t category_id; ///< Items; also the number of their picture.
    };
    unit_kind kind;
    std::int32_t size; ///< The side of the square it covers, in cells.
    union {
        std::uint32_t usable_weapons; ///< Units: `weapon_class` bits.
        trap_kind trap;               ///< Objects.
        std::int32_t price;           ///< Items.
    };
    union {
        std::int32_t step_frames;   ///< Units: the length of a step, in 1/30 s.
        std::int32_t trap_skill_id; ///< Objects.
        std::int32_t max_stack;     ///< Stackable kinds: read it through `stack_limit()`.
        std::uint32_t weapon_class; ///< Weapons.
    };
    union {
        std::int32_t family_id;      ///< Units.
        std::int32_t trap_effect_id; ///< Objects.
        std::int32_t found_stack;    ///< Stackable kinds: read it through `initial_stack()`.
    };
    union {
        struct {
            std::int8_t exp_halvings; ///< Units.
            std::uint8_t base_level;  ///< Units: the level at which a companion joins.
        };
        std::int32_t trap_uses; ///< Objects.
        item_use use;           ///< Stackable kinds.
    };
    union {
        std::int32_t trap_target;  ///< Objects: where an exit leads unless told otherwise.
        std::uint32_t unlock_bits; ///< Goods: what buying them sets in `ivalue::unlocks`.
    };
    union {
        std::int32_t growth_id;          ///< Units and objects.
        std::uint32_t bonus_descriptors; ///< Items: read them through `bonus()`.
    };
    union {
        struct {
            float base_stats[4]; ///< Units and objects: the statistics at level 1.
            float experience;    ///< Units: what defeating one is worth; NaN for nothing.
        };
        struct {
            float power;           ///< Items: attack or defence before refining.
            float bonus_values[4]; ///< Items.
        };
    };
    std::int32_t sort_order;

    bool known : 1;        ///< Needs no appraisal, and therefore stacks.
    bool dungeon_only : 1; ///< Has no price and does not leave the dungeon.
    bool cursed : 1;       ///< Locks itself on whoever puts it on.
    bool two_appends : 1;
    std::uint8_t : 2;
    bool report_marked : 1; ///< Items: listed at the head of the developer's state report.
    bool throwable : 1;

    bool lost_on_defeat : 1;
    bool not_importable : 1;
    bool auto_stored : 1; ///< Put into storage on coming home.
    bool dropped_by_scenery : 1;
    bool faces_two_ways : 1;     ///< Is placed facing direction 3 or 5.
    bool quick_death : 1;        ///< No pause after the dying motion.
    bool explosive : 1;          ///< Has 1 HP; a killing blow primes it, and it dies unannounced.
    bool expands_skill_sets : 1; ///< Its AI unfolds a `skill_set` entry.

    bool shown_as_zone : 1;
    bool scenery : 1;          ///< No real target: takes no conditions and blocks routes.
    bool waits_for_death : 1;  ///< The presentation waits for its dying motion.
    bool lingers : 1;          ///< Its actions settle a little longer.
    bool threat_sensitive : 1; ///< Backs away from what could hit it.
    bool voiced : 1;           ///< Speaks and cries out.
    bool ignores_zones : 1;    ///< Floor objects under it do nothing to its HP.
    bool carries_nothing : 1;

    bool laid_hidden : 1;
    bool spent_when_sprung : 1;
    bool basic_trap : 1;       ///< On an item this is `used_by_throwing()`.
    bool unobtrusive : 1;      ///< Is not listed underfoot and stops no walk.
    bool camera_on_player : 1; ///< Its skills may turn the camera to the player.
    bool boss_as_species : 1;  ///< Only the last one of the species counts as the boss.
    bool unique_trap : 1;      ///< At most one such trap to a floor.
    bool never_a_reward : 1;

    bool short_patrol : 1;
    bool steals_only_food : 1;
    bool plain_when_transformed : 1; ///< Does not gain `condition_id::transformed`.
    bool long_reach : 1;
    std::uint8_t : 2;
    bool attacks_with_magic : 1; ///< The physical rules follow the magical bit.
    bool attracts_terrain_object : 1;

    std::uint8_t : 1;
    bool may_carry_rescue : 1;
    bool guest : 1; ///< Joins for a while only, at a borrowed level, and has no youriki.
    std::uint8_t : 3;
    bool no_mutant_drop : 1;
    bool passes_scenery : 1;

    bool sets_off_explosives : 1;
    bool sweet : 1;
    std::uint8_t : 1;
    bool shape_changer : 1; ///< Its colour variants are one companion and share all progress.
    bool wary : 1;
    bool thorough : 1; ///< Weighs its skills as a boss does on the second pass.
    bool no_kotodama : 1;
    bool has_aura : 1;

    bool shows_all_conditions : 1;
    bool floor_wide_reach : 1;
    bool minor_boss : 1; ///< Does not keep its followers on the floor.
    std::uint8_t : 5;

    /// The id under which its puppet and motions are kept.
    std::int32_t look() const { return look_id == category_id::own_look ? id : look_id; }

    bool is_item() const { return kind >= unit_kind::missile && kind <= unit_kind::goods; }
    bool is_equipment() const { return kind >= unit_kind::weapon && kind <= unit_kind::accessory; }
    bool is_stackable_kind() const { return is_item() && !is_equipment(); }
    /// Weapons and armour, which have a refine value and take appends.
    bool is_refinable() const { return kind == unit_kind::weapon || kind == unit_kind::armour; }
    bool is_trap_like() const
    {
        return (kind >= unit_kind::portal && kind <= unit_kind::fixture) || kind == unit_kind::zone;
    }
    /// Whether it is an item of the category; goods belong to none.
    bool is_of_category(std::int32_t category) const
    {
        return is_item() && kind != unit_kind::goods && category_id == category;
    }
    bool is_magic_weapon() const
    {
        return kind == unit_kind::weapon && (weapon_class & weapon_class::staff) != 0;
    }
    bool used_by_throwing() const { return basic_trap; }

    std::int32_t stack_limit() const { return is_stackable_kind() ? max_stack : 1; }
    std::int32_t initial_stack() const { return is_stackable_kind() ? found_stack : 1; }
    std::size_t append_slots() const { return is_equipment() ? (two_appends ? 2 : 1) : 0; }

    /// Of equipment: 0 for a weapon, 1 for armour, 2 for an accessory.
    std::size_t equipment_slot() const
    {
        return static_cast<std::size_t>(kind) - static_cast<std::size_t>(unit_kind::weapon);
    }

    /// Bonus `k` (0 to 3) of an item, when it has one.
    std::optional<stat_bonus_t> bonus(std::size_t k) const;
};
static_assert(sizeof(unitinf_t) == 76);

/// An item of kinds 6 to 10 (not goods) of the food, scroll or talisman category.
inline bool skillinf_is_special_60(const unitinf_t& row)
{
    return row.kind >= unit_kind::missile && row.kind <= unit_kind::consumable &&
           row.category_id == category_id::food;
}
inline bool skillinf_is_special_61(const unitinf_t& row)
{
    return row.kind >= unit_kind::missile && row.kind <= unit_kind::consumable &&
           row.category_id == category_id::scroll;
}
inline bool skillinf_is_special_63(const unitinf_t& row)
{
    return row.kind >= unit_kind::missile && row.kind <= unit_kind::consumable &&
           row.category_id == category_id::talisman;
}

/// The groups into which a floor's items are counted: 1 to 5 weapons by class, 6 missiles,
/// 7 armour, 8 accessories, 9 to 12 the four consumable categories, 13 the rest.
int item_category(const unitinf_t& row);
inline constexpr int item_category_count = 13;

} // namespace pellmar::info
