#pragma once

#include "effect/kit/kit.h"

// The mark of a critical blow: sparks rush into the point, then two bright slashes cross it,
// turned against the view so that they always cross the target as the player sees it.

namespace efEffect {

struct CriticalHitArgs {
    Vec3 position{};
    float size = 1;
    D3DCOLOR slashColor = 0x7864B4DC; ///< Of the strokes and their glows.
    D3DCOLOR flashColor = 0xA06464C8;
};

class CCriticalHit : public Recipe<CriticalHitArgs> {
public:
    static constexpr int slashes = 2;

    explicit CCriticalHit(const Args& args);

    bool Update(double dt) override;

    int slashesMade = 0;

private:
    void Slash();
};

/// Two dozen sparks that burst out of a point; only the colour's red, green and blue are used.
void fx_critical_spray(const Vec3& point, D3DCOLOR color, float size);
/// Three flashes of glyphs that open on a struck point, one of them dark; the quick inner one
/// fades too when `fadeInner`.
void fx_glyph_flashes(const Vec3& position, D3DCOLOR color, float size, bool fadeInner);

} // namespace efEffect
