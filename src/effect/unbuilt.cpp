// Rows of the catalogue that other effect families build. Until a family is written it holds no
// rows, so its numbers build nothing, as an unfilled row of the catalogue must.

#include "effect/catalogue/row.h"

namespace efEffect {

Rows plain_hit_rows()
{
    return {};
}

} // namespace efEffect
