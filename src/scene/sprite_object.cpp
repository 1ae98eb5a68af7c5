#include "scene/sprite_object.h"

#include "adv/sprite/sprite.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/text.h"
#include "device/graphics/texture.h"
#include "scene/current_field.h"

#include <cmath>
#include <utility>

namespace {

constexpr float two_pi = 6.2831855f;
constexpr float degrees_per_radian = 57.295776f;
/// Play flags of a motion: playing, plus looping.
constexpr std::uint32_t play_once = SpriteFlags::kPlaying | SpriteFlags::kShown;

/// `value` wrapped into [0, period).
float wrap(float value, float period)
{
    if (value < 0)
        value += (1 - std::trunc(value / period)) * period;
    return std::fmod(value, period);
}

std::uint32_t reduction_divisor(int level)
{
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::trunc(std::exp2(level))));
}

} // namespace

namespace ostrand {

CSpriteObj::~CSpriteObj() = default;

void CSpriteObj::Release()
{
    sprite.reset();
}

bool CSpriteObj::Load(std::u16string_view path)
{
    Release();
    const std::uint32_t usual =
        std::exchange(texture_reduction_divisor, reduction_divisor(AppSettings.CharReduce));
    std::unique_ptr<ISprite> loaded = CreateSprite(path);
    texture_reduction_divisor = usual;
    if (!loaded)
        return false;
    sprite = std::move(loaded);
    sprite->unitSize = pixels_per_unit;
    sprite->manualUpdate = true;
    return true;
}

void CSpriteObj::PlayMotion(std::string_view name, bool loop, double start)
{
    requested_motion = name;
    // The sprite takes the flags at once: a motion that plays on keeps its name, and is not
    // played again.
    if (sprite)
        sprite->flags = play_once | (loop ? std::uint32_t{SpriteFlags::kLoop} : 0u);
    Update(start);
}

double CSpriteObj::GetMotionLength(const std::string* name) const
{
    if (!sprite || !sprite->data)
        return 0.0;
    const AnimationRecord* record =
        name ? sprite->FindAnimationRecord(*name) : sprite->animation;
    return record ? record->seconds() : 0.0;
}

bool CSpriteObj::HasMotion(std::string_view name) const
{
    return sprite && sprite->data && sprite->FindAnimation(name) != -1;
}

void CSpriteObj::Update(double seconds)
{
    if (!is(ObjectFlags::active) || !sprite)
        return;
    const double step = speed * std::max(0.0, seconds);
    const float relative =
        wrap(wrap(GetYaw(), two_pi) - wrap(CurrentFieldSettings.camera.axis, two_pi), two_pi);

    std::string name;
    std::size_t suffix = 0;
    bool mirrored = false;
    const std::size_t length = requested_motion.size();
    if (length >= 2 && requested_motion[length - 2] == '%') {
        view_angle = ChooseViewAngle(relative, view_angle);
        const sprite_view_t view =
            SpriteView(desc.direction_count, wrap(view_angle * degrees_per_radian, 360));
        mirrored = view.mirrored;
        name = format_text(requested_motion, view.view).substr(0, 31);
        suffix = 2;
    } else {
        view_angle = relative;
        mirrored = wrap(relative * degrees_per_radian, 360) < 180;
        name = requested_motion.substr(0, 31);
    }

    if (!requested_motion.empty() && !equals_ignoring_case(name, current_motion)) {
        // A change of view keeps the motion running; another motion starts afresh.
        const std::size_t kept = name.size() - std::min(name.size(), suffix);
        const bool same_motion =
            !current_motion.empty() && current_motion.size() >= kept &&
            equals_ignoring_case(std::string_view(name).substr(0, kept),
                                 std::string_view(current_motion).substr(0, kept));
        const double start = same_motion ? sprite->totalTime : std::fabs(seconds);
        sprite->PlayByName(name, sprite->flags, start);
        current_motion = name;
    }
    sprite->onEnd = [](ISprite&, double) { return true; };
    sprite->onEvent = [](ISprite&, char) { return true; };
    sprite->SetFlag(SpriteFlags::kMirrorX, mirrored);
    sprite->Advance(step);

    sprite->position = position + offset + D3DXVECTOR3{0, desc.lift, 0};
    sprite->scale = {scale.x * desc.size_scale, scale.y * desc.size_scale, scale.z};
    sprite->color = color.packed();
    sprite->rotation = rotation.z;
}

void CSpriteObj::DrawPass(int pass, int wanted_layer)
{
    if (!is(ObjectFlags::visible) || !sprite || wanted_layer != layer)
        return;
    if ((sprite->color >> 24) == 0xFF) {
        sprite->Draw(pass);
        return;
    }
    // A translucent character has no opaque part: its first pass is drawn with the second.
    if (pass == 0)
        return;
    if (pass == 1)
        sprite->Draw(0);
    sprite->Draw(pass);
}

} // namespace ostrand
