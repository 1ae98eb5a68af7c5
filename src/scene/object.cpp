#include "scene/object.h"

#include "corex/log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace {

/// The eight directions as floats of k times a quarter of pi.
constexpr std::array<float, 8> direction_yaws{0.0f,       0.7853982f, 1.5707964f, 2.3561945f,
                                              3.1415927f, 3.9269907f, 4.712389f,  5.497787f};

} // namespace

ObjectDesc ObjectDesc::Init(std::int32_t kind)
{
    ObjectDesc desc;
    desc.kind = kind;
    return desc;
}

int AngleToDirection(float angle)
{
    double degrees = static_cast<double>(angle * 57.295776f);
    if (degrees < 0)
        degrees += (1 - std::trunc(degrees / 360)) * 360;
    degrees = std::fmod(degrees, 360);
    return static_cast<int>(std::trunc((degrees + 22.5) / 45)) % 8;
}

namespace ostrand {

void CObject::SetValue(std::size_t index, std::int32_t value)
{
    if (index >= values.size())
        values.resize(index + 1, 0);
    values[index] = value;
}

bool CObject::Load(std::u16string_view)
{
    debug_printf_narrow("%s Loading.", typeid(*this).name());
    return true;
}

D3DXVECTOR3 CObject::GetSize() const
{
    return {desc.size_scale * desc.radius, desc.size_scale * desc.height + desc.lift, 0};
}

void CObject::SetDirection(int direction)
{
    // A direction outside 0-7 wraps round rather than reading past the table.
    SetYaw(direction_yaws[static_cast<std::size_t>(direction & 7)]);
}

} // namespace ostrand

SceneObjectList::pointer SceneObjectList::FindByTag(std::int32_t tag) const
{
    const auto found = std::ranges::find_if(objects_, [&](const pointer& o) { return o->tag == tag; });
    return found == objects_.end() ? nullptr : *found;
}

SceneObjectList::pointer SceneObjectList::FindByPointer(const ostrand::CObject* object) const
{
    const auto found = std::ranges::find_if(objects_, [&](const pointer& o) { return o.get() == object; });
    return found == objects_.end() ? nullptr : *found;
}

void SceneObjectList::RemoveFlagged()
{
    std::erase_if(objects_, [](const pointer& o) { return o->is(ostrand::CObject::ObjectFlags::remove); });
}
