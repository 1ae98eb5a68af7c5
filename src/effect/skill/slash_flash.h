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

} // namespace efEffect
