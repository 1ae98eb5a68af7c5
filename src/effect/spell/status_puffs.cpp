#include "effect/spell/status_puffs.h"

#include "effect/spell/smoke_emitters.h"

namespace efEffect {

namespace {

/// Four cells of a bubble that swells and bursts, played once over its life.
const SpriteSheetAnim bubble_sheet{.columns = 2, .frameU = 1.0f / 2, .frameV = 1.0f / 2, .frameCount = 4, .period = 1};

/// The sparkles' reach: most of the size, or a fixed one for a size of nothing.
float sparkle_radius(float size)
{
    return 0.6f * (size == 0 ? 3 : size);
}

void smoke_ring(const Vec3& centre, D3DCOLOR color, float height, float size)
{
    if (!(height > 0))
        return;
    spawn<CSmoke>({.centre = centre + up(height), .endRadius = size, .color = color, .scale = height})
        .startAt(0.2);
}

} // namespace

CBatStatus::CBatStatus(const Args& args) : Recipe(args)
{
    preload({u"smoke_00"});
    sounds({u"ef072", u"ef098"});
}

void CBatStatus::Puff()
{
    const float reach = uniform(3.0f, 1.0f);
    const Vec3 offset = reach * random_direction();
    const float size = uniform(1.0f, 2.0f);
    const float sink = uniform(-3.0f, -5.0f);
    fx_smoke_trio({.position = centre + offset + up(5),
                   .color = smokeColor,
                   .size = size,
                   .drift = {-offset.x / 2, sink, -offset.z / 2}});
}

void CBatStatus::Bubble()
{
    const float reach = uniform(6.0f, 2.0f);
    const Vec3 offset = reach * random_direction();
    const Vec3 start = centre + offset + up(2.5f);
    const float size = uniform(0.3f, 0.5f);
    const Particle bubble = sprite(u"bubble_00", bubble_sheet, bubbleLayer)
                                .at(start)
                                .life(1)
                                .size(size)
                                .color(bubbleColor);
    const float rise = uniform(1.5f, 2.5f);
    bubble.moveTo(start + up(rise)).fade(0.1f, 0.7f).onTop();
}

bool CBatStatus::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.04)) {
        if (time < smoking)
            Puff();
        else
            Bubble();
    }
    return time < lasting;
}

void spawn_bat_status(const StatusBurstArgs& args)
{
    smoke_ring(args.centre, args.smokeColor, args.height, args.size);
    spawn<CBatStatus>({.centre = args.centre,
                       .smokeColor = args.smokeColor,
                       .bubbleColor = args.bubbleColor,
                       .bubbleLayer = args.bubbleLayer});
}

void spawn_status_burst(const StatusBurstArgs& args)
{
    for (int i = 0; i < 3; ++i) {
        fx_status_sparkles({.position = args.centre,
                            .color = args.bubbleColor,
                            .size = sparkle_radius(args.size),
                            .delay = 0.3 * i});
    }
    spawn_bat_status(args);
}

void spawn_status_burst_black(const Vec3& centre, float size)
{
    spawn_status_burst({.centre = centre,
                        .smokeColor = 0x78000000,
                        .height = size / 3,
                        .size = size,
                        .bubbleColor = 0xF0000000,
                        .bubbleLayer = layer::blended});
}

void spawn_status_burst_olive(const Vec3& centre, float size)
{
    spawn_status_burst({.centre = centre,
                        .smokeColor = 0xA0969632,
                        .height = size / 3,
                        .size = size,
                        .bubbleColor = 0x78969632});
}

void spawn_status_burst_multi(const Vec3& centre, float size)
{
    for (int i = 0; i < 3; ++i) {
        fx_status_sparkles({.position = centre,
                            .color = 0xF0000000,
                            .size = sparkle_radius(size),
                            .layer = layer::blended,
                            .delay = 0.3 * i});
        fx_status_sparkles(
            {.position = centre, .color = 0x5AFFFFFF, .size = sparkle_radius(size), .delay = 0.3 * i});
    }
    static constexpr std::pair<D3DCOLOR, D3DCOLOR> conditions[] = {
        {0xA032C832, 0x7832C832}, {0xA0C86496, 0x78C86496}, {0xA0C86432, 0x78C86432},
        {0x78FFFFFF, 0x5AFFFFFF}, {0xA0C83232, 0x78C83232},
    };
    const float height = size / 3;
    for (const auto& [smoke, bubble] : conditions) {
        smoke_ring(centre, smoke, height, size);
        spawn<CBatStatus>({.centre = centre, .smokeColor = smoke, .bubbleColor = bubble});
    }
    smoke_ring(centre, 0x78000000, height, size);
}

} // namespace efEffect
