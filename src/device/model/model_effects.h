#pragma once

#include "platform/gfx/effect.h"

// The two shader effects that models are drawn with, and what feeding them has in common.

class D3DEffect;
class D3DTexture;

const platform::EffectSource& shadow_map_effect();
const platform::EffectSource& normal_map_effect();

/// Shares the effect if it is loaded, and loads it otherwise. `out` is null after a failure.
HRESULT load_model_effect(const platform::EffectSource& source, std::shared_ptr<D3DEffect>& out);

/// The device's texture transform for stage 0 or 1; the identity while that stage uses none.
D3DXMATRIX texture_transform(std::uint32_t stage);

/// Null when there is no texture or it has no image.
std::shared_ptr<platform::Texture> image_of(const D3DTexture* texture);
