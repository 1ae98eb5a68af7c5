#include "battle/logic/step_behaviour.h"

#include "battle/logic/area_geometry.h"
#include "battle/logic/keyed_streams.h"
#include "battle/logic/placement.h"
#include "battle/stratum/floor_queries.h"
#include "battle/system.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"

namespace pellmar::battle::logic {

void bs_step_t::prepare(const unit_t& unit)
{
    pending_ = false;
    if (!unit.has_passive(kind_))
        return;
    // A fresh reading: nothing decided yet.
    enabled_ = true;
    fired_ = false;
    round_ = -1;
    target_.reset();
    chance_ = largest_amount(unit, kind_);
    read_passives(unit);
}

unit_ptr bs_step_t::update(unit_t& self, unit_t& other)
{
    if (!enabled_)
        return {};
    const std::int32_t round = self.system().turn.round;
    if (round_ == round)
        return target();
    fired_ = false;
    round_ = round;
    target_.reset();
    if (!applicable(self, other))
        return {};
    xorshift64_t& stream = step_stream(self.serial());
    const xorshift64_t before = stream;
    if (!stream.bernoulli(chance_))
        return {};
    unit_ptr picked = pick(self, other);
    if (!picked) {
        // Having found nobody, it has not really tried.
        stream = before;
        return {};
    }
    target_ = picked;
    fired_ = true;
    return picked;
}

void bs_step_t::reset()
{
    if (!enabled_)
        return;
    if (fired_)
        fired_ = false;
    else
        target_.reset();
}

unit_ptr bs_step_t::pick(const unit_t& self, unit_t& other)
{
    switch (decide(self, other)) {
    case verdict::accept:
        return other.shared_self();
    case verdict::give_up:
        return {};
    case verdict::refuse:
        break;
    }
    // The companions are walked in their order, so the first that will do is the one that
    // comes first.
    unit_ptr found;
    self.system().companions.any([&](valet_unit_t& companion) {
        if (!companion.is_alive() || decide(self, companion) != verdict::accept)
            return false;
        found = companion.shared_self();
        return true;
    });
    return found;
}

bool side_step_t::applicable(const unit_t& self, const unit_t& other)
{
    const std::int32_t room = room_of(self.system(), self.position());
    return room != stratum::no_room && room_of(self.system(), other.position()) == room;
}

bs_step_t::verdict side_step_t::decide(const unit_t& self, const unit_t& other)
{
    return areas_adjacent(self.area(), other.area()) ? verdict::accept : verdict::refuse;
}

void back_step_t::read_passives(const unit_t& unit)
{
    blocking_conditions_ = passive_subjects(unit, info::passive::back_step);
}

bool back_step_t::applicable(const unit_t& self, const unit_t& /*other*/)
{
    first_ = true;
    return !self.has_condition(condition_id::sleep);
}

namespace {

/// The first member of the party who could strike back from a distance, if it stands next to
/// `self`: then backing away gains nothing.
bool ranged_member_adjacent(const unit_t& self)
{
    for (const unit_ptr& unit : self.system().units.all()) {
        if (!unit->in_party() || !unit->is_alive() || unit->is_concealed() ||
            unit->attack_band().range_id == range_id::adjacent)
            continue;
        return areas_adjacent(unit->area(), self.area());
    }
    return false;
}

} // namespace

bs_step_t::verdict back_step_t::decide(const unit_t& self, const unit_t& other)
{
    if (!areas_adjacent(self.area(), other.area()))
        return verdict::refuse;
    if (first_) {
        first_ = false;
        if (ranged_member_adjacent(self))
            return verdict::give_up;
    }
    for (const std::int32_t condition : blocking_conditions_) {
        if (other.has_condition(condition))
            return verdict::refuse;
    }
    const stratum::dir_t dir = back_direction(other, self);
    if (dir == stratum::dir::none)
        return verdict::refuse;
    const horizontal_t to = self.position() + stratum::dir_offset(dir);
    return can_step_to(self, own_step_mode(self), to) ? verdict::accept : verdict::refuse;
}

// The way from the opponent's centre through the unit's, so that the unit backs away from it. Turned
// round, it would point at the opponent, whose cell never takes the unit: the step could not fire.
stratum::dir_t back_direction(const unit_t& other, const unit_t& self)
{
    const stratum::grid_point_t from = other.centre();
    const stratum::grid_point_t to = self.centre();
    if (from == to)
        return stratum::dir::none;
    return stratum::vector_to_dir(stratum::grid_point_t{to.x - from.x, to.z - from.z});
}

} // namespace pellmar::battle::logic
