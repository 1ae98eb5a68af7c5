#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// What is seen where a blow, a shot or a spell lands. None of these keeps anything.

namespace efEffect {

struct TintedSparksArgs {
    Vec3 position{};
    D3DCOLOR sparkColor = 0xC8C86432;
    float size = 1;
    D3DCOLOR flashColor = 0xC86432; ///< Its alpha is not used.
    D3DCOLOR fadeColor = 0xC85032;
};
/// Sparks thrown up around a flash, with a crack that is louder for big blows.
void fx_tinted_sparks(const TintedSparksArgs& args);
/// The same in the colours of the kind in the request's first parameter.
void fx_request_sparks(const EffectRequest& request);

/// Three crosses that shrink onto the point and stay until they end.
void fx_cross_flash(const Vec3& position, float size);

void fx_spray_hit(const Vec3& position, float size);
void fx_spray_burst(const Vec3& position, float size);
void fx_streak_hit(const Vec3& position, float size);
void fx_streak_burst(const Vec3& position, float size);

struct SlashHitArgs {
    Vec3 position{};
    float size = 1;
    float rotation = 0; ///< Of the cut, on the screen.
    double delay = 0;
};
// A cut across a flash, with ball streaks, and some with a ring of spikes.
void fx_hit_red(const SlashHitArgs& args);
void fx_hit_red_ring(const SlashHitArgs& args);
void fx_hit_pink(const SlashHitArgs& args);
void fx_hit_blue(const SlashHitArgs& args);
void fx_hit_combo(const SlashHitArgs& args);

/// Twelve drops that slide outwards.
void fx_blood_drops(const Vec3& position, float size);
/// The same drops around a burst.
void fx_blood_drops_burst(const Vec3& position, float size);

/// Two crossed rows of cuts, turned to the camera.
void fx_cross_slash(const SlashHitArgs& args);

/// A cut aimed by the request's first parameter in degrees, in the colours of the kind in its
/// second parameter.
void fx_request_hit_flash(const EffectRequest& request, double delay = 0);
/// The same with its sound.
void fx_request_hit(const EffectRequest& request);
/// The angle of such a cut in radians: mirrored when the facing is negative.
float request_hit_angle(const EffectRequest& request);

} // namespace efEffect
