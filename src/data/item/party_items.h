#pragma once

#include "data/item/item_list.h"

/// What happens to the party's items as a whole.
namespace pellmar::data {

/// Takes up to `count` of an id from the bag; true when there was any.
bool remove_items(std::int32_t id, std::int32_t count);

/// Marks every entry of the id in the bag as appraised.
void set_item_appraised(std::int32_t id);
/// Appraises an item whose kind has been appraised before on this expedition.
void apply_item_knowledge(item_t& item);

/// On coming home: everything is known, nothing is locked, and absent members wear nothing.
void reset_item_marks();
void erase_dungeon_items();
/// On defeat, unless it was a sacrifice. False when it was.
bool lose_items(bool worn_too);

/// Which entries of the bag go to the storage. Any other number means all.
enum class storage_mode : std::int32_t { none = 0, auto_stored = 1, all_but_worn = 2, all = 3 };

std::int32_t count_bag_entries(storage_mode mode);
/// The first refusal that `store_all` would ignore.
item_code can_store_all(storage_mode mode);
/// False when an entry could not be moved.
bool store_all(storage_mode mode);

/// The ids of the weapon, armour and accessory that a unit wears; 0 for none.
using equipment_key_t = std::array<std::int32_t, 3>;
equipment_key_t equipment_key(std::int32_t unit_id);

/// In a pattern 0 accepts anything, an id that id, and a negated id every other.
bool sign_pattern_match(const equipment_key_t& values, const equipment_key_t& pattern);

/// The first of the bits of `ivalue::unlocks` that are storage expansions.
inline constexpr int first_expansion_bit = 12;
inline constexpr int expansion_bit_count = 19;

/// One step by which the storage can be enlarged.
struct storage_expansion_t {
    std::int32_t capacity = 0;
    std::int32_t price = 0;
};

/// The script's settings for the storage.
struct storage_settings_t {
    std::int32_t capacity = 0;
    std::vector<storage_expansion_t> expansions;
};
storage_settings_t storage_settings();

/// How many expansions have been bought in a row; -1 when there is none left to buy.
std::int32_t next_expansion_index();
/// Sets the storage's limit from the expansions that have been bought.
void recompute_storage_capacity();
/// What buying the item sets in `ivalue::unlocks`; 0x80000000 when it is no such goods. For a
/// storage expansion it is the next one's bit, and 0 when none is left.
std::uint32_t unlock_mask(const info::unitinf_t& row);

} // namespace pellmar::data
