#include "effect/special/spider_trap.h"

#include "corex/numbers.h"
#include "corex/random.h"
#include "device/graphics/guards.h"
#include "effect/random_fraction.h"

#include <cmath>
#include <utility>

namespace efEffect {

namespace {

/// The quads lie flat and open within 0.3 seconds of their two-second life.
Particle owned_quad(Carrier& carrier, Texture texture, int group, const Vec3& position,
                    D3DCOLOR colour, float size)
{
    return carrier.primitive(texture, group)
        .at(position)
        .life(2.0)
        .color(colour)
        .growTo(size, ease_sqrt_first_015);
}

} // namespace

CSetTrap::CSetTrap(const Vec3& position, float size) : Timeline({.layer = layer::added})
{
    const float s = size;
    owned_quad(quads_[0], u"circle_02", layer::subtracted, position, shadowColour, s);
    owned_quad(quads_[1], u"s_spiderweb", layer::added, position, webColour, 0.8f * s);
    owned_quad(quads_[2], u"circle_17", layer::added, position, webColour, 1.2f * s);

    for (const auto& [texture, half] : {std::pair{u"s_spiderweb", 0.8f}, {u"circle_17", 1.2f}})
        primitive(texture, layer::added)
            .at(position)
            .life(1.0)
            .size(half * s)
            .color(webColour)
            .fade(0.4f, 0.6f)
            .delayed(1.0);
    sounds({u"ef109b", u"ef075"});
    sound(u"ef107", 1.0);
}

void CSetTrap::SetAlpha(int value)
{
    if (value == 0)
        closeTime = closing_time;
}

bool CSetTrap::Update(double dt)
{
    const bool closing = closeTime > 0;
    if (closing)
        closeElapsed = std::min(closeTime, closeElapsed + dt);
    for (Carrier& quad : quads_) {
        if (closing) {
            const double f = 1 - closeElapsed / closeTime;
            const D3DCOLOR base = quad->layer == layer::subtracted ? shadowColour : webColour;
            const int alpha = static_cast<int>(f * alpha_of(base));
            quad->now.color = quad->start.color = with_alpha(base, alpha);
            quad->startAlpha = static_cast<float>(alpha) / 255.0f;
        }
        // Past its life a quad keeps what it last was.
        quad.advance(dt);
    }
    return !(closing && closeElapsed >= closeTime);
}

bool CSetTrap::Draw()
{
    using namespace pellmar::graphic;
    const world_transform_guard identity;
    for (const Carrier& quad : quads_) {
        if (quad->layer == layer::subtracted) {
            // The shadow darkens what lies beneath it.
            // Set source first, so that the destination is put back first.
            const device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_ZERO);
            const device_render_state_guard destination(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
            quad.draw();
        } else {
            quad.draw();
        }
    }
    return true;
}

std::array<int, 3> CSetTrap::alphas() const
{
    return {alpha_of(quads_[0]->now.color), alpha_of(quads_[1]->now.color),
            alpha_of(quads_[2]->now.color)};
}

void fx_turning_ring_stack(const Vec3& position, Texture texture, float size, float height)
{
    for (int i = 0; i < 10; ++i) {
        const float turn = 0.06f * static_cast<float>(i);
        primitive(texture, layer::added)
            .at(position + up(height * static_cast<float>(i) / 10))
            .life(1.4)
            .size(size)
            .rotation(turn)
            .color(0x502828C8)
            .turnTo(turn + 0.4f)
            .fade(0.1f, 0.7f)
            .delayed(0.06 * i);
    }
}

void fx_trap_mote(const Vec3& position, float size, float height, float width, double delay)
{
    const double life = 0.8 + 0.4 * random_unit();
    const float around = random_angle();
    const float m = 1 + 0.200000048f * uniform();
    // The distance is drawn from the angles' range, as the angle is.
    const float reach = std::sqrt(random_fraction()) * m * size;
    const Particle mote = billboard(u"ball_02", layer::added)
                              .at(position + on_circle(around, reach) + up(height / 5))
                              .life(life)
                              .color(0x646464C8);
    mote.stretchTo(width, 4 * width);
    mote.moveBy(up((0.8f + 0.8f * uniform()) * height)).fade(0.1f, 0.8f).delayed(delay);
}

void fx_trap_rise(const Vec3& position, float size)
{
    fx_turning_ring_stack(position, u"s_ring0", size, 9.0f);
    for (int i = 0; i < 10; ++i)
        for (int twice = 0; twice < 2; ++twice)
            fx_trap_mote(position, size, 9.0f, size / 6, 0.05 * i);
    sounds({u"ef805", u"ef071", u"ef108"});
}

void fx_trap_rise_pentagon(const Vec3& position, float size)
{
    for (int i = 0; i < 5; ++i) {
        const float corner = static_cast<float>(i) * 1.2566371f;
        const Vec3 at = position + 0.6f * size * facing(corner);
        fx_turning_ring_stack(at, u"s_ring0", 0.4f * size, 9.0f);
    }
    fx_turning_ring_stack(position, u"circle_04", size, 9.0f);
    for (int i = 0; i < 10; ++i)
        for (int thrice = 0; thrice < 3; ++thrice)
            fx_trap_mote(position, size, 9.0f, size / 6, 0.05 * i);
    sounds({u"ef805", u"ef071", u"ef108", u"ef107"});
}

void fx_web_flash(const Vec3& position, float size)
{
    for (const auto& [texture, half] : {std::pair{u"s_spiderweb", 0.8f}, {u"circle_17", 1.2f}})
        primitive(texture, layer::added)
            .at(position)
            .life(1.2)
            .size(half * size)
            .color(0xC86464C8)
            .fade(0.4f, 0.6f);
    for (int i = 0; i < 6; ++i) {
        const float turn = random_angle();
        primitive(u"s_spiderweb", layer::added)
            .at(position)
            .life(0.6)
            .rotation(turn)
            .color(0x646464C8)
            .growTo(1.5f * size, ease_sqrt)
            .fade(0, 0.6f)
            .delayed(0.1 * i);
    }
    sounds({u"ef107", u"ef075b", u"ef098", u"ef103"});
}

void fx_trap_dust_sparks(const Vec3& position, float size, double duration)
{
    const int clouds = real_to_int(duration / 0.1);
    for (int i = 0; i < clouds; ++i)
        fx_dust_cloud({.position = position,
                       .life = 0.8,
                       .startSize = 0.1f * size,
                       .endSize = 1.2f * size,
                       .color = 0xA06464C8,
                       .layer = layer::added})
            .delayed(0.1 * i);

    const float S = size / 8;
    for (int i = 0; i < 20; ++i) {
        const float half = 0.1f + 0.4f * uniform();
        const D3DCOLOR colour = random_alpha(0x6464C8, 140, 115);
        const double life = 0.6 + 0.3 * random_unit();
        const Particle spark = billboard(u"ball_03", layer::added)
                                   .at(position)
                                   .life(life)
                                   .size(half)
                                   .color(colour);
        const float first = random_angle();
        const float second = random_angle();
        const Vec3 d = direction_from_angles(first, second);
        const float k = 5 - 4 * uniform();
        const float m = (1 + uniform()) * S;
        const float lift = (15 + 15 * uniform()) * S;
        spark.ballistic({k * d.x * m, lift + k * d.y, k * d.z * m}, {0, -30, 0}).fade(0, 0.7f);
    }
    sound(u"ef600");
}

} // namespace efEffect
