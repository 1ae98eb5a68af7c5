#include "effect/special/tempest.h"

#include "corex/files/file_names.h"
#include "device/model/object.h"
#include "effect/shapes/lightning.h"
#include "effect/spell/screen_fades.h"
#include "effect/spell/special_fire.h"
#include "field/model.h"

#include <cmath>

namespace efEffect {

namespace {

/// The tornado shows a little after the effect starts; its own times count from then.
constexpr double shows_at = 0.8;

} // namespace

CTempest::CTempest(const Vec3& position, float size)
    : Timeline({}), position_(position), size_(size)
{
    load_effect_model(model_, u"eftest_tornad", static_cast<int>(file_row::effect_mesh));
    cameraHold_.take();
    if (CModel* tornado = model_.model()) {
        model_.SetAlpha(0);
        tornado->SetWorldMatrix(D3DXMatrixScaling(size, size, size) *
                                D3DXMatrixTranslation(position));
        if (tornado->object())
            tornado->object()->SetAnimation(0.0, 0);
        const platform::BoundingBox& box = model_.bounds();
        const Vec3 extent = box.max - box.min;
        radius_ = 0.5f * size * std::sqrt(extent.x * extent.x + extent.z * extent.z);
        height_ = extent.y * size;
    }
    sound(u"ef077b");
}

CTempest::~CTempest()
{
    // The hold goes first, then the fade starts; the model is let go of last.
    cameraHold_.release();
    NewFieldFade({.duration = 1.0, .target = 1.0f});
}

void CTempest::bolts() const
{
    const float theta = random_angle();
    const float r = (0.7f - 0.6f * uniform()) * radius_;
    const Vec3 base = position_ + on_circle(theta, r);
    for (const float width : {1.0f, 0.5f})
        NewLightningVolt({.from = base + up(height_),
                          .via = base + up(height_ / 2),
                          .to = base,
                          .width = width,
                          .life = 0.7});
}

void CTempest::stone() const
{
    const double life = (0.8 + 0.4 * random_unit()) * 3;
    const float r1 = 0.6f + 0.3f * uniform();
    const float r2 = uniform(0.7f, 1.4f) * r1;
    const float depth = 40 * r2;
    const float theta = random_angle();
    const float m = 80 - 32 * uniform();
    const float reach = m * std::sqrt(uniform());
    const float spin = (2.4f * uniform() - 1.2f) * pi;
    const Vec3 start = position_ + on_circle(theta, reach) - up(depth);
    new CCatasStone(random_bit() ? u"effect\\space_stone02" : u"effect\\space_stone01",
                    {r1, r2, r1}, start, depth + 120, spin, life);
    sound(random_bit() ? u"ef060" : u"ef073");
}

bool CTempest::Update(double dt)
{
    const double t = time;
    if (!model_ || t >= 7.0)
        return false;
    if (t < shows_at)
        return true;
    if (crossed(dt, shows_at))
        sounds({u"ef117b", u"ef940b"});
    if (crossed(dt, 3.1333333) || crossed(dt, 5.4666667))
        sound(u"ef077b");
    if (crossed(dt, 4.3))
        sound(u"ef940b");

    const double own = t - shows_at;
    if (own < 2.0) {
        const float top = 1.5f * static_cast<float>(own);
        model_.SetAlphaGradient(top - 2, top);
    } else if (own >= 5.0) {
        const float top = 1.5f * static_cast<float>(7 - own);
        model_.SetAlphaGradient(top - 2, top);
    } else {
        model_.SetAlpha(1.0f);
    }
    if (own >= 0.7 && own - dt < 0.7)
        NewFieldFade({.duration = 1.0, .target = 0.0f});
    if (own < 1.4)
        return true;
    if (own < 4.9)
        for (int i = ticks(dt, 0.2).count(); i > 0; --i)
            bolts();
    if (own < 3.5)
        for (int i = ticks(dt, 0.1).count(); i > 0; --i)
            stone();
    return true;
}

} // namespace efEffect
