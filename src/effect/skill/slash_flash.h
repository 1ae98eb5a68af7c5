#pragma once

#include "effect/kit/kit.h"

// A slash drawn as three hit flashes along a line that faces the viewer, and the streaks and spray
// that follow it.

namespace efEffect {

struct SlashFlashArgs {
    Vec3 position{};
    D3DCOLOR color = 0x8CDC4669;
    float size = 1;
    float angle = 0; ///< Of the cut, from straight up towards the screen's horizontal.
    D3DCOLOR secondColor = 0xC8DC4669;
};

/// Answers the time between its flashes, after which what follows the slash should start.
double fx_slash_flash_trio(const SlashFlashArgs& args);

/// The colours of a whole slash, and what follows its flashes.
struct SlashStroke {
    D3DCOLOR flash;
    D3DCOLOR second;
    D3DCOLOR streaks;
    int streakCount;
    float travel;   ///< Of the streaks, in sizes.
    D3DCOLOR spray; ///< 0: none.
};

/// The orange slash, alone and out of a spiral of flame.
inline constexpr SlashStroke orange_slash{0x8CC85032, 0xC8C85032, 0x8CC86432, 8, 1.1f, 0xF0C83232};

/// The three flashes at `angle`; after them ball streaks and, unless the stroke has none, a spray;
/// and the swish of the blade, with a ring for a spray.
void fx_slash_stroke(const Vec3& position, float size, float angle, const SlashStroke& stroke);

} // namespace efEffect
