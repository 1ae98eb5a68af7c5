#include "battle/logic/actions/level_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/unit/unit.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"

#include <cmath>

namespace pellmar::battle::logic {
namespace {

/// The reaction of a unit cursed in the name of a unit row.
constexpr std::int32_t scripted_reaction = 13;
/// The level changes of `level_t`, by class of target.
constexpr std::size_t first_level_param = 0;

bool cursed(const data::item_t& item)
{
    return (item.flags & data::item_flag::locked) != 0;
}

void set_cursed(data::item_t& item, bool on)
{
    item.set_flag(data::item_flag::locked, on);
}

std::int32_t level_delta(const info::skillinf_t& row, const unit_t& unit)
{
    return row.params[first_level_param + static_cast<std::size_t>(unit.flags.unit_class())];
}

wstring_t item_line(std::int32_t text_id, const data::item_t& item)
{
    bt_text_t text = bt_text_expand(text_id);
    return data::item_display_name_count(text, item).text();
}

} // namespace

level_change_t change_level(unit_t& unit, std::int32_t delta)
{
    const double max_before = unit.stat_max_hp();
    const double hp_before = unit.capped_value();
    const info::level_result_t result = unit.set_level(std::max(1, unit.level() + delta));
    if (!result.changed())
        return {};
    const double gain = std::floor(unit.stat_max_hp()) - std::floor(max_before);
    if (gain >= 1.0)
        unit.set_hp(hp_before + gain);
    const bool rose = static_cast<std::int32_t>(result.kind) > 0;
    return {unit_text(rose ? 3 : 4, unit).text(), result.kind, true};
}

// level_t

bool level_t::is_hit(act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    if (const auto known = missed.find(unit.serial()); known != missed.end())
        return !known->second;
    const std::int32_t delta = level_delta(row, unit);
    if (unit.row().scenery || unit.is_player() || delta == 0)
        return false;
    const bool hit = delta > 0 ? unit.level() < unit.level_cap() : unit.level() > 1;
    if (hit)
        missed[unit.serial()] = false;
    return hit;
}

bool level_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (subject.hits < 2 || !unit.is_alive() || unit.row().scenery || unit.is_player())
        return false;
    const level_change_t change = change_level(unit, level_delta(row, unit));
    if (change.changed) {
        auto shown = std::make_unique<act::show_levelup_t>();
        shown->flags = unit.flags.bits;
        shown->unit = unit.serial();
        shown->area = unit.area();
        shown->level = unit.level();
        shown->hp = unit.capped_value();
        shown->max_hp = unit.max_hp();
        shown->pinch = unit.is_in_pinch() ? 1 : 0;
        presentation.suborders.push_back(std::move(shown));
        act::make_log8_line(presentation, change.line);
    }
    return true;
}

// curse_t

int curse_t::curse_spared(const act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    const bool curses = row.params[0] != 0;
    const float rate = row.reals[0];
    if (!unit.is_alive() || unit.row().scenery ||
        (curses && unit.has_passive(info::passive::curse_proof)))
        return 1;
    if (!std::isnan(rate)) {
        const bool offers = std::ranges::any_of(data::party_items(), [&](const data::item_t& item) {
            return item.is_worn() && cursed(item) != curses;
        });
        if (!offers)
            return 1;
    }
    return roll_hit_once(unit.serial(), [&] {
        return std::isnan(rate) || chance_on(rule_engine(unit.flags.unit_class()), rate);
    }) ? 0 : 1;
}

bool curse_t::is_hit(act::actor_state_t& target)
{
    return curse_spared(target) == 0;
}

bool curse_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    return std::isnan(row.reals[0]) ? apply_to_all(subject, target) : apply_to_one(subject, target);
}

bool curse_t::apply_to_all(act::subject_t& subject, act::actor_state_t& target)
{
    if (subject.hits < 2 || !is_hit(target))
        return false;
    const bool curses = row.params[0] != 0;
    const std::int32_t wearer = target.unit->info_id();
    for (data::item_t& item : data::party_items_for_change())
        if (item.is_worn() && item.wearer == wearer)
            set_cursed(item, curses);
    act::push_show_log<4>(presentation, unit_text(curses ? 87 : 89, *target.unit).text());
    if (context.scripted && curses)
        subject.voice_codes.push_back(scripted_reaction);
    return true;
}

bool curse_t::apply_to_one(act::subject_t& subject, act::actor_state_t& target)
{
    const bool curses = row.params[0] != 0;
    data::item_list_t& items = data::party_items_for_change();
    const auto candidates_of = [&](std::int32_t wearer) {
        std::vector<data::item_t*> found;
        for (data::item_t& item : items)
            if (item.is_worn() && cursed(item) != curses && (wearer == 0 || item.wearer == wearer))
                found.push_back(&item);
        return found;
    };
    std::vector<data::item_t*> candidates = candidates_of(user.unit->info_id());
    if (candidates.empty())
        candidates = candidates_of(0);
    if (candidates.empty()) {
        if (!curses)
            act::push_show_log<4>(presentation, bt_text_expand(150).text());
        return false;
    }
    const auto n = static_cast<std::int32_t>(candidates.size());
    data::item_t& chosen =
        *candidates[static_cast<std::size_t>(Xorshift::uniform_int(duration_engine(), 0, n - 1))];
    if (subject.hits < 2 || !is_hit(target)) {
        if (!curses)
            act::push_show_log<4>(presentation, item_line(151, chosen));
        return false;
    }
    set_cursed(chosen, curses);
    act::push_show_log<4>(presentation, item_line(curses ? 86 : 88, chosen));
    if (curses && context.scripted)
        subject.voice_codes.push_back(scripted_reaction);
    return true;
}

// decurse_t

bool decurse_t::before_compute(target_states_t&)
{
    const std::int32_t kind = row.params[0];
    const std::int32_t wearer = user.unit->info_id();
    data::item_list_t& items = data::party_items_for_change();
    if (kind == no_int_value) {
        for (data::item_t& item : items)
            if (item.is_worn() && item.wearer == wearer)
                set_cursed(item, false);
        act::push_show_log<4>(presentation, unit_text(89, *user.unit).text());
        return true;
    }
    for (data::item_t& item : items) {
        if (item.is_worn() && cursed(item) && item.wearer == wearer &&
            static_cast<std::int32_t>(item.kind()) == kind) {
            set_cursed(item, false);
            act::push_show_log<4>(presentation, item_line(88, item));
        }
    }
    return true;
}

worth curse_worth(const unit_t&, const unit_t& target, const info::skillinf_t& row)
{
    if (!target.is_player())
        return target.is_companion() ? worth::useless : worth::useful;
    if (row.params[0] == 0)
        return worth::useful;
    const bool uncursed = std::ranges::any_of(data::party_items(), [&](const data::item_t& item) {
        return item.is_worn() && item.wearer == target.info_id() && !cursed(item);
    });
    return uncursed ? worth::useful : worth::useless;
}

} // namespace pellmar::battle::logic
