// Fire: shots, balls, breath, bursts, flames on the ground, burning spots and fire bottles.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/fire.h"
#include "effect/skill/fire_storm.h"
#include "effect/skill/shear_hit.h"
#include "effect/skill/sword_skill.h"
#include "effect/special/fire_attacks.h"
#include "effect/special/ground_fire.h"
#include "effect/spell/fire_breath.h"
#include "effect/spell/fire_shots.h"

namespace efEffect {

namespace {

/// A muzzle flash in `flash` fading to `fadesTo`, and a shot of `color`, in an arc or straight.
template <D3DCOLOR flash, D3DCOLOR fadesTo, D3DCOLOR color, bool arc = true>
CFireShoot& flashed_shot(Request request)
{
    fx_shine_flash({.position = request.position,
                    .color = flash,
                    .size = 2 * request.scale,
                    .endColor = fadesTo,
                    .life = 0.5});
    return make_fire_shoot(request, color, arc);
}

/// A ball that flies from the position along (facing, p1) until it meets the ground.
template <D3DCOLOR color>
constexpr auto fire_ball = [](Request r) {
    return new CFireBall(r.position, color, r.param1, r.startTime, r.angle(), r.scale);
};

/// A ball whose way down is p1 half turns.
template <D3DCOLOR color>
constexpr auto fire_breath = [](Request r) {
    return new CFireBreath2(r.position, color, r.param1, r.startTime, r.angle(), r.scale);
};

template <D3DCOLOR color>
CFireBurst& burst(Request request)
{
    return *new CFireBurst(request, color);
}

template <D3DCOLOR color, bool big>
CGroundFlame& ground_flame(Request request)
{
    return *new CGroundFlame(request, color, big);
}

template <D3DCOLOR color>
void breath_streams(Request request)
{
    spawn_fire_breath_streams(request.position, request.target, request.scale, color,
                              request.param1);
    sounds({u"ef064", u"ef063"});
}

/// A burning spot of the size of the request, louder the bigger it is.
template <D3DCOLOR flame, D3DCOLOR spark, const char16_t* first, const char16_t* second>
void burning_spot(Request request)
{
    const float k = request.scale / 6;
    new CFire({.position = request.position,
               .flameSize = 3 * k,
               .ringSize = 3 * k,
               .sparkSize = 0.45f * k,
               .sparkSpeed = 9 * k,
               .sparkCount = 13,
               .flameColor = flame,
               .sparkColor = spark,
               .lowLayer = true,
               .sparkInterval = 0.035,
               .sparkLife = 1.4});
    sounds({first, second});
    if (request.scale >= 5)
        sound(u"ef704");
    if (request.scale >= 7)
        sound(u"ef703");
}

constexpr char16_t ef063[] = u"ef063";
constexpr char16_t ef064[] = u"ef064";
constexpr char16_t ef228[] = u"ef228";

/// A blue fire bottle of the given strength, as the strengths of the bursts go.
CMolotov& blue_bottle(const Vec3& position, float size, float ringSize, float sparkSize,
                      int sparks, double interval, double sparkLife)
{
    return *new CMolotov({.position = position,
                          .flameSize = size,
                          .ringSize = ringSize,
                          .sparkSize = sparkSize,
                          .sparkSpeed = 3 * size,
                          .sparkCount = sparks,
                          .flameColor = 0x786464C8,
                          .sparkColor = 0xC83232C8,
                          .sparkInterval = interval,
                          .sparkLife = sparkLife});
}

template <auto function>
constexpr auto body = [](Request request) { return &function(request); };

constexpr Example shot{.height = 3, .param1 = 0, .param2 = 0.5f};
constexpr Example arc{.height = 3, .param1 = 0, .param2 = 5, .view = 16};
constexpr Example fall{.height = 8, .param1 = 0.3f, .param2 = 0, .view = 32};
constexpr Example row_of_flames{.param1 = 3};
constexpr Example storm{.scale = 7, .view = 20};
constexpr Example whirlpool{.scale = 1, .view = 40};
constexpr Example streams{.height = 3, .param1 = 0.4f};
constexpr Example falling{.height = 8, .param1 = -1};
constexpr Example breathing{.height = 8, .param1 = 0.25f};

} // namespace

Rows fire_rows()
{
    static constexpr Row rows[] = {
        {{96, 142}, [](Request r) { return &make_fire_shoot_flash(r); }, shot},
        {{114}, body<flashed_shot<0x6464C8, 0x003232C8, 0xC86464C8>>, arc},
        {{115}, body<flashed_shot<0x969632, 0x00C86432, 0xC8969632>>, arc},
        {{116, 117}, body<flashed_shot<0xC86496, 0x00643296, 0xC8643296>>, arc},
        {{158}, body<flashed_shot<0xC86496, 0x00643296, 0xC8643296, false>>, shot},
        {{110}, fire_ball<0xC8C85032>, falling},
        {{111}, fire_ball<0xC86464C8>, falling},
        {{112}, fire_ball<0xC8969632>, falling},
        {{113}, fire_ball<0xC8643296>, falling},
        {{119}, fire_breath<0xC8969632>, breathing},
        {{120}, fire_breath<0xC8643296>, breathing},
        {{118},
         [](Request r) { return new CRotateFireBall(r.position, 0, r.param1, r.startTime, r.scale); },
         {.height = 3, .param1 = 0.25f, .view = 20}},
        {{121}, body<burst<0xC832C832>>, fall},
        {{122}, body<burst<0xC8C85032>>, fall},
        {{123}, body<burst<0xC86464C8>>, fall},
        {{124}, body<burst<0xC8969632>>, fall},
        {{125}, body<burst<0xC8643296>>, fall},
        {{97}, body<ground_flame<0xC8C85032, false>>, row_of_flames},
        {{126}, body<ground_flame<0xC8643296, false>>, row_of_flames},
        {{143}, body<ground_flame<0xC8C85032, true>>, row_of_flames},
        {{216}, [](Request r) { breath_streams<0xC8C85032>(r); }, streams},
        {{217}, [](Request r) { breath_streams<0xC86464C8>(r); }, streams},
        {{218}, [](Request r) { breath_streams<0xC8969632>(r); }, streams},
        {{219}, [](Request r) { breath_streams<0xC832C832>(r); }, streams},
        {{462},
         [](Request r) {
             spawn_fire_breath_fan(r.position, r.target, r.scale, r.variant, r.param1);
         },
         streams},
        {{60},
         [](Request r) { burning_spot<0xA06464C8, 0xC83232C8, ef064, ef228>(r); },
         {.scale = 6}},
        {{215},
         [](Request r) { burning_spot<0xA0C85032, 0xC8F0321F, ef063, ef064>(r); },
         {.scale = 6}},
        {{527},
         [](Request r) {
             new CMoveFire({.from = r.position,
                            .to = r.target,
                            .color = 0xA0C85032,
                            .duration = r.param1,
                            .size = r.scale});
         }},
        {{528},
         [](Request r) {
             new CMoveFire({.from = r.position,
                            .to = r.target,
                            .color = 0x786464C8,
                            .duration = r.param1,
                            .size = r.scale});
         }},
        {{333}, [](Request r) { fx_molotov_small(r.position, r.scale); }},
        {{529}, [](Request r) { fx_molotov_small(r.position, 2); }},
        {{334}, [](Request r) { fx_molotov_medium(r.position, r.scale); }},
        {{46, 530}, [](Request r) { fx_molotov_medium(r.position, 3); }},
        {{47},
         [](Request r) {
             fx_molotov_medium(r.position, 3);
             new CFireStorm(r.position, false, 1.6f);
         },
         {.view = 24}},
        // The storm stays registered; the requester only gets to hold it.
        {{210}, [](Request r) { return new CFireStorm(r.position, false, r.scale / 7); }, storm},
        {{244, 375, 569}, [](Request r) { new CFireStorm(r.position, false, r.scale / 7); }, storm},
        {{255},
         [](Request r) {
             const float s = r.scale;
             for (int i = 0; i < 100; ++i)
                 fx_fire_tongue_around(r.position, 0.8f * s, 0x64C83232, 2 * s, 10.0f)
                     .delayed(0.01 * i);
             fx_spark_burst(r.position, 0, s);
             fx_sword_skill05(r.position, s);
             sound(u"ef077");
         }},
        {{335}, [](Request r) { fx_molotov_large(r.position, r.scale); }},
        {{531}, [](Request r) { fx_molotov_large(r.position, 4); }},
        {{532},
         [](Request r) {
             blue_bottle(r.position, 2, 1.8f, 0.4f, 12, 0.04, 1.2);
             sounds({u"ef063", u"ef064"});
         }},
        {{533},
         [](Request r) {
             blue_bottle(r.position, 3, 3, 0.45f, 15, 0.035, 1.4);
             sounds({u"ef063", u"ef064", u"ef704"});
         }},
        {{534},
         [](Request r) {
             fx_molotov_rings(r.position, 4, 0x646464C8);
             blue_bottle(r.position, 4, 4, 0.5f, 18, 0.03, 1.6);
             sounds({u"ef063", u"ef064", u"ef704", u"ef703"});
         },
         {.view = 28}},
        {{78},
         [](Request r) { fx_fireball_attack(r.position, r.target, 1, 3, r.param1); },
         {.view = 20}},
        {{79},
         [](Request r) { fx_fireball_attack(r.position, r.target, 7, 3, r.param1); },
         {.view = 20}},
        {{676},
         [](Request r) {
             fx_fireball_attack(r.position, r.target, r.variant, r.scale == 0 ? 3 : r.scale,
                                r.param1);
         },
         {.variant = 4, .view = 20}},
        {{95}, [](Request r) { new CMorningShot({.target = r.position, .size = 3}); }, {.view = 40}},
        {{428}, [](Request r) { fx_fire_whirlpool(r.position, r.scale, 1); }, whirlpool},
        {{683}, [](Request r) { fx_fire_whirlpool(r.position, r.scale, 2); }, whirlpool},
        {{684}, [](Request r) { fx_fire_whirlpool_rings(r.position, r.scale); }, whirlpool},
        {{282},
         [](Request r) {
             auto* fire = new CGroundFire({.position = r.position,
                                           .color = 0xA0C85032,
                                           .isFire = true,
                                           .size = r.scale,
                                           .riseHeight = 4 * r.scale});
             fire->burnFor(0.6);
             return fire;
         },
         {.lasting = true}},
        {{283},
         [](Request r) {
             auto* smoke = new CGroundFire({.position = r.position,
                                            .color = 0xA0A0A0A0,
                                            .isFire = false,
                                            .size = r.scale,
                                            .riseHeight = 12 * r.scale + 15});
             smoke->burnFor(3.0);
             return smoke;
         },
         {.view = 30, .lasting = true}},
        {{284}, [](Request r) { fx_rising_bubble(r.position, r.scale); }},
        {{287}, [](Request r) { fx_bubble_burst(r); }},
    };
    return rows;
}

} // namespace efEffect
