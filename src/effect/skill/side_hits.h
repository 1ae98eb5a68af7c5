#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// Blows that land on a target from the side: rings and streaks, stone chips, smoke along the
// blow, and a volt of lightning along it. All but the last keep nothing.

namespace efEffect {

class CLightningVolt;

/// Two rings and a fan of white streaks that lean hard towards the attacker's side.
void fx_side_hit_burst(const EffectRequest& request);
/// Stone chips thrown up in an arc, and a puff of smoke.
void fx_stone_chips_hit(const EffectRequest& request);
/// A row of smoke along the blow, whose length is the first parameter, and a disc of streaks.
void fx_smoke_trail_hit(const EffectRequest& request);
/// The smoke-trail hit with a flash, rings, a row of twinkle bursts and a volt along the blow.
CLightningVolt& fx_volt_twinkle_hit(const EffectRequest& request);

} // namespace efEffect
