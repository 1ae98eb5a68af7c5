#include "battle/logic/range_table.h"

#include "data/numbered_document.h"
#include "data/valet/valets.h"

#include <tuple>

namespace pellmar::battle::logic {
namespace {

/// Option bits of an alias.
namespace alias_option {
enum : std::int32_t { without_own_square = 0x01, forced = 0x02 };
}

/// The cells of a definition: numbers in pairs, what is no number being no value.
offset_list_t read_cells(const tagged_value_t& value)
{
    offset_list_t cells;
    const auto numbers = value.elements();
    cells.reserve(numbers.size() / 2);
    const auto coordinate = [](const tagged_value_t& number) {
        return number.is_number() ? number.get_int().value_or(no_int_value) : no_int_value;
    };
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        cells.push_back({coordinate(numbers[i]), coordinate(numbers[i + 1])});
    return cells;
}

rangeinf_t read_definition(std::int32_t id, std::int32_t volume, const tagged_value_t& array)
{
    rangeinf_t entry{.id = id, .volume = volume};
    auto offsets = std::make_shared<range_offsets_t>();
    const auto elements = array.elements();
    if (!elements.empty())
        entry.flags = elements[0].is_number() ? elements[0].get_uint().value_or(0) : 0;
    if (elements.size() >= 3) {
        offsets->rotations = std::make_unique<std::array<offset_list_t, 8>>();
        (*offsets->rotations)[0] = read_cells(elements[1]);
        (*offsets->rotations)[1] = read_cells(elements[2]);
    } else if (elements.size() == 2) {
        offsets->base[0] = read_cells(elements[1]);
        offsets->base[1] = offsets->base[0];
    }
    entry.offsets = std::move(offsets);
    return entry;
}

/// Whether a cell lies under a user of `volume` standing at the origin.
bool in_own_square(horizontal_t cell, std::int32_t volume)
{
    if (volume == 1)
        return cell == horizontal_t{0, 0};
    return cell.x >= 0 && cell.x < volume && cell.z >= 0 && cell.z < volume;
}

void drop_own_square(range_offsets_t& offsets, std::int32_t volume)
{
    const auto drop = [volume](offset_list_t& cells) {
        std::erase_if(cells, [volume](horizontal_t cell) { return in_own_square(cell, volume); });
    };
    if (offsets.rotations) {
        for (offset_list_t& cells : *offsets.rotations)
            drop(cells);
    }
    for (offset_list_t& cells : offsets.base)
        drop(cells);
}

struct alias_t {
    std::int32_t target_id = 0;
    std::int32_t target_volume = 1;
    std::int32_t option = 0;
};

/// What the aliases of one target and option share.
struct alias_copy_t {
    std::shared_ptr<range_offsets_t> offsets;
    std::uint32_t flags = 0;
};

} // namespace

std::shared_ptr<range_offsets_t> range_offsets_t::deep_copy() const
{
    auto copy = std::make_shared<range_offsets_t>();
    if (rotations)
        copy->rotations = std::make_unique<std::array<offset_list_t, 8>>(*rotations);
    copy->base = base;
    return copy;
}

void range_table_t::load(const tagged_value_t& root)
{
    // Pending aliases by their own (id, volume), resolved in that order.
    std::map<std::pair<std::int32_t, std::int32_t>, alias_t> pending;
    for (const tagged_member_t& range : root.members()) {
        if (!range.value.is_object())
            continue;
        const std::int32_t id = range.key_as_int();
        for (const tagged_member_t& shape : range.value.members()) {
            const std::int32_t volume = shape.key_as_int();
            if (shape.value.is_array()) {
                ids_.insert(id);
                entries_.insert_or_assign(key_of(volume, id),
                                          read_definition(id, volume, shape.value));
            } else if (shape.value.is_object()) {
                const tagged_value_t& alias = shape.value;
                pending[{id, volume}] = {alias["id"].number_or(0), alias["volume"].number_or(1),
                                         alias["option"].number_or(0)};
            }
        }
    }

    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, alias_copy_t> copies;
    for (bool resolved = true; resolved && !pending.empty();) {
        resolved = false;
        for (auto alias = pending.begin(); alias != pending.end();) {
            const auto [id, volume] = alias->first;
            const alias_t& to = alias->second;
            const std::int32_t option = to.option & 0xFF;
            alias_copy_t& copy = copies[{to.target_id, to.target_volume, option}];
            if (!copy.offsets) {
                if (const rangeinf_t* target = find(to.target_volume, to.target_id);
                    target && target->offsets) {
                    copy.offsets = option == 0 ? target->offsets : target->offsets->deep_copy();
                    if ((option & alias_option::without_own_square) != 0)
                        drop_own_square(*copy.offsets, to.target_volume);
                    copy.flags = target->flags;
                    if ((option & alias_option::forced) != 0)
                        copy.flags |= range_flag::forced;
                }
            }
            if (!copy.offsets) {
                ++alias;
                continue;
            }
            ids_.insert(id);
            entries_.insert_or_assign(key_of(volume, id),
                                      rangeinf_t{.id = id,
                                                 .volume = volume,
                                                 .flags = copy.flags & 0xFFFFFF02u,
                                                 .offsets = copy.offsets});
            alias = pending.erase(alias);
            resolved = true;
        }
    }
}

const rangeinf_t* range_table_t::find(std::int32_t volume, std::int32_t id) const
{
    const auto found = entries_.find(key_of(volume, id));
    return found == entries_.end() ? nullptr : &found->second;
}

const rangeinf_t* range_table_t::lookup(const range_key_t& key, std::int32_t volume,
                                        std::int32_t companions) const
{
    const rangeinf_t* entry = nullptr;
    for (std::int32_t v = volume; v >= 1 && !entry; --v)
        entry = find(v, key.id);
    if (!entry)
        return nullptr;

    if (entry->has(range_flag::by_companions) && companions != 1) {
        const std::int32_t step = companions == 0 ? 2 : companions;
        const range_key_t variant{.id = wrapping_add(key.id, step - 1)};
        if (const rangeinf_t* found = lookup(variant, volume, companions))
            entry = found;
    }

    if (entry->has(range_flag::grows) && !key.growth.empty()) {
        std::int32_t growth = 0;
        for (const auto& [row, count] : key.growth)
            growth = wrapping_add(growth, wrapping_mul(row->subject, count));
        // The ids from key.id + growth down to key.id + 1, of those that the table has.
        const std::int64_t first = std::int64_t{key.id} + 1;
        const std::int64_t last = std::int64_t{key.id} + growth;
        for (auto id = ids_.upper_bound(last); growth >= 1 && id != ids_.begin();) {
            if (*--id < first)
                break;
            if (const rangeinf_t* found =
                    lookup(range_key_t{.id = static_cast<std::int32_t>(*id)}, volume, companions)) {
                entry = found;
                break;
            }
        }
    }
    return entry;
}

const range_table_t& range_table()
{
    static const range_table_t table = [] {
        range_table_t loaded;
        loaded.load(data::load_numbered_document(u"btRange"));
        return loaded;
    }();
    return table;
}

void rangeinf_t::load()
{
    range_table();
}

const rangeinf_t* rangeinf_t::lookup(const range_key_t& key, std::int32_t volume)
{
    const auto companions = static_cast<std::int32_t>(data::active_valet_set().size());
    return range_table().lookup(key, volume, companions);
}

} // namespace pellmar::battle::logic
