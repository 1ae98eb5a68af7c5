// Lowered abilities.

#include "effect/catalogue/row.h"
#include "effect/special/stat_down.h"

namespace efEffect {
namespace {

template <D3DCOLOR color>
constexpr auto streaks = [](Request r) { fx_stat_down(r.position, r.scale, color); };

} // namespace

Rows stat_down_rows()
{
    static const Row rows[] = {
        {{38}, streaks<0xC8969632>},
        {{357}, streaks<0xC8643296>},
        {{358}, streaks<0xC832C832>},
        {{359}, streaks<0xC83232C8>},
        {{39, 355}, [](Request r) { fx_stat_down_red(r.position, r.scale); }},
        {{40, 356}, [](Request r) { fx_stat_down_orange(r.position, r.scale); }},
        {{391}, [](Request r) { fx_stat_down_falling_crosses(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect
