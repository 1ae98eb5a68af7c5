#pragma once

#include <cstdint>

/// The ids that the rules know by name. Everything else about them is in the tables.
namespace pellmar {

/// What an id names, told by its top byte.
namespace id_class {
enum : std::int32_t {
    unit = 0x00,
    trap = 0x01,
    first_item = 0x02,
    last_item = 0x08,
    skill = 0x10,
    summon_skill = 0x12,
    support_skill = 0x13,
    deviltry_skill = 0x14,
    condition = 0x24,
    stage = 0x25,
};
}

constexpr std::int32_t id_class_of(std::int32_t id)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) >> 24);
}

constexpr bool is_item_id(std::int32_t id)
{
    return id_class_of(id) >= id_class::first_item && id_class_of(id) <= id_class::last_item;
}

/// The id shared by all colour variants of a unit.
constexpr std::int32_t species_of(std::int32_t unit_id)
{
    return unit_id / 10 * 10;
}

/// The last digit of the variant in which a shape-changer joins the party.
inline constexpr std::int32_t companion_variant = 3;

/// The members of the party.
namespace member_id {
enum : std::int32_t { first = 10, second = 20, third = 30 };
}

/// Item categories: what an unidentified item is known as.
namespace category_id {
enum : std::int32_t {
    blade = 0x21000020,
    polearm = 0x21000021,
    gauntlet = 0x21000022,
    bow = 0x21000023,
    staff = 0x21000024,
    armour = 0x21000030,
    accessory = 0x21000040,
    missile = 0x21000050,
    food = 0x21000060,
    scroll = 0x21000061,
    medicine = 0x21000062,
    talisman = 0x21000063,
    ring = 0x21000080,
    amulet = 0x21000081,
    own_look = 0x21FFFFFF, ///< In a row's look field: the row's own id.
};
}

namespace condition_id {
enum : std::int32_t {
    poison = 0x24000001,
    paralysis = 0x24000002,
    confusion = 0x24000003,
    sleep = 0x24000004,
    silence = 0x24000005,
    blindness = 0x24000006,
    hold = 0x24000007,
    slow = 0x24000008,
    haste = 0x24000009,
    attack_up = 0x2400000A,
    attack_down = 0x2400000B,
    defence_up = 0x2400000C,
    defence_down = 0x2400000D,
    magic_up = 0x2400000E,
    magic_down = 0x2400000F,
    seal = 0x24000010,
    polymorph = 0x24000011,
    mutant = 0x24000012,
    rust = 0x24000014, ///< Never lasts: it wears the target's weapon down instead.
    focus = 0x24000015,
    attack_drained = 0x24000017,
    magic_drained = 0x24000018,
    lurking = 0x24000019,
    barrier = 0x2400001A,
    regeneration = 0x2400001B,
    famine = 0x2400001E, ///< Shown on floors where hunger runs faster.
    frailty = 0x2400001F,
    frenzy = 0x24000021,
    fear = 0x24000022,
    mirror = 0x24000023,
    fleeting = 0x24000028, ///< Its holder leaves the floor when it ends.
    guest = 0x2400002B,
    growth = 0x2400002D,
    resistance_icon = 0x2400002E,
    hushed_floor = 0x2400002F, ///< Appended to every real target while the floor is silenced.
    form_swap = 0x24000032,
    watchful = 0x24000034,
    shrink = 0x24000035,
    keen = 0x24000036,
    enraged = 0x24000037,
    stunted = 0x24000038, ///< Blocks `growth`.
    transformed = 0x24010003,
};
}

/// The three dungeons with rules of their own.
namespace stage_id {
enum : std::int32_t { first_maze = 0x25100008, second_maze = 0x25100009, solitude = 0x2510000A };
}

/// Owners of passive rows that are not a unit, an item, a skill or a condition.
namespace passive_owner {
enum : std::int32_t {
    partner = 0x2C000001, ///< What the members teach one another.
    youkon = 0x2C010000,  ///< Plus 0x100 times the part, plus the point.
    append = 0x2C020000,  ///< Plus the append id.
};
}

} // namespace pellmar
