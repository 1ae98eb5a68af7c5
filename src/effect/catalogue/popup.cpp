// The numbers and words over battle actors.

#include "effect/catalogue/row.h"
#include "effect/special/popup.h"

namespace efEffect {
namespace {

template <int kind>
constexpr auto number = [](Request r) {
    new CPopup(r.position, r.param1.bits(), kind, r.param2.bits() != 0);
};

constexpr Example number_example{
    .scale = 1, .param1 = EffectParam::from_bits(357), .param2 = EffectParam::from_bits(0)};

} // namespace

Rows popup_rows()
{
    static const Row rows[] = {
        {{704}, [](Request r) { new CPopup(r.position, popup_kind::miss); }, {.scale = 1}},
        {{705}, [](Request r) { new CPopup(r.position, popup_kind::level_up); }, {.scale = 1}},
        {{706, 708}, number<0>, number_example},
        {{707, 711}, number<3>, number_example},
        {{709}, number<1>, number_example},
        {{710}, number<2>, number_example},
        {{712},
         number<4>,
         {.scale = 1, .param1 = EffectParam::from_bits(-2468), .param2 = EffectParam::from_bits(1)}},
    };
    return rows;
}

} // namespace efEffect
