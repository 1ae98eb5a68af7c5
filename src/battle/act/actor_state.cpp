#include "battle/act/actor_state.h"

#include "battle/unit/unit.h"

namespace pellmar::battle::act {

namespace {

std::uint32_t hostile_byte(const unit::unit_t& unit)
{
    return unit.flags.bits & unit_flag::hostile_side;
}

} // namespace

actor_state_t::actor_state_t(const unit_ptr& target)
    : unit(target), max_hp(target->max_hp()), raw(target.get()),
      special(hostile_byte(*target) != 0 ? 1 : 0),
      rank(target->is_boss() ? 2 : hostile_byte(*target) != 0 ? 1 : 0),
      stats(target->compute_stat_block()),
      effective(info::add_stats(stats, target->passive_stat_bonus(stats))),
      further(target->equipment_bonus_for(stats)), pinch(target->is_in_pinch()),
      concealed(target->is_concealed())
{
}

double actor_state_t::clamped_hp() const
{
    return unit->clamp_to_hp(max_hp);
}

void actor_state_t::set_hp(double value)
{
    if (unit->set_hp_capped(value, false, max_hp))
        max_hp = unit->max_hp();
}

bool actor_state_t::is_down() const
{
    return !unit->is_alive();
}

} // namespace pellmar::battle::act
