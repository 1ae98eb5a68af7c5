#include "battle/state/distributer.h"

#include "battle/state/streams.h"

namespace pellmar::battle {

race_distributer_t::race_distributer_t(const xorshift128_t& seeds)
    : hitcheck_distributer_t(make_stream(seeds, 1, 0), make_stream(seeds, 1, 0))
{
}

} // namespace pellmar::battle
