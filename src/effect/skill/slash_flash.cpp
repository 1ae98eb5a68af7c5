#include "effect/skill/slash_flash.h"

#include <cmath>

namespace efEffect {
namespace {

constexpr double flash_step = 0.025;
constexpr float fifth_turn = 1.2566371f;

/// The direction of the cut in the upright plane that faces the viewer.
Vec3 cut_direction(float angle)
{
    const Vec3 view = normalized(at_height(EffectView.viewDirection, 0));
    const float across = std::sin(angle - fifth_turn);
    // The level turn that takes z onto the view takes x onto (view.z, 0, -view.x).
    return {across * view.z, std::cos(angle - fifth_turn), -across * view.x};
}

} // namespace

double fx_slash_flash_trio(const SlashFlashArgs& args)
{
    const Vec3 along = cut_direction(args.angle);
    const float reach = 0.6f * args.size;
    const struct {
        float offset;
        float size;
    } flashes[] = {{-reach, 1.1f}, {0, 0.8f}, {reach, 0.6f}};
    for (int i = 0; i < 3; ++i) {
        fx_hit_flash({.position = args.position + along * flashes[i].offset,
                      .streakColor = args.color,
                      .size = flashes[i].size * args.size,
                      .rotation = args.angle,
                      .flashColor = args.secondColor,
                      .stretch = 1,
                      .ring = true,
                      .delay = flash_step * i});
    }
    return flash_step;
}

void fx_slash_stroke(const Vec3& position, float size, float angle, const SlashStroke& stroke)
{
    const double after = fx_slash_flash_trio({.position = position,
                                              .color = stroke.flash,
                                              .size = size,
                                              .angle = angle,
                                              .secondColor = stroke.second});
    fx_ball_streaks({.position = position,
                     .color = stroke.streaks,
                     .width = 0.15f,
                     .length = stroke.travel * size,
                     .count = stroke.streakCount,
                     .lifeFactor = 0.6,
                     .delay = after});
    if (stroke.spray == 0) {
        sound(u"sb020");
        return;
    }
    fx_hit2_spray({.position = position,
                   .color = stroke.spray,
                   .size = 1.2f * size,
                   .count = 12,
                   .widthFactor = 0.5f,
                   .lifeFactor = 0.8,
                   .delay = after});
    sounds({u"sb020", u"sb023"});
}

} // namespace efEffect
