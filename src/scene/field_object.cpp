#include "scene/field_object.h"

#include "adv/sprite/sprite.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/files/game_path.h"
#include "device/graphics/application.h"
#include "device/graphics/defaults.h"
#include "device/graphics/guards.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "device/model/object.h"
#include "effect/effect_system.h"
#include "field/effect_groups.h"
#include "field/field_map.h"
#include "field/material.h"
#include "field/render/shared_state.h"
#include "field/text/material_text.h"
#include "scene/current_field.h"

#include <utility>

namespace ostrand {

namespace graphic = pellmar::graphic;

namespace {

constexpr D3DCOLOR black = 0xFF000000;

using namespace field_passes;

/// Characters are cut out above this alpha in their first pass.
constexpr std::uint32_t body_alpha_reference = 96;

/// A relative field path goes through the mesh folder.
std::u16string mesh_path(std::u16string_view path)
{
    return resolve_file_name(file_row::mesh, path);
}

/// Loads pictures at the field's reduced size for a scope.
class field_reduction_scope {
public:
    field_reduction_scope() : usual_(std::exchange(texture_reduction_divisor, FieldReduceDivisor()))
    {
    }
    ~field_reduction_scope() { texture_reduction_divisor = usual_; }

private:
    std::uint32_t usual_;
};

void for_each_object(const std::function<void(CObject&)>& visit)
{
    for (const auto& object : SceneObjects.snapshot())
        visit(*object);
}

void draw_objects(int pass)
{
    for_each_object([&](CObject& object) { object.DrawPass(pass, 1); });
}

} // namespace

CFieldObj::CFieldObj()
{
    ApplyDesc(ObjectDesc::Init(ObjectDesc::field));
}

CFieldObj::~CFieldObj()
{
    Release();
}

bool CFieldObj::LoadSettings(std::u16string_view field_path)
{
    std::u16string path = mesh_path(field_path);
    const std::size_t dot = path.rfind(u'.');
    const std::size_t slash = path.find_last_of(u"\\/");
    if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
        path.erase(dot);
    path += u"_env.txt";
    CurrentFieldSettings = FieldSettings();
    if (CurrentFieldSettings.Load(path))
        return true;
    CurrentFieldSettings = FieldSettings();
    return false;
}

void CFieldObj::Release()
{
    maps.clear();
}

bool CFieldObj::Load(std::u16string_view path)
{
    Release();
    const std::u16string full = mesh_path(path);
    std::shared_ptr<CFieldMap> map;
    {
        const field_reduction_scope reduced;
        map = CFieldMap::Create(full);
    }
    if (!map)
        return false;
    // An animated field plays its first set from the start.
    if (D3DObject* object = map->model->object().get(); object && object->controller())
        object->SetAnimation(0.0, 0);
    map->name = full;
    maps.push_back(std::move(map));
    return true;
}

std::shared_ptr<CFieldMap> CFieldObj::AddMap(std::u16string_view path, const D3DXMATRIX& world)
{
    auto map = std::make_shared<CFieldMap>();
    const std::u16string full = mesh_path(path);
    {
        const field_reduction_scope reduced;
        if (!map->LoadModelWithExtend(full, nullptr, &world))
            return nullptr;
    }
    map->name = full;
    maps.push_back(map);
    return map;
}

void CFieldObj::Update(double seconds)
{
    if (!is(ObjectFlags::active) || maps.empty())
        return;
    const double step = speed * seconds;
    CurrentFieldSettings.camera_shake = shake;
    CFieldMap::AdvanceAll(step);
    AdvanceEffects(step);
}

bool CFieldObj::Renders() const
{
    return is(ObjectFlags::visible) && !maps.empty() && D3DApp::GetDevice();
}

void CFieldObj::Render(const RECT* rect, const D3DTexture* destination)
{
    if (!Renders())
        return;
    // Without a rectangle the scene fills the whole back buffer.
    const D3DVIEWPORT9 whole = graphic::default_viewport();
    const RECT r = rect ? *rect
                        : RECT{0, 0, static_cast<std::int32_t>(whole.Width),
                               static_cast<std::int32_t>(whole.Height)};
    D3DVIEWPORT9 viewport = whole;
    viewport.X = r.left;
    viewport.Y = r.top;
    viewport.Width = r.right - r.left;
    viewport.Height = r.bottom - r.top;
    if (r.left != 0 || r.top != 0) {
        D3DApp::SetViewport(graphic::default_viewport());
        D3DApp::Device().Clear(D3DCLEAR_TARGET, black);
    }
    D3DApp::SetViewport(viewport);

    FieldSettings& settings = CurrentFieldSettings;
    settings.perspective.aspect =
        static_cast<float>(viewport.Width) / static_cast<float>(viewport.Height);
    D3DApp::SetPerspective(settings.perspective.fieldOfView, settings.perspective.aspect,
                           settings.perspective.nearZ, settings.perspective.farZ);
    settings.ApplyView();

    {
        const graphic::state_guard_3d_t guard;
        settings.ApplyLights();
        settings.ApplyAmbient();
        D3DApp::Device().SetRenderState(D3DRS_SPECULARENABLE, settings.specular);
        settings.ApplyFog();
        // The sprites that the scene draws note it afresh in this frame.
        ISprite::UpdateAll(0);
        PrepareEffects();

        auto previous = CFieldMap::SetPassCallback(
            [this](int event, std::uint32_t pass_mask) { return on_pass(event, pass_mask); });
        // The field's own first map, rather than whichever was made first: after a field is loaded
        // again, a character's map comes before it, and the shadows would fall on the character's
        // box and the sky move with its clock.
        CFieldMap::Render(destination, &settings, &r, maps.front().get());
        CFieldMap::SetPassCallback(std::move(previous));
    }
    // What is drawn over the scene finds the device flat and blended.
    auto& device = D3DApp::Device();
    device.SetRenderState(D3DRS_ALPHATESTENABLE, false);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (const D3DRENDERSTATETYPE off :
         {D3DRS_FOGENABLE, D3DRS_LIGHTING, D3DRS_SPECULARENABLE, D3DRS_ZENABLE, D3DRS_ZWRITEENABLE})
        device.SetRenderState(off, false);
    D3DApp::SetViewport(viewport);
}

bool CFieldObj::on_pass(int event, std::uint32_t pass_mask)
{
    if (pass_mask & MaterialFlags::shadows)
        return true;
    const graphic::world_transform_guard world;
    D3DApp::SetTransform(D3DTS_WORLD, D3DXMATRIX());
    if (!OnRenderPass(event, pass_mask))
        return true;
    switch (event) {
    case after(MaterialBlend::alpha0): EffectDrawLayer(effect_group::on_ground); break;
    case after(MaterialBlend::alpha): draw_bodies(); break;
    case after(MaterialBlend::add0): EffectDrawLayer(effect_group::add_on_ground); break;
    case after(MaterialBlend::add):
        draw_objects(2);
        EffectDrawLayer(effect_group::add);
        break;
    case after(MaterialBlend::sub):
        for_each_object([](CObject& object) {
            object.DrawPass(3, 1);
            object.Draw();
        });
        EffectDrawLayer(effect_group::subtract);
        break;
    case CFieldMap::kFrameEnds: {
        const graphic::state_guard_t flat;
        EffectDrawLayer(effect_group::screen);
        break;
    }
    default: break;
    }
    return true;
}

/// The characters' solid parts write depth and are cut out; their soft edges follow, blended, and
/// then the blended effects, all without fog. The alpha function is left at less.
void CFieldObj::draw_bodies()
{
    const render_state_guard no_fog(D3DRS_FOGENABLE, false);
    {
        const render_state_guard depth(D3DRS_ZENABLE, true);
        const render_state_guard write_depth(D3DRS_ZWRITEENABLE, true);
        const render_state_guard alpha_test(D3DRS_ALPHATESTENABLE, false);
        const render_state_guard alpha_reference(D3DRS_ALPHAREF);
        EffectDrawLayer(effect_group::cut_out);
        auto& device = D3DApp::Device();
        device.SetRenderState(D3DRS_ALPHATESTENABLE, true);
        device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        device.SetRenderState(D3DRS_ALPHAREF, body_alpha_reference);
        draw_objects(0);
        device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
    }
    draw_objects(1);
    EffectDrawLayer(effect_group::blended);
}

} // namespace ostrand
