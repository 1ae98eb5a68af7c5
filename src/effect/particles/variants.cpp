#include "effect/particles/variants.h"

#include "corex/numbers.h"

#include "effect/particles/vertex_mgr.h"
#include "effect/particles/vertices.h"
#include "effect/view_snapshot.h"
#include "platform/math/quaternion.h"

#include <cmath>
#include <cstring>

namespace {

constexpr D3DXVECTOR3 up{0, 1, 0};

/// The rotation that turns the unit vector `from` onto the unit vector `to`.
D3DXQUATERNION rotation_between(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
    const D3DXVECTOR3 cross = D3DXVec3Cross(from, to);
    const float dot = D3DXVec3Dot(from, to);
    const float sine = D3DXVec3Length(cross);
    if (sine * sine < 1e-6f) {
        if (dot >= 0)
            return {};
        const D3DXVECTOR3 side = std::abs(from.x) < 0.9f ? D3DXVECTOR3{1, 0, 0} : D3DXVECTOR3{0, 0, 1};
        return D3DXQuaternionRotationAxis(D3DXVec3Normalize(D3DXVec3Cross(from, side)), D3DX_PI);
    }
    const float angle = dot < 0 ? D3DX_PI - std::asin(std::min(sine, 1.0f)) : std::asin(std::min(sine, 1.0f));
    return D3DXQuaternionRotationAxis(cross / sine, angle);
}

/// `v` without its part along `axis`, as a unit vector; another such when that is too short.
D3DXVECTOR3 perpendicular(const D3DXVECTOR3& axis, const D3DXVECTOR3& v)
{
    for (const D3DXVECTOR3& candidate : {v, up, D3DXVECTOR3{0, 0, 1}}) {
        const D3DXVECTOR3 rest = candidate - axis * D3DXVec3Dot(axis, candidate);
        if (D3DXVec3Length(rest) >= 1e-6f)
            return D3DXVec3Normalize(rest);
    }
    return {1, 0, 0};
}

/// The corners of a quad around its position, top left, top right, bottom left, bottom right,
/// flat with the top towards +z.
///
/// The quad lies in the ground plane x-z, not upright in x-y: y is the height everywhere in the
/// effect world (a falling particle stops at y = 0), and every ground ring, dust cloud, floor mark
/// and shock disc is made as an unturned quad, or one given the vertical as its axis, that must
/// lie flat on the floor. Corners in x-y would stand all of them upright, facing z, and turn the
/// streaks that face the eye about their axis on their sides.
std::array<D3DXVECTOR3, 4> flat_corners(const CBillboardInit& now)
{
    const float left = -(now.pivot.x + 1) * now.size.x;
    const float right = (1 - now.pivot.x) * now.size.x;
    const float top = (now.pivot.y + 1) * now.size.y;
    const float bottom = -(1 - now.pivot.y) * now.size.y;
    return {{{left, 0, top}, {right, 0, top}, {left, 0, bottom}, {right, 0, bottom}}};
}

D3DXMATRIX placement(const D3DXVECTOR3& axis, bool axisMode, float angle,
                     const D3DXVECTOR3& position)
{
    return D3DXMatrixTransformation({1, 1, 1}, axis_rotation(axis, axisMode, angle), position);
}

} // namespace

D3DXQUATERNION axis_rotation(const D3DXVECTOR3& axis, bool axisMode, float angle)
{
    const D3DXVECTOR3 unit = D3DXVec3Normalize(axis);
    if (!axisMode)
        return angle == 0 ? D3DXQUATERNION{} : D3DXQuaternionRotationAxis(unit, angle);
    const D3DXQUATERNION tilt = rotation_between(up, unit);
    if (angle == 0)
        return tilt;
    return D3DXQuaternionMultiply(D3DXQuaternionRotationAxis(up, angle), tilt);
}

CPrimitive::CPrimitive(const CBillboardInit& init, int layer, double life)
    : CBillboard(init, layer, life)
{
    geometry_ = ParticleGeometry::world_quad;
}

const D3DXQUATERNION& CPrimitive::CurrentTurn() const
{
    // Compared bit for bit, so that a kept turn is exactly the one that would be worked out.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!turn_ || turn_->axisMode != axisMode || !same(turn_->axis, axis) ||
        !same(turn_->angle, now.rotation))
        turn_ = Turn{axis, axisMode, now.rotation, axis_rotation(axis, axisMode, now.rotation)};
    return turn_->rotation;
}

int CPrimitive::WriteVertices(void* out) const
{
    std::array<D3DXVECTOR3, 4> corners = flat_corners(now);
    if (facesCamera) {
        // A streak: its height along the axis, its face turned to the eye about that axis.
        const D3DXVECTOR3 along = D3DXVec3Normalize(axis);
        const D3DXVECTOR3 toEye = perpendicular(along, EffectView.eye - now.position);
        const D3DXVECTOR3 across = D3DXVec3Cross(toEye, along); // so that it faces the eye
        for (D3DXVECTOR3& corner : corners)
            corner = now.position + across * corner.x + along * corner.z;
    } else {
        const D3DXMATRIX world = D3DXMatrixTransformation({1, 1, 1}, CurrentTurn(), now.position);
        for (D3DXVECTOR3& corner : corners)
            corner = D3DXVec3TransformCoord(corner, world);
    }

    const D3DXVECTOR4 uv = VertexWindow();
    const D3DCOLOR color = VertexColor(now.color);
    const std::array<D3DXVECTOR2, 4> windows = {{{uv.x, uv.y}, {uv.z, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}}};
    auto* vertex = static_cast<WorldVertex*>(out);
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertex[i] = {corners[i].x, corners[i].y, corners[i].z, color, 0, windows[i].x, windows[i].y};
    return 4;
}

CTriangle::CTriangle(const CBillboardInit& init, int layer, double life)
    : CBillboard(init, layer, life)
{
    geometry_ = ParticleGeometry::screen_triangle;
}

int CTriangle::WriteVertices(void* out) const
{
    const D3DXMATRIX world = placement(axis, axisMode, now.rotation, now.position);
    const D3DXVECTOR4 uv = VertexWindow();
    const int alpha = alpha_of(now.color);
    auto* vertex = static_cast<ScreenVertex*>(out);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::optional<ScreenPoint> point =
            EffectView.Project(D3DXVec3TransformCoord(corners[i].offset, world));
        if (!point)
            return 0;
        const D3DCOLOR own = corners[i].color;
        const D3DCOLOR color = VertexColor(with_alpha(own, alpha_of(own) * alpha / 255));
        vertex[i] = {point->x, point->y, point->z, point->rhw, color,
                     EffectView.FogSpecular(*point), uv.x + (uv.z - uv.x) * corners[i].uv.x,
                     uv.y + (uv.w - uv.y) * corners[i].uv.y};
    }
    return 3;
}

int C2DPlane::WriteVertices(void* out) const
{
    // Pixel centres lie on integers, so a plane of whole pixels is moved by half of one.
    ScreenPoint centre{now.position.x - 0.5f, now.position.y - 0.5f, now.position.z, 1};
    if (projected) {
        const std::optional<ScreenPoint> point = EffectView.Project(now.position);
        if (!point)
            return 0;
        centre = {point->x, point->y, point->z, 1};
    }
    return WriteScreenQuad(out, centre, 1, 0);
}

bool CBBAfter::Update(double dt)
{
    if (!CBillboard::Update(dt))
        return false;
    if (interval != 0 &&
        std::trunc((time - dt) / interval) != std::trunc(time / interval))
        SpawnAfterImage();
    return true;
}

void CBBAfter::SpawnAfterImage() const
{
    auto image = std::make_unique<CBillboard>(static_cast<const CBillboard&>(*this));
    image->life = afterLife.value_or(life);
    image->managed = false;
    image->started = false;
    image->kept = false;
    image->time = 0;
    image->tweens.position = {};
    for (auto* outliving : {&image->tweens.alpha.outlives, &image->tweens.size.outlives,
                            &image->tweens.position.outlives, &image->tweens.rotation.outlives,
                            &image->tweens.pivot.outlives, &image->tweens.color.outlives,
                            &image->tweens.uv.outlives})
        *outliving = false;
    CVertexMgr::AddPrimitive(std::move(image));
}

int SpriteSheetAnim::FrameAt(double time) const
{
    if (frameCount < 1)
        return 0;
    const float p = curve(time / period);
    if (p <= 1)
        return std::clamp(real_to_int(p * (frameCount + 1)), 0, frameCount - 1);
    switch (mode) {
    case Mode::loop: {
        const int frame = real_to_int(std::fmod(p, 1.0f) * (frameCount - 0.5f));
        return frame >= frameCount || frame < 0 ? 0 : frame;
    }
    case Mode::hold: return frameCount - 1;
    default: return 0;
    }
}

D3DXVECTOR4 SpriteSheetAnim::WindowAt(double time, const D3DXVECTOR4& sheet) const
{
    const int columnCount = std::max(columns, 1);
    const int cell = FrameAt(time) + firstFrame;
    const float u0 = static_cast<float>(cell % columnCount) * frameU;
    const float v0 = static_cast<float>(cell / columnCount) * frameV;
    const float width = sheet.z - sheet.x;
    const float height = sheet.w - sheet.y;
    return {sheet.x + width * u0, sheet.y + height * v0, sheet.x + width * (u0 + frameU),
            sheet.y + height * (v0 + frameV)};
}

bool SpriteSheetAnim::Animate(CBillboard& particle, double dt) const
{
    particle.now.uv = particle.start.uv;
    if (!particle.CBillboard::Update(dt))
        return false;
    particle.now.uv = WindowAt(particle.time, particle.now.uv);
    return true;
}
