#include "battle/unit/player_unit.h"

#include "battle/system.h"
#include "battle/unit/creation.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/status.h"

namespace pellmar::battle::unit {

player_unit_t::player_unit_t(const creation_t& creation)
    : unit_t(creation),
      pc_(creation.pc != nullptr ? creation.pc : std::make_shared<logic::pc_t>())
{
    adopt_form_of_conditions();
}

std::uint32_t player_unit_t::detection_mask() const
{
    std::int32_t& known = data::status().derived.detection_mask;
    if (known != -1)
        return static_cast<std::uint32_t>(known);
    std::uint32_t mask = 0;
    for (const info::passiveinf_t* row : passives(info::passive::detection))
        mask |= static_cast<std::uint32_t>(row->subject);
    known = static_cast<std::int32_t>(mask);
    return mask;
}

const data::level_state_t& player_unit_t::level_state() const
{
    return data::player_record();
}

std::int32_t player_unit_t::level_cap() const
{
    return data::player_max_level();
}

info::level_result_t player_unit_t::set_party_level(std::int32_t level)
{
    const info::level_result_t result =
        data::player_record_for_change().set_level(level, level_cap());
    if (result.kind == info::level_change::new_best)
        drop_caches();
    return result;
}

info::level_result_t player_unit_t::add_exp(std::int32_t amount)
{
    if (amount == 0)
        return {};
    data::level_state_t& record = data::player_record_for_change();
    const std::int64_t sum = std::int64_t{record.exp} + amount;
    const auto total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
    const info::level_result_t result = record.set_exp(total, level_cap());
    if (result.kind == info::level_change::new_best)
        drop_caches();
    return result;
}

void player_unit_t::normalize_exp(bool reset)
{
    data::player_record_for_change().fit_exp(reset);
}

double player_unit_t::hp() const
{
    return data::status().hp;
}

void player_unit_t::set_party_hp(double hp)
{
    if (system().difficulty.party_cannot_fall && hp < 1.0)
        hp = 1.0;
    data::status_for_change().hp = hp;
}

bool player_unit_t::set_hp_capped(double hp, bool /*clamp*/, double /*cap*/)
{
    set_party_hp(hp);
    return false;
}

info::stats_t player_unit_t::passive_stat_bonus(const info::stats_t& base) const
{
    return member::with_vital_bonus(unit_t::passive_stat_bonus(base));
}

info::stats_t player_unit_t::equipment_bonus_for(const info::stats_t& base) const
{
    return bonus_cache_.get(info_id(), base);
}

std::int32_t player_unit_t::effective_race_id() const
{
    return member::weapon_race_id(*this);
}

sight_t player_unit_t::sight() const
{
    return member::sight(*this, data::status().derived.sight);
}

basic_attack_t player_unit_t::basic_attack() const
{
    return member::weapon_attack(*this,
                                 member::weapon_range(*this, data::status().derived.weapon_skill));
}

bool player_unit_t::has_weapon() const
{
    if (const std::int32_t known = data::status().derived.weapon_skill; known != 0)
        return known != logic::range_id::basic_attack;
    return basic_attack().by_weapon;
}

const data::passive_table_t& player_unit_t::passive_sources() const
{
    party_passives_ = data::party_passive_table();
    return *party_passives_;
}

const data::condition_table_t& player_unit_t::conditions() const
{
    return data::status().conditions;
}

data::condition_table_t& player_unit_t::conditions_for_change()
{
    return data::status_for_change().conditions;
}

bool player_unit_t::set_data_row(const info::unitinf_t& row, bool mutant, bool shrunk)
{
    const bool flag_changed = set_mutant_flag(unit_flag::player_mutant, mutant);
    const bool row_changed = unit_t::set_data_row(row, mutant, shrunk);
    return flag_changed || row_changed;
}

void player_unit_t::drop_caches()
{
    bonus_cache_ = {};
    party_passives_.reset();
    // What the party state has worked out from the player's passives goes with it.
    data::bump_revision();
    unit_t::drop_caches();
}

void player_unit_t::attach_to_actor()
{
    // The actor keeps the player's record as long as it lasts, so that a unit made anew for the
    // player, as by a transformation, finds the same one.
    give_to_actor(pc_);
    object_t::attach_to_actor();
}

void player_unit_t::store_logic(binary_writer_t& writer) const
{
    pc_->store(writer);
}

} // namespace pellmar::battle::unit
