#include "battle/unit/bogey_unit.h"

#include "battle/system.h"
#include "battle/unit/advance_conditions.h"
#include "battle/unit/player_unit.h"
#include "data/state/party.h"
#include "data/state/status.h"

namespace pellmar::battle::unit {

const data::level_state_t& bogey_unit_t::level_state() const
{
    return data::player_record();
}

std::int32_t bogey_unit_t::level_cap() const
{
    return data::player_max_level();
}

void bogey_unit_t::normalize_exp(bool reset)
{
    if (const player_ptr player = system().active_player())
        player->normalize_exp(reset);
}

double bogey_unit_t::hp() const
{
    return data::status().hp;
}

info::stats_t bogey_unit_t::passive_stat_bonus(const info::stats_t& base) const
{
    return member::with_vital_bonus(unit_t::passive_stat_bonus(base));
}

info::stats_t bogey_unit_t::equipment_bonus_for(const info::stats_t& base) const
{
    return bonus_cache_.get(info_id(), base);
}

std::int32_t bogey_unit_t::effective_race_id() const
{
    return member::weapon_race_id(*this);
}

sight_t bogey_unit_t::sight() const
{
    return member::sight(*this, sight_range_);
}

basic_attack_t bogey_unit_t::basic_attack() const
{
    return member::weapon_attack(*this, member::weapon_range(*this, weapon_range_));
}

bool bogey_unit_t::has_weapon() const
{
    if (weapon_range_ != 0)
        return weapon_range_ != logic::range_id::basic_attack;
    return basic_attack().by_weapon;
}

const data::passive_table_t& bogey_unit_t::passive_sources() const
{
    party_passives_ = data::party_passive_table();
    return *party_passives_;
}

const data::condition_table_t& bogey_unit_t::conditions() const
{
    return data::status().conditions;
}

data::condition_table_t& bogey_unit_t::conditions_for_change()
{
    return data::status_for_change().conditions;
}

advance_conditions_result_t bogey_unit_t::advance_conditions()
{
    // The party's conditions run down with the player's turns alone.
    return {};
}

} // namespace pellmar::battle::unit
