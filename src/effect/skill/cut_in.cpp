#include "effect/skill/cut_in.h"

#include "corex/files/file_names.h"
#include "corex/format.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"

#include <algorithm>
#include <cmath>

namespace efEffect {
namespace {

using pellmar::graphic::device_render_state_guard;
using pellmar::graphic::device_stage_state_guard;
using pellmar::graphic::fvf_guard;
using pellmar::graphic::texture_stage_guard;

constexpr double fly_in = 0.26666667;
constexpr double drift = 0.6;
constexpr double fly_out = 0.26666667;
/// Of the images through the screen, which the speed lines and the flash last.
constexpr double flight_time = fly_in + drift + fly_out;
constexpr float image_half_height = 512; ///< Of an image at scale 1, in pixels of a full screen.

struct Viewport {
    float x;
    float y;
    float width;
    float height;

    Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    float diagonal() const { return std::sqrt(width * width + height * height); }
};

Viewport viewport()
{
    const D3DVIEWPORT9& view = D3DApp::Device().GetViewport();
    return {static_cast<float>(view.X), static_cast<float>(view.Y),
            static_cast<float>(view.Width), static_cast<float>(view.Height)};
}

Vec2 back_buffer_size()
{
    const D3DPRESENT_PARAMETERS& parameters = D3DApplication::Get()->presentParameters;
    return {static_cast<float>(parameters.BackBufferWidth),
            static_cast<float>(parameters.BackBufferHeight)};
}

float screen_scale()
{
    if (!D3DApp::GetDevice())
        return 1;
    const Vec2 size = back_buffer_size();
    return std::min(size.x / 1280, size.y / 720);
}

} // namespace

std::u16string cut_in_image_name(int imageId, int letter)
{
    if (letter < 0)
        return format_text(imageId >= 1000 ? u"effect\\cut%04d" : u"effect\\cut%03d", imageId);
    const char16_t* form = imageId < 100    ? u"effect\\cutin%02d%c"
                           : imageId < 1000 ? u"effect\\cutin%03d%c"
                                            : u"effect\\cutin%04d%c";
    return format_text(form, imageId, static_cast<int>('a' + letter));
}

CCutIn::CCutIn(const CutInArgs& args)
    : CEffect(effect_layer::screen, effect_class::ordinary, effect_class::ordinary, 0,
              RegisterMode::append),
      screenScale_(screen_scale()), opacity_(args.opacity), mirror_(args.mirror)
{
    imageA_ = Load(cut_in_image_name(args.imageId, args.letter));
    if (args.secondImageId != 0)
        imageB_ = Load(cut_in_image_name(args.secondImageId, args.letter));

    const bool two = imageB_ != nullptr;
    if (args.imageId == 10) {
        scaleA_ = {1.25f, 1.25f};
        offsetA_ = two ? Vec2{200, 30} : Vec2{30, 50};
        if (two)
            offsetB_ = {-140, 160};
        fx_cutin_layout(*this, {-1, -2, 0}, Vec3{-3.5f, 1, 0});
    } else if (args.imageId == 20) {
        offsetA_ = two ? Vec2{260, 120} : Vec2{50, 140};
        if (two) {
            offsetB_ = {-140, 70};
            scaleB_ = {1.25f, 1.25f};
        }
        fx_cutin_layout(*this, {1, -2, 0}, Vec3{-3.5f, -1, 0});
    } else {
        trailA_.fill(args.offset);
        trailB_.fill(args.offset);
        trailScaleA_.fill(args.scale);
        trailScaleB_.fill(args.scale);
    }

    if (args.longSound) {
        sound(u"ef70z2");
        sounds({u"ef906", u"ef907"}, 0.9);
    } else {
        sound(u"ef720");
    }
}

CCutIn::~CCutIn() = default;

std::shared_ptr<D3DTexture> CCutIn::Load(const std::u16string& name)
{
    const std::u16string path = CreateFileName(file_row::picture, name);
    const EffectReductionScope reduced;
    std::shared_ptr<D3DTexture> texture = LoadEffectTexture(path);
    if (texture)
        resources_.textures.push_back(texture);
    return texture;
}

void CCutIn::Layout(const Vec3& entry, const std::optional<Vec3>& exit)
{
    const Viewport view = viewport();
    const float reach = view.diagonal();
    const Vec3 in = normalized(entry);
    const Vec3 out = exit ? normalized(*exit) : in;
    PlanFlight(in, out, reach);
    const float turn = std::atan2(out.y, out.x);
    AddSpeedLines(view.centre(), turn, reach);
    if (flashOn_)
        AddFlash(view.centre(), turn, reach);
}

void CCutIn::PlanFlight(const Vec3& in, const Vec3& out, float reach)
{
    segments_ = {{fly_in, ease_sqrt},
                 {drift, ease_linear},
                 {fly_out, ease_square},
                 {trail_length * trailInterval_, nullptr}};
    keysA_ = {in * (-2 * reach), in * -40.0f, in * 40.0f, out * (2 * reach)};
    keysB_.assign(keysA_.rbegin(), keysA_.rend());
    fadeKeys_ = {0, 0, 0, 1};
    trailA_.fill(keysA_.front());
    trailB_.fill(keysB_.front());
    trailScaleA_.fill({1, 1});
    trailScaleB_.fill({1, 1});
}

void CCutIn::AddSpeedLines(const Vec2& centre, float turn, float reach)
{
    const struct {
        D3DCOLOR color;
        float uRepeat;
        float fadeIn;
        double startTime;
    } lines[] = {{0xC8FFFFFF, 1, 0.25f, 0}, {0x64FFFFFF, 1.5f, 0.5f, -0.1}};
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        planes_[i] = std::make_unique<C2DPlane>(CBillboardInit{}, layer::added, flight_time);
        Particle(*planes_[i])
            .texture(u"cutin")
            .at({centre.x, centre.y, planeDepth_})
            .size(0.6f * reach)
            .rotation(turn + pi / 2)
            .color(lines[i].color)
            .uv(0, 0, lines[i].uRepeat, 1)
            .uvTween({.function = tween_offset<Vec4>,
                      .curve = ease_square,
                      .p1 = {0, lines[i].uRepeat, 0, lines[i].uRepeat}})
            .fade(lines[i].fadeIn, 0.75f)
            .startAt(lines[i].startTime);
    }
}

void CCutIn::AddFlash(const Vec2& centre, float turn, float reach) const
{
    const D3DCOLOR flash = pack_color({tint_.x, tint_.y, tint_.z, 0x80 / 255.0f});
    plane_2d(u"effect06", layer::added)
        .at({centre.x, centre.y, 0})
        .life(flight_time)
        .size(0.6f * reach)
        .rotation(turn + pi)
        .color(with_alpha(flash, 0x80))
        .uv(0.1f, 0.6f, 0.4f, 1.4f)
        .fade(0.25f, 0.75f);
}

bool CCutIn::Update(double dt)
{
    if (!segments_.empty()) {
        double start = 0;
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const Segment& segment = segments_[i];
            if (!segment.curve) {
                if (time >= start + segment.duration)
                    return false;
                trailA_[0] = keysA_[i];
                trailB_[0] = keysB_[i];
                fadeA_ = fadeKeys_[i];
                break;
            }
            if (time < start + segment.duration) {
                const float p = static_cast<float>((time - start) / segment.duration);
                const float eased = segment.curve(p);
                trailA_[0] = mix(keysA_[i], keysA_[i + 1], eased);
                trailB_[0] = mix(keysB_[i], keysB_[i + 1], eased);
                fadeA_ = mix(fadeKeys_[i], fadeKeys_[i + 1], p);
                break;
            }
            start += segment.duration;
        }
    }
    for (auto& plane : planes_) {
        if (!plane)
            continue;
        plane->time += dt;
        if (plane->time >= 0 && !plane->Update(dt))
            plane.reset();
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt))
        Shift();
    return true;
}

Ticks CCutIn::ticks(double dt) const
{
    return {time, dt, trailInterval_};
}

void CCutIn::Shift()
{
    for (int k = trail_length - 1; k > 0; --k) {
        trailA_[k] = trailA_[k - 1];
        trailB_[k] = trailB_[k - 1];
        trailScaleA_[k] = trailScaleA_[k - 1];
        trailScaleB_[k] = trailScaleB_[k - 1];
    }
}

bool CCutIn::Draw()
{
    if (opacity_ == 0 || !imageA_)
        return true;
    const device_render_state_guard blending(D3DRS_ALPHABLENDENABLE, 1);
    const device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    const device_render_state_guard destination(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const device_render_state_guard depth(D3DRS_ZENABLE, 0);
    const device_render_state_guard depthWrites(D3DRS_ZWRITEENABLE, 0);
    const device_stage_state_guard modulate(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    const texture_stage_guard texture;
    const fvf_guard vertexFormat;

    for (const auto& plane : planes_) {
        if (!plane || plane->time < 0)
            continue;
        const device_render_state_guard added(D3DRS_DESTBLEND, D3DBLEND_ONE);
        plane->Draw();
    }
    if (imageB_)
        DrawImage({&imageB_, &scaleB_, &offsetB_, &trailB_, &trailScaleB_});
    DrawImage({&imageA_, &scaleA_, &offsetA_, &trailA_, &trailScaleA_});
    return true;
}

void CCutIn::DrawImage(const Image& image) const
{
    const D3DTexture& texture = **image.texture;
    if (texture.sourceHeight == 0)
        return;
    const float aspect = static_cast<float>(texture.sourceWidth) / texture.sourceHeight;
    const Vec2 size = back_buffer_size();
    const D3DVIEWPORT9& view = D3DApp::Device().GetViewport();
    const Vec2 screenCentre{size.x / 2 + view.X, size.y / 2 + view.Y};
    const float fade = fadeA_ < 0.5f ? 1 : 2 - 2 * fadeA_;
    // A mirrored image is drawn with its texture turned over, so that culling keeps it.
    const RECTF window = mirror_ ? RECTF{1, 0, 0, 1} : RECTF{0, 0, 1, 1};

    for (int k = trail_length - 1; k >= 0; --k) {
        const Vec2 scale{(*image.scales)[k].x * image.scale->x * screenScale_,
                         (*image.scales)[k].y * image.scale->y * screenScale_};
        const float halfHeight = scale.y * image_half_height;
        const float halfWidth = scale.x * image_half_height * aspect;
        const Vec3& at = (*image.positions)[k];
        const float x = at.x + scale.x * image.offset->x + screenCentre.x;
        const float y = at.y + scale.y * image.offset->y + screenCentre.y;
        const RECTF pixels{std::trunc(x - halfWidth), std::trunc(y - halfHeight),
                           std::trunc(x + halfWidth), std::trunc(y + halfHeight)};

        const float age = static_cast<float>(trail_length - k) / trail_length;
        const float alpha = 255 * age * opacity_ * fade * (k == 0 ? 1 : 0.4f);
        const D3DCOLOR color = pack_color({tint_.x + (1 - tint_.x) * age,
                                           tint_.y + (1 - tint_.y) * age,
                                           tint_.z + (1 - tint_.z) * age, alpha / 255});
        const auto quad = MakeScreenQuad(pixels, window, color);
        D3D_DrawTexturedUP(&texture, pellmar::graphic::screen_vertex_t::fvf, quad.data(),
                           sizeof(quad[0]));
        if (fadeA_ > 0) {
            const device_stage_state_guard added(0, D3DTSS_COLOROP, D3DTOP_ADD);
            const int grey = static_cast<int>(fadeA_ * 255);
            const D3DCOLOR white = with_alpha(D3DCOLOR_XRGB(grey, grey, grey), alpha_of(color));
            const auto flash = MakeScreenQuad(pixels, window, white);
            D3D_DrawTexturedUP(&texture, pellmar::graphic::screen_vertex_t::fvf, flash.data(),
                               sizeof(flash[0]));
        }
    }
}

void fx_cutin_layout(CCutIn& cutIn, const Vec3& entry, const std::optional<Vec3>& exit)
{
    cutIn.Layout(entry, exit);
}

CCutIn& fx_cutin_scaled(int imageId, int letter, float scale, int side, bool longSound)
{
    const SpawnClass2Scope second(true, SpawnClass2Scope::Afterwards::clear);
    return *new CCutIn({.imageId = imageId,
                        .letter = letter,
                        .scale = {scale, scale},
                        .mirror = side < 0,
                        .longSound = longSound});
}

} // namespace efEffect
