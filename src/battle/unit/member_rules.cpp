#include "battle/unit/member_rules.h"

#include "battle/system.h"
#include "battle/unit/passive_queries.h"
#include "data/item/item_value.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"

namespace pellmar::battle::unit::member {

namespace {

/// The sight of a unit whose passives and floor say nothing more.
constexpr std::int32_t plain_sight = 2;
/// From this up, the sight that the floor gives the party replaces the plain one.
constexpr std::int32_t least_floor_sight = 3;

} // namespace

const info::stats_t& bonus_cache_t::get(std::int32_t wearer, const info::stats_t& base)
{
    const std::int32_t revision = data::revision();
    if (revision_ != revision || wearer_ != wearer || base_ != base) {
        revision_ = revision;
        wearer_ = wearer;
        base_ = base;
        bonus_ = data::item_equipment_bonus(wearer, data::party_items(), base);
    }
    return bonus_;
}

info::stats_t with_vital_bonus(info::stats_t bonus)
{
    if (data::has_dungeon_state())
        bonus[info::stat::max_hp] += data::dungeon_state().vital_bonus;
    return bonus;
}

std::int32_t weapon_race_id(const unit_t& member)
{
    const data::item_t* weapon = data::party_items().worn(member.info_id(), info::unit_kind::weapon);
    return weapon != nullptr && weapon->info != nullptr ? weapon->info->race_id : member.race_id();
}

sight_t sight(const unit_t& member, std::int32_t& known_range)
{
    if (member.has_passive(info::passive::blind))
        return {0, true};
    if (known_range == 0)
        known_range = default_sight(member);
    return {known_range, false};
}

std::int32_t default_sight(const unit_t& member)
{
    std::int32_t range = plain_sight;
    if (const std::int32_t floor_sight = member.system().general.last_sight;
        floor_sight >= least_floor_sight)
        range = floor_sight;
    for (const info::passiveinf_t* row : member.passives(info::passive::sight))
        range = std::max(range, row->subject);
    return range;
}

std::int32_t weapon_range(const unit_t& member, std::int32_t& known_range)
{
    if (known_range != 0)
        return known_range;
    known_range = logic::range_id::basic_attack;
    if (!member.has_passive(info::passive::weapon_attack))
        return known_range;
    const data::equipment_key_t worn = data::equipment_key(member.base_id());
    for (const auto& [row, count] : member.collect_passives(info::passive::weapon_attack)) {
        if (data::sign_pattern_match(worn, {row->subject, row->arg_a, row->arg_b})) {
            known_range = row->arg_c;
            break;
        }
    }
    return known_range;
}

basic_attack_t weapon_attack(const unit_t& member, std::int32_t weapon_range)
{
    if (weapon_range == logic::range_id::basic_attack)
        return member.unit_t::basic_attack();
    basic_attack_t attack;
    attack.key = {weapon_range, attack_growth_passives(member), false};
    attack.area_id = logic::range_id::whole;
    attack.by_weapon = true;
    return attack;
}

} // namespace pellmar::battle::unit::member
