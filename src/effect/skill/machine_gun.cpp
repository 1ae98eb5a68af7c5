#include "effect/skill/machine_gun.h"

#include "effect/effect_system.h"

namespace efEffect {

namespace {

constexpr int spray_count = 5;
/// The reach is a little lower than the quad that carries it, on each side.
constexpr float reach_inset = 0.2f;

/// A star that opens fast and fades, at a turn of its own.
void muzzle_flash(Texture texture, const Vec3& at, float size)
{
    const float turn = two_pi * uniform();
    billboard(texture)
        .at(at)
        .life(0.25)
        .rotation(turn)
        .color(0xFFFF5032)
        .growTo(size, ease_root4)
        .fade(0.2f, 0.65f)
        .onTop();
}

} // namespace

CMachineGun::CMachineGun(const Args& args)
    : Recipe(args, {.layer = layer::added, .startTime = args.startTime, .registered = false})
{
    reach_.billboard()
        .at(position)
        .life(duration)
        .size(0, height)
        .pivot(-direction, 0)
        .color(0xC8FFFFFF)
        .stretchTo(length, height);
    billboard(u"ball_03")
        .at(position)
        .life(duration)
        .size(height, height / 4)
        .color(0xC8C86432)
        .moveTo(position + Vec3{direction * length, 0, 0})
        .fade(0.1f, 0.9f)
        .onTop();
    sound(u"ef044");
}

bool CMachineGun::Update(double dt)
{
    if (!reach_)
        return false;
    if (!(updateMask & EffectSystem.updateMask))
        dt = 0;
    if (time >= duration)
        return false;
    return reach_.advance(dt);
}

void CMachineGun::CollectRects(std::vector<RECTF>& rects) const
{
    if (!reach_)
        return;
    reach_.collect(rects, 0, reach_inset);
    // Only the half on the muzzle's side: the quad is centred on the muzzle when it fires both
    // ways.
    RECTF& rect = rects.back();
    const float middle = (rect.left + rect.right) / 2;
    if (direction < 0)
        rect.left = middle;
    else
        rect.right = middle;
}

CMachineGun& fx_machine_gun_burst(const EffectRequest& request)
{
    const Vec3& p = request.position;
    const float s = request.scale;
    muzzle_flash(u"hit1", p, s);
    muzzle_flash(u"shine_00", p, s);
    for (int i = 0; i < spray_count; ++i) {
        const double life = 0.25 + 0.1 * random_unit();
        const float size = 0.1f + 0.1f * uniform();
        fx_spark_spray({.position = p,
                        .color = 0xC8C85032,
                        .life = life,
                        .distance = s,
                        .size = size,
                        .depthTest = false});
    }
    billboard(u"ball_02").at(p).life(0.25).size(3 * s).color(0x46C85032).fade(0.05f, 0.7f).onTop();
    return spawn<CMachineGun>({.position = p,
                               .length = request.param1,
                               .duration = 0.25,
                               .startTime = request.startTime,
                               .direction = request.angle(),
                               .height = s / 4});
}

} // namespace efEffect
