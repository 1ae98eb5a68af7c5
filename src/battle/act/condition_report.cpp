// The one place where a change of a unit's conditions becomes what the player is shown of it.

#include "battle/act/condition_report.h"

#include "battle/logic/log_names.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"

#include <algorithm>
#include <iterator>

namespace pellmar::battle::logic {

namespace {

/// The log text that the end of a condition gets.
struct end_text_t {
    std::int32_t condition;
    std::int32_t text;
    std::int32_t timing = 0;
    bool emphasis = false;
};

constexpr end_text_t end_texts[] = {
    {condition_id::poison, 0x1b},
    {condition_id::paralysis, 0x1e},
    {condition_id::confusion, 0x21},
    {condition_id::sleep, 0x24, 0, true},
    {condition_id::silence, 0x27},
    {condition_id::blindness, 0x2a},
    {condition_id::hold, 0x9f},
    {condition_id::slow, 0x2d},
    {condition_id::haste, 0x2d},
    {condition_id::attack_up, 0x35},
    {condition_id::attack_down, 0x35},
    {condition_id::attack_drained, 0x35},
    {condition_id::defence_up, 0x38},
    {condition_id::defence_down, 0x38},
    {condition_id::magic_up, 0x3b},
    {condition_id::magic_down, 0x3b},
    {condition_id::seal, 0x44},
    {condition_id::polymorph, 0x4f},
    {condition_id::focus, 0x32, 2},
    {condition_id::barrier, 0xb0},
    {condition_id::regeneration, 0x47},
    {condition_id::frailty, 0xc2},
    {condition_id::frenzy, 0xc5},
    {condition_id::fear, 0x52},
    {condition_id::mirror, 0xe8},
    {condition_id::form_swap, 0x111},
    {condition_id::shrink, 0x117},
    {condition_id::keen, 0x11a},
};

/// Lines of the conditions that are told as they come and go.
namespace log_text {
enum : std::int32_t {
    calmed_by_time = 0x15,
    grew = 0x17,
    enraged = 0x54,
};
}

/// The two forms of a unit that swaps between them.
constexpr std::int32_t swap_forms[] = {10, 20};

bool contains(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::ranges::binary_search(ids, id);
}

/// Present in one list and not in the other.
bool changed(const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
             std::int32_t id)
{
    return contains(before, id) != contains(after, id);
}

bool lost(const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
          std::int32_t id)
{
    return contains(before, id) && !contains(after, id);
}

/// Bits 16 to 23 of a condition row's flag word: the passive displays sit in the last two.
constexpr std::uint32_t resting_bit = 1u << 22;
constexpr std::uint32_t stilled_bit = 1u << 23;

std::uint32_t display_bits(const info::conditioninf_t& row)
{
    return (row.actor_rests ? resting_bit : 0u) | (row.actor_stilled ? stilled_bit : 0u);
}

/// What the conditions of `ids` that feed the unit's displays ask of them.
std::uint32_t display_word(const unit_t& unit, const std::vector<std::int32_t>& ids)
{
    std::uint32_t word = 0;
    for (const std::int32_t id : ids) {
        if (!unit.row().shows_all_conditions && id != condition_id::sleep)
            continue;
        if (const info::conditioninf_t* row = info::find_conditioninf(id))
            word |= display_bits(*row);
    }
    return word;
}

/// The unit has left the battle over its fleeting condition; the caller keeps it alive.
bool has_left(const unit_ptr& keep, const std::vector<std::int32_t>& before,
              const std::vector<std::int32_t>& after, const condition_hooks_t& hooks)
{
    return keep && lost(before, after, condition_id::fleeting) && hooks.on_leave();
}

void report_logged_conditions(const unit_t& unit, const std::vector<std::int32_t>& before,
                              const std::vector<std::int32_t>& after, std::int32_t removal_mode,
                              const condition_hooks_t& hooks)
{
    if (unit.is_player())
        return;
    std::int32_t text = 0;
    if (changed(before, after, condition_id::enraged)) {
        if (contains(after, condition_id::enraged))
            text = log_text::enraged;
        else
            text = removal_mode == 1 ? log_text::calmed_by_time : log_text::grew;
    } else if (lost(before, after, condition_id::growth)) {
        text = log_text::grew;
    }
    if (text != 0)
        hooks.on_log(unit_text(text, unit).text());
}

void report_hug(unit_t& unit, const std::vector<std::int32_t>& before,
                const std::vector<std::int32_t>& after, const condition_hooks_t& hooks)
{
    if (!changed(before, after, condition_id::hold))
        return;
    if (const unit_ptr partner = unit::hug_partner(unit))
        hooks.on_hug(*partner, !contains(after, condition_id::hold));
}

void report_ended(const unit_t& unit, const std::vector<std::int32_t>& before,
                  const std::vector<std::int32_t>& after, const std::set<std::int32_t>& excluded,
                  std::int32_t end_text_flag, const condition_hooks_t& hooks)
{
    for (const std::int32_t id : before) {
        if (contains(after, id) || excluded.contains(id))
            continue;
        std::int32_t timing = 0;
        bool emphasis = false;
        const wstring_t text = condition_end_text(unit, id, end_text_flag, timing, emphasis);
        if (!text.empty())
            hooks.on_condition_end(text, timing, emphasis);
    }
}

std::vector<std::weak_ptr<unit_t>>& view_refreshes()
{
    static std::vector<std::weak_ptr<unit_t>> units;
    return units;
}

} // namespace

wstring_t condition_end_text(const unit_t& unit, std::int32_t id, std::int32_t end_text_flag,
                             std::int32_t& timing, bool& emphasis)
{
    const auto entry = std::ranges::find(end_texts, id, &end_text_t::condition);
    if (entry == std::end(end_texts))
        return {};
    timing = entry->timing;
    emphasis = entry->emphasis;
    if (id == condition_id::hold)
        return unit_text(entry->text + (end_text_flag != 0 ? 1 : 0), unit).text();
    if (id == condition_id::form_swap) {
        const std::int32_t own = unit.info_id();
        const std::int32_t other = own == swap_forms[0]   ? swap_forms[1]
                                   : own == swap_forms[1] ? swap_forms[0]
                                                          : own;
        return bt_text_expand(entry->text).unit(other).text();
    }
    return unit_text(entry->text, unit).text();
}

std::vector<std::pair<std::int32_t, bool>> passive_flag_changes(const unit_t& unit,
                                                                const std::vector<std::int32_t>& before,
                                                                const std::vector<std::int32_t>& after)
{
    const std::uint32_t old_word = display_word(unit, before);
    const std::uint32_t new_word = display_word(unit, after);
    std::vector<std::pair<std::int32_t, bool>> changes;
    if ((old_word ^ new_word) & resting_bit)
        changes.emplace_back(shown_passive::resting, (new_word & resting_bit) != 0);
    if ((old_word ^ new_word) & stilled_bit)
        changes.emplace_back(shown_passive::stilled, (new_word & stilled_bit) != 0);
    return changes;
}

void report_condition_change(unit_t& unit, const std::vector<std::int32_t>& before,
                             const std::vector<std::int32_t>& after,
                             const std::set<std::int32_t>& excluded, std::int32_t end_text_flag,
                             std::int32_t removal_mode, const condition_hooks_t& hooks)
{
    // The leave hook may take the unit off the battle: it must outlive this call.
    const unit_ptr keep = lost(before, after, condition_id::fleeting) ? unit.shared_self() : nullptr;
    if (!has_left(keep, before, after, hooks)) {
        if (changed(before, after, condition_id::blindness))
            hooks.on_sight(contains(after, condition_id::blindness));
        report_logged_conditions(unit, before, after, removal_mode, hooks);
    }
    report_hug(unit, before, after, hooks);
    for (const auto& [kind, on] : passive_flag_changes(unit, before, after))
        hooks.on_passive(kind, on);
    report_ended(unit, before, after, excluded, end_text_flag, hooks);
}

void queue_view_refresh(unit_t& unit)
{
    auto& units = view_refreshes();
    std::erase_if(units, [](const std::weak_ptr<unit_t>& each) { return each.expired(); });
    const bool queued = std::ranges::any_of(
        units, [&](const std::weak_ptr<unit_t>& each) { return each.lock().get() == &unit; });
    if (!queued)
        units.push_back(unit.shared_self());
}

std::vector<unit_ptr> take_view_refreshes()
{
    std::vector<unit_ptr> units;
    for (const std::weak_ptr<unit_t>& each : view_refreshes())
        if (unit_ptr unit = each.lock())
            units.push_back(std::move(unit));
    view_refreshes().clear();
    return units;
}

} // namespace pellmar::battle::logic
