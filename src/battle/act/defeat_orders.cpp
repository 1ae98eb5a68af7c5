// A unit's defeat on screen: the dying pose, the script's "kill" or "seize", the pause for the
// dying motion and the actor's leaving; and the orders that take an actor away or bring one in.

#include "battle/act/state_change.h"

#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/unit/unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "script/variables.h"

namespace pellmar::battle::act {

namespace {

/// The "btSingly" row that flashes on a seized unit, and the one of an actor that drops in.
constexpr std::int32_t seize_effect = Interface::singly_row::seize;
constexpr std::int32_t arrival_effect = Interface::singly_row::arrival;
/// How much longer than its dying motion a unit's defeat waits, unless it is quick.
constexpr double dead_pause = 0.5;
constexpr float arrival_height = 10.0f;
constexpr double arrival_fall_rate = 1.0;

struct dead_flags_t {
    bool waits = false;
    bool quick = false;
};

/// A unit that has no row waits for nothing.
dead_flags_t dead_flags(std::int32_t data_id)
{
    const info::unitinf_t* row = info::find_unitinf(data_id);
    if (!row)
        return {};
    return {row->waits_for_death, row->quick_death};
}

/// The dying pose, held while the actor keeps `token`.
void hold_dead_pose(Interface::interface_t& face, const anchor_t& after, serial_t unit,
                    const std::shared_ptr<int>& token)
{
    after->push(face.motion(unit, Interface::motion_no::dead, token))
        ->push(face.add_handle(unit, token));
}

double dead_wait(Interface::interface_t& face, serial_t unit, bool quick)
{
    const double length = face.motion_length(unit, Interface::motion_no::dead);
    return quick ? length : length + dead_pause;
}

/// The actor's leaving, and then the end of the token; returns the last node.
anchor_t leave(Interface::interface_t& face, const anchor_t& cursor, serial_t unit,
               bool no_change, std::shared_ptr<int> token)
{
    return cursor->push(face.dead(unit, no_change))->push(face.release(std::move(token)));
}

anchor_t delayed(Interface::interface_t& face, const anchor_t& after, double delay)
{
    return delay > 0.0 ? after->push(face.wait_time(delay)) : after;
}

} // namespace

anchor_t present_change(Interface::interface_t& face, const anchor_t& after, serial_t unit,
                        std::int32_t data_id, const stratum::grid_rect_t& area, bool party,
                        bool result_flag, bool no_change, std::shared_ptr<int> token,
                        std::int32_t reason, bool waits_dead, bool quick_dead)
{
    anchor_t cursor = after;
    if (!no_change) {
        if (reason != 3)
            hold_dead_pose(face, cursor, unit, token);
        if (!party) {
            const bool killed = reason <= 0;
            const std::int32_t result =
                killed ? (result_flag ? 1 : 0) : (reason == 1 || reason == 4 ? 1 : 0);
            auto prepare = [data_id, result] {
                SetScriptVar("BtlParam", data_id);
                SetScriptVar("BtlResult", result);
            };
            cursor = cursor->push(face.request_adv(killed ? "kill" : "seize", prepare))
                         ->push(face.wait_adv());
        }
        if (waits_dead)
            cursor = cursor->push(face.wait_time(dead_wait(face, unit, quick_dead)));
    }
    if (reason == 4 || reason == 5)
        cursor->push(face.effect(seize_effect, area, unit, area));
    return leave(face, cursor, unit, no_change, std::move(token));
}

anchor_t present_dead(Interface::interface_t& face, const anchor_t& after, serial_t unit,
                      bool no_change, std::shared_ptr<int> token, bool waits_dead,
                      bool quick_dead)
{
    anchor_t cursor = after;
    if (!no_change && waits_dead)
        cursor = cursor->push(face.wait_time(dead_wait(face, unit, quick_dead)));
    return leave(face, cursor, unit, no_change, std::move(token));
}

anchor_t dead_anime_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    const auto token = std::make_shared<int>(0);
    hold_dead_pose(face, delayed(face, after, delay), unit, token);
    return after;
}

anchor_t dead_to_hide_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    const dead_flags_t flags = dead_flags(data_id);
    present_change(face, after, unit, data_id, area, party, result_flag, no_change,
                   std::make_shared<int>(0), reason, flags.waits, flags.quick);
    return after;
}

anchor_t dead_to_hide_like_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    const dead_flags_t flags = dead_flags(data_id);
    present_dead(face, delayed(face, after, delay), unit, no_change, std::make_shared<int>(0),
                 flags.waits, flags.quick);
    return after;
}

void dead_to_hide_like_so::issue(Interface::interface_t& face, stage_t& stage,
                                 const timing_t& timing)
{
    anchor_t anchor = stage.side.at(timing.t8);
    if (!with_motion) {
        anchor->push(face.dead(unit, no_change));
        return;
    }
    auto token = std::make_shared<int>(0);
    if (!no_change) {
        hold_dead_pose(face, anchor, unit, token);
        // Here a quick defeat waits its pause too.
        if (dead_flags(data_id).waits)
            anchor = anchor->push(face.wait_time(dead_wait(face, unit, false)));
    }
    leave(face, anchor, unit, no_change, std::move(token));
}

anchor_t del_unit_actor_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    if (fade > 0.0) {
        auto token = std::make_shared<int>(0);
        Interface::fade_request_t request;
        request.tie = token;
        request.priority = -1;
        after->push(face.hide_actor(unit, request, 0.0))
            ->push(face.wait_time(fade))
            ->push(face.erase_actor(unit))
            ->push(face.release(std::move(token)));
    } else {
        after->push(face.erase_actor(unit));
    }
    return after;
}

anchor_t add_unit_actor_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    with_recorded_place(after, [&](unit::unit_t& placed) -> anchor_t {
        after->push(make_unit_actor(placed.system(), placed, spawn_mode::play));
        if (appearance == 1) {
            const serial_t id = placed.serial();
            const stratum::grid_rect_t area = placed.area();
            after->push(face.set_altitude(id, arrival_height))
                ->push(face.subside(id, arrival_fall_rate))
                ->push(face.effect(arrival_effect, area, id, area));
        }
        return after;
    });
    return after;
}

} // namespace pellmar::battle::act
