#include "effect/spell/railgun.h"

#include "effect/spell/thunder.h"

namespace efEffect {

namespace {

/// The textures and colours of a variant.
struct RailLook {
    Texture beam;
    D3DCOLOR ring;
    D3DCOLOR cylinder;
    D3DCOLOR flash;
    D3DCOLOR flashEnd;
    Texture bolts;
    Cue first;
    Cue second;
};

const RailLook& look_of(int variant)
{
    static const RailLook looks[] = {
        {u"beam_02", 0x78C86432, 0x64C86432, 0xC86432, 0xC83232, u"thunder_04", u"ef925b", u"ef077c"},
        {u"beam_00", 0x78643296, 0x64643296, 0x643296, 0x3232C8, u"thunder_00", u"ef925c", u"ef077d"},
    };
    return looks[variant != 0 ? 1 : 0];
}

} // namespace

CRailgun::CRailgun(const Args& args) : Recipe(args)
{
    const bool backwards = side < 0;
    carrier.billboard()
        .at(position)
        .size(length, 0)
        .pivot(backwards ? 1.0f : -1.0f, 0)
        .life(life)
        .stretchTo(length, 0.35f * width, ease_rail_envelope);
    billboard(look_of(variant).beam)
        .at(position)
        .size(0, length)
        .pivot(0, -1)
        .rotation(backwards ? pi / 2 : -pi / 2)
        .color(0xFFFFFFFF)
        .uv(0.75f, 0, 1.0f, length / (4 * width))
        .life(life)
        .onTop()
        .stretchTo(width / 2, length, ease_rail_envelope)
        .scroll(0, -5);
}

void CRailgun::MuzzleRing()
{
    const RailLook& look = look_of(variant);
    const float w = 0.8f * width;
    const Vec3 axis = normalized({side, 1, 0});
    primitive(u"circle_02")
        .at(position)
        .life(0.3)
        .color(look.ring)
        .growTo(1.1f * w, ease_root4)
        .fade(0, 0.7f)
        .onTop()
        .normal(axis);
    const float spin = two_pi * uniform();
    cylinder(u"effect09", {.segments = 12, .top = 1.5f, .bottom = 1.0f}, layer::added,
             Unbuilt::dropped)
        .at(position)
        .scale({0.7f * w, 4 * w, 0.7f * w})
        .rotation(spin)
        .colors(with_alpha(look.cylinder, 0), look.cylinder)
        .uv(0, 0, 3, 1)
        .life(0.3)
        .scaleTo({w, 0, w})
        .turnBy(pi / 20)
        .fade(0.2f, 0.6f, ease_square)
        .along(axis)
        .onTop();
    ++rings;
}

bool CRailgun::Update(double dt)
{
    if (!carrier.advance(dt))
        return false;
    const double before = time - dt;
    const double limit = 0.9 * life;
    if (before < limit) {
        for (const Tick tick : ticks(dt, ring_interval)) {
            if (before + ring_interval * tick.index > limit)
                break;
            MuzzleRing();
        }
    }
    return true;
}

void CRailgun::CollectRects(std::vector<RECTF>& rects) const
{
    collect_stretched_tall(carrier, rects);
}

CRailgun& fx_railgun_shot(const EffectRequest& request)
{
    const double duration = request.param1;
    const int variant = static_cast<float>(request.param2) != 0 ? 1 : 0;
    const RailLook& look = look_of(variant);
    const float scale = request.scale;
    const float heading = request.angle();
    sounds({look.first, look.second, u"ef048", u"ef082", u"ef153", u"ef810", u"ef931"});
    for (int i = 0; i < 2; ++i) {
        fx_shine_flash({.position = request.position,
                        .color = look.flash,
                        .size = 3 * scale,
                        .endColor = look.flashEnd,
                        .life = 1.5 * duration});
    }
    const int bursts = static_cast<int>(std::max(1.0, 0.9 * duration / 0.2));
    for (int burst = 0; burst < bursts; ++burst) {
        for (int i = 0; i < 4; ++i) {
            for (const float s : {-1.0f, 1.0f}) {
                const float a = static_cast<float>(i + 1) * pi / 8;
                const float k = scale * uniform(4, 6);
                const Vec3 offset{heading * (std::cos(a) + 0.7f) * k, s * std::sin(a) * k, 0};
                NewLightningRun({.texture = look.bolts,
                                 .from = request.position,
                                 .via = request.position + offset / 2,
                                 .to = request.position + offset,
                                 .width = 0.2f * scale,
                                 .jitter = 0.8f * scale,
                                 .segments = static_cast<int>(3 * scale),
                                 .life = 0.3,
                                 .tail = 0.7f * scale,
                                 .taper = true,
                                 .depthTest = false})
                    .delayed(0.2 * burst + 0.02 * i);
            }
        }
    }
    return spawn<CRailgun>({.position = request.position - Vec3{0, 0, 1},
                            .width = scale,
                            .variant = variant,
                            .life = duration,
                            .side = heading,
                            .length = 150});
}

} // namespace efEffect
