#include "data/item/item.h"

#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "corex/numbers.h"
#include "corex/random.h"
#include "data/config/bt_config.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::data {
namespace {

constexpr std::uint32_t appraisal_bits = item_flag::unappraised | item_flag::appraised;

/// Flags that scripts may use without making two items differ.
constexpr std::uint32_t uncompared_flags = 0x46;

std::uint32_t compared_flags(const item_t& item)
{
    std::uint32_t flags = item.flags & ~uncompared_flags;
    if ((flags & appraisal_bits) == 0)
        flags |= item.is_identified() ? item_flag::appraised : item_flag::unappraised;
    return flags;
}

bool is_free(std::int32_t slot)
{
    return slot < 1;
}

/// Which of two appends gives way; the stream is kept in a script integer.
std::size_t draw_append_slot()
{
    const auto seed = static_cast<std::uint32_t>(get_ivalue(ivalue::append_seed));
    xorshift32_t engine(seed != 0 ? seed : random_seed32());
    const std::size_t slot = engine.uniform_int_draw(2);
    set_ivalue(ivalue::append_seed, static_cast<std::int32_t>(engine.state));
    return slot;
}

std::size_t slot_for(const item_t& item, std::int32_t append)
{
    const auto [first, second] = item.appends;
    if (!item.info->two_appends || is_free(first))
        return 0;
    if (is_free(second) || first == append)
        return 1;
    return second == append ? 0 : draw_append_slot();
}

bool has_slot_for(const item_t& item, std::int32_t append)
{
    const auto [first, second] = item.appends;
    if (!item.info->two_appends)
        return first != append;
    if (is_free(first) || is_free(second))
        return true;
    return append == append_id::keen ? !item.has_append(append)
                                     : first != append || second != append;
}

} // namespace

item_t::item_t(const info::unitinf_t& row, appraisal state) : id(row.id), info(&row)
{
    set_flag(item_flag::equipment, row.is_equipment());
    set_appraisal(state);
}

std::int32_t item_t::stack_limit() const
{
    return info ? std::max(info->stack_limit(), 1) : 1;
}

appraisal item_t::appraisal_state() const
{
    if ((flags & item_flag::appraised) != 0)
        return appraisal::appraised;
    return (flags & item_flag::unappraised) != 0 ? appraisal::unappraised : appraisal::as_its_kind;
}

void item_t::set_appraisal(appraisal state)
{
    if (empty())
        return;
    set_flag(item_flag::unappraised, state == appraisal::unappraised);
    set_flag(item_flag::appraised, state == appraisal::appraised);
}

bool item_t::is_identified() const
{
    const appraisal state = appraisal_state();
    const bool known_at_sight = state == appraisal::as_its_kind && info && info->known;
    return !empty() && (state == appraisal::appraised || known_at_sight);
}

bool item_t::same_item(const item_t& other) const
{
    if (id != other.id || compared_flags(*this) != compared_flags(other))
        return false;
    return !is_equipment() || (refine == other.refine && appends == other.appends);
}

bool item_t::same_stack(const item_t& other) const
{
    return same_item(other) && (is_equipment() || (count == other.count && rot == other.rot));
}

bool item_t::stacks_with(const item_t& other) const
{
    return !is_equipment() && is_identified() && count < stack_limit() && same_item(other);
}

item_code item_t::equip_check(std::int32_t unit_id) const
{
    if (unit_id == 0)
        return item_code::no_unit;
    if (empty() || !info || !is_equipment())
        return item_code::invalid;
    if (info->kind != info::unit_kind::weapon)
        return info->is_equipment() ? item_code::ok : item_code::unsuitable;

    const info::unitinf_t* unit = info::find_unitinf(unit_id);
    if (!unit)
        return item_code::no_unit;
    return (unit->usable_weapons & info->weapon_class) != 0 ? item_code::ok : item_code::unsuitable;
}

std::int32_t refine_limit()
{
    return std::max(btconfig_int(config::entry::refine_limit, 99), 0);
}

bool item_t::can_refine(std::int32_t sign) const
{
    if (!info || !info->is_equipment())
        return false;
    return sign >= 0 ? refine < refine_limit() : refine > -refine_limit();
}

std::int32_t item_t::add_refine(std::int32_t delta)
{
    if (delta == 0 || !can_refine(delta))
        return 0;
    const std::int32_t before = refine;
    const std::int64_t limit = refine_limit();
    refine = static_cast<std::int32_t>(std::clamp(std::int64_t{before} + delta, -limit, limit));
    return wrapping_sub(refine, before);
}

bool item_t::has_append(std::int32_t append) const
{
    return is_equipment() && std::ranges::count(appends, append) > 0;
}

int item_t::append_count() const
{
    return is_equipment() ? static_cast<int>(std::ranges::count_if(appends, std::not_fn(is_free)))
                          : 0;
}

std::vector<std::int32_t> item_t::ability_ids() const
{
    std::vector<std::int32_t> abilities;
    for (const std::int32_t append : appends) {
        if (append > 0)
            abilities.push_back(append_owner_id(append));
    }
    if (is_rustproof())
        abilities.push_back(append_owner_id(append_id::rustproof));
    return abilities;
}

bool item_t::can_add_append(std::int32_t append) const
{
    if (!is_equipment() || !info || is_free(append))
        return false;
    if (append == append_id::curse)
        return !info->cursed && !is_locked();
    if (!info->is_refinable())
        return false;
    if (append == append_id::rustproof)
        return ((flags | static_script_flags(*info)) & item_flag::rustproof) == 0;
    return has_slot_for(*this, append);
}

bool item_t::add_append(std::int32_t append)
{
    if (!can_add_append(append))
        return false;
    if (append == append_id::curse)
        flags |= item_flag::locked;
    else if (append == append_id::rustproof)
        flags |= item_flag::rustproof;
    else
        appends[slot_for(*this, append)] = append;
    return true;
}

void item_t::store(binary_writer_t& writer) const
{
    const auto fields = writer.array();
    writer.put(id);
    writer.put(flags);
    if (is_equipment()) {
        for (const std::int32_t value : {wearer, refine, appends[0], appends[1]})
            writer.put(value);
    } else {
        writer.put(count);
        writer.put(rot);
    }
}

item_t item_t::restore(const tagged_value_t& stored)
{
    item_t item;
    tagged_cursor_t fields(stored);
    fields >> item.id >> item.flags;
    if (item.is_equipment())
        fields >> item.wearer >> item.refine >> item.appends[0] >> item.appends[1];
    else
        fields >> item.count >> item.rot;
    item.info = item.empty() ? nullptr : info::find_unitinf(item.id);
    return item;
}

} // namespace pellmar::data
