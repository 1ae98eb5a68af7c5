#include "core/nodes/draw.h"

#include "corex/app_settings.h"
#include "device/graphics/defaults.h"
#include "device/graphics/guards.h"

#include <cmath>

namespace pellmar::draw {

namespace {

std::uint32_t order_changes = 0;

bool only_translates(const D3DXMATRIX& m)
{
    return m._11 == 1.0f && m._12 == 0.0f && m._21 == 0.0f && m._22 == 1.0f;
}

shared_matrix_t make_placement(float scale, float x, float y)
{
    if (scale == 1.0f && x == 0.0f && y == 0.0f)
        return graphic::identity_matrix();
    auto matrix = std::make_shared<D3DXMATRIX>(*graphic::identity_matrix());
    matrix->_11 = matrix->_22 = scale;
    matrix->_41 = x;
    matrix->_42 = y;
    return matrix;
}

/// The same object from frame to frame, so that the products cached by the nodes stay good.
const shared_matrix_t& screen_matrix()
{
    static shared_matrix_t matrix = graphic::identity_matrix();
    const auto scale = static_cast<float>(AppSettings.display_scale);
    const auto left = static_cast<float>(AppSettings.view_rect.left);
    const auto top = static_cast<float>(AppSettings.view_rect.top);
    if (matrix->_11 != scale || matrix->_41 != left || matrix->_42 != top)
        matrix = make_placement(scale, left, top);
    return matrix;
}

} // namespace

shared_matrix_t make_translation(float x, float y)
{
    return make_placement(1.0f, x, y);
}

context_t::context_t() : transform(graphic::identity_matrix()), blend(graphic::blend_id::alpha) {}

context_t context_t::for_screen(core::core_t* core)
{
    context_t context = context_t().transformed(screen_matrix());
    context.core = core;
    return context;
}

context_t context_t::transformed(const shared_matrix_t& bone) const
{
    const shared_matrix_t& identity = graphic::identity_matrix();
    if (!bone || bone == identity)
        return *this;
    context_t inner = *this;
    inner.transform =
        transform == identity ? bone : std::make_shared<D3DXMATRIX>(*bone * *transform);
    inner.snap = only_translates(*inner.transform);
    return inner;
}

void node_t::set_draw_priority(std::int32_t priority, float key)
{
    if (std::isnan(key))
        key = 1.0f;
    if (priority == priority_ && key == key_)
        return;
    priority_ = priority;
    key_ = key;
    ++order_changes;
}

void container_t::prepare(const context_t& context)
{
    for_each_growing([&](const auto& node) { node->prepare(context); });
    sort_if_changed();
}

void container_t::draw(const context_t& context, std::int32_t first, std::int32_t last)
{
    for_each([&](const auto& node) {
        if (node->draw_priority() >= first && node->draw_priority() <= last)
            node->draw(context);
    });
}

void container_t::sort_if_changed()
{
    const auto lies_under = [](const node_t& a, const node_t& b) {
        if (a.draw_priority() != b.draw_priority())
            return a.draw_priority() < b.draw_priority();
        return a.draw_key() > b.draw_key();
    };
    const std::uint32_t changes = insertions() + order_changes;
    if (changes != sorted_at_ && sort(lies_under))
        sorted_at_ = changes;
}

has_bone_t::has_bone_t(std::int32_t priority, float key)
    : node_t(priority, key), bone(graphic::identity_matrix())
{
}

void has_bone_t::prepare(const context_t& parent)
{
    prepare_self(inner_context(parent));
}

void has_bone_t::draw(const context_t& parent)
{
    const context_t context = inner_context(parent);
    if (context.blend == parent.blend)
        return draw_self(context);
    const graphic::blend_guard guard(*graphic::raw_blend_ex_t::preset(context.blend));
    draw_self(context);
}

context_t has_bone_t::inner_context(const context_t& parent)
{
    if (bone != cached_bone_ || parent.transform != cached_parent_) {
        cached_ = parent.transformed(bone);
        cached_bone_ = bone;
        cached_parent_ = parent.transform;
    }
    cached_.opacity = parent.opacity * opacity;
    cached_.blend = blend == inherit_blend ? parent.blend : blend;
    cached_.core = parent.core;
    return cached_;
}

} // namespace pellmar::draw
