// Participants as the rules capture them from the units of the battle.

#include "battle/act/participants.h"

#include "battle/logic/ai_record.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::act {

namespace detail {

pre_unit_t::pre_unit_t(const unit::unit_t& unit)
    : id(unit.serial()), data_id(unit.info_id()), row(&unit.row()), flags(unit.flags.bits),
      silent(unit.has_condition(condition_id::silence)), veiled(unit.is_hidden()),
      veiled_now(veiled), hidden(unit.is_shrunk()), concealed(unit.is_concealed())
{
}

} // namespace detail

pre_unit_t::pre_unit_t(const unit::unit_t& unit)
    : detail::pre_unit_t(unit), area(unit.area()), shown_area(unit.area())
{
}

unit_t::unit_t(const unit::unit_t& unit) : pre_unit_t(unit) {}

user_t::user_t(const unit::unit_t& unit, bool lingers, bool conditions_dirty,
               const info::skillinf_t& row)
    : unit_t(unit), system(&unit.system()), settle_dir(unit.dir), lingers(lingers),
      conditions_dirty(conditions_dirty)
{
    // A unit the computer drives carries the value its record took from the floor when it last
    // warped, which lets the second half of a warp go on from the first.
    if (const auto* npc = dynamic_cast<const unit::npc_unit_t*>(&unit))
        warp_arg = npc->get_ai().warped_player_value;
    if (row.range_grows)
        passives = unit.collect_passives(info::passive::range_growth);
    if (conditions_dirty) {
        conditions = unit.collect_conditions();
        condition_extras = condition_auras(unit);
    }
}

user_t make_user(const unit::unit_t& unit, bool lingers, bool conditions_dirty,
                 const info::skillinf_t& row)
{
    return user_t(unit, lingers, conditions_dirty, row);
}

subject_t::subject_t(const unit::unit_t& unit) : unit_t(unit), pre_subject_t(this) {}

pileup_t::pileup_t(const unit::unit_t& unit, stratum::dir_t dir, const stratum::grid_rect_t& from,
                   const stratum::grid_rect_t& to, std::int32_t voice_code)
    : pre_unit_t(unit), pre_subject_t(this)
{
    pre_subject_t::dir = dir;
    area = from;
    shown_area = to;
    if (voice_code != 0)
        voice_codes.push_back(voice_code);
}

} // namespace pellmar::battle::act
