#pragma once

#include "effect/kit/kit.h"

// The flashes that mark a chained or boosted action, and those of a gathering charge.

namespace efEffect {

/// Rises to 1 by 0.15, holds until 0.6 and falls back to 0 at the end.
float ease_rise_hold_fall(double x);

struct ComboArgs {
    Vec3 position{}; ///< Of the ground; the flash lies a little above.
    D3DCOLOR coreColor = 0x64C85050;
    D3DCOLOR waveColor = 0x78C83232; ///< Its alpha is not used by the streaks.
    bool soundOn = true;
    int particleLayer = layer::added;
    float size = 1;
};

/// A disc that flashes on the ground, streaks that shoot up around it, four pulsing columns and
/// three waves that spread out.
class CCombo : public Recipe<ComboArgs> {
public:
    explicit CCombo(const Args& args);

    bool Update(double dt) override;

private:
    static constexpr double duration_ = 0.35;
    static constexpr int pulse_count_ = 4;
    static constexpr int wave_count_ = 3;

    void Disc() const;
    void Streak() const;
    void Pulse() const;
    void Wave() const;

    Vec3 centre_;
    int ringsEmitted_ = 0;
    int wavesEmitted_ = 0;
    bool started_ = false;
};

/// A cross, two crossed shines, a halo and a ring that swell and shrink together.
void fx_star_flash(const Vec3& position, D3DCOLOR color, float scale);

/// Growing circles over three charges that gather into the position; `variant` is the element.
void fx_charge_flash(const Vec3& position, int variant);

/// The colours of a combo flash by element, for the flash with an aura and a blessing.
struct ComboColors {
    D3DCOLOR aura;
    D3DCOLOR wave;
};
ComboColors combo_aura_colors(int variant);

} // namespace efEffect
