// One frame of the field: the pictures that water needs, the main view, and the glare.

#include "corex/geometry.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "field/render/backdrops.h"
#include "field/render/shared_state.h"

namespace flag = MaterialFlags;

namespace {

constexpr std::uint32_t cut_out_alpha = 0x60;
constexpr std::uint32_t depth_and_stencil = D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;

class FrameDrawer {
public:
    FrameDrawer(const FieldSettings* settings, const CModel* ground)
        : settings_(settings), ground_(ground)
    {
    }

    void Draw(const D3DTexture* destination, const RECT* viewport)
    {
        const auto target = device_.GetRenderTarget();
        SetBaseStates();
        if (shared_.reflection)
            DrawReflection();
        if (shared_.under_water)
            DrawMirrorView(*shared_.under_water, flag::under_water, 0xFFFFFFFF);

        const bool glares = settings_ && shared_.scene;
        D3D_SetRenderTarget(glares ? shared_.scene.get() : destination);
        const RECT area = viewport ? *viewport : device_.GetRenderTarget()->bounds();
        D3DApp::SetViewport({area.left, area.top, area.width(), area.height()});
        DrawBehindModels(area);
        DrawScene();
        if (glares)
            DrawGlare(destination, area, *shared_.scene, shared_.glare.get(),
                      shared_.glare_smears.get(), settings_->glare);

        NotifyFieldPass(CFieldMap::kFrameEnds);
        if (device_.GetRenderTarget() != target)
            device_.SetRenderTarget(target);
    }

private:
    void SetBaseStates()
    {
        device_.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        device_.SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        device_.SetRenderState(D3DRS_ALPHABLENDENABLE, false);
        device_.SetRenderState(D3DRS_ALPHATESTENABLE, false);
        device_.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        device_.SetRenderState(D3DRS_ALPHAREF, cut_out_alpha);
        device_.SetRenderState(D3DRS_ZENABLE, true);
        for (const std::uint32_t stage : {0, 1}) {
            for (const auto operation : {D3DTSS_COLOROP, D3DTSS_ALPHAOP})
                device_.SetTextureStageState(stage, operation,
                                             stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE);
            for (const auto first : {D3DTSS_COLORARG1, D3DTSS_ALPHAARG1})
                device_.SetTextureStageState(stage, first, D3DTA_TEXTURE);
            for (const auto second : {D3DTSS_COLORARG2, D3DTSS_ALPHAARG2})
                device_.SetTextureStageState(stage, second, D3DTA_CURRENT);
        }
    }

    D3DCOLOR ClearColor() const
    {
        if (settings_ && settings_->background.color != 0)
            return settings_->background.color;
        return device_.GetRenderState(D3DRS_FOGENABLE) ? device_.GetRenderState(D3DRS_FOGCOLOR)
                                                       : 0xFF000000;
    }

    void DrawBehindModels(const RECT& area)
    {
        if (!settings_)
            return;
        const bool covered =
            shared_.background && settings_->background.form != BackgroundForm::landscape;
        device_.Clear(covered ? depth_and_stencil : depth_and_stencil | D3DCLEAR_TARGET,
                      settings_->Dimmed(ClearColor()));
        if (shared_.background)
            DrawBackground(area, *shared_.background, *settings_);
    }

    void DrawMirrorView(const D3DTexture& target, std::uint32_t pass, D3DCOLOR clear_color,
                        const std::function<void()>& draw_behind = {})
    {
        const auto depth = device_.GetDepthStencilSurface();
        D3D_SetRenderTarget(&target);
        device_.SetDepthStencilSurface(shared_.mirror_depth);
        device_.Clear(D3DCLEAR_TARGET | depth_and_stencil, clear_color);
        if (draw_behind)
            draw_behind();
        shared_.pass_mask = pass;
        DrawScene();
        shared_.pass_mask = 0;
        device_.SetDepthStencilSurface(depth);
    }

    /// The scene as seen from below the water, upside down, so that it lines up with the main view.
    void DrawReflection()
    {
        const D3DApplication& camera = *D3DApplication::Get();
        const auto [eye, focus, up] = std::tuple(camera.eye, camera.lookAt, camera.up);
        const D3DXMATRIX projection = camera.projection;

        const D3DXPLANE water = D3DXPlaneFromPointNormal(shared_.water_point, shared_.water_normal);
        const D3DXMATRIX mirror = D3DXMatrixReflect(water);
        const auto [axis, slope] =
            rotation_between({0, 1, 0}, D3DXVec3Normalize(shared_.water_normal));
        D3DApp::SetView(
            D3DXVec3TransformCoord(eye, mirror), D3DXVec3TransformCoord(focus, mirror),
            D3DXVec3TransformNormal({0, 1, 0}, D3DXMatrixRotationAxis(axis, 2 * slope)));
        D3DApp::SetTransform(D3DTS_PROJECTION, projection * D3DXMatrixScaling(1, -1, 1));

        const D3DXMATRIX over_water =
            D3DXMatrixRotationAxis(axis, slope) * D3DXMatrixTranslation(shared_.water_point);
        DrawMirrorView(*shared_.reflection, flag::reflect, ClearColor(), [&] {
            if (shared_.sky && settings_)
                DrawSky(*shared_.sky, settings_->sky, over_water, ground_ ? ground_->time : 0);
            device_.SetClipPlane(water);
            device_.SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
        });

        device_.SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
        D3DApp::SetView(eye, focus, up);
        D3DApp::SetTransform(D3DTS_PROJECTION, projection);
    }

    platform::GraphicsDevice& device_ = D3DApp::Device();
    FieldSharedState& shared_ = field_shared_state();
    const FieldSettings* settings_;
    const CModel* ground_;
};

} // namespace

void CFieldMap::Render(const D3DTexture* destination, const FieldSettings* settings,
                       const RECT* viewport, const CFieldMap* field,
                       std::span<const std::shared_ptr<CFieldMap>> more_ground)
{
    if (!field)
        field = Oldest();
    const std::shared_ptr<CModel> ground = field ? field->model : nullptr;
    if (settings) {
        std::vector<const CModel*> pieces{ground.get()};
        for (const std::shared_ptr<CFieldMap>& piece : more_ground)
            if (piece && piece->model && piece->model != ground)
                pieces.push_back(piece->model.get());
        PrepareResources(*settings, pieces);
    }
    FrameDrawer(settings, ground.get()).Draw(destination, viewport);
}
