#include "effect/spell/special_fire.h"

#include "corex/files/file_names.h"
#include "corex/random.h"
#include "effect/kit/stone_spawners.h"
#include "effect/view_snapshot.h"
#include "field/model.h"

#include <cmath>

namespace efEffect {

CCatasStone::CCatasStone(std::u16string_view model, const Vec3& scale, const Vec3& position,
                         float travel, float spin, double life)
    : Timeline({}), life_(life), start_(position), now_(position), scale_(scale), travel_(travel),
      startAngle_(two_pi * uniform()), angle_(startAngle_), spin_(spin)
{
    load_effect_model(model_, model, static_cast<int>(file_row::mesh));
    // Unseen until its first update.
    if (CModel* stone = model_.model())
        stone->SetWorldMatrix(D3DXMatrixScaling(0, 0, 0) * D3DXMatrixTranslation(position));
}

bool CCatasStone::Update(double)
{
    if (!model_)
        return false;
    const float f = static_cast<float>(time / life_);
    if (!(f < 1))
        return false;
    now_ = start_ + up(f * f * travel_);
    angle_ = startAngle_ + f * spin_;
    place();
    return true;
}

void CCatasStone::place() const
{
    if (CModel* stone = model_.model())
        stone->SetWorldMatrix(D3DXMatrixScaling(scale_) * D3DXMatrixRotationY(angle_) *
                              D3DXMatrixTranslation(now_));
}

CSpFire::CSpFire(const Vec3& landing, float size, float angle, double life, float distance)
    : CFireBall(0, 0xC8C85032, size, layer::none)
{
    life_ = life;
    end_ = landing - Vec3{0, 0, 1};
    launch(end_ + normalized({std::sin(angle), std::cos(angle), 0}) * distance);
    Register();
}

CSpecialFire::CSpecialFire(const Vec3& centre, float angle)
    : Timeline({}), centre_(centre), angle_(angle)
{
    carrier_.billboard().at(centre).size(100).life(1.0);
    preload({u"explo_16"});
    sounds({u"ef147", u"ef148"});
}

bool CSpecialFire::Update(double dt)
{
    if (!carrier_)
        return false;
    carrier_.advance(dt);
    if (time < 1.6)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.015)) {
            const float x = uniform(-30, 30);
            new CSpFire(centre_ + Vec3{x, 0, 0}, 4, angle_, 0.8, 30);
        }
    if (time >= 0.8 && time < 2.0)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05))
            impact();
    if (crossed(dt, 2.0))
        sound(u"ef077b");
    return time < lasts;
}

void CSpecialFire::impact()
{
    const double life = uniform(0.5f, 0.7f);
    const float width = 30 * uniform(0.2f, 0.4f);
    const float height = 30 * uniform(0.4f, 0.8f);
    const float phi = two_pi * uniform();
    const float d = 30 * uniform();
    fx_fire_impact({.position = centre_ + Vec3{d * std::cos(phi), 0, d * std::sin(phi) + 9},
                    .heavy = impactsMade_ % 2 == 1,
                    .life = life,
                    .width = width,
                    .height = height,
                    .depthTest = false});
    const double blastLife = uniform(0.6f, 0.7f);
    const float phi2 = two_pi * uniform();
    const float d2 = 36 * std::sqrt(uniform());
    const float size = 30 * uniform(0.2f, 0.4f);
    fx_explosion_sprite(centre_ + Vec3{d2 * std::cos(phi2), 0, d2 * std::sin(phi2) + 9}, false,
                        blastLife, size, 0);
    ++impactsMade_;
    sound(random_bit() ? u"ef803" : u"ef061");
}

CSpecialFire& make_special_fire(const EffectRequest& request)
{
    const Vec3 looked = EffectView.lookAt;
    return *new CSpecialFire({looked.x, looked.y - 6, request.position.z - 1}, -0.47123894f);
}

} // namespace efEffect
