#include "battle/act/actor_suborders.h"

#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/unit/unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"

#include <utility>

namespace pellmar::battle::act {

namespace {

/// The priority of a hiding that is part of an action: it wins over the usual requests and fades
/// over the longer default time.
constexpr std::int32_t action_priority = -1;

/// The "btSingly" rows of the entries, and the entries' times.
constexpr std::int32_t drop_in_effect = Interface::singly_row::drop_in;
constexpr std::int32_t summoned_effect = Interface::singly_row::summoned;
constexpr std::int32_t conjured_effect = Interface::singly_row::conjured;
constexpr float drop_in_height = 10.0f;
constexpr double drop_in_rate = 1.0;
constexpr double summoned_delay = 0.2;
constexpr double fade_in_delay = 1.0;

/// The click of a trap that comes to light, a moment after it starts to fade in.
constexpr double ignite_delay = 0.1;

std::shared_ptr<int> new_token()
{
    return std::make_shared<int>(0);
}

/// Hides an actor at once for the length of `tie`, to nothing.
Interface::node_ptr hide_at_once(Interface::interface_t& face, serial_t unit,
                                 Interface::watch_t tie)
{
    return face.hide_actor(unit, {std::move(tie), true, false, action_priority}, 0.0);
}

} // namespace

template <int N>
void shows_so<N>::issue_at(Interface::interface_t& face, const anchor_t& at)
{
    for (auto& [unit, watch] : this->entries) {
        if (watch.expired())
            continue;
        at->push(face.show_actor(
            unit, {std::exchange(watch, {}), this->option_a, this->option_b, this->priority}));
    }
}

template <int N>
void hides_so<N>::issue_at(Interface::interface_t& face, const anchor_t& at)
{
    for (auto& [unit, level, watch] : this->entries) {
        if (watch.expired())
            continue;
        at->push(face.hide_actor(
            unit, {std::exchange(watch, {}), this->option_a, this->option_b, this->priority},
            level));
    }
}

template class shows_so<3>;
template class hides_so<5>;
template class hides_so<7>;

void hide_actor_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t at = stage.side.at(timing.t1);
    if (make_token) {
        auto made = new_token();
        token = made;
        at->push(face.add_handle(unit, std::move(made)));
    }
    at->push(face.hide_actor(unit, {token, option_a, option_b, action_priority}, 0.0));
}

void erase_actor_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t at = stage.side.at(late ? timing.t6 : timing.t1);
    if (fade > 0.0) {
        auto tie = new_token();
        at->push(face.hide_actor(unit, {tie, false, false, action_priority}, 0.0))
            ->push(face.wait_time(fade))
            ->push(face.erase_actor(unit))
            ->push(face.release(std::move(tie)));
        return;
    }
    at->push(face.erase_actor(unit));
}

void erase_actors_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    anchor_t at = stage.side.at(late ? timing.t6 : timing.t1);
    if (holder)
        at = at->push(face.release(std::exchange(holder, {})));
    for (const serial_t unit : units) {
        if (dust != 0)
            at->push(face.puff(unit, dust))->push(face.erase_actor(unit));
        else
            at->push(face.erase_actor(unit));
    }
}

void modify_actor_s::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t look =
        stage.main.at(now ? 0.0 : timing.t1)
            ->push(face.modify_actor(unit, shape, shape_a * shape_b, 1.0f, marker));
    if (!footer.name.empty())
        look->push(face.footer_text(unit, footer.name));
    else
        look->push(face.footer_hp(unit, footer.hp, footer.max_hp, footer.pinch));
}

void ignite_actor_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t at = stage.side.at(timing.t1);
    at->push(face.fade_actor(unit, on, false));
    if (sound && on)
        at->push(face.wait_time(ignite_delay))->push(face.se(u"sb050", 1.0f));
}

add_actor_t::add_actor_t(const unit_ptr& unit, std::shared_ptr<void> keep)
    : base_add_unit_actor_t(unit), battle_unit(unit)
{
    if (unit)
        id = unit->serial();
    held.push_back(std::move(keep));
}

void add_actor_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t at = stage.side.at(timing.t1);
    with_recorded_place(at, [&](unit::unit_t& placed) -> anchor_t {
        const stratum::grid_rect_t area = placed.area();
        const serial_t serial = placed.serial();
        const auto create = [&](const anchor_t& after) {
            after->push(make_unit_actor(placed.system(), placed, spawn_mode::play));
        };
        anchor_t anchor = at;
        switch (appearance) {
        case entry_style::drop_in:
            create(at);
            at->push(face.set_altitude(id, drop_in_height))
                ->push(face.release_all(std::exchange(held, {})))
                ->push(face.subside(id, drop_in_rate))
                ->push(face.effect(drop_in_effect, area, serial, area));
            break;
        case entry_style::summoned:
        case entry_style::conjured: {
            const std::int32_t effect =
                appearance == entry_style::summoned ? summoned_effect : conjured_effect;
            at->push(face.effect(effect, area, serial, area))
                ->push(face.release_all(std::exchange(held, {})));
            anchor = at->push(face.wait_time(summoned_delay));
            create(anchor);
            break;
        }
        case entry_style::entry_motion:
            create(at);
            at->push(face.play_motion(id, string_t("ENTRY"), 5, true, 0.0));
            break;
        default:
            at->push(face.release_all(std::exchange(held, {})));
            create(at);
            if (appearance == entry_style::fade_in) {
                auto tie = new_token();
                at->push(hide_at_once(face, id, tie));
                at->push(face.wait_time(fade_in_delay))->push(face.release(std::move(tie)));
            }
            break;
        }
        if (!watch.expired())
            anchor->push(hide_at_once(face, id, watch));
        anchor->push(face.footer_hp(id, hp, max_hp, false))
            ->push(face.actor_condition(id, conditions, condition_extras));
        return anchor;
    });
}

} // namespace pellmar::battle::act
