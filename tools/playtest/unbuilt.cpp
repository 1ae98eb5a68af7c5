#include "corex/unbuilt.h"

#include "effects.h"

void playtest::start_effect(int)
{
    unbuilt("playtest::start_effect");
}
