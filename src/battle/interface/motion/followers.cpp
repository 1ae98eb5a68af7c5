#include "battle/interface/motion/followers.h"

#include "battle/interface/interface.h"
#include "battle/interface/motion/facing.h"
#include "battle/interface/implement.h"
#include "battle/stratum/floor_model.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "corex/numbers.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace pellmar::Interface {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float follower_turn = 2.373648f; ///< 136 degrees from the leader's front.
constexpr float follower_distance = 3.75f;
constexpr float yaw_snap = 0.001745329f;
constexpr float length_snap = 0.001f;
constexpr float follower_height = 0.1f;
/// How much nearer the camera the leader is drawn than its follower at the least.
constexpr float behind_margin = 0.25f;
/// How far round its square, in squares, a figure keeps the follower's place from being taken.
constexpr float clearance = 0.25f;
/// How far behind its leader, in the leader's own square, a follower stands when every place
/// beside it is taken: just short of the square's edge, so that it is still drawn in that square.
constexpr float tucked_distance = 0.45f * stratum::cell_size;

/// Every connection, the oldest first.
weak_list_t<actor_t::connect_bogey_t>& connections()
{
    static weak_list_t<actor_t::connect_bogey_t> list;
    return list;
}

float body_yaw(const actor_t& actor)
{
    return actor.puppet ? actor.puppet->body().facing : actor.yaw();
}

float body_bias(const actor_t& actor)
{
    return actor.puppet ? actor.puppet->impl->draw_bias : 0.0f;
}

bool body_mirrored(const actor_t& actor)
{
    return actor.puppet && actor.puppet->body().mirror_request;
}

float approach(float value, float target, float share, float snap)
{
    const float difference = target - value;
    return std::abs(difference) > snap ? value + difference * share : target;
}

bool same(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

/// How far a body is drawn nearer the camera than it stands, in the world's units.
float pull_of(const puppet::implement_t& body)
{
    return body.height * body.base_scale * body.scale_y;
}

/// The height that the follower's body is drawn with. Drawn nearer the camera by less than its
/// leader, by more than the distance between them, it never cuts through the leader; but as near
/// as that allows, so that the rock and the walls beside a corridor, which the place beside the
/// leader may reach into, do not hide it.
float follower_pull(const puppet::implement_t& leader, const puppet::implement_t& follower)
{
    const float scale = follower.base_scale * follower.scale_y;
    const float pull = pull_of(leader) - follower_distance - behind_margin;
    return scale > 0 && pull / scale > follower_height ? pull / scale : follower_height;
}

constexpr std::array<horizontal_t, 4> straight_steps = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

/// Whether `cell` lies in a way one square wide, a corridor or a bend of one: no more than two of
/// the squares straight beside it have ground, and where two at a corner do, the square between
/// them is rock, as it is not in a room's corner.
bool narrow_way(const stratum::implement_t& floor, horizontal_t cell)
{
    std::vector<horizontal_t> open;
    for (const horizontal_t step : straight_steps)
        if (!floor.cell(horizontal_t{cell.x + step.x, cell.z + step.z}).is_rock())
            open.push_back(step);
    if (open.size() > 2)
        return false;
    if (open.size() < 2 || open[0].x + open[1].x == 0)
        return true;
    const horizontal_t across{cell.x + open[0].x + open[1].x, cell.z + open[0].z + open[1].z};
    return floor.cell(across).is_rock();
}

/// In a way one square wide, the square that the way goes on to from `cell` for a leader facing
/// `yaw`: of the two open squares beside it, the one more nearly ahead, or at a dead end its one
/// way out when the leader faces it. None in the open, and none when the leader faces across.
std::optional<horizontal_t> way_on(const stratum::implement_t& floor, horizontal_t cell, float yaw)
{
    const D3DXVECTOR3 centre = stratum::grid_to_world(cell);
    const D3DXVECTOR3 front{std::sin(yaw), 0.0f, std::cos(yaw)};
    std::optional<horizontal_t> best;
    float best_ahead = 0.0f;
    int open = 0;
    bool tied = false;
    for (const horizontal_t step : straight_steps) {
        const horizontal_t next{cell.x + step.x, cell.z + step.z};
        if (floor.cell(next).is_rock())
            continue;
        ++open;
        const D3DXVECTOR3 toward = stratum::grid_to_world(next) - centre;
        const float ahead = toward.x * front.x + toward.z * front.z;
        if (best && std::abs(ahead - best_ahead) < length_snap)
            tied = true;
        else if (!best || ahead > best_ahead) {
            best = next;
            best_ahead = ahead;
            tied = false;
        }
    }
    // At a dead end only a square ahead is the way on; of two, the one more nearly ahead.
    if (open > 2 || tied || !best || (open == 1 && best_ahead <= length_snap))
        return std::nullopt;
    return best;
}

} // namespace

D3DXVECTOR3 polar_offset_t::point() const
{
    const float level = distance * std::cos(pitch);
    return {level * std::sin(yaw), distance * std::sin(pitch), level * std::cos(yaw)};
}

polar_offset_t polar_offset_t::of(const D3DXVECTOR3& point)
{
    const float level = std::hypot(point.x, point.z);
    return {std::atan2(point.x, point.z), std::atan2(point.y, level),
            std::sqrt(level * level + point.y * point.y)};
}

polar_offset_t follower_place(float yaw)
{
    return {yaw + follower_turn, 0.0f, follower_distance};
}

polar_offset_t follower_place_on(const stratum::implement_t* floor, horizontal_t cell, float yaw,
                                 const std::function<bool(stratum::grid_point_t)>& held)
{
    // The one place beside the leader alone reaches into the rock beside every corridor and past
    // a room's edge, where the follower would be drawn inside the wall or over the void; so it
    // steps to the first of these that lies on the floor. From the leader's facing: the place
    // beside and behind it, its mirror, straight behind, the sides, the front corners, and last
    // straight ahead. In a way one square wide it never stands in front of the leader, nor on the
    // square that the way goes on to at a bend, where the leader walks next: it walks behind, as
    // the leader's friends do.
    // Straight behind, beside or ahead, at the distance of the place beside, the follower would
    // stand three quarters inside the leader's square and be drawn inside the leader's figure;
    // there it stands in the middle of the next square.
    struct turn_t {
        float turn;
        float distance;
    };
    static constexpr std::array<turn_t, 8> turns = {{{follower_turn, follower_distance},
                                                      {-follower_turn, follower_distance},
                                                      {pi, stratum::cell_size},
                                                      {pi / 2, stratum::cell_size},
                                                      {-pi / 2, stratum::cell_size},
                                                      {pi / 4, follower_distance},
                                                      {-pi / 4, follower_distance},
                                                      {0.0f, stratum::cell_size}}};
    const polar_offset_t usual = follower_place(yaw);
    if (!floor || std::isnan(yaw))
        return usual;
    // Where every place round the leader is taken, as in a corridor with a friend behind and a
    // foe ahead, the follower keeps close behind its leader, who is drawn over it, rather than
    // being drawn inside someone else.
    const polar_offset_t tucked{yaw + pi, 0.0f, tucked_distance};
    const auto whole = [](float value) { return real_to_int(round_half_even_f(value)); };
    const auto ground = [floor, &whole](float x, float z) {
        return !floor->cell(horizontal_t{whole(x), whole(z)}).is_rock();
    };
    const D3DXVECTOR3 centre = stratum::grid_to_world(cell);
    const bool narrow = narrow_way(*floor, cell);
    const std::optional<horizontal_t> ahead =
        narrow ? way_on(*floor, cell, yaw) : std::optional<horizontal_t>{};
    // The best is a place clear of every other figure with floor all round it: a place near the
    // corner of its square, as beside the mouth of a corridor, would show the follower standing
    // on the wall's edge. Clear of the others counts for more than room round it.
    std::optional<polar_offset_t> best;
    int best_fault = 4;
    for (const auto& [turn, distance] : turns) {
        const polar_offset_t place{yaw + turn, 0.0f, distance};
        const stratum::grid_point_t at = stratum::world_to_grid(centre + place.point());
        const bool in_front = std::abs(turn) < pi / 2;
        if (!ground(at.x, at.z) || (narrow && in_front) ||
            (ahead && horizontal_t{whole(at.x), whole(at.z)} == *ahead))
            continue;
        const bool room = ground(at.x - clearance, at.z - clearance) &&
                          ground(at.x + clearance, at.z - clearance) &&
                          ground(at.x - clearance, at.z + clearance) &&
                          ground(at.x + clearance, at.z + clearance);
        const int fault = (held && held(at) ? 2 : 0) + (room ? 0 : 1);
        if (fault == 0)
            return place;
        if (fault < best_fault) {
            best_fault = fault;
            best = place;
        }
    }
    if (best && best_fault >= 2)
        return tucked;
    return best.value_or(usual);
}

actor_t::connect_bogey_t::connect_bogey_t(actor_t& leader, actor_t& follower)
    : advancer::node_t(priority_bits(0x7FFFFFFC)), leader_(leader.weak_from_this()),
      follower_(follower.weak_from_this())
{
    copy_motion(leader, follower);
    keep_in_step(leader, follower);
    target_ = current_ = place_beside(leader);
    offset_ = current_.point();
    take_up(leader, follower, true);
    follower.set_position(leader_position_ + offset_);
    if (follower.puppet) {
        body_value_ = follower.puppet->impl->height_max_sources.add(follower_height);
        keep_behind(leader, follower);
        follower.puppet->impl->update_height();
    }
}

polar_offset_t actor_t::connect_bogey_t::place_beside(const actor_t& leader) const
{
    const stratum::grid_point_t at = stratum::world_to_grid(leader.position());
    const horizontal_t cell{real_to_int(round_half_even_f(at.x)),
                            real_to_int(round_half_even_f(at.z))};
    const std::shared_ptr<actor_t> follower = follower_.lock();
    // Another figure that stands on the cell: one walking behind in a corridor, a foe, a boulder.
    const auto held = [&leader, &follower](stratum::grid_point_t under) {
        for (const auto& [unit, other] : leader.owner.actors()) {
            if (!other || other.get() == &leader || other == follower || !other->puppet ||
                other->is_carried())
                continue;
            const marker_kind_t kind = other->radar.kind;
            if (kind == marker_kind::none || kind == marker_kind::trap ||
                kind == marker_kind::item || kind == marker_kind::portal)
                continue;
            // A figure stands over the middle of its square, and is drawn a little wider: a
            // place in the next square but close to its edge would still be drawn inside it.
            const stratum::grid_point_t at = stratum::world_to_grid(other->position());
            const float half = 0.5f * static_cast<float>(std::max(other->cells, 1)) + clearance;
            if (std::abs(under.x - at.x) < half && std::abs(under.z - at.z) < half)
                return true;
        }
        return false;
    };
    return follower_place_on(leader.owner.floor(), cell, body_yaw(leader), held);
}

std::optional<D3DXVECTOR3> actor_t::connect_bogey_t::place() const
{
    const std::shared_ptr<actor_t> leader = leader_.lock();
    if (!leader)
        return std::nullopt;
    return leader->position() + target_.point();
}

void actor_t::connect_bogey_t::keep_behind(const actor_t& leader, actor_t& follower)
{
    if (!body_value_ || !leader.puppet || !follower.puppet)
        return;
    const float height = follower_pull(*leader.puppet->impl, *follower.puppet->impl);
    if (*body_value_ == height)
        return;
    *body_value_ = height;
    follower.puppet->impl->update_height();
}

void actor_t::connect_bogey_t::copy_motion(const actor_t& leader, actor_t& follower)
{
    if (!leader.puppet || !follower.puppet)
        return;
    const std::shared_ptr<puppet::passive_t> playing = leader.puppet->current_passive();
    if (playing == leader_motion_.lock())
        return;
    leader_motion_ = playing;
    follower_motion_.reset();
    if (playing)
        follower_motion_ = follower.puppet->impl->add_passive(*playing);
}

/// A play of the leader's is played beside it, and the two keep in step.
void actor_t::connect_bogey_t::keep_in_step(const actor_t& leader, actor_t& follower)
{
    if (!leader.puppet || !follower.puppet)
        return;
    const std::weak_ptr<const void> play = leader.puppet->impl->motion_identity();
    if (!play.owner_before(leader_play_) && !leader_play_.owner_before(play))
        return;
    leader_play_ = play;
    follower.puppet->impl->take_motion(*leader.puppet->impl);
}

/// Takes over what changed of the leader, and answers whether it moved.
bool actor_t::connect_bogey_t::take_up(actor_t& leader, actor_t& follower, bool first)
{
    const bool moved = first || leader.position() != leader_position_;
    leader_position_ = leader.position();
    if (first || leader.scale() != leader_scale_) {
        leader_scale_ = leader.scale();
        if (follower.scale() != leader_scale_) {
            follower.set_scale(leader_scale_);
            follower.refresh_scale();
        }
    }
    if (first || !same(leader.yaw(), leader_yaw_)) {
        leader_yaw_ = leader.yaw();
        follower.set_yaw(leader_yaw_, true);
    }
    if (first || !same(leader.tilt(), leader_tilt_)) {
        leader_tilt_ = leader.tilt();
        follower.set_tilt(leader_tilt_);
    }
    if (first || !same(body_bias(leader), leader_bias_)) {
        leader_bias_ = body_bias(leader);
        if (follower.puppet)
            follower.puppet->impl->draw_bias = leader_bias_;
    }
    if (first || body_mirrored(leader) != leader_mirrored_) {
        leader_mirrored_ = body_mirrored(leader);
        if (follower.puppet)
            follower.puppet->set_mirror(leader_mirrored_);
    }
    // A leader that comes to another cell may bring the place beside it into the rock, and a
    // figure may step into it while the two stand still.
    if (!first)
        target_ = place_beside(leader);
    return moved;
}

void actor_t::connect_bogey_t::ease(float seconds)
{
    const float share = std::min(seconds / ease_time, 1.0f);
    const float turn = wrap_angle(target_.yaw - current_.yaw);
    current_.yaw = std::abs(turn) > yaw_snap ? current_.yaw + turn * share : target_.yaw;
    current_.pitch = approach(current_.pitch, target_.pitch, share, length_snap);
    current_.distance = approach(current_.distance, target_.distance, share, length_snap);
}

void actor_t::connect_bogey_t::advance(const advancer::state_t& state)
{
    const std::shared_ptr<actor_t> leader = leader_.lock();
    const std::shared_ptr<actor_t> follower = follower_.lock();
    if (!leader || !follower)
        return;
    keep_behind(*leader, *follower);
    const bool free = !follow_pauses.any();
    bool moved = false;
    if (free) {
        if (!motion_pauses.any())
            copy_motion(*leader, *follower);
        moved = take_up(*leader, *follower, false);
    }
    // A follower that stands still may still move as its leader does.
    if (!motion_pauses.any())
        keep_in_step(*leader, *follower);
    if (following_ != free) {
        following_ = free;
        // It eases back from where it stands.
        if (free)
            current_ = polar_offset_t::of(follower->position() - leader_position_);
    }
    if (!following_)
        return;
    if (state.running && state.elapsed > 0.0 && current_ != target_) {
        ease(static_cast<float>(state.elapsed));
        offset_ = current_.point();
        moved = true;
    }
    if (moved)
        follower->set_position(leader_position_ + offset_);
}

void actor_t::follow(actor_t& leader)
{
    // Following itself, an actor would run away from its own place every frame.
    if (&leader == this)
        return;
    auto link = std::make_shared<connect_bogey_t>(leader, *this);
    core().advancers.push(link);
    bogey_link = link;
    connections().add(link);
    leader.bogeys.add(link);
}

std::shared_ptr<int> actor_t::pause_followers()
{
    const auto links = bogeys.live();
    if (links.empty())
        return nullptr;
    auto token = std::make_shared<int>(0);
    for (const auto& link : links)
        link->follow_pauses.add(token);
    return token;
}

void actor_t::pause_followers_with(const watch_t& token, std::int32_t which)
{
    for (const auto& link : bogeys.live()) {
        if ((which & follower_pause::following) != 0)
            link->follow_pauses.add(token);
        if ((which & follower_pause::motions) != 0)
            link->motion_pauses.add(token);
    }
}

std::shared_ptr<int> actor_t::leave_leader()
{
    if (!bogey_link || !bogey_link->leader())
        return nullptr;
    auto token = std::make_shared<int>(0);
    bogey_link->follow_pauses.add(token);
    return token;
}

D3DXVECTOR3 landing_beside_leader(const actor_t& actor, const D3DXVECTOR3& landing)
{
    constexpr float same_point = 0.01f;
    const std::shared_ptr<actor_t> leader = actor.bogey_link ? actor.bogey_link->leader() : nullptr;
    if (!leader || std::abs(leader->position().x - landing.x) > same_point ||
        std::abs(leader->position().z - landing.z) > same_point)
        return landing;
    D3DXVECTOR3 place = actor.bogey_link->place().value_or(landing);
    place.y = landing.y;
    return place;
}

void actor_t::place_body(bool beside, grid_point_t point)
{
    if (!puppet)
        return;
    grid_point_t where = point;
    if (beside) {
        const float facing = follows_facing() ? puppet->body().facing - facing_jitter : yaw();
        const auto whole = [](float value) { return real_to_int(round_half_even_f(value)); };
        where = beside_cell(stratum::angle_to_dir(facing), {whole(point.x), whole(point.z)});
    }
    D3DXVECTOR3 world = stratum::float_grid_to_world(where);
    world.y = 0.0f;
    puppet->impl->position = world;
}

connection_t newest_connection()
{
    const auto links = connections().live();
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
        const std::shared_ptr<actor_t> leader = (*link)->leader();
        const std::shared_ptr<actor_t> follower = (*link)->follower();
        if (!leader || !follower)
            continue;
        return {follower->info() ? follower->info()->id : 0, follower->unit, leader->unit};
    }
    return {};
}

grid_point_t support_stand_point(const grid_rect_t& area, dir_t direction)
{
    // Behind the unit's shoulder on the side of the blow: three quarters of a turn and a bit
    // round from where it faces.
    constexpr float distance = 3.75f;
    constexpr float turn = 2.3736477f;
    const float yaw = stratum::is_dir(direction)
                          ? static_cast<float>(direction) * 2.0f * std::numbers::pi_v<float> / 8.0f +
                                turn
                          : std::numeric_limits<float>::quiet_NaN();
    D3DXVECTOR3 world = stratum::grid_to_world(area.first());
    world.x += distance * std::sin(yaw);
    world.z += distance * std::cos(yaw);
    return stratum::world_to_grid(world);
}

grid_point_t beside_cell(dir_t direction, horizontal_t cell)
{
    const D3DXVECTOR3 world =
        stratum::grid_to_world(cell) + follower_place(direction_yaw(direction)).point();
    return stratum::world_to_grid(world);
}

} // namespace pellmar::Interface
