// Rays, beams and strikes of light: songs, the divine strike, the laser, the auras that fighters
// carry, and what flies.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/aria.h"
#include "effect/skill/god_power.h"
#include "effect/skill/laser.h"
#include "effect/special/auras.h"
#include "effect/special/beast_strike.h"
#include "effect/special/fire_bomb.h"
#include "effect/special/galaxy_ball.h"
#include "effect/special/ice_bomb.h"
#include "effect/special/projectile.h"

namespace efEffect {

namespace {

/// The song over a bomb, which plays four above the point.
CAria& bomb_song(Request request, D3DCOLOR first, D3DCOLOR second, D3DCOLOR third)
{
    return spawn<CAria>({.position = request.position + up(4),
                         .colour1 = first,
                         .colour2 = second,
                         .colour3 = third,
                         .duration = 0.8,
                         .size = 10});
}

/// A missile in an arc raised by the second parameter, in the time of the first.
void thrown(Request request, Missile kind)
{
    const Vec3 middle = midpoint(request.position, request.target) + up(request.param2);
    spawn<CProjectile>({.kind = kind,
                        .path = {request.position, middle, request.target},
                        .size = 1.5f * request.scale,
                        .flightTime = request.param1});
}

constexpr Example flight{.height = 2, .scale = 1, .param1 = 0.5f, .param2 = 3, .view = 20};
constexpr Example song{.height = 2, .scale = 2, .param1 = 1, .param2 = 1};
constexpr Example bomb{.view = 40};
constexpr Example strike{.height = 2, .scale = 2, .angle = 1};
constexpr Example galaxy{.scale = 1, .view = 48};
constexpr Example aura{.height = 2, .scale = 3, .lasting = true};

} // namespace

Rows beam_rows()
{
    static constexpr Row rows[] = {
        {{19}, [](Request r) { thrown(r, Missile::arrow); }, flight},
        {{68}, [](Request r) { fx_glow_arrow(r.position, r.target, r.scale, r.param1); }, flight},
        {{73}, [](Request r) { thrown(r, Missile::bursting_arrow); }, flight},
        {{211},
         [](Request r) {
             bomb_song(r, 0xFFC86432, 0xFFC85032, 0xFFC83232);
             new CFessaBomb(r.position, 17, 3.0);
         },
         bomb},
        {{212},
         [](Request r) {
             bomb_song(r, 0xFF6464C8, 0xFF3232C8, 0xFF5032C8);
             new CDovanneBomb(r.position, 17, 3.0);
         },
         {.view = 40, .lingers = true}},
        // The requester may steer the song, which stays registered.
        {{666},
         [](Request r) { return &fx_aria_variant(r.position, r.variant, r.scale, r.param1); },
         {.height = 2, .scale = 2, .variant = 3, .param1 = 1}},
        {{129, 332}, [](Request r) { return &fx_aria_from_request(r); }, song},
        {{67},
         [](Request r) {
             // Its alpha takes a curve, but no tween that would use it.
             primitive(u"ball_03")
                 .at(r.position)
                 .life(1.0)
                 .size(0.6f * r.scale)
                 .color(0xFF6464C8)
                 .alphaTween({.curve = ease_linear, .p1 = 0.8f, .p2 = 0.9f});
             spawn<CGodPower>(
                 {.position = r.position, .direction = up(1), .charges = 6, .size = r.scale});
         },
         strike},
        {{193, 577},
         [](Request r) {
             spawn<CGodPower>({.position = r.position,
                               .direction = facing(r.angle()),
                               .charges = 2,
                               .size = r.scale});
         },
         strike},
        {{220},
         [](Request r) {
             sounds({u"ef925b", u"ef077c", u"ef048", u"ef082", u"ef810"});
             fx_shine_flash({.position = r.position,
                             .color = 0x00C86432,
                             .size = 3 * r.scale,
                             .endColor = 0x00C83232,
                             .life = 2.0});
             spawn<CLaser>({.position = r.position,
                            .angle = r.angle(),
                            .length = 200,
                            .width = r.scale,
                            .duration = 2.0});
         },
         {.height = 2, .scale = 2, .angle = 1.5f, .view = 60}},
        {{620},
         [](Request r) { fx_musical_note_near(r.position, r.param1.truncated(), r.scale); },
         {.scale = 2, .param1 = -1}},
        {{77}, [](Request r) { fx_beam_impact(r.position, 1, r.scale, 0); }, {.view = 20}},
        {{400},
         [](Request r) { fx_beam_strike(r.position, r.target, r.scale, r.variant, r.param1); },
         {.height = 3, .variant = 7, .param1 = 0.1f, .view = 24}},
        {{429}, [](Request r) { fx_beast_strike(r.position, r.scale); }, {.scale = 1, .view = 48}},
        {{424}, [](Request r) { fx_galaxy_ball(r.position, true, r.scale, 3.0); }, galaxy},
        {{669}, [](Request r) { fx_galaxy_ball(r.position, false, r.scale, 2.0); }, galaxy},
        {{687},
         [](Request r) {
             return &spawn<CEnergyBall>(
                 {.position = r.position, .size = r.scale, .variant = r.variant});
         },
         aura},
        {{689},
         [](Request r) { return &spawn<CMagma>({.position = r.position, .size = r.scale}); },
         aura},
    };
    return rows;
}

} // namespace efEffect
