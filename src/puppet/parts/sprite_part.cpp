#include "puppet/parts/sprite_part.h"

#include "adv/sprite/sprite.h"
#include "corex/random.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/view_state.h"
#include "device/graphics/render_node.h"
#include "device/graphics/vertices.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace pellmar::puppet {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;
constexpr std::uint32_t loop_flags = 0x418;
constexpr std::uint32_t once_flags = 0x408;
constexpr std::uint32_t play_bits = SpriteFlags::kPlaying | SpriteFlags::kLoop;

/// The camera's yaw as images see it; the battle's camera never turns them.
constexpr float camera_yaw = 0.0f;

double wrap(double angle)
{
    const double wrapped = std::fmod(angle, two_pi);
    return wrapped < 0 ? wrapped + two_pi : wrapped;
}

int sector(double angle, double width, int count, int shift)
{
    const int k = static_cast<int>(std::floor(angle / width));
    return ((shift + k) % count + count) % count;
}

/// What the variant of mode 2 is for each of eight sectors, and whether it is mirrored; -1 keeps
/// the mirror as it was.
struct two_way_t {
    int variant;
    int mirrored;
};
constexpr two_way_t two_ways[8] = {{1, -1}, {1, 0}, {1, 0}, {3, 0},
                                   {3, -1}, {3, 1}, {1, 1}, {1, 1}};

/// Fog disabled for a scope, and the sprite told so.
class fog_guard_t {
public:
    explicit fog_guard_t(ISprite& image) : image_(image)
    {
        if (platform::GraphicsDevice* device = D3DApp::GetDevice()) {
            saved_ = device->GetRenderState(D3DRS_FOGENABLE);
            device->SetRenderState(D3DRS_FOGENABLE, 0);
        }
        image_.SetFlag(SpriteFlags::kShown, true);
    }
    ~fog_guard_t()
    {
        image_.SetFlag(SpriteFlags::kShown, false);
        if (platform::GraphicsDevice* device = D3DApp::GetDevice(); device && saved_)
            device->SetRenderState(D3DRS_FOGENABLE, *saved_);
    }
    fog_guard_t(const fog_guard_t&) = delete;
    fog_guard_t& operator=(const fog_guard_t&) = delete;

    bool read() const { return saved_.has_value(); }
    std::uint32_t fog_was() const { return saved_.value_or(0); }

private:
    ISprite& image_;
    std::optional<std::uint32_t> saved_;
};

/// How far the fog has let an image through, when it is fogged at all.
std::optional<float> fog_factor(const ISprite& image, bool fogged, const fog_guard_t& fog)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    // The field fogs by the table, where a vertex mode would do as well. A floor without fog
    // switches fog off and leaves the last floor's mode and distances behind: those must not
    // fade the figures of a clear floor, so fog that was off fades nothing.
    const bool linear = device && (device->GetRenderState(D3DRS_FOGVERTEXMODE) == D3DFOG_LINEAR ||
                                   device->GetRenderState(D3DRS_FOGTABLEMODE) == D3DFOG_LINEAR);
    if (!fogged || !fog.read() || !fog.fog_was() || !linear)
        return std::nullopt;
    const float start = device->GetRenderStateFloat(D3DRS_FOGSTART);
    const float end = device->GetRenderStateFloat(D3DRS_FOGEND);
    if (!(end > start))
        return std::nullopt;
    const float distance = D3DXVec3Length(graphic::view_state().eye - image.position);
    return (end - distance) / (end - start);
}

} // namespace

bool choose_direction(direction_state_t& state, float facing, float view_offset, float view)
{
    state.last_facing = facing;
    state.last_offset = view_offset;
    state.last_view = view;
    const double angle = double(facing) - view + view_offset;
    bool mirrored = state.mirrored;
    switch (state.mode) {
    case 0:
    case 1: {
        state.variant = 0;
        const double d = wrap(angle);
        if (mirrored)
            mirrored = d >= 6.0213861 || d < 3.4033921;
        else
            mirrored = 0.2617994 <= d && d < 2.8797934;
        break;
    }
    case 3: {
        const int k = sector(wrap(angle + std::numbers::pi / 4), std::numbers::pi / 2, 4, 2);
        state.variant = 2 * k;
        mirrored = state.variant > 4;
        if (mirrored)
            state.variant = 8 - state.variant;
        break;
    }
    default: {
        const int k = sector(wrap(angle + std::numbers::pi / 8), std::numbers::pi / 4, 8, 4);
        if (state.mode == 4) {
            mirrored = k > 4;
            state.variant = mirrored ? 8 - k : k;
        } else {
            state.variant = two_ways[k].variant;
            if (two_ways[k].mirrored >= 0)
                mirrored = two_ways[k].mirrored;
        }
        break;
    }
    }
    state.mirrored = mirrored;
    return mirrored;
}

std::string variant_name(std::string_view motion, int digit, bool numbered)
{
    std::string name(motion);
    name += numbered ? "_0" : "_";
    name += static_cast<char>('0' + digit);
    return name;
}

sprite_t::sprite_t(std::unique_ptr<ISprite> image, bool numbered)
    : image_(std::move(image)), numbered_(numbered)
{
    if (image_) {
        image_->SetFlag(SpriteFlags::kShown, false);
        image_->manualUpdate = true;
    }
}

sprite_t::sprite_t(const sprite_t& source)
    : holder_t(source), numbered_(source.numbered_), direction_(source.direction_),
      loops_left_(source.loops_left_), fogged_(source.fogged_), deferred_(source.deferred_)
{
    playing_ = false;
    if (source.image_) {
        image_ = std::make_unique<ISprite>();
        source.image_->CloneInto(*image_);
        // The source's end callback calls back into the source part, which may be gone by the
        // time the copy's motion ends; the copy sets its own when it plays.
        image_->onEnd = nullptr;
    }
}

sprite_t::~sprite_t() = default;

std::unique_ptr<holder_t> sprite_t::clone() const
{
    return std::make_unique<sprite_t>(*this);
}

void sprite_t::collect_image(resource_list_t& list) const
{
    if (image_ && image_->data)
        list.push_back(image_->data);
}

double sprite_t::directed_motion_length(const string_t& name) const
{
    if (!image_)
        return 0;
    for (const int digit : {1, 2, 3, 4, 0})
        if (const AnimationRecord* record =
                image_->FindAnimationRecord(variant_name(name.view(), digit, numbered_)))
            return record->seconds();
    return 0;
}

double sprite_t::motion_length(const string_t& name) const
{
    const AnimationRecord* record = image_ ? image_->FindAnimationRecord(name.view()) : nullptr;
    return record ? record->seconds() : 0;
}

const AnimationRecord* sprite_t::select_motion(const string_t& name)
{
    if (!image_)
        return nullptr;
    bool has[5];
    for (int digit = 0; digit < 5; ++digit)
        has[digit] = image_->FindAnimation(variant_name(name.view(), digit, numbered_)) >= 0;
    const int mode = has[0] && has[1] && has[2] && has[3] && has[4] ? 4
                     : has[1] && has[3]                             ? 2
                     : has[0] && has[2] && has[4]                   ? 3
                     : has[0]                                       ? 1
                                                                    : 0;
    if (mode != direction_.mode)
        direction_.variant = -1;
    direction_.mode = mode;
    direction_.motion = name;
    mirror_needed_ = choose_direction(direction_, facing, view_offset, camera_yaw);
    if (mode == 0)
        return image_->FindAnimationRecord(name.view());
    return image_->FindAnimationRecord(variant_name(name.view(), direction_.variant, numbered_));
}

bool sprite_t::start(const AnimationRecord* record, double seconds, std::uint32_t flags)
{
    playing_ = true;
    const std::uint32_t kept = image_->flags & ~(play_bits | 0x400);
    if (!image_->Play(record, seconds, kept | flags)) {
        stop_motion();
        return false;
    }
    return true;
}

void sprite_t::end_play()
{
    image_->onEnd = nullptr;
    image_->flags &= ~play_bits;
    playing_ = false;
}

namespace {

/// Idle pictures begin their loops at a random point, drawn from an engine of their own so that
/// they take nothing from the draws that effects and scripts make.
xorshift32_t& phase_engine()
{
    static xorshift32_t engine(random_seed32());
    return engine;
}

} // namespace

bool sprite_t::loop_motion(const string_t& name, double /*blend*/, bool random_phase)
{
    const AnimationRecord* record = select_motion(name);
    if (!record)
        return false;
    image_->onEnd = nullptr;
    const double length = record->seconds();
    double from = 0;
    if (random_phase && length > 0 && std::isfinite(length))
        from = length * Xorshift::uniform_float(phase_engine(), 0.0f, 0.75f);
    return start(record, from, loop_flags);
}

bool sprite_t::loop_motion_at(const string_t& name, double /*blend*/, double from)
{
    const AnimationRecord* record = select_motion(name);
    if (!record) {
        stop_motion();
        return false;
    }
    image_->onEnd = nullptr;
    return start(record, loop_position(record->seconds(), from), loop_flags);
}

bool sprite_t::play_motion(const string_t& name, double /*blend*/, double from, int count)
{
    const AnimationRecord* record = select_motion(name);
    if (!record)
        return false;
    const double length = record->seconds();
    const motion_start_t left = normalize_start(length, from, count);
    if (left.count > 0 && length > left.start) {
        loops_left_ = left.count;
        image_->onEnd = [this](ISprite&, double) {
            if (--loops_left_ <= 0)
                end_play();
            return true;
        };
        if (!start(record, left.start, loop_flags))
            return false;
        image_->Advance(DBL_MIN);
        return true;
    }
    // Nothing is left to play: the end pose shows at once.
    image_->onEnd = [this](ISprite&, double) {
        end_play();
        return true;
    };
    if (!start(record, 0, once_flags))
        return false;
    image_->Advance(std::nextafter(length, DBL_MAX));
    return true;
}

void sprite_t::stop_motion()
{
    if (image_) {
        image_->onEnd = nullptr;
        image_->flags &= ~play_bits;
    }
    playing_ = false;
}

void sprite_t::advance(double seconds)
{
    if (!image_)
        return;
    image_->Advance(playing_ ? seconds : 0);
}

void sprite_t::prepare(const look_t& look)
{
    if (!image_)
        return;
    const bool differs = !(facing == direction_.last_facing) ||
                         !(view_offset == direction_.last_offset) ||
                         !(camera_yaw == direction_.last_view);
    const int variant = direction_.variant;
    if (differs)
        mirror_needed_ = choose_direction(direction_, facing, view_offset, camera_yaw);
    if (differs && direction_.mode != 0 && direction_.variant != variant) {
        // The motion turns without starting again.
        const AnimationRecord* record = image_->FindAnimationRecord(
            variant_name(direction_.motion.view(), direction_.variant, numbered_));
        // A stopped picture, or the end pose of a motion played once, turns too. The playing bit
        // is raised only for the update that shows the new direction's frame; a motion that was
        // playing keeps it, since without it the picture would stand still from its first turn.
        if (record) {
            auto on_end = std::move(image_->onEnd);
            image_->onEnd = nullptr;
            const bool was_playing = (image_->flags & SpriteFlags::kPlaying) != 0;
            const double length = record->seconds();
            const double at = length > 0 ? std::fmod(image_->totalTime, length) : 0;
            image_->Play(record, at, image_->flags | SpriteFlags::kPlaying);
            image_->Advance(0);
            image_->SetFlag(SpriteFlags::kPlaying, was_playing);
            image_->onEnd = std::move(on_end);
        }
    }
    image_->SetFlag(SpriteFlags::kExact, !std::isnan(look.bias));
    image_->color = look.color;
    image_->position = look.spot.point;
    image_->scale = {look.spot.scale.x, look.spot.scale.y, 1};
    standing_ = look.standing;
    pull_ = look.pull;
    image_->SetFlag(SpriteFlags::kMirrorX, mirror());
    image_->rotation = mirror() ? -look.angle : look.angle;
    image_->pivotHeight = look.lift;
}

void sprite_t::draw_faded(int mode)
{
    const fog_guard_t fog(*image_);
    const std::optional<float> factor = fog_factor(*image_, fogged_, fog);
    if (!factor) {
        image_->Draw(mode);
        return;
    }
    const D3DCOLOR color = image_->color;
    const int alpha = color >> 24;
    const double faded = std::max(0.0, std::trunc(alpha * *factor + 0.5));
    image_->color = (std::min<std::uint32_t>(alpha, static_cast<std::uint32_t>(faded)) << 24) |
                    (color & 0xFFFFFF);
    image_->Draw(mode);
    image_->color = color;
}

namespace {

/// The pixels that the image's main cells cover, within the viewport.
RECT covered_rect(const ISprite& image, const D3DVIEWPORT9& viewport)
{
    std::vector<RECTF> rects;
    image.GetScreenRects(SpriteBlend::kMain, rects);
    image.GetScreenRects(SpriteBlend::kOverlay, rects);
    RECT covered{0, 0, 0, 0};
    if (rects.empty())
        return covered;
    RECTF all = rects.front();
    for (const RECTF& rect : rects) {
        all.left = std::min(all.left, rect.left);
        all.top = std::min(all.top, rect.top);
        all.right = std::max(all.right, rect.right);
        all.bottom = std::max(all.bottom, rect.bottom);
    }
    const auto left = static_cast<std::int32_t>(viewport.X);
    const auto top = static_cast<std::int32_t>(viewport.Y);
    covered.left = std::max(left, static_cast<std::int32_t>(std::floor(all.left)));
    covered.top = std::max(top, static_cast<std::int32_t>(std::floor(all.top)));
    covered.right = std::min(left + static_cast<std::int32_t>(viewport.Width),
                             static_cast<std::int32_t>(std::ceil(all.right)));
    covered.bottom = std::min(top + static_cast<std::int32_t>(viewport.Height),
                              static_cast<std::int32_t>(std::ceil(all.bottom)));
    return covered;
}

} // namespace

void sprite_t::draw_fogged(float factor)
{
    using graphic::device_render_state_guard;
    platform::GraphicsDevice& device = D3DApp::Device();
    const RECT rect = covered_rect(*image_, device.GetViewport());
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    {
        const graphic::scissor_guard only(rect);
        device.Clear(D3DCLEAR_STENCIL, 0, 1.0f, 0);
    }
    const D3DCOLOR color = image_->color;
    const std::uint32_t alpha = color >> 24;
    const device_render_state_guard reference(D3DRS_ALPHAREF);
    const std::uint32_t lowered = alpha == 0 ? 0 : alpha - 1;
    if (lowered < device.GetRenderState(D3DRS_ALPHAREF))
        device.SetRenderState(D3DRS_ALPHAREF, lowered);
    const device_render_state_guard stencil(D3DRS_STENCILENABLE, 1);
    const device_render_state_guard mask(D3DRS_STENCILMASK, 0xFFFFFFFF);
    const device_render_state_guard write_mask(D3DRS_STENCILWRITEMASK, 0xFFFFFFFF);
    const device_render_state_guard fail(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    const device_render_state_guard depth_fail(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    const device_render_state_guard stencil_ref(D3DRS_STENCILREF, 1);
    const device_render_state_guard pass(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    const device_render_state_guard function(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    // The opaque texels mark the stencil; the soft edges, faded, are drawn around them.
    device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device.SetRenderState(D3DRS_ZWRITEENABLE, 1);
    image_->Draw(SpriteBlend::kMain);
    image_->Draw(SpriteBlend::kOverlay);
    device.SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    device.SetRenderState(D3DRS_STENCILFUNC, D3DCMP_NOTEQUAL);
    device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL);
    device.SetRenderState(D3DRS_ZWRITEENABLE, 0);
    const double faded = std::max(0.0, std::trunc(alpha * factor + 0.5));
    image_->color = (std::min<std::uint32_t>(alpha, static_cast<std::uint32_t>(faded)) << 24) |
                    (color & 0xFFFFFF);
    image_->Draw(SpriteBlend::kMain);
    image_->Draw(SpriteBlend::kOverlay);
    image_->color = color;

    // The fog over the marked texels.
    const D3DCOLOR fog = device.GetRenderState(D3DRS_FOGCOLOR);
    const std::uint32_t fog_alpha = fog >> 24;
    const double veil = std::max(0.0, std::trunc((1 - factor) * fog_alpha * alpha / 255 + 0.5));
    const D3DCOLOR colour = (std::min<std::uint32_t>(fog_alpha, static_cast<std::uint32_t>(veil))
                             << 24) |
                            (fog & 0xFFFFFF);
    const device_render_state_guard equal(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    const device_render_state_guard no_test(D3DRS_ALPHATESTENABLE, 0);
    const device_render_state_guard no_depth(D3DRS_ZENABLE, 0);
    const device_render_state_guard no_cull(D3DRS_CULLMODE, D3DCULL_NONE);
    const device_render_state_guard no_specular(D3DRS_SPECULARENABLE, 0);
    const device_render_state_guard no_light(D3DRS_LIGHTING, 0);
    const graphic::texture_stage_guard no_texture(0);
    const graphic::fvf_guard fvf(graphic::tl_vertex_t::fvf);
    const float l = rect.left - 0.5f, t = rect.top - 0.5f;
    const float r = rect.right - 0.5f, b = rect.bottom - 0.5f;
    const graphic::tl_vertex_t quad[4] = {
        {l, t, 0, 1, colour}, {r, t, 0, 1, colour}, {r, b, 0, 1, colour}, {l, b, 0, 1, colour}};
    device.DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(quad[0]));
}

void sprite_t::draw_main(int opacity, const render_param_t& puppet)
{
    using graphic::device_render_state_guard;
    std::optional<graphic::auto_invert_texture01_t> negative;
    if (puppet.inverted())
        negative.emplace();
    const device_render_state_guard reference(D3DRS_ALPHAREF, opacity == 255 ? 0x80 : 0xF7);
    const device_render_state_guard blending(D3DRS_ALPHABLENDENABLE, 1);
    const device_render_state_guard testing(D3DRS_ALPHATESTENABLE, 1);
    const device_render_state_guard function(D3DRS_ALPHAFUNC);
    const device_render_state_guard depth(D3DRS_ZWRITEENABLE);
    const fog_guard_t fog(*image_);
    if (const std::optional<float> factor = fog_factor(*image_, fogged_, fog)) {
        draw_fogged(*factor);
        return;
    }
    platform::GraphicsDevice& device = D3DApp::Device();
    // The opaque texels write depth; the soft edges are blended over without.
    device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device.SetRenderState(D3DRS_ZWRITEENABLE, 1);
    image_->Draw(SpriteBlend::kMain);
    image_->Draw(SpriteBlend::kOverlay);
    device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESSEQUAL);
    device.SetRenderState(D3DRS_ZWRITEENABLE, 0);
    image_->Draw(SpriteBlend::kMain);
    image_->Draw(SpriteBlend::kOverlay);
}

void sprite_t::draw(const render::pass_t& pass, int opacity, const render_param_t& puppet)
{
    if (opacity == 0 || !image_ || !D3DApp::GetDevice())
        return;
    if (!pellmar::graphic::view_state().upside_down || pull_ == 0) {
        draw_pass(pass, opacity, puppet);
        return;
    }
    // A mirror's eye is the camera's, mirrored: the figure comes nearer to that one.
    const D3DXVECTOR3 position = image_->position;
    const D3DXVECTOR3 scale = image_->scale;
    D3DXVECTOR3 point = standing_.point;
    float share = 1;
    if (pellmar::graphic::camera_pull(point, share, pull_)) {
        image_->position = point;
        image_->scale = {standing_.scale.x * share, standing_.scale.y * share, scale.z};
    }
    draw_pass(pass, opacity, puppet);
    image_->position = position;
    image_->scale = scale;
}

void sprite_t::draw_pass(const render::pass_t& pass, int opacity, const render_param_t& puppet)
{
    switch (pass.number) {
    case 1:
        if (!deferred_)
            draw_main(opacity, puppet);
        break;
    case 3: draw_faded(SpriteBlend::kDarken); break;
    case 5: {
        if (deferred_) {
            const graphic::blend_guard blend(*graphic::raw_blend_t::preset(1));
            draw_main(opacity, puppet);
        }
        if (!puppet.has_render_param()) {
            draw_faded(SpriteBlend::kAdd);
            break;
        }
        const spot_t spot = puppet.render_param();
        const D3DXVECTOR3 position = image_->position;
        const D3DXVECTOR3 scale = image_->scale;
        image_->position = spot.point;
        image_->scale = {spot.scale.x, spot.scale.y, scale.z};
        draw_faded(SpriteBlend::kAdd);
        image_->position = position;
        image_->scale = scale;
        break;
    }
    case 6: {
        const fog_guard_t fog(*image_);
        image_->Draw(SpriteBlend::kInvert);
        break;
    }
    default: break;
    }
}

} // namespace pellmar::puppet
