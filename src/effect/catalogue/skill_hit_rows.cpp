// Skill hits: the bursts of strong blows alone, in a ring and in a row, the small skill hit,
// columns of light thrown up from the ground, and the thrusts that drive through a target, one of
// them with a heavy hit and the reach of the blow for its requester.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/column_impact.h"
#include "effect/skill/heavy_hits.h"
#include "effect/skill/rotate_attack.h"
#include "effect/skill/shear_hit.h"
#include "effect/skill/skill_hit.h"
#include "effect/skill/sword_skill.h"
#include "effect/skill/thrust_hit.h"

namespace efEffect {

namespace {

/// Orange rings and a pale flash that open on the ground.
void ground_rings(Request r)
{
    fx_whirl_rings(r.position, 2 * r.scale, 0x64C86432);
}

} // namespace

Rows skill_hit_rows()
{
    static constexpr Row rows[] = {
        {{61}, [](Request r) { fx_skill_hit10_smoke(r.position, 15); }, {.view = 48}},
        {{183}, [](Request r) { fx_skill_hit10_smoke(r.position, r.scale); }},
        {{181}, [](Request r) { fx_skill_hit10_burst(r.position, r.scale, 0); }},
        {{184},
         [](Request r) {
             const float s = r.scale;
             fx_skill_hit10_burst(r.position, s, 0);
             for (int i = 0; i < 6; ++i)
                 spawn<CSkillHit10>({.position = r.position + 0.8f * s * on_circle(i * 1.0471976f),
                                     .direction = {0, 1, 0},
                                     .width = 0.06f * s,
                                     .withSounds = true});
             sounds({u"ef078c", u"ef079"});
         }},
        {{223},
         [](Request r) {
             fx_skill_hit10_burst(r.position, r.scale, 0);
             ground_rings(r);
         }},
        {{224, 374}, [](Request r) { fx_skill_hit10_ring(r.position, r.scale); }},
        {{433}, [](Request r) { fx_skill_hit10_line(r.position, r.scale); }, {.view = 24}},
        {{185},
         [](Request r) {
             fx_hit2_streaks({.position = r.position,
                              .color = 0xC8C86432,
                              .width = 0.2f,
                              .length = r.scale,
                              .lifeFactor = 1});
             spawn<CSkillHit1>({.position = r.position, .size = 0.15f * r.scale});
             sounds({u"ef044", u"ef073"});
         }},
        {{180}, [](Request r) { fx_column_impact(r.position, r.scale); }},
        {{222},
         [](Request r) {
             fx_column_impact(r.position, r.scale);
             ground_rings(r);
         }},
        {{717},
         [](Request r) {
             fx_column_burst(r.position, r.scale, 0);
             sound(u"ef105");
         },
         {.view = 30}},
        {{144},
         [](Request r) -> CEffect& {
             // The angle goes in as if it were degrees.
             fx_heavy_hit_tinted({.position = r.position,
                                  .impactSounds = true,
                                  .size = r.scale,
                                  .theta = 1.5707964f * r.angle(),
                                  .mirror = 1.0f,
                                  .reach = 1.4f,
                                  .burst = 1.5f * r.scale,
                                  .rings = false},
                                 false);
             fx_white_streak_burst(r);
             spawn<CHitThrust2>({.position = r.position,
                                 .direction = {r.angle(), 0, 0},
                                 .blue = false,
                                 .size = 0.5f * r.scale});
             return spawn<CFlareBurst>({.position = r.position,
                                        .life = 0.6,
                                        .startTime = r.startTime,
                                        .side = r.angle(),
                                        .scale = r.scale});
         }},
        {{90, 189, 231, 259},
         [](Request r) { fx_thrust_hit3_at_angle(r.position, r.scale, r.angle()); }},
        {{249},
         [](Request r) {
             // Scattered about the point, all along the request's facing.
             const Vec3 heading = facing(r.angle());
             for (int i = 0; i < 10; ++i) {
                 const Vec3 away = random_direction();
                 fx_thrust_hit3(r.position + away * (r.scale / 2), r.scale, 0.1 * i, heading);
             }
         }},
        {{191, 232, 260},
         [](Request r) { fx_thrust_hit3_blue_at_angle(r.position, r.scale, r.angle()); }},
        {{668}, [](Request r) { fx_thrust_hit3_blue(r.position, r.scale, r.rotation); }},
        {{233, 261}, [](Request r) { fx_thunder_thrust(r.position, r.scale, r.angle()); }},
        {{385},
         [](Request r) {
             const float s = r.scale;
             const Vec3 heading = facing(r.angle());
             fx_primitive_grow({.texture = u"circle_11",
                                .position = r.position,
                                .life = 0.4,
                                .size = 2 * s,
                                .color = 0x64FF6446,
                                .normal = heading,
                                .count = 2,
                                .step = 0.08});
             fx_primitive_grow({.texture = u"circle_04",
                                .position = r.position,
                                .life = 0.4,
                                .size = 4 * s,
                                .color = 0x64C86432,
                                .normal = heading});
             fx_spark_burst(r.position, 0, 2 * s);
             fx_spark_burst(r.position, 0xC83232, s);
             spawn<CHitThrust3>(
                 {.position = r.position, .direction = heading, .blue = false, .size = 0.5f * s});
             sounds({u"ef704", u"ef933", u"ef061", u"sb006"});
         }},
        {{667},
         [](Request r) {
             spawn<CHitThrust3>({.position = r.position,
                                 .direction = r.rotation,
                                 .blue = true,
                                 .size = 0.5f * r.scale});
             sounds({u"ef704", u"ef044"});
         }},
    };
    return rows;
}

} // namespace efEffect
