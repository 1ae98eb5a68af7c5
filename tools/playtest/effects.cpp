#include "effects.h"

#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"

void playtest::start_effect(int number)
{
    // A number without a row builds nothing; that is no error of the play script.
    LaunchEffect(CreateEffect(ExampleEffectRequest(number)));
}

int playtest::count_live_effects()
{
    return live_effect_count();
}
