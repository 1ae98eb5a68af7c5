#include "battle/logic/warpable.h"

#include "battle/logic/ai_record.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>

namespace pellmar::battle::logic {
namespace {

/// The conditions under which a unit cannot be warped after another.
constexpr std::int32_t warp_blocking[] = {condition_id::confusion, condition_id::blindness,
                                          condition_id::hold};

/// A stand of the floor's record as an edge; a cell off the floor has no position.
edge_t edge_of(const data::stand_t& stand)
{
    const std::int32_t width = stratum::floor_width();
    if (stand.cell < 0 || stand.cell >= stratum::floor_cell_count() || width <= 0)
        return {horizontal_t::none(), stand.direction};
    return {{stand.cell % width, stand.cell / width}, stand.direction};
}

edge_t edge_of(const unit_t& unit)
{
    return {unit.position(), unit.dir};
}

/// Where the anchor stood as the action began, or where it stands when the record has nothing.
edge_t action_start_of(const data::dung2_t& record, const unit_t& anchor)
{
    const auto found = record.action_stands.find(anchor.info_id());
    return found == record.action_stands.end() ? edge_of(anchor) : edge_of(found->second);
}

/// A row aimed at opponents that may be used after a warp.
bool follows_warp(const info::skillinf_t& row)
{
    return row.affects_opponents && !row.not_after_warp;
}

std::int32_t living_count(const system_t& battle)
{
    return static_cast<std::int32_t>(std::ranges::count_if(
        battle.units.all(), [](const unit_ptr& unit) { return unit->is_alive(); }));
}

} // namespace

warpable_t::warpable_t() : both_edge_t{}, record_(&data::dung2()) {}

warpable_t::warpable_t(const unit_ptr& anchor, const unit_ptr& mover, destination to)
    : both_edge_t{edge_of(*mover), to == destination::recorded
                                       ? edge_of(data::dung2().player_stand)
                                       : action_start_of(data::dung2(), *anchor)},
      record_(&data::dung2()), anchor_(anchor), mover_(mover), unrestricted_(false), found_(true)
{
}

std::shared_ptr<warping_t> warpable_t::take_warping()
{
    return found_ ? make_warping() : nullptr;
}

std::shared_ptr<warping_t> warpable_t::make_warping()
{
    if (std::shared_ptr<warping_t> held = cached_.lock())
        return held;
    std::shared_ptr<warping_t> warp = begin_warp(*this, anchor_, mover_);
    cached_ = warp;
    return warp;
}

bool warpable_t::allows(const unit_t& /*unit*/, const info::skillinf_t& row) const
{
    return unrestricted_ || follows_warp(row);
}

unit_ptr warpable_t::mover_if(const unit_t& unit) const
{
    unit_ptr mover = mover_.lock();
    return mover && mover->is_alive() && mover.get() == &unit ? mover : nullptr;
}

bool warpable_t::can_follow(const unit_t& unit) const
{
    const unit_ptr mover = mover_if(unit);
    const unit_ptr anchor = anchor_.lock();
    if (!mover || !anchor || !anchor->is_alive())
        return false;
    const auto* npc = mover->as<npc_unit_t>();
    if (!npc)
        return false;
    const ai_t& ai = npc->get_ai();
    if (anchor->is_player()) {
        if (!record_->player_warped || record_->use_count_a == ai.used_at_a)
            return false;
    } else if (!record_->action_stands.contains(anchor->info_id()) ||
               record_->use_count_b == ai.used_at_b) {
        return false;
    }
    const horizontal_t a = anchor->position();
    const horizontal_t m = mover->position();
    const std::int64_t reach = std::max(std::abs(std::int64_t{a.x} - m.x),
                                        std::abs(std::int64_t{a.z} - m.z));
    if (reach > living_count(mover->system()))
        return false;
    return std::ranges::none_of(warp_blocking,
                                [&](std::int32_t id) { return mover->has_condition(id); });
}

void warpable_t::filter_usable(info::skill_list_t& candidates) const
{
    std::erase_if(candidates, [this](const info::learned_skill_t& candidate) {
        if (candidate.id() == 0)
            return true;
        const info::skillinf_t* row = info::find_skillinf(candidate.id());
        if (!row)
            return true;
        return !(unrestricted_ || follows_warp(*row));
    });
}

} // namespace pellmar::battle::logic
