#include "effect/scene_ambience.h"

#include "corex/files/file_names.h"
#include "corex/numbers.h"
#include "corex/random.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "effect/effect_system.h"
#include "effect/light.h"
#include "effect/particles/billboard.h"
#include "effect/particles/vertices.h"
#include "effect/random_fraction.h"
#include "effect/resources.h"
#include "effect/view_snapshot.h"
#include "platform/math/quaternion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace pellmar::graphic;

constexpr float pi = 3.1415927f;
constexpr float default_field_of_view = 1.0471976f;
/// No update spawns more than this, however long it was.
constexpr int most_motes_at_once = 4096;

CSceneMgr* current = nullptr;

/// A random value from 0 below `count`, from the raw words of the generator.
std::uint32_t below(std::uint32_t count)
{
    return xorshift128_next() % count;
}

/// The seconds between motes of the present kind; 0 for none.
double spawn_interval()
{
    const SceneAreaInfo& info = scene_settings;
    if (info.kind > scene_kind::green_rain)
        return info.interval;
    const double base = info.kind == scene_kind::fireflies ? 0.1
                        : info.kind >= scene_kind::rain    ? 0.005
                                                           : 0.05;
    return info.interval != 0 ? base / info.interval : 0;
}

/// Puts the scene's own camera on the device, and the previous one back at the end.
class SceneView {
public:
    SceneView()
    {
        D3DApplication& app = *D3DApplication::Get();
        eye_ = app.eye;
        lookAt_ = app.lookAt;
        up_ = app.up;
        lens_ = {app.fieldOfView, app.aspect, app.nearZ, app.farZ};

        const SceneCamera& camera = scene_camera;
        const D3DXQUATERNION from =
            D3DXQuaternionRotationYawPitchRoll(camera.from.x, camera.from.y, camera.from.z);
        const D3DXQUATERNION to =
            D3DXQuaternionRotationYawPitchRoll(camera.to.x, camera.to.y, camera.to.z);
        const double share = camera.duration == 0 ? 1 : camera.time / camera.duration;
        const D3DXMATRIX turn =
            D3DXMatrixRotationQuaternion(D3DXQuaternionSlerp(from, to, static_cast<float>(share)));
        D3DApp::SetView({0, 0, 0}, {turn._13, turn._23, turn._33}, {turn._12, turn._22, turn._32});
        // Mend: the aspect is the viewport's, which the scene is drawn into, rather than the
        // whole drawing surface's; the surface's would squash the scene in a smaller viewport.
        // For a viewport over the whole surface the two agree.
        const D3DVIEWPORT9& viewport = app.device->GetViewport();
        const float fieldOfView =
            camera.fieldOfView != 0 ? camera.fieldOfView : default_field_of_view;
        D3DApp::SetPerspective(fieldOfView,
                               static_cast<float>(viewport.Width) /
                                   std::max<std::uint32_t>(1, viewport.Height),
                               1, 2000);
        PrepareEffects();
    }
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    ~SceneView()
    {
        D3DApp::SetPerspective(lens_[0], lens_[1], lens_[2], lens_[3]);
        D3DApp::SetView(eye_, lookAt_, up_);
        PrepareEffects();
    }

private:
    world_transform_guard world_;
    view_transform_guard view_;
    projection_transform_guard projection_;
    D3DXVECTOR3 eye_;
    D3DXVECTOR3 lookAt_;
    D3DXVECTOR3 up_;
    std::array<float, 4> lens_{};
};

struct MoteLook {
    D3DXVECTOR2 size;
    D3DCOLOR color;
};

/// A mote that falls from the top of the box, swirling; `share` of the box's height is its life.
void fall(CBillboard& mote, float below, float share, float radiusDivisor)
{
    const SceneAreaInfo& info = scene_settings;
    const float speed = (0.8f + 0.2f * random_fraction()) * info.speedScale;
    mote.life = share * std::abs(info.top - info.bottom) / speed;
    D3DXVECTOR3 end = mote.start.position;
    end.y = mote.start.position.y - (info.top - info.bottom) - below;
    const float rate = (pi / 3 * random_fraction() + pi / 6) * speed / info.speedScale;
    const float radius = info.sizeScale * info.sizeScale / (radiusDivisor * mote.start.size.x);
    mote.tweens.position = {
        tween_spiral_fall, ease_linear, end, {rate, radius, 2 * pi * random_fraction()}};
}

CBillboard snowflake(CBillboardInit init)
{
    const SceneAreaInfo& info = scene_settings;
    const float size = (0.1f + 0.1f * random_fraction()) * info.sizeScale;
    init.size = {size, size};
    init.color = with_alpha(0xFFFFFF, 0x66 + below(102));
    CBillboard mote(init, effect_layer::added, 1);
    fall(mote, size + 1, 0.25f, 8);
    return mote;
}

/// Anywhere in the height of the box, drifting as it likes.
CBillboard firefly(CBillboardInit init, float centreHeight)
{
    const SceneAreaInfo& info = scene_settings;
    const float size = (0.3f + 0.3f * random_fraction()) * info.sizeScale;
    init.size = {size, size};
    init.position.y = centreHeight + info.bottom + (info.top - info.bottom) * random_fraction();
    init.color = with_alpha(0xFFFFFF, 0xA0 + below(95));
    const float speed = (0.8f + 0.2f * random_fraction()) * info.speedScale;
    CBillboard mote(init, effect_layer::added, (2 * random_unit() + 2) / speed);
    const D3DXVECTOR3 velocity =
        random_direction() * (info.speedScale * (0.7f + 0.6f * random_fraction()));
    const D3DXVECTOR3 drift =
        random_direction() * (info.speedScale * (1 + 0.6f * random_fraction()));
    mote.tweens.position = {tween_ballistic, ease_linear, velocity, drift};
    mote.tweens.alpha = {tween_fade, ease_linear, 0.3f, 0.7f};
    return mote;
}

CBillboard ember(CBillboardInit init)
{
    const SceneAreaInfo& info = scene_settings;
    const float width = (0.2f + 0.2f * random_fraction()) * info.sizeScale;
    const float height = (1.3f + 0.4f * random_fraction()) * width;
    init.size = {width, height};
    init.color = with_alpha(0xC86428, 0x80 + below(127));
    CBillboard mote(init, effect_layer::added, 1);
    fall(mote, height + 1, 0.1f, 6);
    return mote;
}

/// A streak of rain, blue or green, straight down through the box.
CBillboard raindrop(CBillboardInit init)
{
    const SceneAreaInfo& info = scene_settings;
    const float width = (0.025f + 0.025f * random_fraction()) * info.sizeScale;
    const float height = (40 + 40 * random_fraction()) * width;
    init.size = {width, height};
    init.color = with_alpha(info.kind == scene_kind::rain ? 0x6464C8 : 0x64C832, 102 + below(102));
    const float speed = (0.8f + 0.2f * random_fraction()) * info.speedScale;
    CBillboard mote(init, effect_layer::added, 0.01f * std::abs(info.top - info.bottom) / speed);
    D3DXVECTOR3 end = init.position;
    end.y -= info.top - info.bottom + height + 1;
    mote.tweens.position = {tween_lerp<D3DXVECTOR3>, ease_linear, end};
    return mote;
}

} // namespace

void scene_set_info(int kind, std::string_view texture, float speedScale, float sizeScale,
                    double interval)
{
    SceneAreaInfo& info = scene_settings;
    info.kind = kind;
    info.speedScale = speedScale;
    info.sizeScale = sizeScale;
    info.interval = interval;
    if (kind == scene_kind::fireflies) {
        info.halfWidth = 50;
        info.top = 20;
        info.halfDepth = 50;
        info.bottom = -20;
    } else if (kind >= scene_kind::snow && kind <= scene_kind::green_rain) {
        info.halfWidth = info.top = info.halfDepth = 50;
        info.bottom = -50;
    }
    if (!texture.empty() && texture != "*")
        info.textureName = texture;
    else
        info.textureName = kind == scene_kind::fireflies ? "firefly" : "ball_02";
}

CSceneMgr::CSceneMgr()
    : CEffect(effect_layer::added, effect_class::scene, effect_class::scene, 0, RegisterMode::reuse)
{
    current = this;
}

CSceneMgr::~CSceneMgr()
{
    if (current == this)
        current = nullptr;
}

CSceneMgr* CSceneMgr::Get()
{
    return current;
}

void CSceneMgr::Exec(bool prewarm)
{
    texture_.reset();
    if (!scene_settings.textureName.empty())
        D3DTexture::LoadFile(CreateFileName(file_row::effect_picture, scene_settings.textureName),
                             texture_, D3DTexture::kLoadUnshared);
    active = visible = true;
    static constexpr std::array<int, 5> prewarm_steps = {150, 50, 150, 10, 10};
    const int kind = scene_settings.kind;
    if (prewarm && kind >= 0 && kind < static_cast<int>(prewarm_steps.size()))
        for (int i = 0; i < prewarm_steps[kind]; ++i)
            Update(0.1);
}

int CSceneMgr::MoteCount() const
{
    return static_cast<int>(std::count_if(motes_.begin(), motes_.end(),
                                          [](const CBillboard& mote) { return mote.managed; }));
}

void CSceneMgr::SpawnMote()
{
    const SceneAreaInfo& info = scene_settings;
    const D3DXVECTOR3 centre = D3DApplication::Get()->lookAt;
    const float x = (2 * random_fraction() - 1) * info.halfWidth;
    const float z = (2 * random_fraction() - 1) * info.halfDepth;
    const CBillboardInit init{{centre.x + x, centre.y + info.top, centre.z + z}};

    CBillboard mote = info.kind == scene_kind::snow        ? snowflake(init)
                      : info.kind == scene_kind::fireflies ? firefly(init, centre.y)
                      : info.kind == scene_kind::embers    ? ember(init)
                                                           : raindrop(init);
    mote.texture = texture_;
    mote.managed = true;
    const auto free = std::find_if(motes_.begin(), motes_.end(),
                                   [](const CBillboard& entry) { return !entry.managed; });
    if (free != motes_.end())
        *free = std::move(mote);
    else
        motes_.push_back(std::move(mote));
}

bool CSceneMgr::Update(double dt)
{
    if (!active || dt == 0 || !D3DApp::GetDevice())
        return true;
    scene_camera.time = std::min(scene_camera.time + dt, scene_camera.duration);
    const SceneView view;

    const double interval = spawn_interval();
    if (interval > 0 && std::isfinite(interval)) {
        const int count =
            real_to_int(std::trunc(time / interval) - std::trunc((time - dt) / interval));
        for (int i = 0; i < std::clamp(count, 0, most_motes_at_once); ++i)
            SpawnMote();
    }
    for (CBillboard& mote : motes_) {
        if (!mote.managed)
            continue;
        mote.time += dt;
        if (!mote.Update(dt))
            mote.managed = false;
    }
    return true;
}

bool CSceneMgr::Draw()
{
    if (!visible || !D3DApp::GetDevice())
        return true;
    const SceneView view;
    const fvf_guard fvf(screen_vertex_fvf);
    const texture_stage_guard unbind;
    D3D_SetTexture(0, texture_.get());

    std::array<ScreenVertex, batch_vertices> vertices;
    std::uint32_t fill = 0;
    const auto flush = [&] {
        if (fill != 0)
            D3DApp::Device().DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, fill, fill / 2,
                                                    quad_indices().data(), D3DFMT_INDEX16,
                                                    vertices.data(), sizeof(ScreenVertex));
        fill = 0;
    };
    for (const CBillboard& mote : motes_) {
        if (!mote.managed)
            continue;
        if (fill + max_particle_vertices > batch_vertices)
            flush();
        fill += mote.WriteVertices(vertices.data() + fill);
    }
    flush();
    return true;
}

CSceneMgr& scene_exec(bool prewarm)
{
    CSceneMgr* manager = CSceneMgr::Get();
    if (!manager)
        manager = new CSceneMgr;
    manager->Exec(prewarm);
    return *manager;
}
