#pragma once

#include "field/field_settings.h"

class D3DTexture;

// The pictures that lie behind and over a field's models.

/// Fills the viewport with the background image in the settings' form.
void DrawBackground(const RECT& viewport, const D3DTexture& image, const FieldSettings& settings);

/// The plane of clouds, placed by `over_water`, after `seconds` of drifting.
void DrawSky(const D3DTexture& image, const FieldSettings::Sky& sky, const D3DXMATRIX& over_water,
             double seconds);

/// Copies `scene` to the viewport of `destination` and adds smeared copies of it, made small in
/// `blurred` and gathered in `smears`, which is as small. Without `smears` each smear is added to
/// the frame by itself; without `blurred` it only copies.
void DrawGlare(const D3DTexture* destination, const RECT& viewport, const D3DTexture& scene,
               const D3DTexture* blurred, const D3DTexture* smears,
               const FieldSettings::Glare& glare);
