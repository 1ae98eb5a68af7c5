// Where blows land: sprays, streaks, cuts, blood and the hits in an element's colours.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/spell/hit_palettes.h"
#include "effect/spell/hit_sprays.h"

namespace efEffect {

namespace {

SlashHitArgs slash_of(Request r)
{
    return {.position = r.position, .size = r.scale, .rotation = r.param1};
}

/// Two flashes that fade from one colour to another.
void flash_pair(Request r, D3DCOLOR color, D3DCOLOR endColor)
{
    for (const float scale : {1.5f, 2.0f}) {
        fx_shine_flash({.position = r.position,
                        .color = color,
                        .size = scale * r.scale,
                        .endColor = endColor,
                        .life = 0.2});
    }
}

void streaks(Request r, D3DCOLOR color, float width, float length, double lifeFactor)
{
    fx_hit2_streaks({.position = r.position,
                     .color = color,
                     .width = width,
                     .length = length * r.scale,
                     .lifeFactor = lifeFactor});
}

void impact(Request r, D3DCOLOR color, int count, float flashFactor = 1, double delay = 0)
{
    fx_impact_rings({.position = r.position,
                     .color = color,
                     .size = r.scale,
                     .count = count,
                     .flashFactor = flashFactor,
                     .delay = delay});
}

void spike_ring(Request r, D3DCOLOR color, float widthFactor, double delay = 0)
{
    fx_hit2_ring({.position = r.position,
                  .color = color,
                  .size = 1.2f * r.scale,
                  .count = 12,
                  .widthFactor = widthFactor,
                  .lifeFactor = 0.8,
                  .delay = delay});
}

void ball_streaks(const Vec3& position, D3DCOLOR color, float length, double delay = 0)
{
    fx_ball_streaks({.position = position,
                     .color = color,
                     .width = 0.15f,
                     .length = 1.1f * length,
                     .count = 8,
                     .lifeFactor = 0.6,
                     .delay = delay});
}

/// A cut in the colours of the kind in the second parameter, aimed by the first.
void element_cut(Request r, bool withRing)
{
    D3DCOLOR streak = 0;
    D3DCOLOR flash = 0;
    D3DCOLOR ballStreak = 0;
    D3DCOLOR sprayRing = 0;
    hit_flash_palette(kind_of(r.param2),
                      {.streak = &streak, .second = &flash, .third = &ballStreak, .sprayRing = &sprayRing});
    fx_hit_flash({.position = r.position,
                  .streakColor = streak,
                  .size = r.scale,
                  .rotation = request_hit_angle(r),
                  .flashColor = flash,
                  .stretch = 1.2f,
                  .ring = true});
    ball_streaks(r.position, ballStreak, r.scale);
    if (withRing)
        spike_ring(r, sprayRing, 0.5f);
    sound(withRing ? u"sb021" : u"sb020");
}

/// Sparks and a spray in the colours of the kind in the first parameter.
void element_sparks(Request r, float spraySize)
{
    const int kind = kind_of(r.param1);
    const D3DCOLOR spark = hit_spark_colour(kind);
    fx_tinted_sparks({.position = r.position,
                      .sparkColor = spark,
                      .size = r.scale,
                      .flashColor = hit_flash_colour(kind),
                      .fadeColor = hit_fade_colour(kind)});
    fx_hit2_spray(
        {.position = r.position, .color = spark, .size = spraySize * r.scale, .lifeFactor = 1});
}

struct BurstLook {
    bool pale = false;
    float burst = 0; ///< The size of the burst, times the scale; none at 0.
    float ring = 0.8f;
    bool sprayRing = false;
    bool secondCrack = false;
};

/// A burst in the colours of the kind in the first parameter, with streaks and rings.
void element_burst(Request r, const BurstLook& look)
{
    D3DCOLOR streak = 0;
    D3DCOLOR ring = 0;
    D3DCOLOR burst = 0;
    D3DCOLOR spray = 0;
    const HitPalette palette{.streak = &streak, .second = &ring, .third = &burst, .sprayRing = &spray};
    if (look.pale)
        hit_burst_palette_pale(kind_of(r.param1), palette);
    else
        hit_burst_palette(kind_of(r.param1), palette);
    if (look.burst > 0)
        spawn_hit_burst({.position = r.position, .color = burst, .size = look.burst * r.scale});
    ball_streaks(r.position, streak, r.scale);
    if (look.sprayRing)
        spike_ring(r, spray, 0.5f);
    fx_ring_pair({.position = r.position, .color = ring, .size = look.ring * r.scale});
    sound(look.sprayRing ? u"sb021" : u"sb024");
    if (look.secondCrack)
        sound(u"sb023");
}

/// The sparks and the rings of a spray, by element.
std::pair<D3DCOLOR, D3DCOLOR> spray_colours(int variant)
{
    static constexpr std::pair<D3DCOLOR, D3DCOLOR> colours[] = {
        {0xC8C85032, 0xF0C83232}, {0xC86464C8, 0xF03232C8}, {0xC864FA14, 0xF0145014},
        {0xC8969632, 0xF03C3C14}, {0xC8643296, 0xF050283C}, {0xC8C86432, 0xF0C85032},
        {0xC8C86432, 0xF0C83232}};
    return colours[variant >= 1 && variant <= 6 ? variant - 1 : 6];
}

void sparks_with_rings(Request r, D3DCOLOR color)
{
    fx_ball_sparks({.position = r.position, .color = color, .size = r.scale});
    for (int i = 0; i < 3; ++i) {
        fx_hit2_ring({.position = r.position,
                      .color = color,
                      .size = r.scale,
                      .count = 6,
                      .widthFactor = 0.7f,
                      .lifeFactor = 0.8,
                      .delay = 0.03 * i});
    }
    sound(u"sb005");
}

/// Streaks, two flashes, and rings: the hits of one colour.
struct ColouredHit {
    D3DCOLOR streak;
    float width;
    float length;
    double life;
    D3DCOLOR flash;
    D3DCOLOR flashEnd;
    std::optional<D3DCOLOR> sprayRing;
    D3DCOLOR impact;
    int impactCount;
};

void coloured_hit(Request r, const ColouredHit& hit)
{
    streaks(r, hit.streak, hit.width, hit.length, hit.life);
    flash_pair(r, hit.flash, hit.flashEnd);
    if (hit.sprayRing)
        spike_ring(r, *hit.sprayRing, 1);
    impact(r, hit.impact, hit.impactCount);
}

} // namespace

Rows spell_hit_rows()
{
    static constexpr Row rows[] = {
        {{11},
         [](Request r) {
             fx_ball_spray({.position = r.position, .color = 0xC8C86432, .size = 1.5f * r.scale});
             impact(r, 0xF0C85032, 1, 1.4f);
         }},
        {{12, 161}, [](Request r) { fx_spray_hit(r.position, r.scale); }},
        {{18},
         [](Request r) {
             fx_streak_hit(r.position, r.scale);
             impact(r, 0xF0C85032, 2);
         }},
        {{154},
         [](Request r) {
             EffectRequest copy = r;
             copy.param1 = 90;
             copy.param2 = 3;
             fx_request_hit_flash(copy);
             sound(u"sb024");
             for (int i = 1; i < r.param1.truncated(); ++i) {
                 const float high = uniform(-1, 1);
                 const float across = uniform(-0.5f, 0.5f);
                 copy.position = r.position + Vec3{across * r.scale, high * r.scale, 0};
                 fx_request_hit_flash(copy, 0.05 * i);
                 sound(u"sb024", 0.05 * i);
             }
         },
         {.param1 = 4}},
        {{160}, [](Request r) { fx_spray_burst(r.position, r.scale); }},
        {{162}, [](Request r) { fx_streak_burst(r.position, r.scale); }},
        {{163}, [](Request r) { fx_streak_hit(r.position, r.scale); }},
        {{164},
         [](Request r) {
             streaks(r, 0xC8C86432, 0.15f, 1.4f, 0.6);
             impact(r, 0xF0C85032, 1);
         }},
        {{165},
         [](Request r) {
             streaks(r, 0xC8C86432, 0.1f, 1, 1);
             impact(r, 0xF0C85032, 2);
             spike_ring(r, 0xF0C85032, 1);
         }},
        {{166}, [](Request r) { fx_hit_red(slash_of(r)); }},
        {{167}, [](Request r) { fx_hit_red_ring(slash_of(r)); }},
        {{168},
         [](Request r) {
             fx_hit_flash({.position = r.position,
                           .streakColor = 0x78DC4669,
                           .size = r.scale,
                           .rotation = r.param1,
                           .flashColor = 0xC8DC4669,
                           .stretch = 2});
             fx_ball_streaks({.position = r.position,
                              .color = 0x8CC86496,
                              .width = 0.3f,
                              .length = 1.1f * r.scale,
                              .count = 6,
                              .lifeFactor = 0.6});
         }},
        {{169}, [](Request r) { fx_hit_pink(slash_of(r)); }},
        {{170}, [](Request r) { fx_hit_blue(slash_of(r)); }},
        {{171}, [](Request r) { fx_hit_combo(slash_of(r)); }},
        {{172},
         [](Request r) {
             fx_ball_sparks({.position = r.position, .color = 0xC8C86432, .size = r.scale});
         }},
        {{173}, [](Request r) { fx_blood_drops(r.position, r.scale); }},
        {{174}, [](Request r) { fx_blood_drops_burst(r.position, r.scale); }},
        {{290, 294}, [](Request r) { fx_request_sparks(r); }},
        {{291}, [](Request r) { fx_request_hit(r); }},
        {{292}, [](Request r) { element_cut(r, false); }},
        {{293}, [](Request r) { element_cut(r, true); }},
        {{295},
         [](Request r) {
             element_sparks(r, 1);
             sound(u"sb005");
         }},
        {{296},
         [](Request r) {
             element_sparks(r, 1.2f);
             sound(u"sb006");
             fx_billboard_grow({.texture = u"circle_11",
                                .position = r.position,
                                .size = 1.5f * r.scale,
                                .color = hit_spark_colour(kind_of(r.param1)),
                                .count = 2,
                                .step = 0.05});
         }},
        {{297}, [](Request r) { element_burst(r, {}); }},
        {{298}, [](Request r) { element_burst(r, {.burst = 1, .secondCrack = true}); }},
        {{299}, [](Request r) { element_burst(r, {.burst = 1, .sprayRing = true, .secondCrack = true}); }},
        {{300}, [](Request r) { element_burst(r, {.pale = true, .burst = 0.5f, .ring = 1}); }},
        {{301}, [](Request r) { element_burst(r, {.pale = true, .burst = 1, .ring = 1, .secondCrack = true}); }},
        {{302},
         [](Request r) {
             element_burst(r, {.pale = true, .burst = 1, .ring = 1, .sprayRing = true, .secondCrack = true});
         }},
        {{373},
         [](Request r) {
             fx_hit2_spray({.position = r.position,
                            .color = 0xC8FFFFFF,
                            .size = 0.6f * r.scale,
                            .lifeFactor = 0.8});
             fx_billboard_grow({.texture = u"circle_30",
                                .position = r.position,
                                .life = 0.32,
                                .size = 1.8f * r.scale,
                                .color = 0x64FFFFFF,
                                .count = 2,
                                .step = 0.04});
             sound(u"sc015");
         }},
        {{437},
         [](Request r) {
             coloured_hit(r, {0xC8C86496, 0.1f, 1, 1, 0x00C86496, 0x00C83232, 0xF028143C,
                              0xF0643296, 2});
         }},
        {{454},
         [](Request r) {
             fx_hit_flash({.position = r.position,
                           .streakColor = 0x8C32C832,
                           .size = r.scale,
                           .rotation = 0.7f * pi,
                           .flashColor = 0xC832C832,
                           .ring = true});
             ball_streaks(r.position, 0x8C64FA14, r.scale);
             spike_ring(r, 0xF0145014, 0.5f);
             impact(r, 0xC832C832, 2);
             sound(u"sb021");
         }},
        {{455},
         [](Request r) {
             for (int i = 0; i < 5; ++i) {
                 Vec3 at = r.position;
                 if (i > 0) {
                     const float rise = two_pi * uniform();
                     const float heading = two_pi * uniform();
                     at += r.scale * Vec3{std::cos(heading) * std::cos(rise), std::sin(rise),
                                          std::sin(heading) * std::cos(rise)};
                 }
                 const float cut = two_pi * uniform();
                 const double delay = 0.07 * i;
                 fx_hit_flash({.position = at,
                               .streakColor = 0xA0C85032,
                               .size = r.scale,
                               .rotation = cut,
                               .flashColor = 0xDCC85032,
                               .stretch = 1.2f,
                               .ring = true,
                               .delay = delay});
                 ball_streaks(at, 0x8CC86432, r.scale, delay);
                 fx_impact_rings({.position = at,
                                  .color = 0xDCC85032,
                                  .size = r.scale,
                                  .count = 1,
                                  .delay = delay});
                 sound(u"sb020", delay);
             }
         }},
        {{461},
         [](Request r) {
             const auto [sparks, rings] = spray_colours(r.variant);
             fx_ball_spray({.position = r.position, .color = sparks, .size = r.scale});
             impact(r, rings, 2, 1.4f);
             spike_ring(r, rings, 1);
         }},
        {{505},
         [](Request r) {
             fx_ball_sparks({.position = r.position, .color = 0xC86464C8, .size = r.scale});
         }},
        {{506}, [](Request r) { sparks_with_rings(r, 0xC8C86432); }},
        {{507}, [](Request r) { sparks_with_rings(r, 0xC86464C8); }},
        {{591}, [](Request r) { fx_cross_flash(r.position, r.scale); }},
        {{617}, [](Request r) { fx_cross_slash(slash_of(r)); }},
        {{618},
         [](Request r) {
             fx_cross_slash(slash_of(r));
             spike_ring(r, 0xF0C85032, 0.5f, 0.2);
         }},
        {{627},
         [](Request r) {
             coloured_hit(r, {0xC83232C8, 0.15f, 1.4f, 0.6, 0x006464C8, 0x003232C8, {},
                              0xF06464C8, 1});
         }},
        {{628},
         [](Request r) {
             coloured_hit(r, {0xC86464C8, 0.1f, 1, 1, 0x006464C8, 0x003232C8, 0xF03232C8,
                              0xF06464C8, 2});
         }},
        {{656},
         [](Request r) {
             coloured_hit(r, {0xC832C832, 0.15f, 1.4f, 0.6, 0x0064FA14, 0x0032C832, {},
                              0xF064FA14, 1});
         }},
        {{657},
         [](Request r) {
             coloured_hit(r, {0xC864FA14, 0.1f, 1, 1, 0x0064FA14, 0x0032C832, 0xF032C832,
                              0xF064FA14, 2});
         }},
    };
    return rows;
}

} // namespace efEffect
