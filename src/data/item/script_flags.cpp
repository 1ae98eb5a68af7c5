#include "data/info/tables.h"
#include "data/item/item.h"
#include "data/passive/passive_table.h"

namespace pellmar::data {
namespace {

/// An append as scripts see it, and the condition that a kind inflicts to count as having it.
struct append_bit_t {
    std::uint32_t bit;
    std::int32_t append;
    std::int32_t condition;
};

constexpr std::uint32_t keen_bit = 0x100;

constexpr append_bit_t condition_bits[] = {
    {0x00400, append_id::poison, condition_id::poison},
    {0x00800, append_id::paralysis, condition_id::paralysis},
    {0x01000, append_id::confusion, condition_id::confusion},
    {0x02000, append_id::sleep, condition_id::sleep},
    {0x04000, append_id::blindness, condition_id::blindness},
    {0x08000, append_id::silence, condition_id::silence},
    {0x10000, append_id::slow, condition_id::slow},
};

/// The bits of the word that show appends and `rustproof`, not stored flags.
constexpr std::uint32_t ability_bits = 0x0001FF00;

/// The stored flags that a script cannot write.
constexpr std::uint32_t protected_flags = 0x0001FD5F;

constexpr std::uint32_t bit_if(bool on, std::uint32_t bit)
{
    return on ? bit : 0;
}

} // namespace

std::uint32_t script_flags(const item_t& item)
{
    std::uint32_t word = item.flags & ~ability_bits;
    word |= bit_if(item.has_append(append_id::keen), keen_bit);
    word |= bit_if(item.is_rustproof(), item_flag::rustproof);
    for (const append_bit_t& ability : condition_bits)
        word |= bit_if(item.has_append(ability.append), ability.bit);
    return word;
}

void set_script_flags(item_t& item, std::uint32_t word)
{
    if (item.is_equipment()) {
        item.appends = {};
        if ((word & keen_bit) != 0)
            item.add_append(append_id::keen);
        for (const append_bit_t& ability : condition_bits) {
            if ((word & ability.bit) != 0)
                item.add_append(ability.append);
        }
    } else {
        word &= ~item_flag::locked;
    }
    item.flags = (item.flags & protected_flags) | (word & ~protected_flags);
}

std::uint32_t static_script_flags(const info::unitinf_t& row)
{
    std::uint32_t word = bit_if(row.is_equipment(), item_flag::equipment) |
                         bit_if(row.known, item_flag::appraised) |
                         bit_if(row.cursed, item_flag::locked);
    if (!row.is_refinable())
        return word;

    passive_table_t passives;
    passives.add_rows_of(row.id);
    const auto inflicts = [&](std::int32_t condition) {
        return passives.has_subject(info::passive::inflict, condition);
    };
    word |= bit_if(passives.contains(info::passive::strong_hit), keen_bit);
    word |= bit_if(inflicts(condition_id::rust), item_flag::rustproof);
    for (const append_bit_t& ability : condition_bits)
        word |= bit_if(inflicts(ability.condition), ability.bit);
    return word;
}

} // namespace pellmar::data
