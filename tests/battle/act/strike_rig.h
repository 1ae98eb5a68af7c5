#pragma once

// One plain blow of the hero against the foe, as the presentation tests play it.

#include "battle/act/action.h"
#include "battle/unit/flags.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"

#include <memory>

namespace pellmar::battle::act::testing {

inline constexpr serial_t hero = 1;
inline constexpr serial_t foe = 2;
inline constexpr std::int32_t maren = 10;
inline constexpr std::int32_t tobin = 20;
inline constexpr std::int32_t blow = 0x23000010;

struct strike_action_t : action_t {
    strike_action_t() = default;
};

/// The hero, facing east from `hero_area`, hits the foe in `foe_area` twice, taking its hit points
/// from `hp_before` to `hp_after` of 30.
inline std::shared_ptr<strike_action_t> make_strike(const stratum::grid_rect_t& hero_area,
                                                   const stratum::grid_rect_t& foe_area,
                                                   double hp_before, double hp_after)
{
    auto action = std::make_shared<strike_action_t>();
    user_t& user = action->user;
    user.id = hero;
    user.data_id = maren;
    user.row = info::find_unitinf(maren);
    user.flags = unit_flag::player;
    user.area = user.shown_area = hero_area;
    user.settle_dir = stratum::dir::east;
    action->user_area0 = user.area;
    action->motion_id = blow;
    action->active_id = hero;
    action->active_area = user.area;
    subject_t subject;
    subject.id = foe;
    subject.data_id = tobin;
    subject.row = info::find_unitinf(tobin);
    subject.flags = unit_flag::enemy;
    subject.area = subject.shown_area = foe_area;
    subject.hits = 2;
    subject.record_hp_change(hp_before, hp_after, 30, hp_after - hp_before, 0);
    action->subjects.push_back(std::move(subject));
    return action;
}

} // namespace pellmar::battle::act::testing
