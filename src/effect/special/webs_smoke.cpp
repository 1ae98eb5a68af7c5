#include "effect/special/webs_smoke.h"

#include "corex/geometry.h"
#include "effect/kit/smoke_spawners.h"
#include "effect/special/battle_status.h"

namespace efEffect {
namespace {

constexpr int spiral_steps = 200;

struct SmokeCloudColors {
    D3DCOLOR smoke;
    D3DCOLOR bubbles;
    int bubbleLayer;
};

CBatPoison& cloud(const Vec3& at, float size, const SmokeCloudColors& colors)
{
    return spawn<CBatPoison>({.position = at,
                              .smokeColor = colors.smoke,
                              .bubbleColor = colors.bubbles,
                              .bubbleLayer = colors.bubbleLayer,
                              .size = size,
                              .heightScale = 0.6f});
}

constexpr SmokeCloudColors dark_cloud{0xA0000000, 0x78000000, layer::blended};

} // namespace

void fx_spider_webs(const Vec3& position, float size)
{
    for (int i = 0; i < 5; ++i) {
        const float reach = uniform(0.8f, 1.2f) * 1.5f * size;
        const float turn = uniform(-pi, pi);
        billboard(u"s_spiderweb")
            .at(position)
            .life(0.7)
            .rotation(turn)
            .color(0x64FFFFFF)
            .growTo(reach, ease_sqrt)
            .fade(0, 0.8f)
            .onTop()
            .delayed(0.07 * i);
        if (i % 2 == 0)
            sound(u"ef044", 0.07 * i);
    }
    sound(u"ef048");
}

void fx_smoke_spiral(const Vec3& position, float size, float radius, float sweep,
                     double duration)
{
    // The spiral lies in the plane of the screen.
    const D3DXMATRIX facing = rotation_between(up(1), EffectView.viewDirection).matrix();
    const float s = size / 3;
    for (int i = 0; i < spiral_steps; ++i) {
        const float k = static_cast<float>(i) / spiral_steps;
        const float angle = k * sweep;
        const float ring = radius * (1 - k);
        const Vec3 offset =
            D3DXVec3TransformNormal({std::sin(angle) * ring, 0, std::cos(angle) * ring}, facing);
        const float z = s * uniform(0.8f, 1.2f);
        const auto puff = [&](const Vec3& at, D3DCOLOR color, float puffSize, int group) {
            fx_rising_smoke({.position = at,
                             .color = color,
                             .size = puffSize,
                             .spread = 5,
                             .layer = group,
                             .life = 0.6})
                .startAt(-duration * k);
        };
        puff(position + offset, 0xC8000000, z, layer::blended);
        puff(position - offset, 0xC8000000, z, layer::blended);
        puff(position + offset, 0x78643296, 1.2f * z, layer::added);
        puff(position - offset, 0x78643296, 1.2f * z, layer::added);
    }
    // The clouds gather when the spiral has closed.
    cloud(position, s, dark_cloud).delayed(duration);
    cloud(position, s, {0xA0643296, 0x78643296, layer::added}).delayed(duration);
}

void fx_smoke_cloud_pair(const Vec3& position, float size)
{
    cloud(position, size / 3, dark_cloud);
    cloud(position, size / 3, {0xA0C83232, 0x78C83232, layer::added});
    sounds({u"ef807z", u"ef063", u"ef064", u"ef098", u"ef103", u"sb022", u"sb023"});
}

} // namespace efEffect
