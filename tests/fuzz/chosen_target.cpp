#include "fuzz/fuzz.h"

fuzz::target_t fuzz::chosen_target()
{
    return CHOSEN_TARGET();
}
