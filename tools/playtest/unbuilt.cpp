#include "corex/unbuilt.h"

#include "effects.h"

void playtest::start_effect(int)
{
    unbuilt("playtest::start_effect");
}

int playtest::count_live_effects()
{
    unbuilt("playtest::count_live_effects");
}
