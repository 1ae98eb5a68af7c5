#include "effect/special/curse_rain.h"

#include <algorithm>
#include <cmath>

namespace efEffect {
namespace {

constexpr double drop_interval = 1.0 / 350;
constexpr float rain_radius = 22;

/// A dark swirl lying flat where the drop lands.
void splash_swirl(const Vec3& at, float size, double delay)
{
    const float z = size * (0.1f + 0.05f * uniform());
    const float turn = uniform(0, two_pi);
    const Particle swirl = primitive(u"wind_00", layer::blended)
                               .normal(up(1))
                               .at(at)
                               .life(0.5)
                               .size(z)
                               .rotation(turn)
                               .color(0x32000000)
                               .growTo(4 * z, ease_sqrt);
    const float rate = 0.5f + 0.5f * uniform();
    const float sign = random_bit() ? 1.0f : -1.0f;
    swirl.spin(sign * rate).fade(0.2f, 0.6f).delayed(delay);
}

/// A black droplet thrown up and out of the splash.
void splash_droplet(const Vec3& at, float size, float base, double delay)
{
    const Vec3 direction = random_direction();
    const float reach = 0.12f * size * (1 - 0.8f * uniform());
    const float half = base * (0.3f + 0.6f * uniform());
    const int alpha = std::min(255, static_cast<int>((0.7f + 0.6f * uniform()) * 100));
    const double life = 0.4 + 0.2 * random_unit();
    const Vec3 out = direction * reach;
    const Particle droplet = billboard(u"ball_03", layer::blended)
                                 .at(at + out)
                                 .life(life)
                                 .size(half)
                                 .color(with_alpha(0, alpha));
    const float k1 = uniform();
    const float k2 = uniform();
    droplet
        .ballistic({(1 + k1) * out.x, out.y + 0.8f * size * (1 + k2), (1 + k1) * out.z},
                   up(-1.6f * size))
        .fade(0, 0.7f)
        .delayed(delay);
}

} // namespace

bool CCurseRain::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, drop_interval)) {
        const float angle = random_angle();
        const float reach = rain_radius * std::sqrt(uniform());
        fx_curse_drop({.point = position + on_circle(angle, reach),
                       .height = 30,
                       .size = 10 * size,
                       .slant = 1.4f * pi});
        if (++emitted_ == drop_count)
            return false;
    }
    return true;
}

void fx_curse_drop(const CurseDropArgs& args)
{
    const Vec3 fall = direction_from_angles(args.slant, 0);
    const float s = args.size;
    const float width = s * (0.04f + 0.02f * uniform());
    const float length = s * (0.8f + 0.4f * uniform());
    primitive(u"hit2", layer::blended)
        .at(args.point - fall * args.height)
        .life(args.life)
        .size(width, 0)
        .color(0xC8000000)
        .stretchTo(width / 3, length)
        .moveTo(args.point)
        .delayed(args.delay)
        .fade(0, 0.8f)
        .along(-fall)
        .onTop();

    const double lands = args.life + args.delay;
    for (int i = 0; i < 6; ++i)
        splash_swirl(args.point, s, lands);
    const float base = s * (0.02f + 0.01f * uniform());
    for (int i = 0; i < 4; ++i)
        splash_droplet(args.point, s, base, lands);
    for (const D3DCOLOR color : {0x32000000u, 0x06000000u}) {
        for (const auto& [width, height, top] :
             {std::tuple{0.04f, 0.8f, 1.0f}, {0.05f, 0.4f, 2.0f}}) {
            fx_column_model({.position = args.point,
                             .color = color,
                             .width = width * s,
                             .height = height * s,
                             .topRadius = top,
                             .layer = layer::blended,
                             .life = 0.4,
                             .delay = lands});
        }
    }
}

CCurseRain& fx_curse_rain(const Vec3& position, float size)
{
    CCurseRain& rain = spawn<CCurseRain>({position, size});
    sounds({u"ef940", u"ef077"});
    sound(u"ef077", 1.0);
    sound(u"ef077", 2.0);
    for (int i = 0; i < 5; ++i)
        sound(u"ef807z", 0.75 + 0.5 * i);
    for (int i = 0; i < 40; ++i) {
        for (const char16_t* name : {u"ef703", u"ef704"}) {
            const double delay = 0.75 + 2 * random_unit();
            sound(name, delay);
        }
    }
    return rain;
}

} // namespace efEffect
