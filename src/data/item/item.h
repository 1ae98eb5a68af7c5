#pragma once

#include "data/info/unit_row.h"

#include <array>
#include <cstdint>
#include <vector>

class binary_writer_t;
class tagged_value_t;

namespace pellmar::data {

/// The answer of a test on an item. Scripts see these numbers.
enum class item_code : std::int32_t {
    immovable = -1,
    ok = 0,
    invalid = 1,
    nothing_selected = 2,
    wrong_list = 3,
    outside = 4,
    full = 5,
    same_list = 6,
    unsuitable = 7,
    no_unit = 8,
    locked = 9,
};

/// How much the party knows of an item. Only known items stack.
enum class appraisal : std::uint32_t { as_its_kind = 0, unappraised = 1, appraised = 2 };

/// Bits of `item_t::flags`. Those not named are the scripts' own.
namespace item_flag {
enum : std::uint32_t {
    equipment = 0x001,
    unappraised = 0x008,
    appraised = 0x010,
    locked = 0x020,
    rustproof = 0x200,
};
}

/// Abilities that can be appended to weapons and armour.
namespace append_id {
enum : std::int32_t {
    keen = 1,
    poison = 3,
    paralysis = 4,
    confusion = 5,
    sleep = 6,
    blindness = 7,
    silence = 8,
    slow = 9,
    rustproof = 19, ///< A flag: it takes no slot.
    curse = 41,     ///< Locks the item and takes no slot.
};
}

/// The id under which an append has its passive rows and its name.
constexpr std::int32_t append_owner_id(std::int32_t append)
{
    return passive_owner::append | (append & 0xFFFF);
}

/// A piece of equipment, or a stack of any other item.
struct item_t {
    std::int32_t id = 0; ///< 0 for no item.
    const info::unitinf_t* info = nullptr;
    std::uint32_t flags = 0;

    std::int32_t count = 1; ///< Always 1 for equipment.
    float rot = 0;          ///< How far a stack has aged.

    std::int32_t wearer = 0; ///< The unit id of whoever wears it.
    std::int32_t refine = 0;
    std::array<std::int32_t, 2> appends{}; ///< Below 1 in an empty slot.

    item_t() = default;
    /// One new piece.
    explicit item_t(const info::unitinf_t& row, appraisal state = appraisal::as_its_kind);

    bool empty() const { return id == 0; }
    bool is_equipment() const { return (flags & item_flag::equipment) != 0; }
    bool is_worn() const { return is_equipment() && wearer != 0; }
    bool is_locked() const { return is_equipment() && (flags & item_flag::locked) != 0; }
    /// Worn and locked: it cannot be taken off, dropped or thrown.
    bool is_stuck() const { return is_worn() && is_locked(); }
    bool is_rustproof() const { return is_equipment() && (flags & item_flag::rustproof) != 0; }
    /// `none` without a row.
    info::unit_kind kind() const { return info ? info->kind : info::unit_kind::none; }
    /// At least 1.
    std::int32_t stack_limit() const;

    void set_flag(std::uint32_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

    appraisal appraisal_state() const;
    /// Does nothing to an empty item.
    void set_appraisal(appraisal state);
    bool is_identified() const;
    bool needs_appraisal() const { return !empty() && !is_identified(); }

    /// Alike but for count, rot and wearer.
    bool same_item(const item_t& other) const;
    /// Alike in count and rot as well.
    bool same_stack(const item_t& other) const;
    /// Whether this entry can take more of `other`.
    bool stacks_with(const item_t& other) const;

    /// Whether the unit could wear it, whatever it wears now.
    item_code equip_check(std::int32_t unit_id) const;

    /// Whether the refine value can move in the direction of `sign`; 0 counts as up.
    bool can_refine(std::int32_t sign) const;
    /// Moves the refine value within its limits and returns by how much.
    std::int32_t add_refine(std::int32_t delta);

    bool has_append(std::int32_t append) const;
    int append_count() const;
    /// The `append_owner_id` of each append, and of being rustproof.
    std::vector<std::int32_t> ability_ids() const;
    bool can_add_append(std::int32_t append) const;
    /// With no slot free one is given up, at random when either would do. True when it changed.
    bool add_append(std::int32_t append);

    /// As one array.
    void store(binary_writer_t& writer) const;
    static item_t restore(const tagged_value_t& stored);
};

/// True for an empty item too: nothing is known of what is not there.
inline bool item_is_unidentified(const item_t& item)
{
    return !item.is_identified();
}

/// The furthest that a refine value goes either way.
std::int32_t refine_limit();

/// The flags and the appends of an item as the one word that scripts read and write.
std::uint32_t script_flags(const item_t& item);
void set_script_flags(item_t& item, std::uint32_t word);
/// The same word for what every item of a kind has.
std::uint32_t static_script_flags(const info::unitinf_t& row);

} // namespace pellmar::data
