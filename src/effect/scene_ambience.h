#pragma once

#include "effect/effect.h"

#include <memory>
#include <string>
#include <string_view>

class CBillboard;
class D3DTexture;

namespace scene_kind {
inline constexpr int snow = 0;
inline constexpr int fireflies = 1;
inline constexpr int embers = 2;
inline constexpr int rain = 3;
inline constexpr int green_rain = 4;
inline constexpr int none = 5;
} // namespace scene_kind

/// What drifts through a story scene, and in how large a box around the camera.
struct SceneAreaInfo {
    int kind = scene_kind::none;
    float speedScale = 0;
    float sizeScale = 0;
    /// Divides the interval between motes of a known kind; is that interval for any other.
    double interval = 0;
    std::string textureName;
    float halfWidth = 0;
    float top = 0;
    float halfDepth = 0;
    float bottom = 0;
};

/// The camera of the ambience. It stays at the origin and only turns.
struct SceneCamera {
    D3DXVECTOR3 from; ///< Yaw, pitch and roll.
    D3DXVECTOR3 to;
    double duration = 0;
    double time = 0;
    float fieldOfView = 0; ///< 0 stands for 60 degrees.
};

inline SceneAreaInfo scene_settings;
inline SceneCamera scene_camera;

/// Chooses the kind, with its box and, when `texture` is empty or starts with "*", its picture.
void scene_set_info(int kind, std::string_view texture, float speedScale, float sizeScale,
                    double interval);

/// Fills the box of `scene_settings` with drifting motes. There is one at most.
class CSceneMgr : public CEffect {
public:
    CSceneMgr();
    ~CSceneMgr() override;

    /// Null when there is none. Deleting it ends the ambience.
    static CSceneMgr* Get();

    /// Starts with the present settings; with `prewarm`, as if it had been running for a while.
    void Exec(bool prewarm);

    bool Update(double dt) override;
    bool Draw() override;

    int MoteCount() const;

    bool active = false;
    bool visible = false;

private:
    void SpawnMote();

    std::shared_ptr<D3DTexture> texture_;
    std::vector<CBillboard> motes_; ///< Those that are not `managed` are free for reuse.
};

/// Starts the ambience, making it first if need be.
CSceneMgr& scene_exec(bool prewarm);
