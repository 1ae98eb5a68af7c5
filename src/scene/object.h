#pragma once

#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// What an object is made as: its kind and its size.
struct ObjectDesc {
    enum Kind : std::int32_t { sprite = 2, model = 3, field = 5, camera = 6 };

    std::int32_t kind = 0;
    std::int32_t direction_count = 0; ///< The views of a sprite object.
    float size_scale = 1.0f;          ///< Applies to `radius`, `height` and the drawing scale.
    float radius = 0.0f;              ///< Horizontal half-size.
    float lift = 0.0f;                ///< Added to the height at which the object is drawn.
    float height = 0.0f;

    static ObjectDesc Init(std::int32_t kind);
};

/// The tags by which a scene finds its own objects; scripts know them as TAG_Map and so on.
namespace object_tag {
inline constexpr std::int32_t map = -1;
inline constexpr std::int32_t player = -10;
inline constexpr std::int32_t camera = -20;
} // namespace object_tag

/// The view direction 0-7 of an angle in radians: 0 covers -22.5 to 22.5 degrees.
int AngleToDirection(float angle);

namespace ostrand {

/// A thing that stands in a script-driven 3D scene: the field, the camera or a character.
class CObject {
public:
    struct ObjectFlags {
        static constexpr std::uint8_t active = 0x1;  ///< Updated.
        static constexpr std::uint8_t visible = 0x2; ///< Drawn.
        static constexpr std::uint8_t remove = 0x4;  ///< Dropped by its scene after the update.
    };

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    void ApplyDesc(const ObjectDesc& description) { desc = description; }
    /// Grows `values` as needed, the new entries 0.
    void SetValue(std::size_t index, std::int32_t value);

    /// Releases what the object draws with.
    virtual void Release() {}
    virtual bool Load(std::u16string_view path);
    /// Scaled radius, scaled height plus the lift, and 0.
    virtual D3DXVECTOR3 GetSize() const;

    void SetPosition(float x, float y, float z) { SetPosition(D3DXVECTOR3{x, y, z}); }
    virtual void SetPosition(const D3DXVECTOR3& value) { position = value; }
    virtual D3DXVECTOR3 GetPosition() const { return position; }
    void SetOffset(const D3DXVECTOR3& value) { offset = value; }
    void SetScale(const D3DXVECTOR3& value) { scale = value; }
    void SetPivot(const D3DXVECTOR3& value) { pivot = value; }
    /// The yaw comes first here, as callers think of it.
    void SetRotation(float yaw, float pitch, float roll) { SetRotation({pitch, yaw, roll}); }
    /// x pitch, y yaw, z roll.
    void SetRotation(const D3DXVECTOR3& value) { rotation = value; }
    void SetColor(float r, float g, float b, float a) { color = {r, g, b, a}; }

    void SetYaw(float yaw) { SetRotation(yaw, rotation.x, rotation.z); }
    /// One of the eight directions, a quarter of pi apart.
    void SetDirection(int direction);
    float GetYaw() const { return rotation.y; }
    int GetDirection() const { return AngleToDirection(GetYaw()); }

    virtual void ClearMotion() {}
    virtual void PlayMotion(std::string_view /*name*/, bool /*loop*/, double /*start*/) {}
    /// In seconds; the current motion's without a name.
    virtual double GetMotionLength(const std::string* /*name*/) const { return 0.0; }
    virtual bool HasMotion(std::string_view /*name*/) const { return false; }

    void SetSpeed(double value) { speed = value; }
    double GetSpeed() const { return speed; }

    virtual void Update(double /*seconds*/) {}
    /// One of the four passes in which a scene draws its objects.
    virtual void DrawPass(int /*pass*/, int /*layer*/) {}
    virtual void Draw() {}
    virtual void SaveState() {}
    virtual void RestoreState() {}

    bool is(std::uint8_t flag) const { return (flags & flag) != 0; }

    ObjectDesc desc;
    std::int32_t tag = 0;
    std::vector<std::int32_t> values;
    std::uint8_t flags = ObjectFlags::active | ObjectFlags::visible;
    D3DXVECTOR3 position{};
    D3DXVECTOR3 offset{};
    D3DXVECTOR3 scale{1, 1, 1};
    D3DXVECTOR3 pivot{};    ///< A model's centre of rotation; the camera's look-at point.
    D3DXVECTOR3 rotation{}; ///< Pitch, yaw, roll in radians.
    D3DXCOLOR color{1, 1, 1, 1};
    double speed = 1.0; ///< Of the object's own time.
};

} // namespace ostrand

/// Every live scene object, in the order of creation.
class SceneObjectList {
public:
    using pointer = std::shared_ptr<ostrand::CObject>;

    void push_back(pointer object) { objects_.push_back(std::move(object)); }
    /// The first created of that tag, or null.
    pointer FindByTag(std::int32_t tag) const;
    pointer FindByPointer(const ostrand::CObject* object) const;
    /// Drops those flagged for removal; the others keep their order.
    void RemoveFlagged();
    void clear() { objects_.clear(); }

    std::size_t size() const { return objects_.size(); }
    /// A copy, so that a walk survives objects coming and going.
    std::vector<pointer> snapshot() const { return objects_; }

private:
    std::vector<pointer> objects_;
};

inline SceneObjectList SceneObjects;
