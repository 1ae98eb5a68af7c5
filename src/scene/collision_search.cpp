#include "corex/geometry.h"
#include "scene/collision_query.h"

#include <cfloat>
#include <cmath>

namespace {

float horizontal_distance_squared(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

/// The nearest point of the segment from `a` to `b`.
D3DXVECTOR3 closest_on_segment(const D3DXVECTOR3& point, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 along = b - a;
    const float length_squared = D3DXVec3LengthSq(along);
    if (length_squared == 0)
        return a;
    const float s = std::clamp(D3DXVec3Dot(point - a, along) / length_squared, 0.0f, 1.0f);
    return a + along * s;
}

bool within_unit(float value)
{
    return value >= 0 && value <= 1;
}

} // namespace

CCollision::query_t CCollision::make_query(const SCollisionBody& body,
                                           const D3DXVECTOR3& target) const
{
    query_t query;
    query.radius = body.radius;
    query.radius_squared = body.radius * body.radius;
    query.target = target;
    query.delta = target - body.position;
    query.direction = D3DXVec3Normalize(query.delta);
    query.length_squared = D3DXVec3LengthSq(query.delta);
    query.length = std::sqrt(query.length_squared);
    query.reach = std::sqrt(query.delta.x * query.delta.x + query.delta.z * query.delta.z) +
                  body.radius + 1.0f;
    return query;
}

template <class Visit>
void CCollision::flood(const query_t& query, int start, Visit&& visit)
{
    clear_marks();
    best_distance_ = FLT_MAX;
    if (start < 0 || start >= static_cast<int>(faces_.size()))
        return;
    std::vector<int> pending{start};
    while (!pending.empty()) {
        const int face = pending.back();
        pending.pop_back();
        if (!mark_face(face))
            continue;
        const float reach = radii_[face] + query.reach;
        if (horizontal_distance_squared(query.target, box_centres_[face]) > reach * reach)
            continue;
        visit(face);
        for (int k = 0; k < 3; ++k)
            if (has_neighbour(face, k))
                pending.push_back(static_cast<int>(adjacency_[face][k]));
    }
}

std::optional<D3DXVECTOR3> CCollision::hit_plane(int face, const D3DXVECTOR3& from,
                                                 const D3DXVECTOR3& to) const
{
    return D3DXPlaneIntersectLine(planes_[face], from, to);
}

bool CCollision::contains_xz(int face, const D3DXVECTOR3& point) const
{
    return PointInTriangleXZ(point, corner(face, 0), corner(face, 1), corner(face, 2));
}

CCollision::face_hit_t CCollision::ground_on_line(const D3DXVECTOR3& point, const D3DXVECTOR3& from,
                                                  const D3DXVECTOR3& to) const
{
    face_hit_t best;
    float best_distance = FLT_MAX;
    for (const auto& list : floor_lists_)
        for (const std::uint16_t face : list) {
            if (!contains_xz(face, point))
                continue;
            const auto hit = hit_plane(face, from, to);
            if (!hit)
                continue;
            const float distance = D3DXVec3LengthSq(*hit - point);
            if (distance < best_distance) {
                best_distance = distance;
                best = {face, -1, *hit};
            }
        }
    return best;
}

int CCollision::FindGroundFace(const D3DXVECTOR3& point)
{
    return ground_on_line(point, point, point + D3DXVECTOR3{0, 1, 0}).face;
}

CCollision::face_hit_t CCollision::FindNearestFloor(const SCollisionBody& body)
{
    const D3DXVECTOR3& p = body.position;
    face_hit_t hit = ground_on_line(p, {p.x, p.y - body.height, p.z}, {p.x, p.y + body.height, p.z});
    hit.point = p;
    return hit;
}

/// Every outline edge, moved into the walkable area by `radius`.
void CCollision::for_each_outline_edge(
    int face, float radius,
    const std::function<void(int edge, const D3DXVECTOR3&, const D3DXVECTOR3&)>& visit) const
{
    for (int k = 0; k < 3; ++k) {
        if (has_neighbour(face, k))
            continue;
        const D3DXVECTOR3 shift = faces_[face].edge_normals[k] * radius;
        visit(k, corner(face, k) + shift, corner(face, k + 1) + shift);
    }
}

CCollision::face_hit_t CCollision::FindNearestEdgePoint(const SCollisionBody& body)
{
    face_hit_t best;
    float best_distance = FLT_MAX;
    for (int face = 0; face < static_cast<int>(faces_.size()); ++face)
        for_each_outline_edge(face, body.radius,
                              [&](int edge, const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
                                  const D3DXVECTOR3 point = closest_on_segment(body.position, a, b);
                                  const float distance = D3DXVec3LengthSq(point - body.position);
                                  if (distance < best_distance) {
                                      best_distance = distance;
                                      best = {face, edge, point};
                                  }
                              });
    return best;
}

CCollision::face_hit_t CCollision::FindPlacement(const SCollisionBody& body)
{
    const face_hit_t floor = FindNearestFloor(body);
    const face_hit_t edge = FindNearestEdgePoint(body);
    const auto distance = [&](const face_hit_t& hit) {
        return hit.face < 0 ? FLT_MAX : D3DXVec3LengthSq(hit.point - body.position);
    };
    face_hit_t found = distance(floor) < distance(edge) ? floor : edge;
    if (found.face < 0)
        return {};

    const float radius = body.radius;
    const float reach = radius / faces_[found.face].normal.y;
    for_each_outline_edge(found.face, radius,
                          [&](int edge, const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
                              const D3DXVECTOR3 inward = faces_[found.face].edge_normals[edge];
                              const D3DXVECTOR3 from = found.point + inward * radius;
                              const closest_points_t c = ClosestPointsOfLines(from, found.point, a, b);
                              if (within_unit(c.s) && within_unit(c.t) &&
                                  D3DXVec3LengthSq(c.on_a - c.on_b) <= reach * reach)
                                  found.point = c.on_a;
                          });
    for (std::size_t v = 0; v < points_.size(); ++v) {
        const SCollisionPoint& corner_point = points_[v];
        if (!(corner_point.turn < 0))
            continue;
        const D3DXVECTOR3& at = positions_[v];
        D3DXVECTOR3 away{found.point.x - at.x, 0, found.point.z - at.z};
        if (D3DXVec3LengthSq(away) < radius * radius) {
            away = D3DXVec3Normalize(away);
            found.point.x = at.x + away.x * radius;
            found.point.z = at.z + away.z * radius;
            break;
        }
    }
    return found;
}

CCollision::face_hit_t CCollision::SearchGroundPoint(const query_t& query, int start)
{
    face_hit_t best;
    const D3DXVECTOR3 up = query.target + D3DXVECTOR3{0, 1, 0};
    flood(query, start, [&](int face) {
        if (!is_floor(face) || !contains_xz(face, query.target))
            return;
        const auto hit = hit_plane(face, query.target, up);
        if (!hit)
            return;
        const float distance = D3DXVec3LengthSq(*hit - query.target);
        if (distance < best_distance_) {
            best_distance_ = distance;
            best = {face, -1, *hit};
        }
    });
    return best;
}

CCollision::face_hit_t CCollision::FindWallHit(const query_t& query, const D3DXVECTOR3& start,
                                               int start_face)
{
    face_hit_t best;
    flood(query, start_face, [&](int face) {
        const float reach = query.radius / faces_[face].normal.y;
        for_each_outline_edge(face, query.radius,
                              [&](int edge, const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
                                  if (D3DXVec3Dot(faces_[face].edge_normals[edge], query.direction) >= 0)
                                      return;
                                  const closest_points_t c =
                                      ClosestPointsOfLines(start, query.target, a, b);
                                  const float distance = D3DXVec3LengthSq(c.on_a - c.on_b);
                                  if (within_unit(c.s) && within_unit(c.t) &&
                                      distance <= reach * reach && distance < best_distance_) {
                                      best_distance_ = distance;
                                      best = {face, edge, c.on_a};
                                  }
                              });
    });
    return best;
}

CCollision::face_hit_t CCollision::FindCornerHit(const query_t& query, const D3DXVECTOR3& start,
                                                 int start_face)
{
    face_hit_t best;
    const D3DXVECTOR3 flat_start{start.x, 0, start.z};
    const D3DXVECTOR3 flat_end{query.target.x, 0, query.target.z};
    flood(query, start_face, [&](int face) {
        for (int k = 0; k < 3; ++k) {
            const std::uint16_t vertex = indices_[face][k];
            if (!(points_[vertex].turn < 0))
                continue;
            const D3DXVECTOR3& at = positions_[vertex];
            const D3DXVECTOR3 flat = closest_on_segment({at.x, 0, at.z}, flat_start, flat_end);
            if (horizontal_distance_squared(flat, at) >= query.radius_squared)
                continue;
            const float along = D3DXVec3Length(flat - flat_start);
            const float total = D3DXVec3Length(flat_end - flat_start);
            const float height = start.y + (query.target.y - start.y) * (total > 0 ? along / total : 0);
            const D3DXVECTOR3 point{flat.x, height, flat.z};
            const float distance = D3DXVec3LengthSq(point - at);
            if (distance < best_distance_) {
                best_distance_ = distance;
                best = {face, vertex, point};
            }
        }
    });
    return best;
}
