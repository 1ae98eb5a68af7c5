#include "corex/geometry.h"
#include "scene/collision_query.h"

#include <cmath>

namespace {

constexpr float two_pi = 6.2831854820251465f;
/// How far a body is pushed off an inner corner, along the wall that it slides on.
constexpr float corner_push = 0.17f;
/// A material of this diffuse colour lets falling bodies through.
constexpr std::uint8_t pass_through[3] = {255, 0, 0};

std::uint8_t channel_byte(float c)
{
    if (c <= 0.0f)
        return 0;
    if (c >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(c * 255 + 0.5f);
}

float wrap_angle(float angle)
{
    while (angle < 0)
        angle += two_pi;
    return std::fmod(angle, two_pi);
}

float direction_angle(const D3DXVECTOR3& v)
{
    return wrap_angle(std::atan2(v.z, v.x));
}

/// The shorter angle between two directions.
float angle_distance(float a, float b)
{
    const float difference = std::fabs(wrap_angle(a) - wrap_angle(b));
    return difference > D3DX_PI ? two_pi - difference : difference;
}

D3DXVECTOR3 flat(const D3DXVECTOR3& v)
{
    return {v.x, 0, v.z};
}

/// `point` projected in XZ onto the line through `origin` along `along`, with its height on the
/// line; `s` is where, in lengths of `along`.
D3DXVECTOR3 project_xz(const D3DXVECTOR3& point, const D3DXVECTOR3& origin,
                       const D3DXVECTOR3& along, float* s = nullptr)
{
    const float length_squared = D3DXVec3LengthSq(flat(along));
    const float at = length_squared == 0 ? 0 : D3DXVec3Dot(flat(point - origin), flat(along)) / length_squared;
    if (s)
        *s = at;
    return origin + along * at;
}

} // namespace

bool CCollision::lets_fall_through(int face) const
{
    const std::uint32_t material = face_materials_.empty() ? 0 : face_materials_[face];
    if (material >= materials_.size())
        return false;
    const D3DXCOLOR& diffuse = materials_[material].MatD3D.Diffuse;
    return channel_byte(diffuse.r) == pass_through[0] && channel_byte(diffuse.g) == pass_through[1] &&
           channel_byte(diffuse.b) == pass_through[2];
}

D3DXVECTOR3 CCollision::slide_round_corner(const query_t& query, const SCollisionBody& body,
                                           int vertex)
{
    const SCollisionPoint& point = points_[vertex];
    const D3DXVECTOR3& at = positions_[vertex];
    float t = direction_angle(D3DXVec3Normalize(flat(query.target - at)));
    const float in = point.in_angle;
    float out = point.out_angle;
    if (in > out) {
        if (out > t)
            t += two_pi;
        out += two_pi;
    }
    if (t < in || t > out) {
        const float to_out = angle_distance(t, out);
        const float to_in = angle_distance(t, in);
        if (to_out > to_in && std::fabs(in - t) > std::fabs(out - t))
            t -= two_pi;
        else if (to_out <= to_in && std::fabs(out - t) > std::fabs(in - t))
            t += two_pi;
    }
    const float c = std::clamp(t, in, out);
    const float span = out - in;
    const float u = span != 0 ? (t - in) / span : (t < in ? -1.0f : (t > out ? 2.0f : 0.0f));
    const D3DXVECTOR3 round = at + D3DXVECTOR3{std::cos(c), 0, std::sin(c)} * body.radius;

    const D3DXVECTOR3* along = nullptr;
    const D3DXVECTOR3* normal = nullptr;
    if (u < 0 && D3DXVec3Dot(query.direction, point.in_direction) >= 0) {
        along = &point.in_direction;
        normal = &point.in_normal;
    } else if (u > 1 && D3DXVec3Dot(query.direction, point.out_direction) >= 0) {
        along = &point.out_direction;
        normal = &point.out_normal;
    }
    if (!along)
        return round;
    const float left = D3DXVec3Length(flat(query.target - round));
    return project_xz(round + *along * left, at + *normal * body.radius, *along);
}

D3DXVECTOR3 CCollision::slide_along_wall(const query_t& query, const SCollisionBody& body, int face,
                                         int edge)
{
    const D3DXVECTOR3 shift = faces_[face].edge_normals[edge] * body.radius;
    const D3DXVECTOR3 a = corner(face, edge) + shift;
    const D3DXVECTOR3 b = corner(face, edge + 1) + shift;
    float u = 0;
    const D3DXVECTOR3 projected = project_xz(query.target, a, b - a, &u);

    const std::uint16_t ends[2] = {indices_[face][edge], indices_[face][(edge + 1) % 3]};
    for (int i = 0; i < 2; ++i) {
        const SCollisionPoint& end = points_[ends[i]];
        if (!(end.turn > 0.001f))
            continue;
        // The other outline edge at this end: the one before the start, the one after the end.
        const std::uint16_t owner = i == 0 ? end.previous : ends[i];
        if (owner == SCollisionPoint::none)
            continue;
        const SCollisionPoint& other = points_[owner];
        const D3DXVECTOR3 other_shift = faces_[other.face].edge_normals[other.edge] * body.radius;
        const D3DXVECTOR3 c = corner(other.face, other.edge) + other_shift;
        const D3DXVECTOR3 d = corner(other.face, other.edge + 1) + other_shift;
        const closest_points_t meet = ClosestPointsOfLines(flat(a), flat(b), flat(c), flat(d));
        if (!meet.unique || !(i == 0 ? meet.s > u : meet.s < u))
            continue;
        D3DXVECTOR3 stop = (meet.on_a + meet.on_b) * 0.5f;
        stop.y = a.y + (b.y - a.y) * meet.s;
        if (D3DXVec3Dot(query.direction, end.in_direction) >= 0)
            stop += end.in_direction * corner_push;
        else if (D3DXVec3Dot(query.direction, end.out_direction) >= 0)
            stop += end.out_direction * corner_push;
        return stop;
    }
    return projected;
}

int CCollision::Move(SCollisionBody& body, const D3DXVECTOR3& displacement)
{
    SCollisionBody moved = body;
    moved.flags &= ~0x6u;
    moved.wall_face = -1;
    moved.wall_edge = -1;
    if (moved.face < 0 || moved.face >= static_cast<int>(faces_.size())) {
        moved.face = FindGroundFace(moved.position);
        if (moved.face < 0)
            return -1;
        moved.position = centroids_[moved.face];
    }
    const D3DXVECTOR3 target = moved.position + displacement;
    const query_t query = make_query(moved, target);

    if (moved.flags & SCollisionBody::airborne) {
        face_hit_t ground = ground_on_line(moved.position, moved.position,
                                           moved.position + D3DXVECTOR3{0, 1, 0});
        if (ground.face < 0)
            ground = FindPlacement(moved);
        if (ground.face >= 0) {
            moved.ground = ground.point;
            if (moved.position.y + 0.1f > ground.point.y && target.y <= ground.point.y &&
                !lets_fall_through(ground.face))
                moved.flags &= ~SCollisionBody::airborne;
        }
    }
    if (moved.flags & SCollisionBody::airborne) {
        moved.position = target;
        body = moved;
        return moved.face;
    }

    D3DXVECTOR3 reached = target;
    const face_hit_t wall = FindWallHit(query, moved.position - query.direction * moved.radius, moved.face);
    if (wall.face >= 0) {
        moved.wall_face = wall.face;
        moved.wall_edge = wall.part;
        reached = slide_along_wall(query, moved, wall.face, wall.part);
    } else {
        const face_hit_t corner_hit = FindCornerHit(query, moved.position, moved.face);
        if (corner_hit.face >= 0)
            reached = slide_round_corner(query, moved, corner_hit.part);
    }

    const query_t settle = make_query(moved, reached);
    const face_hit_t ground = SearchGroundPoint(settle, moved.face);
    moved.face = ground.face;
    if (ground.face >= 0) {
        moved.position = ground.point;
        moved.ground = ground.point;
    } else {
        moved.position = reached;
    }
    body = moved;
    return moved.face;
}

int CCollision::MoveStepped(SCollisionBody& body, const D3DXVECTOR3& displacement)
{
    const float length = D3DXVec3Length(displacement);
    const float step = 0.9f * body.radius;
    // A body of no radius takes the whole move at once rather than steps of no length.
    if (step >= length || step <= 0)
        return Move(body, displacement);
    const D3DXVECTOR3 direction = D3DXVec3Normalize(displacement);
    const float rest = std::fmod(length, step);
    // The whole steps divide exactly, but in floats the quotient may fall just short of them.
    const int steps = static_cast<int>(std::round((length - rest) / step));
    for (int i = 0; i < steps; ++i)
        Move(body, direction * step);
    return Move(body, direction * rest);
}

int CCollision::Place(SCollisionBody& body, const D3DXVECTOR3& point)
{
    SCollisionBody placed = body;
    placed.position = point;
    const face_hit_t placement = FindPlacement(placed);
    if (placement.face < 0)
        return -1;
    const face_hit_t floor = SearchGroundPoint(make_query(placed, placement.point), placement.face);
    placed.position = floor.face >= 0 ? placement.point : centroids_[placement.face];
    placed.face = floor.face >= 0 ? floor.face : placement.face;
    if (Move(placed, {}) < 0)
        return -1;
    body = placed;
    return body.face;
}
