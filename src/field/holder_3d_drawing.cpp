#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "field/effect_groups.h"
#include "field/holder_3d.h"

#include <utility>

namespace pellmar::core {

namespace {

constexpr D3DCOLOR black = 0xFF000000;

using namespace field_passes;

/// Installs the field renderer's pass callback for a scope.
class pass_callback_guard {
public:
    explicit pass_callback_guard(CFieldMap::PassCallback callback)
        : previous_(CFieldMap::SetPassCallback(std::move(callback)))
    {
    }
    ~pass_callback_guard() { CFieldMap::SetPassCallback(std::move(previous_)); }

private:
    CFieldMap::PassCallback previous_;
};

} // namespace

using implement_t = has_3d_t::implement_t;

void implement_t::apply_view()
{
    if (!D3DApp::GetDevice())
        return;
    const RECT& view = AppSettings.view_rect;
    D3DVIEWPORT9 viewport = graphic::default_viewport();
    viewport.X = view.left;
    viewport.Y = view.top;
    viewport.Width = view.right - view.left;
    viewport.Height = view.bottom - view.top;
    D3DApp::SetViewport(viewport);

    _FLDPERS& lens = field_.settings.perspective;
    lens.aspect = static_cast<float>(viewport.Width) / static_cast<float>(viewport.Height);
    D3DApp::SetPerspective(lens.fieldOfView, lens.aspect, lens.nearZ, lens.farZ);
    field_.settings.ApplyView();
}

void implement_t::prepare_scene()
{
    const RECT& view = AppSettings.view_rect;
    if (D3DApp::GetDevice() && (view.left != 0 || view.top != 0)) {
        D3DApp::SetViewport(graphic::default_viewport());
        D3DApp::Device().Clear(D3DCLEAR_TARGET, black);
    }
    apply_view();

    const render::context_t context{core_.state().elapsed};
    core_.renderers.render(context);
    ground_nodes.render(context);
    deferred_are_due_ = true;
}

void implement_t::draw_scene(const std::function<void()>& draw_ground_nodes)
{
    if (!D3DApp::GetDevice())
        return;

    FieldSettings& settings = field_.settings;
    const graphic::state_guard_3d_t guard;
    settings.ambient = ambient;
    settings.ApplyLights();
    settings.ApplyAmbient();
    settings.ApplyFog();
    D3DApp::Device().SetRenderState(D3DRS_SPECULARENABLE, settings.specular);
    owner_.prepare_effects();

    const pass_callback_guard callback([&](int event, std::uint32_t pass_mask) {
        if (!(pass_mask & MaterialFlags::shadows)) {
            const graphic::world_transform_guard world;
            draw_stage(event, pass_mask != 0, draw_ground_nodes);
        }
        return true;
    });
    const CFieldMap* const ground = field_.models.empty() ? nullptr : field_.models.front().get();
    CFieldMap::Render(nullptr, &settings, &AppSettings.view_rect, ground, field_.models);
}

void implement_t::draw_stage(int event, bool offscreen,
                             const std::function<void()>& draw_ground_nodes)
{
    switch (event) {
    case after(MaterialBlend::alpha0):
        if (!offscreen)
            draw_ground_nodes();
        ground_nodes.render_pass({render_pass::ground, offscreen});
        draw_pass(render_pass::ground, offscreen);
        owner_.draw_effects(effect_group::on_ground);
        break;
    case after(MaterialBlend::add0): owner_.draw_effects(effect_group::add_on_ground); break;
    case after(MaterialBlend::sub):
        draw_pass(render_pass::subtract, offscreen);
        owner_.draw_effects(effect_group::subtract);
        break;
    case after(MaterialBlend::alpha): draw_bodies(offscreen); break;
    case after(MaterialBlend::add):
        draw_pass(render_pass::trails, offscreen);
        draw_pass(render_pass::add, offscreen);
        owner_.draw_effects(effect_group::add);
        break;
    case after(MaterialBlend::alpha3):
        draw_pass(render_pass::last_blended, offscreen);
        draw_pass(render_pass::marks, offscreen);
        owner_.draw_effects(effect_group::unlit);
        break;
    default: break;
    }
}

void implement_t::draw_bodies(bool offscreen)
{
    {
        const render_state_guard write_depth(D3DRS_ZWRITEENABLE, true);
        {
            const render_state_guard no_fog(D3DRS_FOGENABLE, false);
            owner_.draw_effects(effect_group::cut_out);
        }
        draw_pass(render_pass::bodies, offscreen);
    }
    draw_pass(render_pass::blended, offscreen);
    const render_state_guard no_fog(D3DRS_FOGENABLE, false);
    owner_.draw_effects(effect_group::blended);
}

void implement_t::draw_pass(int number, bool offscreen)
{
    // The effects that follow count on the blending that the stage has set.
    const graphic::blend_guard blend;
    core_.renderers.render_pass({number, offscreen});
}

bool implement_t::on_model_draw(CModel::DrawPhase phase)
{
    frozen_look_.reset();
    if (phase == CModel::DrawPhase::before && is_frozen())
        frozen_look_.emplace();
    return false;
}

} // namespace pellmar::core
