#pragma once

#include "effect/catalogue/request.h"

class CEffect;

inline constexpr int last_effect_number = 733;

/// Builds all that belongs to an effect number; nothing for an unknown one.
///
/// Some numbers answer an effect that can be moved, resized or stopped, and that may not be
/// registered yet. So always pass the result to `LaunchEffect` or to `KeepEffect`.
[[nodiscard]] CEffect* CreateEffect(const EffectRequest& request);
[[nodiscard]] CEffect* CreateEffectScaled(int effectId, const D3DXVECTOR3& position, float scale,
                                          const D3DXVECTOR3& target = {});
[[nodiscard]] CEffect* CreateEffectAt(int effectId, const D3DXVECTOR3& position);

/// A request that shows a number well, at the origin.
EffectRequest ExampleEffectRequest(int effectId);
