#include "effect/kit/capped_trail.h"

namespace efEffect {

std::unique_ptr<CEffectBeam> capped_trail(const CappedTrailArgs& args)
{
    auto trail = std::make_unique<CEffectBeam>(BeamArgs{.texture = args.texture,
                                                        .color = 0x96FFFFFF,
                                                        .fadeTime = args.pointLife,
                                                        .halfWidth = args.width,
                                                        .vScroll = -20,
                                                        .uLeft = args.uLeft,
                                                        .uRight = args.uRight,
                                                        .depthTest = false,
                                                        .registered = false});
    trail->kept = true;
    for (const Texture cap : {Texture{u"shine_00"}, Texture{u"ball_02"}}) {
        Particle(trail->AddParticle())
            .texture(cap)
            .at(args.head)
            .size(args.capSize)
            .color(args.capColor)
            .life(args.capLife)
            .fade(0.1f, 0.8f)
            .onTop();
    }
    return trail;
}

} // namespace efEffect
