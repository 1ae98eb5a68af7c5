#include "effect/shapes/lightning.h"

#include "corex/numbers.h"
#include "corex/random.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/random_fraction.h"
#include "effect/resources.h"

#include <algorithm>
#include <cmath>

namespace {

/// A ball that crackles with short bolts and sparks, a step every 0.015 s of its time.
class CThunderBall : public CEffect {
public:
    static constexpr double step = 0.015;

    explicit CThunderBall(const ThunderBallArgs& ball)
        : CEffect(effect_layer::none, effect_class::ordinary, effect_class::ordinary, 0,
                  RegisterMode::reuse),
          ball_(ball), unit_(ball.radius / 18)
    {
    }

    bool Update(double dt) override
    {
        const int steps =
            std::max(0, real_to_int(std::floor(time / step) - std::floor((time - dt) / step)));
        for (int i = 0; i < steps; ++i) {
            Crackle(i, dt);
            ++ticks_;
            if (ticks_ >= real_to_int(ball_.life * 35))
                return false;
        }
        return true;
    }

private:
    void Crackle(int i, double dt)
    {
        const float width = (0.6f + 0.4f * random_fraction()) * ball_.scale * unit_;
        const float jitter = (1.8f + 0.4f * random_fraction()) * unit_;
        const int segments = 5 + random_int_in_range() % 4;
        const double reach = (static_cast<double>(i * 0.03f) + (time - dt)) / (ball_.life * 0.5);
        const auto length = static_cast<float>(std::sqrt(std::sqrt(reach)));
        const D3DXVECTOR3 end = ball_.centre + random_direction() * (ball_.radius * unit_ * length);
        NewLightningVolt({.texture = ball_.blue ? u"" : u"thunder_04",
                          .from = ball_.centre,
                          .via = (ball_.centre + end) * 0.5f,
                          .to = end,
                          .width = width,
                          .jitter = jitter,
                          .segments = segments,
                          .life = static_cast<double>(0.7f),
                          .taper = true,
                          .depthTest = false});
        if (sparks_) {
            Spark();
            Spark();
        }
    }

    void Spark() const
    {
        const double life = 0.5 + 0.3 * random_unit();
        const float size = (0.8f + 1.6f * random_fraction()) * unit_;
        const float reach = (1 + 16 * random_fraction()) * unit_;
        const CBillboardInit init{
            ball_.centre, {size, size}, {0, 0}, 0, ball_.blue ? 0xFF6464C8u : 0xFFC86432u,
            whole_texture};
        CBillboard& spark =
            *CVertexMgr::AddPrimitive(std::make_unique<CBillboard>(init, effect_layer::added, life));
        spark.texture = LoadEffectTexture(u"ball_02");
        spark.tweens.position = {tween_lerp<D3DXVECTOR3>, ease_sqrt,
                                 ball_.centre + random_direction() * reach};
        spark.tweens.alpha = {tween_fade, ease_random_flicker, 0.0f, 1.0f};
        spark.zEnable = false;
    }

    ThunderBallArgs ball_;
    float unit_;
    int ticks_ = 0;
    bool sparks_ = true;
};

} // namespace

CEffect& NewThunderBall(const ThunderBallArgs& ball)
{
    return *new CThunderBall(ball);
}
