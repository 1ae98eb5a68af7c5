#include "battle/act/stat_orders.h"

#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "core/nodes/driver.h"

#include <limits>

namespace pellmar::battle::act {

namespace {

/// The "btSingly" rows of an enemy's level change, and the other one for actors that ask for it.
constexpr std::int32_t level_effect = Interface::singly_row::level_up;
constexpr std::int32_t alt_level_effect = Interface::singly_row::level_up_alt;
constexpr double level_camera_wait = 0.5;
constexpr double level_effect_time = 0.75;

/// `after`, or a wait of `delay` seconds behind it.
anchor_t delayed(Interface::interface_t& face, const anchor_t& after, double delay)
{
    return delay > 0.0 ? after->push(face.wait_time(delay)) : after;
}

} // namespace

anchor_t change_hp_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    const anchor_t cursor = delayed(face, after, delay);
    if (is_pc)
        cursor->push(face.set_pc_hp(hp.after, hp.reference, false));
    else if (is_valet)
        cursor->push(face.set_valet_hp(unit, hp.after, hp.reference));
    cursor->push(face.footer_hp(unit, hp.after, hp.reference, hp.kind != 0));
    if (pop) {
        const std::int32_t value = hp_ex::shown_value(hp);
        if (value != 0)
            cursor->push(face.pop_number(area, unit, 0.0f, value, hp.total < 0));
    }
    return after;
}

anchor_t pop_hp_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    const std::int32_t value = hp_ex::shown_value(hp);
    delayed(face, after, delay)->push(face.pop_number(area, unit, 0.0f, value, damage));
    return after;
}

anchor_t change_tp_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.set_tp(unit, tp, max_tp, restart));
    return after;
}

anchor_t change_dp_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.set_dp(dp, false));
    return after;
}

anchor_t change_valet_turn_t::issue(Interface::interface_t& /*face*/, const anchor_t& after)
{
    return after;
}

anchor_t change_lv_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    std::shared_ptr<void> kept = std::move(held);
    const bool pinch = footer_mode != 0;
    if (is_pc || is_valet) {
        const anchor_t first = after->push(is_pc ? face.set_pc_level(level)
                                                 : face.set_valet_level(unit, level));
        const anchor_t cur = first->push(is_pc ? face.set_pc_hp(hp, max_hp, false)
                                               : face.set_valet_hp(unit, hp, max_hp));
        if (gained > 0)
            cur->push(face.pop_level(area, unit, 0.0f, sound));
        cur->push(face.footer_hp(unit, hp, max_hp, pinch));
        return cur;
    }
    if (follow == 0) {
        after->push(face.footer_hp(unit, hp, max_hp, pinch));
        return after;
    }
    const std::int32_t number = face.alt_level_effect(follow) ? alt_level_effect : level_effect;
    anchor_t cur = after->push(face.reset_regard())
                       ->push(face.look_at_unit(area))
                       ->push(face.wait_time(level_camera_wait))
                       ->push(face.footer_hp(unit, hp, max_hp, pinch));
    if (!log_text.empty())
        cur = cur->push(face.log(static_cast<std::uint64_t>(serial), log_text));
    cur = cur->push(face.effect(number, area, unit, area))
              ->push(face.wait_time(level_effect_time))
              ->push(face.release(std::move(kept)));
    if (follow != -1)
        cur = cur->push(face.regard(follow));
    return cur;
}

} // namespace pellmar::battle::act
