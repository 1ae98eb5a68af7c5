#include "effect/skill/sword_skill.h"

#include "effect/skill/rotate_attack.h"
#include "effect/skill/skill_hit.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {

namespace {

constexpr D3DCOLOR blade_blue = 0x786464C8;

void whirl_sounds(std::initializer_list<Cue> last)
{
    sounds({u"ef060", u"ef073", u"ef704", u"ef810"});
    sound(u"ef810", 0.3);
    sound(u"ef810", 0.6);
    sounds(last);
}

/// A crack of lightning that bends out of the point and starts up to 0.8 seconds late.
void thunder_crack(const Vec3& centre, float size)
{
    const float u1 = uniform();
    const float u2 = uniform();
    const float u3 = uniform();
    const double life = 0.2 + 0.149999991 * u1;
    const float jitter = (0.1f + 0.1f * u2) * size;
    const float width = (0.03f + 0.0299999993f * u3) * size;
    const Vec3 end = centre + 2 * size * random_direction();
    const Vec3 bend = random_direction();
    const float reach = size / 3 + uniform() * (size / 4 - size / 3);
    CLightningRun& run = NewLightningRun({.texture = u"thunder_00",
                                          .from = centre,
                                          .via = midpoint(centre, end) + reach * bend,
                                          .to = end,
                                          .width = width,
                                          .jitter = jitter,
                                          .segments = 20,
                                          .life = life,
                                          .tail = 0.4f});
    run.time = -0.8 * random_unit();
}

} // namespace

CSwordSkill::CSwordSkill(const Args& args) : Recipe(args)
{
    sounds({u"ef908", u"ef933", u"ef060"});
}

void CSwordSkill::columns()
{
    const Vec3 at = centre();
    const float blade = length - 2;
    cylinder(u"effect09", {.segments = 12, .top = 1.5f, .bottom = 1.0f})
        .at(at)
        .life(0.4)
        .scale({1.0f, 0.1f * length, blade})
        .rotation(angle)
        .color(blade_blue)
        .alphas(0, alpha_of(blade_blue))
        .uv(0, 0, 3, 1)
        .scaleTo({0.1f, height, blade}, ease_sin_half)
        .fade(0.2f, 0.8f)
        .scroll(0.5f, 0);
    primitive(u"ball_02")
        .at(at)
        .life(0.4)
        .size(1.5f, 1.5f * blade)
        .rotation(angle)
        .color(blade_blue)
        .fade(0.2f, 0.8f);
    primitive(u"circle_11")
        .at(at)
        .life(0.4)
        .size(0, blade)
        .rotation(angle)
        .color(blade_blue)
        .stretchTo(1.4f, 1.2f * blade, ease_sqrt)
        .fade(0, 0.8f);
}

void CSwordSkill::spark()
{
    const double q = random_unit();
    const float u1 = uniform();
    const float u2 = uniform();
    const float u3 = uniform();
    const float u4 = uniform();
    const float scale = height / 2.5f;
    const float reach = (0.7f + 0.2f * u3) * length;
    const float side = 2 * u4 - 1;
    const Vec3 start = centre() + side * reach * blade();
    const Particle spark = primitive(u"effect06")
                               .at(start)
                               .life(0.2 + 0.1 * q)
                               .size(scale * (0.02f + 0.04f * u1), scale * (0.4f + 0.4f * u2))
                               .color(0x646464C8);
    // Out along the blade, a fifth further, and up.
    const Vec3 end =
        centre() + 1.2f * side * reach * blade() + up((0.6f + 0.3f * uniform()) * height);
    spark.moveTo(end).fade(0.2f, 0.8f).along(normalized(end - start));
}

void CSwordSkill::lightning()
{
    const Vec3 near = position + 0.3f * length * blade();
    const Vec3 far = position + 1.7f * length * blade();
    for (int j = 1; j <= 3; ++j) {
        NewLightningVolt({.from = near,
                          .via = centre() + up(0.3f * j * height),
                          .to = far,
                          .width = 0.1f * length,
                          .jitter = 0.4f * length,
                          .life = 0.5,
                          .taper = true});
    }
    sounds({u"ef153", u"ef931"});
}

bool CSwordSkill::Update(double dt)
{
    if (emitted_ < group_count) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, column_interval)) {
            columns();
            if (++emitted_ == group_count)
                break;
        }
    }
    if (time >= column_interval) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, spark_interval))
            spark();
    }
    if (withLightning && crossed(dt, column_interval))
        lightning();
    return time < lasts;
}

bool CSwordSkill05::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, interval)) {
        const auto f = static_cast<float>(emitted_ * interval / duration);
        const float radius = (0.5f + 0.5f * f) * size;
        const float turn = turns * two_pi * f;
        const Vec3 out = radius * facing(turn);
        for (const Vec3& at : {position + out, position - out}) {
            fx_flame_puff({.position = at,
                           .color = 0xC8C85032,
                           .size = 0.2f * size,
                           .life = 0.5,
                           .depthTest = false,
                           .startTime = 0,
                           .spread = 5.0f,
                           .layer = layer::added});
        }
        ++emitted_;
    }
    return time < duration;
}

void fx_sword_skill05(const Vec3& position, float size)
{
    fx_rotate_attack_opening(position, size, false);
    spawn<CSwordSkill05>({.position = position, .size = size});
    for (int i = 0; i < 6; ++i) {
        fx_ring_model_tinted({.position = position,
                              .innerColor = 0x64969632,
                              .size = 4 * size,
                              .outerColor = 0x64C83232,
                              .vExtent = 1.0f,
                              .life = 0.5})
            .delayed(0.2 * i);
    }
    whirl_sounds({u"ef933", u"ef063", u"ef064", u"ef072"});
}

void fx_sword_skill05_thunder(const Vec3& position, float size)
{
    fx_rotate_attack_opening(position, size, true);
    NewThunderBall(
        {.centre = position, .blue = true, .life = 1.5, .scale = 0.7f, .radius = 0.9f * size});
    for (int i = 0; i < 30; ++i)
        thunder_crack(position, size);
    whirl_sounds({u"ef933", u"ef153", u"ef930b"});
}

void fx_skill_hit10_smoke(const Vec3& position, float size)
{
    fx_skill_hit10_burst(position, size, 0);
    // Begun a fifth of a second in, so they puff only for the rest of their course.
    for (int i = 0; i < 2; ++i)
        spawn_smoke(position + up(size / 8), 0x50F0F0F0, size);
}

} // namespace efEffect
