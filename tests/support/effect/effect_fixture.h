#pragma once

#include "effect/effect.h"
#include "effect/effect_system.h"
#include "support/device/graphics_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace support {

/// An effect whose updates and draws a test decides and watches.
class probe_effect_t : public CEffect {
public:
    /// `life`: how many updates it answers true to; negative for ever.
    explicit probe_effect_t(int group = effect_layer::added, int life = -1, double startTime = 0,
                            RegisterMode mode = RegisterMode::reuse,
                            std::uint32_t updateMask = effect_class::ordinary);
    ~probe_effect_t() override;

    bool Update(double dt) override;
    bool Draw() override;

    std::vector<double> updates; ///< The `dt` of each.
    std::vector<double> times;   ///< `time` at each update.
    int draws = 0;
    int life;
    std::function<void(probe_effect_t&)> onUpdate;
    std::function<void()> onDelete;
    std::string* trace = nullptr; ///< Gets a letter for each draw.
    char name = '?';
};

/// The live effects of a kind, in the order of their slots.
template <class Kind>
std::vector<Kind*> live_effects()
{
    std::vector<Kind*> found;
    for (CEffect* effect : EffectSystem.slots)
        if (auto* kind = dynamic_cast<Kind*>(effect))
            found.push_back(kind);
    return found;
}

/// A small screen whose camera looks from z = -10 at the origin, with effects cleared afterwards.
class EffectTest : public GraphicsTest {
protected:
    explicit EffectTest(int width = 64, int height = 64);
    ~EffectTest() override;

    /// A frame of effects: their update, then every group drawn.
    void frame(double dt = 1.0 / 60);
    void draw_all_groups();
};

/// Frees the effect system when a test that has no device ends.
class effects_cleared_t {
public:
    effects_cleared_t() = default;
    effects_cleared_t(const effects_cleared_t&) = delete;
    effects_cleared_t& operator=(const effects_cleared_t&) = delete;
    ~effects_cleared_t();
};

} // namespace support
