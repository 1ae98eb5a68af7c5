// What an action moves through the air or brings up: the user's leap, the units or projectiles
// that it throws, and the items that pop up over the user.

#include "battle/act/act_builder.h"

#include "battle/act/act_utilities.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/singly_rows.h"
#include "core/nodes/driver.h"
#include "corex/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellmar::battle::act {

namespace {

/// Where a flying actor is lifted to when it starts.
constexpr float lift_height = 3.0f;
constexpr float throw_height = 5.0f;
constexpr float no_arc = 0.01f;
constexpr double short_landing = static_cast<double>(0.99f);
constexpr double min_throw = 1.5;
constexpr std::int32_t crash_row = Interface::singly_row::crash;
constexpr double item_interval = 0.5;

/// How much taller an actor grows at the top of its flight: more the steeper the way.
float height_scale(float dx, float dz)
{
    const float a = std::atan2(std::abs(dz), std::abs(dx));
    return std::clamp(a / (std::numbers::pi_v<float> / 2.0f) * 0.375f + 1.125f, 1.125f, 1.5f);
}

/// The flights of thrown units draw from an engine of their own, so they take nothing from the
/// draws of the rules.
xorshift32_t& carry_engine()
{
    static xorshift32_t engine(random_seed32());
    return engine;
}

stratum::grid_point_t point_of(horizontal_t cell)
{
    return stratum::grid_to_float(cell);
}

} // namespace

void present_leap(Interface::interface_t& face, stage_t& stage, const timing_t& timing,
                  std::uint64_t serial, const leap_record_t& leap)
{
    auto token = std::make_shared<int>(0);
    const serial_t unit = leap.unit;
    const anchor_t lifted = stage.side.at(timing.t5)->push(face.set_altitude(unit, lift_height));
    // Mend: the hold runs beside the flight rather than before it. It lasts until the token goes
    // at the end of the flight, so a flight that waited for it would never start.
    lifted->push(face.unit_wait(unit, token));
    anchor_t c = lifted->push(face.release(leap.handle));
    if (leap.blur)
        c->push(face.blur(unit, token));
    if (leap.height > no_arc) {
        if (leap.from != leap.to)
            c->push(face.hiscale(unit, token, leap.height,
                                 height_scale(static_cast<float>(leap.to.x - leap.from.x),
                                              static_cast<float>(leap.to.z - leap.from.z))));
        // The landing's scale is the share of the hop made in the air: a short landing ends the
        // flight high and subsides from there.
        c->push(face.toss(unit, leap.height, timing.t10, leap.scale));
    }
    c = c->push(face.fly(unit, leap.to, timing.t10));
    if (leap.mode == 0 || leap.mode == 3) {
        if (leap.height <= no_arc || leap.scale < short_landing)
            c = c->push(face.subside(unit, 1.0));
        if (leap.mode == 3)
            c->push(face.se(u"ef093", 1.0f));
    }
    const anchor_t end =
        c->push(leap.mode == 0 ? face.locate(unit, leap.land) : face.erase_actor(unit));
    end->push(face.release(token));
    if (!leap.line.empty())
        c->push(face.log(serial, leap.line));
}

namespace {

struct throw_context_t {
    Interface::interface_t& face;
    stratum::grid_point_t start;
    const stratum::grid_rect_t& thrower_area;
};

anchor_t fly_unit(const throw_context_t& context, const throw_record_t& record, serial_t unit,
                  const anchor_t& waited, const token_t& flight)
{
    Interface::interface_t& face = context.face;
    // The hold lasts until the flight's token goes at the end of the chain, so the chain runs
    // beside it from the wait: run after the hold, it would wait for its own end.
    waited->push(face.unit_wait(unit, flight));
    anchor_t chain = waited->push(face.release(record.token));
    const stratum::grid_point_t target = point_of(record.target);
    const double d = std::hypot(double{target.x} - context.start.x,
                                double{target.z} - context.start.z);
    const double m = d < min_throw ? min_throw : d;
    if (std::isnan(m))
        return chain->push(face.set_altitude(unit, lift_height))->push(face.subside(unit, 1.0));

    const bool high = record.arc_kind == 1;
    xorshift32_t& engine = carry_engine();
    const double reach = std::pow(m, 0.8);
    const double pace = carry_random_between(engine, 0.1, 0.3);
    const double lag = carry_random_between(engine, 0.0, 0.2);
    const double time = pace * reach + lag + (high ? 0.25 : 0.0);
    // Summed as the reach is, in double precision, and made a float only for the commands.
    const double rise = high ? Xorshift::uniform_float(engine, 0.0f, 3.0f)
                             : Xorshift::uniform_float(engine, 1.0f, 5.0f);
    const auto height = static_cast<float>(2.0 * reach + rise + (high ? 7.0 : 0.0));
    const float scale = height_scale(target.x - context.start.x, target.z - context.start.z);
    const anchor_t placed = chain->push(face.drop_at(unit, context.start, throw_height));
    placed->push(face.hiscale(unit, flight, height, scale));
    placed->push(face.toss(unit, height, time, 1.0));
    return placed->push(face.fly(unit, record.target, time));
}

anchor_t fly_projectile(const throw_context_t& context, const throw_record_t& record,
                        const projectile_t* projectile, const anchor_t& waited)
{
    Interface::interface_t& face = context.face;
    anchor_t chain = waited->push(face.release(record.token));
    if (!projectile)
        return chain;
    const Interface::effect_times_t times =
        Interface::effect_timing(projectile->effect_row, context.thrower_area.first(),
                                 record.target);
    return chain
        ->push(Interface::launch_effect(
            face.implement(),
            projectile_launch(*projectile, record, context.start, context.thrower_area)))
        ->push(face.wait_time(times[0]))
        ->push(face.release(record.token));
}

anchor_t land(Interface::interface_t& face, const throw_record_t& record, anchor_t chain)
{
    switch (record.result) {
    case 1:
    case 2:
        return chain->push(face.se(u"ef093", 1.0f));
    case 3:
        return chain->push(face.launch_singly_at_cell(crash_row, record.target))
            ->push(face.wait_time(0.2))
            ->push(face.release(record.token));
    default:
        return chain->push(face.se(u"sc033", 0.75f));
    }
}

} // namespace

Interface::effect_launch_t projectile_launch(const projectile_t& projectile,
                                             const throw_record_t& record,
                                             const stratum::grid_point_t& start,
                                             const stratum::grid_rect_t& thrower_area)
{
    const stratum::grid_point_t target = point_of(record.target);
    const float heading = std::atan2(target.z - start.z, target.x - start.x);
    Interface::effect_launch_t launch;
    launch.record_id = projectile.effect_row;
    launch.user_row = projectile.data_id;
    launch.user_area = thrower_area;
    launch.direction = record.target.has_value()
                           ? stratum::angle_to_dir(heading + std::numbers::pi_v<float> / 2.0f)
                           : stratum::dir::none;
    launch.first_units = {target};
    launch.second_units = {target};
    launch.cells = {record.target};
    launch.thrower_flags[0] = static_cast<std::uint8_t>(projectile.flags & 0xFF);
    launch.thrower_flags[1] = static_cast<std::uint8_t>((projectile.flags >> 8) & 0xFF);
    return launch;
}

void present_throws(Interface::interface_t& face, stage_t& stage, const timing_t& timing,
                    std::uint64_t serial, const std::vector<throw_record_t>& throws,
                    const stratum::grid_rect_t& thrower_area)
{
    const anchor_t moments[] = {stage.side.at(timing.t5), stage.side.at(timing.t1),
                                stage.side.at(timing.t0)};
    const throw_context_t context{face, stratum::rect_center(thrower_area), thrower_area};
    for (const throw_record_t& record : throws) {
        auto flight = std::make_shared<int>(0);
        const anchor_t& moment = record.timing == 1   ? moments[1]
                                 : record.timing == 2 ? moments[2]
                                                      : moments[0];
        const anchor_t waited = moment->push(face.wait_watch(record.watch));
        anchor_t chain = waited;
        const serial_t* unit = std::get_if<serial_t>(&record.thrown);
        if (unit && *unit != 0)
            chain = fly_unit(context, record, *unit, waited, flight);
        else if (const auto* projectile =
                     std::get_if<std::shared_ptr<const projectile_t>>(&record.thrown))
            chain = fly_projectile(context, record, projectile->get(), waited);
        chain = land(face, record, chain);
        if (record.result != 0 && record.result != 2 && unit && *unit != 0)
            chain = chain->push(face.erase_actor(*unit));
        if (!record.line.empty())
            chain = chain->push(face.log(serial, record.line));
        chain->push(face.release(std::move(flight)));
    }
}

void present_items(Interface::interface_t& face, stage_t& stage,
                   const std::vector<std::int32_t>& items, const stratum::grid_rect_t& user_area,
                   bool late_start)
{
    const anchor_t start = stage.side.at(late_start ? 0.35 : 0.2);
    double delay = 0.0;
    for (const std::int32_t item : items) {
        start->push(face.wait_time(delay))->push(face.pop_item(item, user_area.first(), 1));
        delay += item_interval;
    }
}

} // namespace pellmar::battle::act
