// The one place where a change of a unit's conditions becomes what the player is shown of it.

#include "battle/act/condition_report.h"

#include "battle/companion_creation.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/player_view.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit_registry.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/text/text_tables.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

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
    const bool released = !contains(after, condition_id::hold);
    const unit_ptr partner = unit::hug_partner(unit);
    if (!partner) {
        // The partner has left the floor while the hold lasted: the link to it is all that is
        // left of the hold, and it would keep the unit from ever stepping away again.
        if (released)
            unit.release_hold();
        return;
    }
    // The grabber, carried on its partner's cell while it clung, lets go onto the cell that the
    // hold's record keeps for it before the end is shown there: else the two would go on sharing
    // one cell once they are parted.
    if (released) {
        const std::shared_ptr<unit::hug_t>& record = unit.hug ? unit.hug : partner->hug;
        if (const unit_ptr grabber = record ? record->held.lock() : nullptr)
            grabber->move_to(record->front_cell());
    }
    hooks.on_hug(*partner, released);
    // Once the hold is over the two are no longer linked: else neither could step away again,
    // and the grabber would go on being carried.
    if (released)
        unit::break_hold(unit.hug ? unit : *partner);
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

/// The rows of a polymorphed unit: the usual one, and those of a boss or mutant by its size.
namespace polymorph_row {
enum : std::int32_t { usual = 0x122, small = 0x123, large = 0x124, huge = 0x125 };
}

/// A shrunk unit without a row of its own for it is drawn at half its size.
constexpr float usual_shrink = 0.5f;
constexpr float most_shrink = 10.0f;
/// The marker of a disguised enemy: it passes for a fixture.
constexpr Interface::marker_kind_t disguise_marker = Interface::marker_kind::fixture;

/// What the look of a unit depends on, in one list of its conditions.
struct form_state_t {
    bool polymorph = false;
    bool disguise = false;
    bool mutant = false; ///< The mutant's form, unless disguised.
    bool shrink = false;

    form_state_t(const unit_t& unit, const std::vector<std::int32_t>& ids)
        : polymorph(contains(ids, condition_id::polymorph)),
          disguise(contains(ids, condition_id::lurking)),
          mutant(!disguise && (unit.flags.has(unit_flag::great_mutant) ||
                               contains(ids, condition_id::mutant))),
          shrink(contains(ids, condition_id::shrink))
    {
    }

    bool operator==(const form_state_t&) const = default;
};

bool mutant_shown(const unit_t& unit, bool disguised)
{
    return !disguised && unit.flags.is_mutant();
}

/// The other form of a unit that swaps between two; 0 for any other.
void report_form_swap(unit_t& unit, const std::vector<std::int32_t>& before,
                      const std::vector<std::int32_t>& after, const condition_hooks_t& hooks)
{
    if (!unit.is_player() || !changed(before, after, condition_id::form_swap))
        return;
    system_t& system = unit.system();
    // The one at the player's side goes: the counterpart while there is one, else the partner.
    bogey_ptr old_companion = system.counterpart ? std::exchange(system.counterpart, {})
                                                 : std::exchange(system.partner, {});
    bogey_ptr made;
    std::shared_ptr<void> holder;
    const std::int32_t other = partner_form(unit.info_id());
    if (contains(after, condition_id::form_swap) && other != 0) {
        pending_companion_t pending =
            make_pending_companion(system, other, true, {}, spawn_mode::play);
        made = std::move(pending.companion);
        holder = std::move(pending.arrival);
    }
    hooks.on_form_swap(std::move(made), std::move(holder), std::move(old_companion));
}

/// The polymorph row of the unit, by its kind and size.
std::int32_t polymorph_row_of(const unit_t& unit, bool disguised)
{
    const bool special = unit.is_boss() || (!disguised && unit.flags.is_mutant());
    if (!special)
        return polymorph_row::usual;
    const std::int32_t size = unit.base_row().size;
    return size >= 3 ? polymorph_row::huge : size == 2 ? polymorph_row::large : polymorph_row::small;
}

void report_appearance(unit_t& unit, const std::vector<std::int32_t>& before,
                       const std::vector<std::int32_t>& after, const condition_hooks_t& hooks)
{
    const form_state_t was(unit, before);
    const form_state_t now(unit, after);
    if (was == now)
        return;
    bool told = (was.polymorph != now.polymorph && !contains(after, quiet_marker::form)) ||
                (was.mutant != now.mutant && !contains(after, quiet_marker::mutant)) ||
                (was.shrink != now.shrink && !contains(after, quiet_marker::shrink));
    act::footer_value_t footer;
    Interface::marker_kind_t marker = 0;
    const info::unitinf_t* row = nullptr;
    if (now.disguise) {
        if (const auto* enemy = unit.as<enemy_unit_t>()) {
            disguise_look_t look = disguise_appearance(*enemy);
            if (look.row) {
                footer.name = std::move(look.name);
                marker = look.marker;
                row = look.row;
                told = false;
            }
        }
    }
    if (was.disguise != now.disguise)
        hooks.on_disguise(now.disguise);
    if (now.polymorph) {
        if (const info::unitinf_t* form = info::find_unitinf(polymorph_row_of(unit, now.disguise))) {
            row = form;
            marker = 0;
        }
    }
    if (!row)
        row = &unit.base_row();
    const double old_max = unit.max_hp();
    const double old_hp = unit.capped_value();
    if (!unit.set_data_row(*row, now.mutant, now.shrink))
        return;
    const double new_max = unit.max_hp();
    if (unit.is_hostile() && was.mutant && !now.mutant)
        unit.set_hp(std::clamp(unit.hp(), 1.0, std::max(new_max, 1.0)));
    else if (const double gain = std::floor(new_max) - std::floor(old_max); gain >= 1.0)
        unit.set_hp(gain + old_hp);
    // The plate shows the hit points as everywhere else: a party unit's stored value may stand
    // far above its maximum after the change, and a plate must not read fuller than full.
    footer.hp = unit.capped_value();
    footer.max_hp = unit.max_hp();
    footer.pinch = unit.is_in_pinch();
    const shape_scales_t scales = actor_shape_scales(unit, now.shrink, now.disguise);
    hooks.on_appearance(scales.shape, scales.mutant, scales.shrink,
                        mutant_shown(unit, now.disguise), !told, marker, footer);
    const std::int32_t aura = aura_state_for(unit);
    std::int32_t& kept = unit.get_logic_log().aura_state;
    if (aura != kept) {
        kept = aura;
        hooks.on_aura(aura == 1);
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
        const std::int32_t other = partner_form(unit.info_id());
        return bt_text_expand(entry->text).unit(other != 0 ? other : unit.info_id()).text();
    }
    return unit_text(entry->text, unit).text();
}

shape_scales_t actor_shape_scales(const unit_t& unit, bool shrunk, bool disguised)
{
    shape_scales_t scales;
    scales.shape = figure_look(unit);
    if (mutant_shown(unit, disguised)) {
        const int entry = unit.in_party() ? config::entry::party_mutant_scale
                                          : config::entry::enemy_mutant_scale;
        scales.mutant = btconfig_float(entry, 1.0f);
    }
    if (shrunk) {
        float least = std::numeric_limits<float>::max();
        for (const info::passiveinf_t& row : info::passiveinf_equal_range(condition_id::shrink))
            if (row.kind == info::passive::shrink_scale)
                least = std::min(least, row.amount);
        scales.shrink = least > most_shrink ? usual_shrink : least;
    }
    return scales;
}

disguise_look_t disguise_appearance(const enemy_unit_t& enemy)
{
    const std::int32_t id = enemy.lurk_record().disguise_id;
    const info::unitinf_t* row = info::find_unitinf(id);
    if (!row)
        return {};
    return {bt_text_get(text_table::name, id), disguise_marker, row};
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
        report_form_swap(unit, before, after, hooks);
        report_appearance(unit, before, after, hooks);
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
