#include "device/graphics/view_state.h"
#include "puppet/implement.h"
#include "puppet/pieces.h"

#include <cmath>

namespace pellmar::puppet {
namespace {

/// Pulling stops this near to the camera, unless the body was nearer already.
constexpr float nearest_pull = 5.0f;

std::uint32_t channel_byte(float value)
{
    if (value >= 1)
        return 255;
    if (value <= 0)
        return 0;
    return static_cast<std::uint32_t>(value * 255 + 0.5f);
}

/// Moves a point towards the eye by `distance`, and shrinks its scales so that it keeps its size.
void camera_pull(D3DXVECTOR3& point, D3DXVECTOR2& scale, float distance)
{
    const D3DXVECTOR3 eye = graphic::view_state().eye;
    const D3DXVECTOR3 v = point - eye;
    const float length = D3DXVec3Length(v);
    if (!(length > 0))
        return;
    const float pulled = std::max(std::min(length, nearest_pull), length - distance);
    if (!(pulled > 0))
        return;
    const float k = pulled / length;
    point = eye + v * k;
    scale = scale * k;
}

} // namespace

void implement_t::reduce_modifiers()
{
    bool any = false;
    D3DXCOLOR tint = color_sources.reduce(D3DXCOLOR{1, 1, 1, 1}, [&](D3DXCOLOR c, D3DXCOLOR v) {
        if (!any) {
            any = true;
            return v;
        }
        return D3DXCOLOR{std::min(c.r, v.r), std::min(c.g, v.g), std::min(c.b, v.b), c.a * v.a};
    });
    color = (channel_byte(tint.a) << 24) | (channel_byte(tint.r) << 16) |
            (channel_byte(tint.g) << 8) | channel_byte(tint.b);
    brightness = brightness_sources.reduce(1.0f, [](float a, float b) { return a * b; });
    alpha = static_cast<float>(
        alpha_sources.reduce(1.0, [](double a, double b) { return a * b; }));
}

void implement_t::prepare_render()
{
    reduce_modifiers();
    if (!visible_ && alpha <= 0) {
        alpha_byte = 0;
        return;
    }
    visible_ = alpha > 0;
    const int was = alpha_byte;
    alpha_byte = static_cast<int>(color >> 24);
    if (alpha < 1)
        alpha_byte = static_cast<int>(alpha_byte * alpha + 0.5f);
    if (alpha_byte == 0 && was == 0)
        return;

    D3DCOLOR drawn = color & 0xFFFFFF;
    if (brightness <= 0) {
        drawn = 0;
    } else if (brightness < 1) {
        drawn = 0;
        for (const int shift : {0, 8, 16})
            drawn |= static_cast<D3DCOLOR>(((color >> shift) & 0xFF) * brightness + 0.5f) << shift;
    }
    drawn |= static_cast<D3DCOLOR>(alpha_byte) << 24;

    drawn_scale_x = base_scale * scale_x;
    drawn_scale_y = base_scale * scale_y;
    drawn_position = position + D3DXVECTOR3{offset.x * drawn_scale_x, offset.y * drawn_scale_y,
                                            offset.z * drawn_scale_x};
    const float depth = graphic::view_state().project(drawn_position).z;
    if (depth != render_priority())
        set_render_priority(depth);

    if (height_extra == 0) {
        glow_spot_.reset();
    } else {
        glow_offset_ = offset.y * drawn_scale_y;
        glow_spot_ = spot_t{drawn_position, {drawn_scale_x, drawn_scale_y}};
    }

    look_t look;
    look.spot = {drawn_position, {drawn_scale_x, drawn_scale_y}};
    const float pull = std::max(0.0f, drawn_scale_y * height - offset.y * drawn_scale_y);
    look.standing = look.spot;
    look.pull = pull;
    if (pull != 0)
        camera_pull(look.spot.point, look.spot.scale, pull);
    look.angle = draw_angle;
    look.lift = draw_lift / base_scale;
    look.bias = draw_bias;
    look.color = drawn;
    body_->prepare(look);
}

void implement_t::render(const render::context_t& /*context*/)
{
    prepare_render();
    if (shadow_) {
        shadow_->set_alpha(alpha_byte);
        if (alpha_byte > 0)
            shadow_->update(drawn_position, drawn_scale_x);
    }
    for (const auto& accessory : accessories_)
        if (accessory)
            accessory->render(alpha_byte);
}

void implement_t::render_pass(const render::pass_t& pass)
{
    body_->draw(pass, alpha_byte, *this);
}

spot_t implement_t::render_param() const
{
    spot_t spot = glow_spot_.value_or(spot_t{drawn_position, {drawn_scale_x, drawn_scale_y}});
    const float pull = std::max(0.0f, (height_extra + height) * spot.scale.y - glow_offset_);
    if (pull > 0)
        camera_pull(spot.point, spot.scale, pull);
    return spot;
}

bool implement_t::inverted() const
{
    // The newest request that stands decides.
    const auto requests = invert_sources.snapshot();
    return requests.empty() ? false : *requests.back();
}

} // namespace pellmar::puppet
