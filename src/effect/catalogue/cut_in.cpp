// The character cut-ins.

#include "effect/catalogue/row.h"
#include "effect/skill/cut_in.h"

namespace efEffect {
namespace {

/// The cut-in plays on its own: the requester gets nothing to hold.
void cut_in(int imageId)
{
    new CCutIn({.imageId = imageId});
}

/// A cut-in shows on the screen whatever the camera sees.
constexpr Example screen_example{.scale = 1, .angle = 1, .param1 = 10, .param2 = -1};

} // namespace

Rows cut_in_rows()
{
    static const Row rows[] = {
        {{557}, [](Request) { cut_in(10); }, screen_example},
        {{558}, [](Request) { cut_in(20); }, screen_example},
        {{559},
         [](Request r) { cut_in(r.param1.bits()); },
         {.scale = 1, .param1 = EffectParam::from_bits(10)}},
        {{406},
         [](Request r) {
             fx_cutin_scaled(r.param1.truncated(), r.param2.truncated(), r.scale,
                             real_to_int(r.angle()), false);
         },
         screen_example},
        {{607},
         [](Request r) {
             fx_cutin_scaled(r.param1.truncated(), r.param2.truncated(), r.scale,
                             real_to_int(r.angle()), true);
         },
         screen_example},
        {{674},
         [](Request r) {
             const SpawnClass2Scope second(true, SpawnClass2Scope::Afterwards::clear);
             new CCutIn({.imageId = r.param1.truncated(),
                         .letter = 0,
                         .secondImageId = r.param2.truncated(),
                         .scale = {r.scale, r.scale},
                         .mirror = real_to_int(r.angle()) < 0});
         },
         {.scale = 1, .param1 = 10, .param2 = 20}},
    };
    return rows;
}

} // namespace efEffect
