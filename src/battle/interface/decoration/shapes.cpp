#include "battle/interface/decoration/shapes.h"

#include "adv/sprite/sprite.h"
#include "battle/interface/actor/look_table.h"
#include "core/core.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/hresult_text.h"
#include "corex/log.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "device/model/object.h"
#include "field/field_map.h"
#include "platform/math/projection.h"
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace pellmar::Interface {
namespace {

constexpr std::int32_t popup_priority = priority_bits(0x7fff8006);
constexpr std::int32_t figure_priority = priority_bits(0x7fff8011);
constexpr std::uint32_t play_and_loop = 0x18;
constexpr std::uint32_t linear_filter = 2;
constexpr float sprite_natural = 0.575f;
constexpr float model_natural = 0.75f;

std::int32_t alpha_byte(double alpha)
{
    return std::clamp(static_cast<std::int32_t>(alpha * 255.0 + 0.5), 0, 255);
}

float display_scale()
{
    return static_cast<float>(AppSettings.display_scale);
}

const RECT& display_rect()
{
    return AppSettings.view_rect;
}

/// Keeps the texture loader's mip levels for as long as a model loads.
class mip_levels_scope_t {
public:
    mip_levels_scope_t() : saved_(texture_mip_levels)
    {
        texture_mip_levels = AppSettings.MipMap != 0 ? 3 : 1;
    }
    mip_levels_scope_t(const mip_levels_scope_t&) = delete;
    mip_levels_scope_t& operator=(const mip_levels_scope_t&) = delete;
    ~mip_levels_scope_t() { texture_mip_levels = saved_; }

private:
    std::uint32_t saved_;
};

/// The first of the standing motions that the model has; each that it lacks, or that will not
/// start, is logged once with what went wrong.
void start_standing(D3DObject& object)
{
    for (const char* name : {"STAND", "MOVE", "STOP"}) {
        const int index = object.GetAnimationIndex(name);
        const HRESULT result =
            index != D3DObject::no_animation ? object.SetAnimation(0.0, index) : E_FAIL;
        if (SUCCEEDED(result))
            return;
        debug_printf(u"%S: %S \"%s:%S\"", u"D3DObject::SetAnimation", GetHResultText(result),
                     object.name().empty() ? u"(no name)" : object.name().c_str(), name);
    }
}

} // namespace

// The sprite

sprite_shape_t::sprite_shape_t(float base_scale) : base_scale(base_scale) {}

sprite_shape_t::~sprite_shape_t() = default;

void sprite_shape_t::set_position(float x, float y)
{
    if (sprite)
        sprite->position = {x, y, 0.0f};
}

void sprite_shape_t::set_scale(float s)
{
    if (sprite)
        sprite->scale = D3DXVECTOR3{1.0f, 1.0f, 1.0f} * (s * base_scale);
}

void sprite_shape_t::set_alpha(double alpha)
{
    if (sprite)
        sprite->color = (sprite->color & 0x00FFFFFFu) |
                        static_cast<D3DCOLOR>(alpha_byte(alpha)) << 24;
}

void sprite_shape_t::draw(const draw::context_t& /*context*/)
{
    if (!sprite || (sprite->color >> 24) == 0)
        return;
    sprite->SetFlag(0x01, true);
    sprite->DrawScreen(true);
    sprite->SetFlag(0x01, false);
}

std::shared_ptr<sprite_shape_t> make_sprite_shape(const actorinf_t& info, core::core_t& core,
                                                  std::int32_t priority)
{
    auto shape = std::make_shared<sprite_shape_t>(info.body_scale * sprite_natural);
    shape->sprite = CreateSprite(format_text(u"unit\\ch%03d", info.chara), 3);
    if (!shape->sprite)
        return shape;
    for (const char* name : {"STAND_1", "RUN_1", "BASIC_1"})
        if (shape->sprite->FindAnimation(name) >= 0 &&
            shape->sprite->PlayByName(name, play_and_loop))
            break;
    shape->sprite->filter = linear_filter;
    core.drawers.push(std::static_pointer_cast<draw::node_t>(shape));
    shape->set_draw_priority(priority, 1.0f);
    return shape;
}

// The model

model_shape_t::model_shape_t(float base_scale) : base_scale(base_scale) {}

model_shape_t::~model_shape_t() = default;

void model_shape_t::set_position(float px, float py)
{
    x = px;
    y = py;
    const RECT& area = display_rect();
    const float span = static_cast<float>(area.bottom - area.top);
    const float c = span == 0.0f ? 1.0f : (py - static_cast<float>(area.top)) / span;
    pitch = D3DXToRadian(30.0f * c - 35.0f);
}

void model_shape_t::set_scale(float s)
{
    scale = s;
}

void model_shape_t::set_alpha(double a)
{
    alpha = alpha_byte(a);
}

void model_shape_t::render(const render::context_t& /*context*/)
{
    const D3DApplication* application = D3DApplication::Get();
    if (!model || !model->object() || application == nullptr)
        return;
    const graphic::world_transform_guard world_transform;
    bool changed = false;
    const auto inverse = D3DXMatrixInverse(application->view);
    D3DXVECTOR3 axes;
    D3DXQUATERNION turn;
    D3DXVECTOR3 eye;
    if (inverse && D3DXMatrixDecompose(axes, turn, eye, *inverse)) {
        const D3DXMATRIX to_clip = application->view * application->projection;
        const D3DXVECTOR3 p1 = D3DXVec3Unproject({x, y, 0.9f}, application->viewport, to_clip);
        const D3DXVECTOR3 p2 = D3DXVec3Unproject({x, y - 64.0f * display_scale(), 0.9f},
                                                 application->viewport, to_clip);
        const float s = base_scale * scale * D3DXVec3Length(p2 - p1) / display_scale() * 2.15f;
        const D3DXMATRIX m = D3DXMatrixScaling(s, s, s) *
                             D3DXMatrixRotationY(std::numbers::pi_v<float> / 4.0f) *
                             D3DXMatrixRotationX(pitch) * D3DXMatrixRotationQuaternion(turn) *
                             D3DXMatrixTranslation(p1);
        if (!world || std::memcmp(&*world, &m, sizeof m) != 0) {
            world = m;
            model->SetWorldMatrix(m);
            model->drawn = true;
            changed = true;
        }
    }
    if (alpha != applied_alpha) {
        applied_alpha = alpha;
        ApplyMeshAlpha(*model->object(), alpha);
        changed = true;
    }
    if (changed)
        model->Advance(0.0);
}

std::shared_ptr<model_shape_t> make_model_shape(const actorinf_t& info, core::core_t& render_core)
{
    auto shape = std::make_shared<model_shape_t>(info.body_scale * model_natural);
    const mip_levels_scope_t mip_levels;
    const std::u16string file = CreateFileName(file_row::mesh, info.model_path());
    const auto holder = CFieldMap::Create(file, true);
    if (!holder || !holder->model || !holder->model->object())
        return shape;
    shape->model = holder->model;
    start_standing(*shape->model->object());
    shape->model->drawn = false;
    render_core.renderers.push(std::static_pointer_cast<render::node_t>(shape));
    return shape;
}

std::shared_ptr<shape_t> make_unit_shape(const actorinf_t& info, core::core_t& draw_core,
                                         core::core_t& render_core)
{
    switch (info.look) {
    case look_kind::model: return make_model_shape(info, render_core);
    case look_kind::sprite: return make_sprite_shape(info, draw_core, popup_priority);
    default: return nullptr;
    }
}

// The camp's figure

puppet_ex::puppet_ex(std::shared_ptr<shape_t> shape, D3DXVECTOR2 anchor)
    : shape_(std::move(shape)), anchor_(anchor)
{
}

void puppet_ex::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    phase_ += 2.0 * state.elapsed;
    if (shape_)
        shape_->set_position(anchor_.x, static_cast<float>(std::sin(phase_) * 5.0 *
                                                               display_scale() +
                                                           anchor_.y));
}

void puppet_ex::set_alpha(double alpha)
{
    if (shape_)
        shape_->set_alpha(alpha);
}

std::shared_ptr<puppet_ex> make_puppet_ex(core::core_t& core, const actorinf_t& info,
                                          D3DXVECTOR2 screen_position, float size, double alpha,
                                          std::shared_ptr<shape_t> shape)
{
    auto figure = std::make_shared<puppet_ex>(std::move(shape), screen_position);
    if (const auto& held = figure->shape()) {
        held->set_position(screen_position.x, screen_position.y);
        held->set_scale(size);
        held->set_alpha(alpha);
    }
    if (info.has(actorinf_t::floats))
        core.advancers.push(std::static_pointer_cast<advancer::node_t>(figure));
    return figure;
}

std::shared_ptr<puppet_t> make_unit_figure(core::core_t& core, std::int32_t look_id,
                                           D3DXVECTOR2 position, float size, double alpha)
{
    const actorinf_t* info = find_actorinf(look_id);
    if (info == nullptr || info->look != look_kind::sprite)
        return nullptr;
    const auto g = static_cast<float>(static_cast<float>(size * static_cast<double>(display_scale())) *
                                      info->body_scale * info->figure_scale);
    const RECT& area = display_rect();
    const D3DXVECTOR2 at{g * info->figure_x + (position.x * display_scale() + area.left),
                         g * info->figure_y + (position.y * display_scale() + area.top)};
    auto shape = make_sprite_shape(*info, core, figure_priority);
    return make_puppet_ex(core, *info, at, g, alpha, std::move(shape));
}

} // namespace pellmar::Interface
