#pragma once

#include "platform/input/virtual_keys.h"
#include "scene/collision.h"
#include "scene/game_main.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ostrand {

class CCameraObj;
class CFieldObj;
class CObject;

/// A small scene for looking at effects: a field with its collision mesh, a character that the
/// user walks about, and an orbit camera that follows it.
class CEffTest final : public CGameMain {
public:
    static constexpr std::string_view process_name = "EffTest";

    CEffTest();
    ~CEffTest() override;

    /// Loads the field (with its settings and collision mesh) and the character. True when both
    /// are there.
    bool Create(std::u16string_view field, std::u16string_view character);
    /// Adds a piece of field, placed by scale, rotation (radians) and translation.
    bool AddObject(std::u16string_view file, const D3DXVECTOR3& position, const D3DXVECTOR3& scale,
                   const D3DXVECTOR3& rotation);

    void Update(double seconds) override;
    void Draw() override;
    int OnMessage(const WindowMessage& message) override;

    /// Runs `play` once the scene has run `delay` seconds more, as the garden plays a family one
    /// effect after another; plays due in the same step run in the order they were asked for.
    /// Opening the menu drops whatever still waits.
    void PlayLater(double delay, std::function<void()> play);
    /// How many plays still wait for their time.
    int waiting_plays() const { return static_cast<int>(later_.size()); }

    std::shared_ptr<CObject> player() const { return player_.lock(); }
    const SCollisionBody& body() const { return body_; }
    double total_time() const { return total_time_; }

private:
    struct orbit_t {
        bool dragging = false;
        int last_x = 0;
        int last_y = 0;
        float pending_zoom = 0;
    };

    struct later_play_t {
        double at;
        std::function<void()> play;
    };

    bool is_top() const;
    void follow_player();
    void run_due_plays();
    // The controls.
    void control_step(double dt);
    bool exit_requested(CObject* player, bool sprite);
    void choose_test_motion(bool shift);
    void walk(CObject& player, const D3DXVECTOR3& move, const D3DXVECTOR3& face, double dt);
    void play_motion(CObject& player, bool sprite, bool moving);
    bool orbit_camera(double dt);
    bool key_camera(bool shift, double dt);
    bool all_input_idle() const;

    orbit_t orbit_;
    POINT press_cursor_{-1, -1};
    bool right_latch_ = false;
    bool controls_enabled_ = true;
    bool input_idle_ = false;
    bool wait_idle_ = false;
    double total_time_ = 0;
    double motion_lock_ = 0;
    std::shared_ptr<CCollision> collision_;
    SCollisionBody body_ = SCollisionBody::Make({}, 2.0f, 4.0f);
    bool off_mesh_ = false;
    std::weak_ptr<CFieldObj> field_;
    std::weak_ptr<CObject> player_;
    double player_time_scale_ = 1.0;
    std::weak_ptr<CCameraObj> camera_;
    std::vector<later_play_t> later_;
};

using CEffTestProcess = CGameProc<CEffTest>;

/// The live effect test process, or null.
CEffTestProcess*& EffectTestProcess();
/// Ends the effect test scene, when one is open.
void ReleaseEffectTest();

/// Where the pointer asks the character to walk, on the ground and turned by the camera's
/// heading: the pointer in client pixels is scaled to the screen first. Zero without a client.
D3DXVECTOR3 WalkTowardCursor(const D3DXVECTOR3& projected, POINT cursor, POINT client_size,
                             POINT screen_size, float heading);

/// The walk that a direction of keys or stick asks for, turned by the camera's heading.
D3DXVECTOR3 CameraRelative(int x, int y, float camera_angle, float heading);

} // namespace ostrand
