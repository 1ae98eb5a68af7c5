#include "effect/special/projectile.h"

#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/geometry.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "effect/spell/arrows.h"
#include "effect/spell/explosions.h"
#include "field/model.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace efEffect {

namespace {

struct MissileLook {
    Texture model;     ///< Empty for a cell of the sheet.
    float modelOffset; ///< How far ahead of its path point the model sits, in its own units.
};

constexpr std::array<MissileLook, 10> looks = {{{u"arrow01", 3.0f},
                                                {u"arrow01", 3.0f},
                                                {u"arrow01", 3.0f},
                                                {u"kunai", 3.0f},
                                                {u"syuriken", 0.0f},
                                                {u"rock01", 2.5f},
                                                {{}, 0},
                                                {{}, 0},
                                                {{}, 0},
                                                {{}, 0}}};

/// A cell of the 128-texel "throw" sheet, and its half width in sizes.
struct Cell {
    Vec4 uv;
    float halfWidth;
    float halfHeight;
};

constexpr std::array<Cell, 4> cells = {{
    {{0.03125f, 0.046875f, 0.21875f, 0.2578125f}, 0.6f, 0.675f},
    {{0.28125f, 0.03125f, 0.4765625f, 0.2890625f}, 0.8f, 1.056f},
    {{0.0234375f, 0.4296875f, 0.421875f, 0.7265625f}, 1.4f, 1.0431373f},
    {{0.46875f, 0.34375f, 0.78125f, 0.7421875f}, 0.8f, 1.02f},
}};

const MissileLook& look_of(Missile kind)
{
    return looks[std::clamp(static_cast<int>(kind), 0, 9)];
}

/// The turn of a star: its face lies across its flight, as level as the flight allows.
D3DXQUATERNION star_turn(const Vec3& heading)
{
    const Vec3 level = orthogonalize_to_axis(up(1), heading);
    const D3DXQUATERNION first = rotation_between({0, 0, 1}, heading).quaternion();
    const Vec3 turnedUp = D3DXVec3TransformNormal(up(1), D3DXMatrixRotationQuaternion(first));
    return D3DXQuaternionMultiply(first, rotation_between(turnedUp, level).quaternion());
}

} // namespace

CProjectile::CProjectile(const Args& args)
    : Recipe(args, {.layer = args.kind == Missile::glowing_arrow ? layer::added : layer::cut_out})
{
    const MissileLook& look = look_of(kind);
    if (!look.model.empty()) {
        if (!load_effect_model(model, look.model, static_cast<int>(file_row::object_mesh)))
            load_effect_model(model, look.model, static_cast<int>(file_row::enemy_mesh));
        if (model.model())
            model.model()->drawn = false; // it draws the model itself, unlit
    }
    if (kind == Missile::glowing_arrow) {
        sprite.billboard(u"ball_02")
            .at(path.start)
            .life(flightTime)
            .size(1.5f * size)
            .color(0xFF6464C8)
            .onTop();
    } else if (look.model.empty()) {
        LoadSprite();
    }
}

void CProjectile::LoadSprite()
{
    const Cell& cell = cells[static_cast<int>(kind) - static_cast<int>(Missile::small_cell)];
    sprite.billboard({}, layer::cut_out)
        .at(path.start)
        .life(flightTime)
        .size(cell.halfWidth * size, cell.halfHeight * size)
        .pivot(0, 0.8f)
        .uv(cell.uv.x, cell.uv.y, cell.uv.z, cell.uv.w);
    // The sheet is a picture of the characters', reduced as theirs are.
    const std::u16string path = CreateFileName(file_row::effect_picture, u"throw");
    std::shared_ptr<D3DTexture> texture = D3DTexture::FindCached(path, true);
    if (!texture) {
        texture_reduction_divisor = std::max<std::uint32_t>(
            1, static_cast<std::uint32_t>(std::exp2(static_cast<int>(AppSettings.CharReduce))));
        D3DTexture::LoadFile(path, texture);
        texture_reduction_divisor = 1;
    }
    sprite->texture = std::move(texture);
}

bool CProjectile::Update(double dt)
{
    if (crossed(dt, 0.01)) {
        if (kind == Missile::glowing_arrow)
            sounds({u"ef933", u"ef037"});
        else if (kind == Missile::bursting_arrow)
            sounds({u"ef044", u"ef037"});
    }
    // Before the end, so that a long first frame still bursts.
    if (time >= flightTime && bursts()) {
        Burst();
        return false;
    }
    if (time >= flightTime + linger)
        return false;
    Place();
    if (kind == Missile::glowing_arrow && ticks(dt, 0.02).any())
        fx_flight_sparkles(Centre(), path.direction(flight_fraction(time, flightTime)), size, true);
    return true;
}

void CProjectile::Place()
{
    const float f = flight_fraction(time, flightTime);
    // A whole number of half turns over the flight, more for longer ones.
    const bool star = kind == Missile::star;
    const float halfTurns = std::trunc((star ? 16 : 64) * static_cast<float>(flightTime));
    const float spin = halfTurns * pi * f;
    const float lead = look_of(kind).modelOffset;
    if (star) {
        const D3DXQUATERNION turn = star_turn(path.direction(f));
        world_ = flight_placement(path, f, size, lead, spin, &turn);
    } else {
        world_ = flight_placement(path, f, size, lead, spin);
    }
}

void CProjectile::Burst() const
{
    const Vec3& end = path.end;
    if (kind == Missile::bursting_cell) {
        spawn<CExplode>({.centre = end + up(size),
                         .endRadius = 4.4f * size,
                         .sphere = false,
                         .color = 0x00C85032,
                         .classes = effect_class::all,
                         .depthTest = true,
                         .duration = 0.8,
                         .size = 2 * size,
                         .startRadius = 1.6f * size});
        sounds({u"ef060", u"ef061"});
        return;
    }
    fx_landing_flash(end, 0xC8C86432, 0xC8C85032, size);
    sound(u"ef803");
}

bool CProjectile::Draw()
{
    model.DrawUnlit(world_);
    if (sprite) {
        sprite->now.position = Centre();
        sprite.draw();
    }
    return true;
}

CProjectile& fx_glow_arrow(const Vec3& start, const Vec3& target, float size, double flightTime)
{
    return spawn<CProjectile>({.kind = Missile::glowing_arrow,
                               .path = {start, midpoint(start, target), target},
                               .size = 1.5f * size,
                               .flightTime = flightTime});
}

} // namespace efEffect
