#include "effect/spell/black_hole.h"

namespace efEffect {

CBlackHole::CBlackHole(const Args& args)
    : Recipe(args, {.layer = layer::added, .startTime = args.startTime})
{
    reach_.billboard()
        .at(position)
        .life(duration)
        .color(0xFFFFFFFF)
        .growTo(size, ease_root16);
}

bool CBlackHole::Update(double dt)
{
    // Once, in the first update at or past its opening: one whose age starts later than that
    // opens at once, for it would otherwise never show anything.
    if (!opened_ && time >= opens_at) {
        opened_ = true;
        Open();
    }
    return reach_.advance(dt);
}

void CBlackHole::Open() const
{
    NewThunderBall(
        {.centre = position, .blue = true, .life = duration, .scale = size / 15, .radius = 1.1f * size});
    billboard(u"circle_19")
        .at(position)
        .life(duration)
        .color(0xB4643296)
        .growTo(1.4f * size, ease_root16)
        .fade(0, 0.8f)
        .onTop();
    for (int i = 0; i < 2; ++i) {
        billboard(u"circle_02", layer::subtracted)
            .at(position)
            .life(duration)
            .color(0xFFFFFFFF)
            .growTo(size, ease_root16)
            .fade(0, 0.8f)
            .onTop();
    }
}

} // namespace efEffect
