#include "scene/model_object.h"

#include "corex/files/file_names.h"
#include "device/graphics/texture.h"
#include "device/model/mesh_container.h"
#include "device/model/object.h"
#include "field/field_map.h"
#include "field/render/shared_state.h"
#include "platform/math/quaternion.h"
#include "scene/object_factory.h"

#include <cmath>
#include <utility>

namespace ostrand {

namespace {

/// Blending from one motion into the next.
constexpr double motion_fade = 0.2;

} // namespace

CModelObj::~CModelObj() = default;

void CModelObj::Release()
{
    map.reset();
}

bool CModelObj::Load(std::u16string_view path)
{
    Release();
    const std::uint32_t usual = std::exchange(texture_reduction_divisor, FieldReduceDivisor());
    // The character gets its own copy of the meshes, so that its colour is its own.
    std::shared_ptr<CFieldMap> loaded =
        CFieldMap::Create(resolve_file_name(file_row::mesh, path), true);
    texture_reduction_divisor = usual;
    if (!loaded || !loaded->model)
        return false;
    // The object advances its model itself.
    loaded->model->advanced = false;
    loaded->model->follows_global_clock = false;
    map = std::move(loaded);
    return true;
}

void CModelObj::PlayMotion(std::string_view name, bool loop, double start)
{
    requested_motion = name;
    // A motion played once stops in its last pose.
    if (map && map->model->object())
        map->model->object()->hold_at_end = !loop;
    Update(start);
}

double CModelObj::GetMotionLength(const std::string* name) const
{
    if (!map || !map->model->object())
        return 0.0;
    const D3DObject& object = *map->model->object();
    const int index = name ? object.GetAnimationIndex(*name) : object.current_animation();
    return std::max(0.0, object.GetAnimationPeriod(index));
}

bool CModelObj::HasMotion(std::string_view name) const
{
    return map && map->model->object() && map->model->object()->GetAnimationIndex(name) >= 0;
}

void CModelObj::Update(double seconds)
{
    if (!is(ObjectFlags::active) || !map)
        return;
    CModel& model = *map->model;
    const double step = speed * std::max(0.0, seconds);
    D3DObject* object = model.object().get();
    if (object && object->controller() && !requested_motion.empty() &&
        requested_motion != current_motion) {
        object->SetAnimation(current_motion.empty() ? 0.0 : motion_fade, requested_motion);
        if (std::fabs(seconds) > 0)
            model.Advance(std::fabs(seconds));
        current_motion = requested_motion;
    }
    const D3DXQUATERNION turn =
        D3DXQuaternionRotationYawPitchRoll(rotation.y + D3DX_PI, rotation.x, rotation.z);
    const D3DXMATRIX world =
        D3DXMatrixScaling(scale * desc.size_scale) *
        D3DXMatrixTransformation({}, {1, 1, 1}, pivot, turn,
                                 position + offset + D3DXVECTOR3{0, desc.lift, 0});
    model.SetWorldMatrix(world);
    if (object) {
        const D3DCOLOR tint = color.packed();
        object->ForEachMeshContainer([tint](D3DObjectFrame&, D3DMeshContainer& container) {
            container.SetColor(tint);
            return true;
        });
    }
    model.Advance(step);
}

} // namespace ostrand

std::shared_ptr<ostrand::CObject> ObjectFactory(std::int32_t kind, std::u16string_view path)
{
    std::shared_ptr<ostrand::CObject> object;
    if (kind == ObjectDesc::sprite)
        object = std::make_shared<ostrand::CSpriteObj>();
    else if (kind == ObjectDesc::model)
        object = std::make_shared<ostrand::CModelObj>();
    else
        return nullptr;
    object->ApplyDesc(ObjectDesc::Init(kind));
    if (!object->Load(path))
        return nullptr;
    SceneObjects.push_back(object);
    return object;
}
