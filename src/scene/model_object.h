#pragma once

#include "scene/object.h"

#include <memory>
#include <string>

class CFieldMap;

namespace ostrand {

/// A character drawn as a model of its own, which the field renderer draws with the others.
class CModelObj : public CObject {
public:
    ~CModelObj() override;

    void Release() override;
    bool Load(std::u16string_view path) override;
    void ClearMotion() override { current_motion.clear(); }
    void PlayMotion(std::string_view name, bool loop, double start) override;
    double GetMotionLength(const std::string* name) const override;
    bool HasMotion(std::string_view name) const override;
    void Update(double seconds) override;

    std::shared_ptr<CFieldMap> map;
    std::string current_motion;
    std::string requested_motion;
};

} // namespace ostrand

/// A sprite (kind 2) or model (kind 3) object, loaded and entered in `SceneObjects`; null for
/// another kind or when it does not load.
std::shared_ptr<ostrand::CObject> ObjectFactory(std::int32_t kind, std::u16string_view path);
