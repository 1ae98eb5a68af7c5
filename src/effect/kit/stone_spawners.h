#pragma once

#include "effect/kit/particle.h"

// Stones thrown out of a point, pillars of fire where something lands, and an explosion sheet.

namespace efEffect {

struct StoneSprayArgs {
    Texture texture = u"stone_01";
    Vec3 position{};
    float spread = 1; ///< How far from the point the stones start.
    float rise = 1;   ///< How high they are thrown.
    float size = 1;
    D3DCOLOR color = 0xFFFFFFFF;
    int layer = layer::blended;
    int count = 8;
    bool depthTest = true;
    double delay = 0;
};
/// Stones on ballistic paths, a little brighter or darker than `color`.
void fx_stone_spray(const StoneSprayArgs& args);

struct FireImpactArgs {
    Vec3 position{};
    bool heavy = false; ///< Stones and an explosion, else a spray of embers.
    double life = 1;
    float width = 1;
    float height = 1;
    bool depthTest = true;
};
/// A pillar of fire that shoots up and narrows to nothing, over a glow on the ground.
void fx_fire_impact(const FireImpactArgs& args);

/// An explosion played twice from the sheet "explo_16": softly behind, brightly in front.
void fx_explosion_sprite(const Vec3& position, bool depthTest, double life, float size,
                         double startTime);

} // namespace efEffect
