#include "effect/special/traps.h"

#include "corex/random.h"

namespace efEffect {

namespace {

constexpr double shadow_interval = 0.2;
constexpr double ring_interval = 0.1;
constexpr double glow_ring_interval = 0.6;
constexpr double dome_interval = 0.5;

struct GlowArgs {
    int alpha = 255;
    int layer = layer::added;
    double time = 0;
    double elapsed = 0;
    Vec3 position{};
    D3DCOLOR colour = 0;
    float size = 1;
    TrapLook look{};
};

/// The shadow discs, turning rings and, without domes, opening circles and rising sparks of a
/// glow; true when its domes are to rise instead.
bool emit_glow(const GlowArgs& g)
{
    const double dt = g.elapsed;
    const float s = g.size;
    const int L = g.layer;
    const bool white = L == layer::subtracted;
    const int strength = g.alpha * alpha_of(g.colour) / 255;
    const auto tinted = [&](float factor) {
        return with_alpha(g.colour, static_cast<int>(factor * static_cast<float>(strength)));
    };
    // How old the k-th of a stream is that this step emits.
    const auto age = [&](int k, double interval) { return g.look.aged ? dt - k * interval : 0; };
    const int shadows = Ticks(g.time, dt, shadow_interval).count();
    for (int k = 0; k < shadows; ++k)
        primitive(u"circle_02", layer::blended)
            .at(g.position)
            .life(0.5)
            .size(1.2f * s)
            .color(white ? 0x3C000000 : 0x78000000)
            .fade(0.1f, 0.7f)
            .startAt(age(k, shadow_interval));

    const int rings = Ticks(g.time, dt, ring_interval).count();
    const auto turn = static_cast<float>(g.time);
    for (int k = 0; k < rings; ++k)
        primitive(u"s_ring0", L)
            .at(g.position)
            .life(0.5)
            .size(0.9f * s)
            .rotation(turn)
            .color(tinted(g.look.domes ? 0.3f : 0.6f))
            .turnTo(turn + 0.2f)
            .fade(0.1f, 0.7f)
            .startAt(age(k, ring_interval));

    if (g.look.domes)
        return true;

    const int glows = Ticks(g.time, dt, glow_ring_interval).count();
    for (int k = 0; k < glows; ++k)
        primitive(u"circle_04", L)
            .at(g.position)
            .life(1.6)
            .color(tinted(0.7f))
            .growTo(1.4f * s, ease_sqrt)
            .fade(0.1f, 0.7f)
            .startAt(age(k, glow_ring_interval));

    const float tall = g.look.tallSparks ? 1.5f : 1.0f;
    const float height = g.look.tallSparks ? 4.0f : 2.0f;
    for (int k = 0; k < rings; ++k) {
        const float around = random_angle();
        const float reach = uniform() * s;
        const float w = (0.2f + 0.2f * uniform()) * s * tall;
        const Vec3 q = g.position + on_circle(around, reach);
        const Particle spark = billboard(white ? u"ball_03" : u"ball_02", L)
                                   .at(q)
                                   .life(1.4)
                                   .size(w, height * w)
                                   .color(tinted(0.6f))
                                   .startAt(age(k, ring_interval));
        const float rise = (2 + 0.5f * uniform()) * s;
        spark.moveTo(q + up(rise));
        if (g.look.tallSparks)
            spark.stretchTo(w, w, ease_sqrt).fade(0.2f, 0.8f);
        else
            spark.fade(0.1f, 0.7f);
    }
    return false;
}

} // namespace

void fx_circle_trap_emit(int alpha, int particle_layer, double time, double elapsed,
                         const Vec3& position, D3DCOLOR colour, float size)
{
    emit_glow({.alpha = alpha, .layer = particle_layer, .time = time, .elapsed = elapsed,
               .position = position, .colour = colour, .size = size, .look = circle_trap_look});
}

CTrap::CTrap(const Vec3& position, D3DCOLOR colour, const TrapLook& look, float size)
    : SpotMarker(position, size, colour), look_(look)
{
    preload({look.glow ? u"ball_03" : u"cross_00"});
    if (rgb_of(colour_) == 0) {
        particleLayer_ = layer::subtracted;
        colour_ |= 0xFFFFFF;
    }
}

int CTrap::strength() const
{
    return alpha_ * alpha_of(colour_) / 255;
}

D3DCOLOR CTrap::tinted(float factor) const
{
    return with_alpha(colour_, static_cast<int>(factor * static_cast<float>(strength())));
}

bool CTrap::Update(double dt)
{
    if (alpha_ == 0)
        return true;
    if (look_.glow) {
        const bool domes =
            emit_glow({.alpha = alpha_, .layer = particleLayer_, .time = time, .elapsed = dt,
                       .position = position_, .colour = colour_, .size = size_, .look = look_});
        // The first pair rises as soon as the trap's clock runs.
        if (domes)
            emit_domes(ticks(dt, dome_interval).count() + (time > 0 && time - dt == 0 ? 1 : 0));
    }
    if (look_.crosses.interval > 0) {
        const int crosses = ticks(dt, look_.crosses.interval).count();
        for (int i = 0; i < crosses; ++i)
            emit_cross();
    }
    return true;
}

void CTrap::emit_domes(int bursts) const
{
    const D3DCOLOR c = tinted(0.6f);
    for (int burst = 0; burst < bursts; ++burst) {
        for (int j = 0; j < 2; ++j)
            dome(u"effect06", {.segments = 16, .rings = 16, .from = 0, .to = 0.6f * pi},
                 particleLayer_, Unbuilt::dropped)
                .at(position_)
                .life(1.0)
                .scale({0.9f * size_, 1.8f * size_, 0.9f * size_})
                .uv(0, 0, 1, 3)
                .colors(c, rgb_of(c))
                .scroll(0.1f, 1 + 0.4f * static_cast<float>(j))
                .fade(0.2f, 0.7f);
    }
}

void CTrap::emit_cross() const
{
    const double life = (0.5 + 0.3 * uniform()) * 2.2;
    const float half = (0.3f + 0.3f * uniform()) * size_;
    const float turn = two_pi * uniform(); // over the whole circle, unlike the angle around
    const float around = random_angle();
    const float reach = uniform() * size_;
    const Vec3 q = position_ + on_circle(around, reach);
    const Particle cross = billboard(u"cross_00", layer::added)
                               .at(q)
                               .life(life)
                               .size(half)
                               .rotation(turn)
                               .color(0x00505050);
    cross.moveTo(q + up((2 + 0.5f * uniform()) * size_));
    cross.turnTo(turn + 4 * pi * uniform() - two_pi);
    const int peak = static_cast<int>(xorshift128_next() % look_.crosses.brightnessSpan) +
                     look_.crosses.brightest;
    cross.alphaTo(static_cast<float>(peak * strength() / 255) / 255.0f, ease_flicker);
}

CCircleTrap::CCircleTrap(const Vec3& position, float size)
    : CTrap(position, 0x64FFFFFF, circle_trap_look, size)
{
    // As if it had been glowing for a second, so that it shows whole at once.
    time = 1.0;
    fx_circle_trap_emit(alpha(), particleLayer(), 1.0, 1.0, this->position(), colour(),
                        this->size());
}

CTwinkle::CTwinkle(const Vec3& position, float size)
    : CTrap(position, 0xFFFFFFFF, twinkle_look, size)
{
}

CTwinkle& make_twinkle(const Vec3& position, float size)
{
    return *new CTwinkle(position, size);
}

CSmokeTest::CSmokeTest(const Vec3& position, float size)
    : SpotMarker(position, size, 0x80808080)
{
    preload({u"smoke_00"});
}

bool CSmokeTest::Update(double dt)
{
    if (alpha_ == 0)
        return true;
    const int strength = alpha_ * alpha_of(colour_) / 255;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.06 / rate)) {
        const Vec3 d = random_direction();
        const float k = 3 * size_ + (1 - 3 * size_) * uniform();
        const float puff = (1 + uniform()) * size_;
        const float lift = 3 + 2 * uniform();
        fx_smoke_trio({.position = position_ + d * k,
                       .color = with_alpha(colour_, strength),
                       .size = puff,
                       .drift = {-0.5f * k * d.x, lift, -0.5f * k * d.z},
                       .speed = rate});
    }
    return true;
}

CSmokeTest& make_smoke_test(const Vec3& position, float size)
{
    return *new CSmokeTest(position, size);
}

bool CHokaku::Update(double dt)
{
    const float turn = static_cast<float>(time) * spin;
    const int rings = ticks(dt, 0.1).count();
    for (int k = 0; k < rings; ++k)
        primitive(u"s_ring0", layer::added)
            .at(position + up(0.3f))
            .life(0.5)
            .size(size)
            .rotation(turn)
            .color(colour)
            .turnTo(turn + 0.2f * spin)
            .fade(0.1f, 0.7f);
    return duration > time;
}

void fx_capture_streaks(const Vec3& position, D3DCOLOR colour, float size, double delay)
{
    const D3DCOLOR pale = scale_alpha(colour, 0.6f);
    for (int i = 0; i < 60; ++i) {
        const double start = 0.01 * i + delay;

        const float around = random_angle();
        const float reach = uniform() * size;
        const float height = (2 + 0.5f * uniform()) * size * 4;
        const float w = (0.2f + 0.2f * uniform()) * size;
        const Vec3 ground = position + on_circle(around, reach);
        billboard(u"ball_02", layer::added)
            .at(ground + up(height))
            .life(0.7)
            .size(w, 2 * w)
            .color(pale)
            .moveTo(ground, ease_sqrt)
            .stretchTo(3 * w, 6 * w)
            .colorTo(colour)
            .fade(0.1f, 0.9f)
            .delayed(start);

        const float w2 = (0.2f + 0.2f * uniform()) * size;
        const float f = 0.9f + 0.100000024f * uniform();
        const float bearing = random_angle();
        const float lift = (1.8f + 0.9000001f * uniform()) * size;
        const float ring = f * size;
        const Vec3 end = position + on_circle(bearing, ring);
        const Vec3 high = position + on_circle(bearing, 1.25f * ring) + up(lift);
        const Vec3 from = high + 3 * (high - end);
        primitive(u"ball_03", layer::added)
            .at(from)
            .life(0.7)
            .size(0.1f * w2, 2 * w2)
            .color(pale)
            .moveTo(end, ease_sqrt)
            .fade(0.2f, 0.8f)
            .along(normalized(from - end))
            .delayed(start);
    }
}

void fx_capture(const Vec3& position, float size, int variant)
{
    static constexpr D3DCOLOR colours[] = {0x6EFA5032, 0x823C3CFA, 0x6432C832, 0x64789632,
                                           0x785032A0, 0x6EC88232, 0x6E64A0DC};
    const D3DCOLOR colour = variant >= 1 && variant <= 7 ? colours[variant - 1] : 0x64787878;
    sounds({u"ef805", u"ef70z2"});
    spawn<CHokaku>({.position = position,
                    .colour = with_alpha(colour, alpha_of(colour) >> 1),
                    .spin = -1.0f,
                    .duration = 1.0,
                    .size = 1.3f * size});
    spawn<CHokaku>(
        {.position = position, .colour = colour, .spin = 1.0f, .duration = 1.0, .size = size});
    fx_capture_streaks(position, colour, size, 0.0);
    fx_capture_streaks(position, colour, size, 0.5);
}

} // namespace efEffect
