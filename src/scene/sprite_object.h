#pragma once

#include "scene/object.h"

#include <memory>
#include <string>

class ISprite;

namespace ostrand {

/// A character drawn as an upright sprite. A motion name may end in "%d" for the view, which
/// follows the angle between the character's facing and the camera's.
class CSpriteObj : public CObject {
public:
    /// Sizes in pixels are divided by this to give units of the world.
    static constexpr float pixels_per_unit = 40.0f;
    static constexpr int layer = 1;

    ~CSpriteObj() override;

    void Release() override;
    bool Load(std::u16string_view path) override;
    void ClearMotion() override { current_motion.clear(); }
    void PlayMotion(std::string_view name, bool loop, double start) override;
    double GetMotionLength(const std::string* name) const override;
    bool HasMotion(std::string_view name) const override;
    void Update(double seconds) override;
    void DrawPass(int pass, int layer) override;

    std::shared_ptr<ISprite> sprite;
    float view_angle = 0; ///< Radians; the view chosen by the last update.
    std::string current_motion;
    std::string requested_motion;
};

/// The view angle that a relative angle shows, held near the one shown before. Both in radians.
float ChooseViewAngle(float relative, float previous);

/// The view number of an angle in degrees for a count of directions, and whether it is mirrored.
struct sprite_view_t {
    int view = 0;
    bool mirrored = false;
};
sprite_view_t SpriteView(int direction_count, float degrees);

} // namespace ostrand
