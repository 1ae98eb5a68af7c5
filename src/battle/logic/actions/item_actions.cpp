#include "battle/logic/actions/item_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/use_context.h"
#include "battle/unit/unit.h"
#include "corex/random.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"

#include <cmath>

namespace pellmar::battle::logic {
namespace {

constexpr std::size_t chance_real = 0;
constexpr std::size_t amount_param = 0; ///< The refine amount, or the append.
constexpr std::size_t kind_param = 1;   ///< The kind to refine, or a switch for appends.
constexpr std::int32_t default_refine_cap = 99;

wstring_t item_line(std::int32_t text_id, const data::item_t& item)
{
    bt_text_t text = bt_text_expand(text_id);
    return data::item_display_name_count(text, item).text();
}

std::vector<data::item_t*> appraisal_candidates(data::item_list_t& items)
{
    std::vector<data::item_t*> found;
    for (data::item_t& item : items)
        if (item.needs_appraisal())
            found.push_back(&item);
    return found;
}

bool has_candidate()
{
    return std::ranges::any_of(data::party_items(),
                               [](const data::item_t& item) { return item.needs_appraisal(); });
}

std::int32_t worn_by(const data::item_t& item)
{
    return item.is_equipment() ? item.wearer : 0;
}

/// Counts as known for a sweet: appraised, or known at sight.
bool known_for_sweets(const data::item_t& item)
{
    const data::appraisal state = item.appraisal_state();
    return state == data::appraisal::appraised ||
           (state == data::appraisal::as_its_kind && item.info && item.info->known);
}

/// The entry of the bag that the use is made with, looked for again when the bag has changed.
data::item_t* used_entry(data::item_list_t& items, const use_context_t& context)
{
    const std::int32_t id = context.item_id;
    if (context.item_index && *context.item_index < items.size() &&
        items[*context.item_index].id == id)
        return &items[*context.item_index];
    data::item_t* first = nullptr;
    for (data::item_t& item : items) {
        if (item.id != id)
            continue;
        if (known_for_sweets(item))
            return &item;
        if (!first)
            first = &item;
    }
    return first;
}

/// The item kind is appraised for the party, and the use tells of it when it is new.
void mark_kind_known(std::int32_t id, std::set<std::int32_t>& affected)
{
    data::set_item_appraised(id);
    if (data::dungeon_mark_once(id))
        affected.insert(id);
}

} // namespace

// appraise_t

bool appraise_t::appraise_roll(const act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    const float chance = row.reals[chance_real];
    if (!unit.is_alive() || unit.row().scenery)
        return true;
    if (!std::isnan(chance) && !has_candidate())
        return true;
    return !roll_hit_once(unit.serial(), [&] {
        if (std::isnan(chance))
            return true;
        // The party has a stream of its own; enemies and units of neither side share the other.
        const auto which =
            unit.in_party() ? data::stream::appraise_party : data::stream::appraise_others;
        data::dungeon_state_for_change();
        return Xorshift::bernoulli(data::dungeon_stream(which), chance);
    });
}

bool appraise_t::is_hit(act::actor_state_t& target)
{
    return !appraise_roll(target);
}

bool appraise_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    return std::isnan(row.reals[chance_real]) ? appraise_all(subject, target)
                                              : appraise_one(subject, target);
}

bool appraise_t::appraise_all(act::subject_t& subject, act::actor_state_t& target)
{
    if (subject.hits < 2 || !is_hit(target))
        return false;
    // With nothing to appraise the light is spent all the same, and writes no line.
    for (data::item_t* item : appraisal_candidates(data::party_items_for_change())) {
        affected_item_ids.insert(item->id);
        item->set_appraisal(data::appraisal::appraised);
        act::push_show_log<4>(presentation, item_line(103, *item));
    }
    return true;
}

bool appraise_t::appraise_one(act::subject_t& subject, act::actor_state_t& target)
{
    const std::vector<data::item_t*> candidates =
        appraisal_candidates(data::party_items_for_change());
    if (candidates.empty()) {
        act::push_show_log<4>(presentation, bt_text_expand(152).text());
        return false;
    }
    data::dungeon_state_for_change();
    const auto last = static_cast<std::int32_t>(candidates.size()) - 1;
    const std::int32_t drawn =
        Xorshift::uniform_int(data::dungeon_stream(data::stream::item), 0, last);
    if (subject.hits < 2 || !is_hit(target)) {
        act::push_show_log<4>(presentation, bt_text_expand(153).text());
        return false;
    }
    data::item_t& item = *candidates[static_cast<std::size_t>(drawn)];
    affected_item_ids.insert(item.id);
    item.set_appraisal(data::appraisal::appraised);
    data::set_item_appraised(item.id);
    act::push_show_log<4>(presentation, item_line(103, item));
    return true;
}

// sweets_t

bool sweets_t::before_compute(target_states_t&)
{
    if (context.item_id == 0)
        return false;
    data::item_list_t& items = data::party_items_for_change();
    data::item_t* entry = used_entry(items, context);
    if (!entry)
        return false;
    std::vector<const info::unitinf_t*> sweets;
    for (const info::unitinf_t& unit_row : info::unit_rows())
        if (unit_row.sweet)
            sweets.push_back(&unit_row);
    if (sweets.empty())
        return false;
    data::dungeon_state_for_change();
    const std::uint32_t drawn = data::dungeon_stream(data::stream::sweets).next();
    const info::unitinf_t& pick = *sweets[drawn % sweets.size()];

    const std::int32_t old_id = entry->id;
    entry->set_appraisal(data::appraisal::appraised);
    mark_kind_known(old_id, affected_item_ids);
    if (pick.id != 0)
        mark_kind_known(pick.id, affected_item_ids);
    const info::unitinf_t* old_row = entry->info;
    entry->info = &pick;
    entry->id = pick.id;

    bt_text_t text = bt_text_expand(old_row ? 253 : 252);
    if (old_row)
        text.item(old_row->id);
    act::push_show_log<4>(presentation, data::item_display_name_count(text, *entry).text());
    return true;
}

// refine_t

bool refine_t::before_compute(target_states_t&)
{
    const std::int32_t wearer = user.unit->info_id();
    const std::int32_t kind = row.params[kind_param];
    data::item_list_t& items = data::party_items_for_change();
    const auto found = std::ranges::find_if(items, [&](const data::item_t& item) {
        return item.info && static_cast<std::int32_t>(item.info->kind) == kind &&
               worn_by(item) == wearer;
    });
    if (found == items.end())
        return false;
    data::item_t& item = *found;
    const std::int32_t old = item.is_equipment() ? item.refine : 0;
    const std::int32_t cap = btconfig_int(config::entry::refine_limit, default_refine_cap);
    const std::int32_t level = std::min(old + row.params[amount_param], cap);
    const std::int32_t now = item.is_equipment() ? level : 0;
    if (item.is_equipment())
        item.refine = level;
    if (now != old) {
        data::bump_revision();
        if (now > old) {
            bt_text_t text = bt_text_expand(104);
            data::item_display_name_count(text, item).number(now - old);
            act::push_show_log<4>(presentation, text.text());
        }
    }
    return true;
}

// append_t

bool append_t::before_compute(target_states_t&)
{
    if (row.params[kind_param] == 0)
        return true;
    const std::int32_t append = row.params[amount_param];
    const std::int32_t wearer = user.unit->info_id();
    for (data::item_t& item : data::party_items_for_change()) {
        if (!item.info || item.info->kind != info::unit_kind::weapon || worn_by(item) != wearer)
            continue;
        const data::item_t before = item;
        if (!item.add_append(append))
            continue;
        data::bump_revision();
        if (append == data::append_id::curse) {
            act::push_show_log<4>(presentation, item_line(86, before));
        } else if (append == data::append_id::rustproof) {
            act::push_show_log<4>(presentation, item_line(105, before));
        } else {
            bt_text_t text = bt_text_expand(106);
            data::item_display_name_count(text, before);
            data::item_display_name_count(text, item);
            act::push_show_log<4>(presentation, text.text());
        }
    }
    return true;
}

} // namespace pellmar::battle::logic
