#include "corex/format.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/item/item_name.h"
#include "data/item/item_value.h"
#include "data/query/data_io.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"

#include <algorithm>

namespace pellmar::data {
namespace {

using info::add_stats;
using info::stats_t;

/// What a member wears, by `unitinf_t::equipment_slot`.
using outfit_t = std::array<const item_t*, 3>;

outfit_t outfit_of(std::int32_t member)
{
    using kind = info::unit_kind;
    const item_list_t& bag = party_items();
    return {bag.worn(member, kind::weapon), bag.worn(member, kind::armour),
            bag.worn(member, kind::accessory)};
}

outfit_t outfit_after(outfit_t outfit, const camp::equipment_trial_t& trial)
{
    if (trial.item && trial.item->info && trial.item->info->is_equipment())
        outfit[trial.item->info->equipment_slot()] = trial.put_on ? trial.item : nullptr;
    return outfit;
}

/// All that the pieces add, through their figures and their passives.
stats_t outfit_bonus(const outfit_t& outfit, const stats_t& base)
{
    stats_t total{};
    for (const item_t* item : outfit) {
        if (!item)
            continue;
        const passive_counts_t passives = build_passive_map(*item).sum(info::passive::stat_bonus);
        total = add_stats(total,
                          add_stats(item_stats(*item, base), passive_stat_bonus(passives, base)));
    }
    return total;
}

wstring_t name_on_sheet(const item_t& item, const camp::equipment_trial_t& trial)
{
    constexpr std::uint32_t rgb_mask = 0xFFFFFF;
    if (&item != trial.item || trial.colour == 0)
        return item_display_name(item);
    return item_display_name(item, {.refine = false}) +
           FormatString(u"[%06x]%+d[]", trial.colour & rgb_mask, item.refine);
}

stats_t total_stats(const io_t& io, std::int32_t member)
{
    const stats_t base = io.get_member_stats(member);
    const stats_t worn = item_equipment_bonus(member, party_items(), base);
    return add_stats(add_stats(base, worn), io.get_member_bonus(member, base));
}

} // namespace

camp::gauge_t<double> io_t::get_hp() const
{
    const double stored = status().hp;
    const double hp =
        stored == full_hp ? total_stats(*this, active_player_id())[info::stat::max_hp] : stored;
    return {std::max(hp, 0.0), std::max(hp, 0.0)};
}

camp::gauge_t<std::int32_t> io_t::get_mp() const
{
    return {party_mp(), party_mp()};
}

camp::gauge_t<std::int32_t> io_t::get_hunger() const
{
    const std::int32_t hunger = std::clamp(status().tp, 0, party_hunger_base_max());
    return {hunger, hunger};
}

camp::level_status_t io_t::get_level_info() const
{
    const level_state_t& player = player_record();
    camp::level_status_t result{active_player_id(), player.level, player.best_level};
    if (player.level < player_max_level()) {
        result.experience = player.exp;
        const std::int32_t next = info::level_exp_threshold(player.level + 1);
        result.to_next_level = std::max(wrapping_sub(next, player.exp), 1);
    }
    return result;
}

stats_t io_t::get_stats() const
{
    return get_member_stats(active_player_id());
}

camp::status_sheet_t io_t::get_status_sheet(std::int32_t member,
                                        const camp::equipment_trial_t& trial) const
{
    const stats_t base = get_member_stats(member);
    const stats_t now = total_stats(*this, member);
    const outfit_t worn = outfit_of(member);
    const outfit_t tried = outfit_after(worn, trial);
    const stats_t worn_bonus = outfit_bonus(worn, base);
    const stats_t tried_bonus = outfit_bonus(tried, base);

    camp::status_sheet_t sheet;
    for (std::size_t i = 0; i < info::stat::count; ++i) {
        sheet.values[i] = real_to_int(now[i]);
        const std::int32_t after = real_to_int(now[i] + (tried_bonus[i] - worn_bonus[i]));
        sheet.changes[i] = wrapping_sub(after, sheet.values[i]);
    }
    for (std::size_t slot = 0; slot < tried.size(); ++slot) {
        if (tried[slot])
            sheet.equipment[slot] = name_on_sheet(*tried[slot], trial);
    }
    return sheet;
}

camp::status_sheet_t io_t::get_active_status_sheet(const camp::equipment_trial_t& trial) const
{
    return get_status_sheet(active_player_id(), trial);
}

stats_t io_t::get_member_stats(std::int32_t member) const
{
    const info::unitinf_t* row = info::find_unitinf(member);
    return row ? info::compute_base_stats(*row, player_record().level) : stats_t{};
}

stats_t io_t::get_member_bonus(std::int32_t member, const stats_t& base) const
{
    return passive_stat_bonus(member_passive_table(member).sum(info::passive::stat_bonus), base);
}

stats_t io_t::get_active_bonus(const stats_t& base) const
{
    return get_member_bonus(active_player_id(), base);
}

info::skill_list_t io_t::get_skill_list() const
{
    const std::int32_t level = player_record().best_level;
    info::skill_list_t skills = info::expand_record_list(active_player_id(), level);
    apply_passive_entries(skills, info::passive::partner_skill, level, true);
    return skills;
}

info::skill_list_t io_t::get_passive_list() const
{
    info::skill_list_t passives;
    apply_passive_entries(passives, info::passive::partner_passive, player_record().best_level,
                          false);
    return passives;
}

level_passive_map_t io_t::get_growth_record() const
{
    return build_level_passive_map(player_record().best_level);
}

wstring_t io_t::get_skill_text(std::int32_t id, const skill_t*) const
{
    return bt_name(id, name_form::description);
}

} // namespace pellmar::data

namespace pellmar::camp {

bool camp_io_t::dispatch_event(const wstring_t& text, const hold_t& owner, bool reset)
{
    if (captions_)
        captions_(text, owner, reset);
    return captions_ != nullptr;
}

} // namespace pellmar::camp
