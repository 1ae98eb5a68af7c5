// Talismans and their charms: the heart that a charm pops.

#include "effect/catalogue/row.h"
#include "effect/special/heart_pop.h"

namespace efEffect {

Rows talisman_rows()
{
    static constexpr Row rows[] = {
        {{80}, [](Request r) { fx_heart_pop(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect
