// The plain blows.

#include "effect/catalogue/row.h"
#include "effect/special/hit_combos.h"

namespace efEffect {
namespace {

template <void (*hit)(const Vec3&, float, float)>
constexpr auto blow = [](Request r) { hit(r.position, r.scale, r.param1); };

} // namespace

Rows hit_combination_rows()
{
    static const Row rows[] = {
        {{5}, [](Request r) { fx_combo_flash_variant(r.position, r.variant, r.scale); }},
        {{13}, blow<fx_blue_hit>},
        {{14}, blow<fx_blue_hit_strong>},
        {{15}, blow<fx_red_hit>},
        {{16}, blow<fx_red_hit_strong>},
        {{17}, [](Request r) { fx_red_streak_hit(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect
