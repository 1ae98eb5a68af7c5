// The facade's operations on actors' lives, looks, bodies, marks and places. Each makes one
// command, with copies of its arguments, that finds the actor again when a driver reaches it.

#include "battle/act/footer_value.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/actor/motion_table.h"
#include "battle/interface/command/callbacks.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/interface/motion/facing.h"
#include "battle/interface/motion/followers.h"
#include "battle/interface/motion/point_moves.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "core/keep_alive.h"
#include "corex/numbers.h"
#include "corex/random.h"
#include "device/graphics/application.h"
#include "device/sound/sound_effects.h"
#include "platform/math/projection.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellmar::Interface {
namespace {

/// How far the tilt of `settle_actor` leans a body, by its place on the screen.
constexpr float screen_lean = std::numbers::pi_v<float> / 180.0f;

bool any_nan(const D3DXVECTOR3& point)
{
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

/// Leans the actor away from the middle of the screen: right and up, or left and down, lean one
/// way, the others the other.
void lean_by_screen(actor_t& actor, bool refresh)
{
    const D3DApplication* application = D3DApplication::Get();
    if (application == nullptr)
        return;
    const D3DXMATRIX to_clip = application->view * application->projection;
    const D3DXVECTOR3 at = D3DXVec3Project(actor.center(), application->viewport, to_clip);
    const float width = static_cast<float>(application->presentParameters.BackBufferWidth);
    const float height = static_cast<float>(application->presentParameters.BackBufferHeight);
    const bool right = at.x >= width * 0.5f;
    const bool upper = at.y < height * 0.5f;
    actor.set_tilt(right == upper ? screen_lean : -screen_lean, refresh);
}

void turn(actor_t& actor, float yaw, bool tilt, bool refresh)
{
    if (tilt)
        lean_by_screen(actor, refresh);
    actor.set_yaw(yaw, refresh);
}

/// The held list keeps only the new token, if there is one.
void hold_only(actor_t& actor, const token_t& hold)
{
    actor.held.clear();
    if (hold)
        actor.held.push_back(hold);
}

/// A follower put onto its leader, as its unit's cell is the leader's, stands in its place beside
/// the leader instead, where the leader's body does not hide it.
void place_at(actor_t& actor, horizontal_t cell, const D3DXVECTOR3& at)
{
    if (any_nan(at))
        return;
    actor.set_cell(cell);
    actor.set_position(landing_beside_leader(actor, at));
}

/// Halves go to the even cell; NaN gives no cell.
horizontal_t nearest_cell(grid_point_t point)
{
    return {real_to_int(round_half_even_f(point.x)), real_to_int(round_half_even_f(point.z))};
}

float height_or_ground(float height)
{
    return std::isnan(height) ? 0.0f : height;
}

} // namespace

// Life and look

node_ptr interface_t::add_actor(std::shared_ptr<const actor_init_t> init) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(owner, [&owner, init = std::move(init)] {
        if (init)
            (void)owner.add_unit_actor(*init);
    });
}

node_ptr interface_t::erase_actor(UNIT_ID unit) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(owner, [&owner, unit] {
        if (unit != 0)
            owner.erase_actor(unit);
    });
}

node_ptr interface_t::preload(std::vector<std::int32_t> look_ids) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(owner, [&owner, look_ids = std::move(look_ids)] {
        if (!look_ids.empty())
            owner.preload(look_ids);
    });
}

node_ptr interface_t::modify_actor(UNIT_ID unit, std::int32_t look_id, float base_scale,
                                   float look_alpha, marker_kind_t shown_kind) const
{
    return actor_callback(unit, [=](actor_t& actor) {
        actor.change_look(look_id, base_scale, look_alpha, shown_kind);
    });
}

node_ptr interface_t::equip(UNIT_ID unit, std::int32_t slot, std::int32_t look_id) const
{
    return actor_callback(unit, [slot, look_id](actor_t& actor) {
        const actorinf_t* info = find_actorinf(look_id);
        if (!info || !actor.puppet)
            return;
        const std::u16string path = info->model_path();
        actor.puppet->set_accessory(slot, wstring_t(path), info->has(actorinf_t::equip_flag));
    });
}

node_ptr interface_t::add_handle(UNIT_ID unit, token_t handle) const
{
    return actor_callback(unit, [handle = std::move(handle)](actor_t& actor) {
        if (handle)
            actor.handles.push_back(handle);
    });
}

node_ptr interface_t::change_aura(UNIT_ID unit, const aura_entry_t& aura, bool on) const
{
    return actor_callback(unit, [aura, on](actor_t& actor) { actor.set_aura(aura, on); });
}

node_ptr interface_t::actor_condition(UNIT_ID unit, std::vector<std::int32_t> icons,
                                      std::vector<aura_entry_t> auras) const
{
    return actor_callback(unit, [icons = std::move(icons), auras = std::move(auras)](
                                    actor_t& actor) { actor.set_conditions(icons, auras); });
}

node_ptr interface_t::footer_text(UNIT_ID unit, wstring_t text) const
{
    return actor_callback(unit,
                          [text = std::move(text)](actor_t& actor) { actor.footer_text(text); });
}

node_ptr interface_t::footer_hp(UNIT_ID unit, double hp, double max_hp, bool pinch) const
{
    return actor_callback(unit, [=](actor_t& actor) { actor.footer_hp(hp, max_hp, pinch); });
}

node_ptr interface_t::set_footer(UNIT_ID unit, const battle::act::footer_value_t& value) const
{
    auto copy = std::make_shared<const battle::act::footer_value_t>(value);
    return actor_callback(unit,
                          [copy = std::move(copy)](actor_t& actor) { actor.set_footer(*copy); });
}

node_ptr interface_t::suppress_hp_plates(watch_t watched) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(
        owner, [&owner, watched = std::move(watched)] { owner.suppress_hp_plates(watched); });
}

// Opacity and size

node_ptr interface_t::alpha(UNIT_ID unit, double to, double end, double ramp, double back) const
{
    return actor_callback(unit, [=](actor_t& actor) { actor.time_alpha(to, end, ramp, back); });
}

node_ptr interface_t::scale(UNIT_ID unit, float target, double duration) const
{
    return actor_callback(unit, [=](actor_t& actor) { actor.scale(target, duration); });
}

node_ptr interface_t::fade_actor(UNIT_ID unit, bool show, bool at_once) const
{
    return actor_callback(unit, [=](actor_t& actor) { actor.set_visible(show, at_once); });
}

node_ptr interface_t::show_actor(UNIT_ID unit, fade_request_t request) const
{
    return actor_callback(unit, [request = std::move(request)](actor_t& actor) {
        if (!request.tie.expired())
            actor.show(request);
    });
}

node_ptr interface_t::hide_actor(UNIT_ID unit, fade_request_t request, double alpha) const
{
    return actor_callback(unit, [request = std::move(request), alpha](actor_t& actor) {
        if (!request.tie.expired())
            actor.hide(request, alpha);
    });
}

node_ptr interface_t::puff(UNIT_ID unit, std::int32_t size) const
{
    return actor_callback(unit, [size](actor_t& actor) {
        const float spread = static_cast<float>(size);
        const float puff_size = 10.0f * spread;
        const D3DXVECTOR3 at = actor.position();
        const auto jitter = [spread] {
            return spread == 0.0f ? 0.0f : random_float_range(-spread, spread);
        };
        for (const auto& [rise, back] : {std::pair{1.0f, 3.3f}, std::pair{2.0f, 6.65f}}) {
            for (int i = 0; i < 4; ++i) {
                const float v = jitter();
                const float u = jitter();
                dust_puff({at.x + u, at.y + rise * spread + v, at.z - back}, puff_size);
            }
        }
        sound::play_se(u"sc113");
    });
}

// Place and facing

node_ptr interface_t::locate(UNIT_ID unit, horizontal_t cell) const
{
    return actor_callback(unit, [cell](actor_t& actor) {
        const D3DXVECTOR3 world = stratum::grid_to_world(cell);
        place_at(actor, cell, {world.x, actor.position().y, world.z});
    });
}

node_ptr interface_t::place(UNIT_ID unit, horizontal_t cell, float height) const
{
    return actor_callback(unit, [cell, height](actor_t& actor) {
        const D3DXVECTOR3 world = stratum::grid_to_world(cell);
        place_at(actor, cell, {world.x, height_or_ground(height), world.z});
    });
}

node_ptr interface_t::drop_at(UNIT_ID unit, grid_point_t point, float height) const
{
    return actor_callback(unit, [point, height](actor_t& actor) {
        const D3DXVECTOR3 world = stratum::float_grid_to_world(point);
        place_at(actor, nearest_cell(point), {world.x, height_or_ground(height), world.z});
    });
}

node_ptr interface_t::set_altitude(UNIT_ID unit, float height) const
{
    return actor_callback(unit, [height](actor_t& actor) {
        if (std::isnan(height))
            return;
        const D3DXVECTOR3& at = actor.position();
        actor.set_position({at.x, height, at.z});
    });
}

node_ptr interface_t::settle_actor(UNIT_ID unit, dir_t direction, bool tilt, bool refresh) const
{
    return actor_callback(
        unit, [=](actor_t& actor) { turn(actor, direction_yaw(direction), tilt, refresh); });
}

node_ptr interface_t::face(UNIT_ID unit, float yaw, bool tilt, bool refresh) const
{
    return actor_callback(unit, [=](actor_t& actor) { turn(actor, yaw, tilt, refresh); });
}

node_ptr interface_t::place_body(UNIT_ID unit, bool beside, grid_point_t point) const
{
    return actor_callback(unit,
                          [beside, point](actor_t& actor) { actor.place_body(beside, point); });
}

node_ptr interface_t::place_bodies(std::vector<UNIT_ID> units, grid_point_t point) const
{
    // The callback walks the actors by ascending serial; the count lives as long as the node.
    auto placed = std::make_shared<int>(0);
    return std::make_shared<actors_callback_t>(
        *implement_, std::move(units), [point, placed](actor_t& actor) {
            if (*placed == 0) {
                actor.place_body(true, point);
            } else if (*placed == 1 && actor.puppet) {
                D3DXVECTOR3 world = stratum::float_grid_to_world(point);
                world.y = 0.0f;
                actor.puppet->impl->position = world;
            }
            ++*placed;
        });
}

// Motions

node_ptr interface_t::motion(UNIT_ID unit, std::int32_t motion, watch_t watched, token_t hold,
                             bool restart) const
{
    return actor_callback(unit, [=](actor_t& actor) {
        const motion_entry_t& entry = motion_entry(motion);
        if (actor.puppet && !entry.name.empty() && !watched.expired()) {
            std::shared_ptr<const void> handle =
                hold_body_motion(*actor.puppet, motion, false, restart);
            if (handle)
                general::keep_alive_while(actor.core(), watched, std::move(handle));
        }
        hold_only(actor, hold);
    });
}

node_ptr interface_t::play_motion(UNIT_ID unit, std::int32_t motion, double min_time,
                                  token_t hold) const
{
    return actor_callback(unit, [=](actor_t& actor) {
        const motion_entry_t& entry = motion_entry(motion);
        if (actor.puppet && !entry.name.empty())
            (void)actor.puppet->play(entry.name, {entry.code, entry.flag}, min_time);
        hold_only(actor, hold);
    });
}

node_ptr interface_t::play_motion(UNIT_ID unit, string_t name, std::int32_t face_id,
                                  bool /*play_flag*/, double min_time, token_t hold) const
{
    return actor_callback(unit, [=](actor_t& actor) {
        if (actor.puppet && !name.empty())
            (void)actor.puppet->play(name, {face_id, true}, min_time);
        hold_only(actor, hold);
    });
}

node_ptr interface_t::set_passive(UNIT_ID unit, std::int32_t motion, bool on, bool restart) const
{
    return actor_callback(unit, [=](actor_t& actor) { actor.hold_motion(motion, on, restart); });
}

node_ptr interface_t::halt_motion(UNIT_ID unit) const
{
    return actor_callback(unit, [](actor_t& actor) {
        if (actor.puppet && actor.puppet->impl->is_held())
            actor.puppet->impl->continue_held();
    });
}

// The radar

node_ptr interface_t::marker(unit_set_t units) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(owner, [&owner, units = std::move(units)] {
        for (const auto& [unit, actor] : owner.actors()) {
            actor->radar.enabled = units.contains(unit);
            actor->radar.update(owner);
        }
    });
}

node_ptr interface_t::reset_marker(unit_set_t units) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(owner, [&owner, units = std::move(units)] {
        for (const auto& [unit, actor] : owner.actors())
            if (units.contains(unit))
                actor->radar.reset(owner);
    });
}

node_ptr interface_t::update_marker(bool keep_map) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(owner, [&owner, keep_map] {
        for (const auto& entry : owner.actors())
            entry.second->radar.update(owner);
        owner.refresh_markers(keep_map);
    });
}

node_ptr interface_t::hide_marker(UNIT_ID unit, watch_t watched) const
{
    return actor_callback(
        unit, [watched = std::move(watched)](actor_t& actor) { actor.add_marker_hider(watched); });
}

node_ptr interface_t::marker_blind(bool blind) const
{
    implement_t& owner = *implement_;
    return std::make_shared<callback_t>(owner,
                                        [&owner, blind] { owner.markers.marker_hold = blind; });
}

node_ptr interface_t::add_radar_token(UNIT_ID unit, watch_t watched) const
{
    return actor_callback(
        unit, [watched = std::move(watched)](actor_t& actor) { actor.radar.tokens.add(watched); });
}

// Other actors

node_ptr interface_t::connect(std::vector<UNIT_ID> units) const
{
    return std::make_shared<actor_block_callback_t>(
        *implement_, std::move(units), [](const actor_block_callback_t::actors_t& actors) {
            if (actors.size() < 2 || !actors.front())
                return;
            for (std::size_t i = 1; i < actors.size(); ++i)
                if (actors[i])
                    actors[i]->follow(*actors.front());
        });
}

node_ptr interface_t::support(UNIT_ID unit, watch_t watched, std::int32_t which) const
{
    return actor_callback(unit, [watched = std::move(watched), which](actor_t& actor) {
        actor.pause_followers_with(watched, which);
    });
}

node_ptr interface_t::begin_hug(UNIT_ID unit, UNIT_ID carrier, bool quick) const
{
    implement_t& owner = *implement_;
    return actor_callback(unit, [&owner, carrier, quick](actor_t& actor) {
        if (const std::shared_ptr<actor_t> found = owner.find_actor(carrier))
            actor.hug(*found, quick);
    });
}

node_ptr interface_t::begin_hug_now(UNIT_ID unit, UNIT_ID carrier) const
{
    implement_t& owner = *implement_;
    return actor_callback(unit, [&owner, carrier](actor_t& actor) {
        if (const std::shared_ptr<actor_t> found = owner.find_actor(carrier))
            actor.hug_now(*found);
    });
}

node_ptr interface_t::end_hug(UNIT_ID unit) const
{
    return actor_callback(unit, [](actor_t& actor) { actor.end_hug(); });
}

} // namespace pellmar::Interface
