// Dust, and the familiar that a summoner calls.

#include "effect/catalogue/row.h"
#include "effect/skill/dust.h"

namespace efEffect {

Rows dust_rows()
{
    static const Row rows[] = {
        {{2}, [](Request r) { fx_dust_puff(r.position, r.scale); }},
        {{3}, [](Request r) { fx_dust_column(r.position, r.scale); }},
        {{722}, [](Request r) { fx_familiar_summon(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect
