#include "effects.h"

#include "effect/effect_system.h"

int playtest::count_live_effects()
{
    return live_effect_count();
}
