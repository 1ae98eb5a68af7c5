// The effects of a battle's scene: the 3D holder gives them their turns, and the battle's end
// ends those still playing.

#include "battle/system.h"
#include "effect/effect_system.h"

namespace pellmar::battle {
namespace {

/// Every class but a story scene's ambience, which its own process plays.
constexpr std::uint32_t battle_classes = effect_class::all & ~effect_class::scene;
/// While the picture is frozen, what the battle's actions launched (the second class) stands
/// still with it; the rest goes on.
constexpr std::uint32_t frozen_classes = battle_classes & ~effect_class::second;

} // namespace

void system_t::advance_effects(double seconds, bool frozen)
{
    AdvanceEffects(seconds, frozen ? frozen_classes : battle_classes);
}

void system_t::prepare_effects()
{
    PrepareEffects();
}

void system_t::draw_effects(int group)
{
    EffectDrawLayer(group);
}

} // namespace pellmar::battle
