#include "battle/act/look_orders.h"

#include "battle/act/action.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "core/nodes/driver.h"
#include "device/sound/voices.h"

#include <limits>

namespace pellmar::battle::act {

namespace {

/// The catalogue rows of a transformation's show, one after the other, and its sound.
constexpr auto transform_effects = Interface::singly_row::transform;
constexpr double transform_lead = 0.5;  ///< From the sound to the new look.
constexpr double transform_after = 0.3; ///< From the footer to the end of the show.
/// The "btSingly" row of a unit's white flash.
constexpr std::int32_t flash_effect = Interface::singly_row::flash;

/// Pop-up style 2 for the second style, else 1.
std::int32_t pop_style(bool second_style)
{
    return second_style ? 2 : 1;
}

} // namespace

placement_t placement_t::unit(serial_t unit, bool second)
{
    return {unit, {}, false, second};
}

placement_t placement_t::list(std::vector<serial_t> units, bool second)
{
    return {0, std::move(units), false, second};
}

placement_t placement_t::none(bool second)
{
    return {0, {}, false, second};
}

placement_t placement_t::chained(serial_t unit)
{
    return {unit, {}, true, false};
}

placement_t placement_t::chained(std::vector<serial_t> units)
{
    return {0, std::move(units), true, false};
}

placed_t::placed_t(const placement_t& place)
{
    target = place.target;
    targets = place.targets;
    chain = place.chain;
    second = place.second;
}

// An actor's look

anchor_t modify_actor_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    const bool show = !plain && (force || !face.is_busy(subject));
    // The mutant's scale and the shrink both size the figure; neither fades it.
    const auto look = [&] {
        return face.modify_actor(subject, shape, shape_a * shape_b, 1.0f, marker);
    };
    const auto footer_node = [&] {
        return footer.name.empty() ? face.footer_hp(subject, footer.hp, footer.max_hp, footer.pinch)
                                   : face.footer_text(subject, footer.name);
    };
    if (!show) {
        after->push(look())->push(footer_node());
        return after;
    }
    const double lead = fast ? std::numeric_limits<double>::min() : transform_lead;
    const double rest = fast ? std::numeric_limits<double>::min() : transform_after;
    anchor_t cursor = after;
    for (const std::int32_t number : transform_effects)
        cursor = cursor->push(face.effect(number, subject_area, subject, subject_area));
    cursor = cursor->push(face.se(u"sc112", 1.0f));
    cursor = cursor->push(face.wait_time(lead));
    cursor = cursor->push(look());
    cursor = cursor->push(footer_node());
    cursor->push(face.wait_time(rest));
    return after;
}

anchor_t set_passive_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.set_passive(unit, pose, on, restart));
    return after;
}

anchor_t actor_condition_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.actor_condition(unit, conditions, condition_extras));
    return after;
}

anchor_t change_aura_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.change_aura(unit, {aura, {aura_a, aura_b}}, on));
    return after;
}

anchor_t flash_unit_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.launch_singly_at_actor(flash_effect, unit));
    return after;
}

anchor_t end_hug_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    return after->push(face.locate(unit, cell))
        ->push(face.settle_actor(unit, direction, false, false))
        ->push(face.end_hug(unit));
}

anchor_t hide_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.hide_actor(unit, {watch.lock(), option_a, option_b, priority}, level));
    return after;
}

anchor_t show_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.show_actor(unit, {watch.lock(), option_a, option_b, priority}));
    return after;
}

anchor_t hides_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    for (const entry_t& entry : entries) {
        auto watched = entry.watch.lock();
        if (!watched)
            continue;
        // The longer fade of a negative priority.
        after->push(face.hide_actor(entry.unit, {std::move(watched), false, option_b, -1},
                                    entry.level));
    }
    return after;
}

anchor_t singly_od::issue(Interface::interface_t& face, const anchor_t& after)
{
    const anchor_t cursor = delay > 0.0 ? after->push(face.wait_time(delay)) : after;
    cursor->push(face.effect(number, origin, unit, target_area));
    return after;
}

// Markers, footers, pop-ups and the scope

anchor_t marker_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    return after->push(face.marker(units));
}

anchor_t marker_blind_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    return after->push(face.marker_blind(blind));
}

anchor_t upd_marker_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    anchor_t cursor = after;
    if (set_mode)
        cursor = cursor->push(face.update_markers(mode));
    return cursor->push(face.update_marker(keep_radar));
}

anchor_t footer_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.footer_text(unit, text));
    return after;
}

anchor_t pop_item_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.pop_item(item, cell, pop_style(second_style)));
    return after;
}

template <int N>
void burn_item_t<N>::issue_at(Interface::interface_t& face, const anchor_t& at)
{
    at->push(face.pop_item(item, cell, pop_style(second_style != 0)));
}

template class burn_item_t<0>;
template class burn_item_t<3>;
template class burn_item_t<6>;

anchor_t scope_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.scope(unit, subject, flag));
    return after;
}

// Speech, sound and the log

anchor_t speak_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    if (voices)
        after->push(face.speak_voice(*voices));
    return after;
}

anchor_t se_speak_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    if (!se_name.empty())
        after->push(face.se(se_name, 1.0f));
    if (!voice_list.empty())
        after->push(face.speak_voice(voice_list));
    return after;
}

log_t::log_t(const placement_t& place, wstring_t text, double delay)
    : placed_t(place), serial(action_counter), log_text(std::move(text)), delay(delay)
{
}

log_t::log_t(const placement_t& place, wstring_t text, std::weak_ptr<const void> owner,
             double delay)
    : placed_t(place), serial(action_counter), log_text(std::move(text)), owner(std::move(owner)),
      delay(delay)
{
}

anchor_t log_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    const anchor_t cursor = delay > 0.0 ? after->push(face.wait_time(delay)) : after;
    cursor->push(face.log_unless(serial, log_text, owner));
    return after;
}

// The whole screen

anchor_t show_alert_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.alert(on));
    return after;
}

anchor_t show_anacoustic_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.anacoustic(on));
    return after;
}

anchor_t show_loss_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.loss(on, false));
    return after;
}

anchor_t show_dark_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.dark(key, level));
    return after;
}

anchor_t restore_the_world_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.music(Interface::music_request::resume));
    return after;
}

} // namespace pellmar::battle::act
