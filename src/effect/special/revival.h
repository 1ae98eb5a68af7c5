#pragma once

#include "effect/kit/kit.h"

// Shafts of light that come down on a fallen or a lucky one, with crosses raining through them,
// and a burst of glitter that flies towards the viewer.

namespace efEffect {

struct RevivalArgs {
    Vec3 position{}; ///< The feet.
    float size = 1;
    int glowCount = 0; ///< Pairs of small glows that flare at 1.2 seconds.
    float glowSize = 0; ///< Above 0, one large glow four times that flares with them.
    bool altColour = false; ///< The blue palette; else the red one.
};

/// Two broad shafts, crosses that rain for a second, glows at 1.2 seconds, then ten puffs of dust.
class CRevival : public Recipe<RevivalArgs> {
public:
    static constexpr int burst_count = 10;

    explicit CRevival(const Args& args);

    bool Update(double dt) override;

    int burstsSpawned() const { return burstsSpawned_; }

private:
    void Glows() const;
    void Burst();

    bool glowed_ = false;
    int burstsSpawned_ = 0;
};

struct FortuneArgs {
    Vec3 position{};
    float size = 1;
    D3DCOLOR colourFrom = 0x50C83232;
    D3DCOLOR colourTo = 0x50969632; ///< The shafts turn to it; the crosses mix the two.
    double pillarLife = 0.8;
};

/// A small shaft whose colour drifts, with a short rain of crosses of both colours from its first
/// update on.
class CFortune : public Recipe<FortuneArgs> {
public:
    static constexpr double raining = 0.4;

    explicit CFortune(const Args& args);

    bool Update(double dt) override;

private:
    D3DCOLOR MixedColour() const;

    /// The two colours as fractions, lightened by 0.3 in red, green and blue.
    D3DXCOLOR tintFrom_;
    D3DXCOLOR tintTo_;
    bool started_ = false;
};

/// Three shafts of luck in turn, 0.3 seconds apart.
void fx_fortune_triple(const Vec3& position, float size);
/// A flash, and crosses that fly out towards the viewer, blinking as they brighten.
void fx_glitter_burst(const Vec3& position, float size);

} // namespace efEffect
