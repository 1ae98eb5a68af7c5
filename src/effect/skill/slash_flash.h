#pragma once

#include "effect/kit/kit.h"

// A slash drawn as three hit flashes along a line that faces the viewer.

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

/// The colours of a whole slash hit: its flashes, then its streaks and its spray.
struct SlashLook {
    D3DCOLOR flash;
    D3DCOLOR second;
    D3DCOLOR streaks;
    int streakCount;
    float travel;   ///< Of the streaks, in sizes.
    D3DCOLOR spray; ///< 0: none.
};

/// Three flashes cut at `angle`, then streaks and, where the look has one, a spray, with their
/// sounds.
void fx_slash_hit(const Vec3& position, float size, float angle, const SlashLook& look);

} // namespace efEffect
