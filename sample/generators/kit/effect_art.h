#pragma once

// What the generators of effect pictures and sounds share. The pictures are mostly white on
// transparent, so that the game can tint them with any colour.

#include "kit/generator.h"
#include "kit/image.h"
#include "kit/sound.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace sample::effect_art {

inline constexpr float pi = 3.14159265f;

/// White of an alpha, clamped to 0..1.
color_t white(float alpha);
/// From the centre, 1 at the middle of an edge.
float radius(float u, float v);
float smooth(float edge0, float edge1, float x);

/// An effect picture, "bmp/effect/NAME.png".
void write(output_t& out, const std::string& name, const image_t& image);
/// An effect sound, "sound/NAME.ogg", amplified to its peak.
void write(output_t& out, const std::string& name, sound_t sound, double peak);

/// Bell notes one after another, `gap` apart, ringing on in a reverb of `tail` seconds.
sound_t chime(std::initializer_list<std::string_view> notes, double gap, double ring,
              double tail = 0.4);
/// Noise that swells and fades while its brightness sweeps from `from` to `to`.
sound_t swish(double length, double from, double to);

} // namespace sample::effect_art
