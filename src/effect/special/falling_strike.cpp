#include "effect/special/falling_strike.h"

#include "corex/files/file_names.h"
#include "effect/spell/smoke_emitters.h"
#include "field/model.h"

#include <cmath>

namespace efEffect {

CTarkStrike::CTarkStrike(const Vec3& position, float angle, float size)
    : Timeline({}), modelScale(size / 7), size(size), position(position), yaw(angle + pi)
{
    load_effect_model(model_, u"effect\\obj033", static_cast<int>(file_row::mesh), true);
    // Hidden, high above, until its first update.
    if (CModel* model = model_.model())
        model->SetWorldMatrix(D3DXMatrixScaling(0, 0, 0) *
                              D3DXMatrixTranslation(position + up(dropHeight)));
    sound(u"ef70z");
}

CTarkStrike::~CTarkStrike() = default;

void CTarkStrike::impact() const
{
    for (int i = 0; i < 2; ++i)
        spawn<CSmoke>({.centre = position + up(0.25f * 0.7f * size),
                       .endRadius = 0.7f * size,
                       .color = 0xA0F0F0F0,
                       .interval = 0.015,
                       .scale = 1.0f,
                       .startRadius = 0})
            .startAt(0.4);
    for (int i = 0; i < 2; ++i)
        fx_ring_model_tinted({.position = position,
                              .innerColor = 0x506464C8,
                              .size = 2 * size,
                              .outerColor = 0x64C85032,
                              .vExtent = 1,
                              .life = 0.7})
            .startAt(-0.07 * i);
    sounds({u"ef060", u"ef061", u"ef803"});
}

bool CTarkStrike::Update(double dt)
{
    const double t = time;
    const double f = fallTime;
    const double s = squashTime;
    CModel* model = model_.model();
    if (!model || t >= f + s + fadeTime)
        return false;
    const float e = std::min(1.0f, static_cast<float>(t / f));
    const Vec3 at = position + up((1 - e) * dropHeight);
    const float m = modelScale;
    Vec3 scale{m, m, m};
    if (t >= f && t < f + 0.7 * s) {
        const float g = static_cast<float>(std::sin(pi * (t - f) / (0.7 * s)));
        scale = {m * (1 + g), m * (0.5f + 0.5f * (1 - g)), m * (1 + g)};
    }
    model->SetWorldMatrix(D3DXMatrixTransformation(
        scale, D3DXQuaternionRotationAxis({0, 1, 0}, yaw), at));
    if (t >= f + s)
        model_.SetAlpha(1 - static_cast<float>(t - f - s) / static_cast<float>(fadeTime));
    if (t >= f && t - dt < f)
        impact();
    return true;
}

} // namespace efEffect
