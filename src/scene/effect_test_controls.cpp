#include "core/app_state.h"
#include "core/input/mouse_cursor.h"
#include "corex/app_settings.h"
#include "corex/log.h"
#include "device/graphics/application.h"
#include "device/input/di_application.h"
#include "device/sound/sound_effects.h"
#include "effect/effect_sound.h"
#include "platform/host/host.h"
#include "platform/math/projection.h"
#include "scene/current_field.h"
#include "scene/effect_test.h"
#include "scene/object.h"
#include "script/variables.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace ostrand {

namespace {

/// A stick counts as pushed from here on, in its units of -1000 to 1000.
constexpr int stick_dead_zone = 500;
constexpr int key_push = 1000;
constexpr float walk_speed = 24.0f; ///< Units a second.
constexpr float degree = 0.017453292f;
/// What a press may move before its release no longer counts as a click.
constexpr int click_slack = 2;
/// "Result" of the script when the user leaves the scene.
constexpr std::int32_t result_menu = 1;

constexpr std::array<const char*, 10> sprite_test_motions{
    "ATTACK0_%d", "ATTACK10_%d", "CAST0_%d", "CAST1_%d", "DAMAGE_%d",
    "DEFENSE_%d", "JUMP0_%d",    "JUMP1_%d", "FAINT_%d", "BASIC_%d"};
constexpr std::array<const char*, 10> model_test_motions{
    "ATTACK01", "ATTACK02", "ATTACK03", "ATTACK04", "CAST",
    "DAMAGE",   "DEATH",    "THROW",    nullptr,    nullptr};

/// The keys whose holding keeps the scene from counting as idle.
constexpr std::array<int, 23> idle_test_keys{
    VK_UP,      VK_DOWN,    VK_LEFT,    VK_RIGHT,   VK_RETURN,  VK_ESCAPE,  VK_BACK,    VK_SPACE,
    VK_TAB,     VK_NEXT,    VK_PRIOR,   VK_HOME,    VK_END,     VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3,
    VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, 0xC3};

/// Which way each walking key pushes, in stick units.
struct key_push_t {
    int key;
    int x;
    int y;
};
constexpr std::array<key_push_t, 13> walking_keys{{
    {VK_DOWN, 0, 1},
    {VK_UP, 0, -1},
    {VK_RIGHT, 1, 0},
    {VK_LEFT, -1, 0},
    {VK_NUMPAD8, 0, -1},
    {VK_NUMPAD9, 1, -1},
    {VK_NUMPAD6, 1, 0},
    {VK_NUMPAD3, 1, 1},
    {VK_NUMPAD2, 0, 1},
    {VK_NUMPAD1, -1, 1},
    {VK_NUMPAD4, -1, 0},
    {VK_NUMPAD7, -1, -1},
    {VK_NUMPAD5, 0, 1},
}};

/// The process-wide choice of test motion (0 none, 1-10) and whether it loops.
int selected_test_motion = 0;
bool test_motion_loops = false;
bool test_mode = false;

const InputSnapshot& input()
{
    return input_snapshot();
}

bool mouse_idle()
{
    const InputSnapshot& in = input();
    if (!in.hasMouse)
        return true;
    return in.mouse.wheel == 0 &&
           std::ranges::none_of(in.mouse.buttons, [](std::uint8_t b) { return b & input_down; });
}

float camera_heading()
{
    const D3DXMATRIX& view = D3DApp::Device().GetTransform(D3DTS_VIEW);
    return std::atan2(view._31, view._11);
}

/// `v` turned about the vertical by minus `heading`, on the ground.
D3DXVECTOR3 turned(const D3DXVECTOR3& v, float heading)
{
    const float c = std::cos(-heading);
    const float s = std::sin(-heading);
    return {v.x * c + v.z * s, 0, -v.x * s + v.z * c};
}

/// The stick and the walking keys together; nothing when neither pushes.
std::optional<POINT> key_input()
{
    const InputSnapshot& in = input();
    POINT push{in.pad.stickX, in.pad.stickY};
    if (std::abs(push.x) < stick_dead_zone && std::abs(push.y) < stick_dead_zone)
        push = {0, 0};
    for (const key_push_t& key : walking_keys)
        if (in.keyDown(key.key)) {
            push.x += key.x * key_push;
            push.y += key.y * key_push;
        }
    if (push.x == 0 && push.y == 0)
        return std::nullopt;
    return push;
}

std::string motion_probe(const std::string& name)
{
    if (name.size() >= 2 && name.ends_with("%d"))
        return name.substr(0, name.size() - 2) + "1";
    return name;
}

} // namespace

D3DXVECTOR3 CameraRelative(int x, int y, float camera_angle, float heading)
{
    if (x == 0 && y == 0)
        return {};
    const D3DXVECTOR3 flat{static_cast<float>(x), 0,
                           -std::trunc(std::tan(camera_angle) * static_cast<float>(y))};
    return turned(D3DXVec3Normalize(flat), heading);
}

D3DXVECTOR3 WalkTowardCursor(const D3DXVECTOR3& projected, POINT cursor, POINT client_size,
                             POINT screen_size, float heading)
{
    // A window without a client area has no cursor to follow.
    if (client_size.x <= 0 || client_size.y <= 0)
        return {};
    const int x = cursor.x * screen_size.x / client_size.x;
    const int y = cursor.y * screen_size.y / client_size.y;
    const D3DXVECTOR3 toward{static_cast<float>(x) - projected.x, 0,
                             projected.y - static_cast<float>(y)};
    return turned(D3DXVec3Normalize(toward), heading);
}

bool CEffTest::all_input_idle() const
{
    const InputSnapshot& in = input();
    const bool keys_idle = !in.hasKeyboard || std::ranges::none_of(idle_test_keys, [&](int key) {
        return in.keyDown(key);
    });
    const bool pad_idle =
        !in.hasPad() ||
        (std::abs(in.pad.stickX) < stick_dead_zone && std::abs(in.pad.stickY) < stick_dead_zone &&
         std::ranges::none_of(in.pad.rgbButtons, [](std::uint8_t b) { return b & input_down; }));
    return mouse_idle() && keys_idle && pad_idle;
}

void CEffTest::control_step(double dt)
{
    // The cursor hides while the character is walked or the camera turned with keys, and shows as
    // an arrow again when the mouse is used.
    int cursor = MouseCursorType;
    if (cursor != mouse_cursor::hidden && mouse_idle())
        cursor = mouse_cursor::arrow;
    input_idle_ = all_input_idle();
    if (wait_idle_) {
        if (!input_idle_)
            return;
        wait_idle_ = false;
    }
    const InputSnapshot& in = input();
    const bool shift = in.shiftDown();
    const bool ctrl = in.controlDown();
    const std::shared_ptr<CObject> player = player_.lock();
    const bool sprite = player && player->desc.kind == ObjectDesc::sprite;

    // Leaving works with or without a character.
    if (exit_requested(player.get(), sprite))
        return;
    if (MouseCursorType != mouse_cursor::hidden && MouseCursorType != mouse_cursor::pointing)
        cursor = mouse_cursor::arrow;

    D3DXVECTOR3 move{};
    D3DXVECTOR3 face{};
    const D3DVIEWPORT9& viewport = D3DApp::Device().GetViewport();
    const auto toward_cursor = [&] {
        const D3DXVECTOR3 projected =
            D3DXVec3Project(player->GetPosition(), viewport,
                            D3DApp::Device().GetTransform(D3DTS_VIEW) *
                                D3DApp::Device().GetTransform(D3DTS_PROJECTION));
        const POINT client{viewport.Width == 0 ? 0 : design_width,
                           viewport.Height == 0 ? 0 : design_height};
        return WalkTowardCursor(projected, platform::host().pointer_position(), client,
                                {design_width, design_height}, camera_heading());
    };
    if (!shift) {
        if (in.mouseDown(mouse_button::right))
            right_latch_ = true;
        else if (right_latch_ && !in.mouseDown(mouse_button::left))
            right_latch_ = false;
        if (in.mouseDown(mouse_button::left)) {
            if (!right_latch_ && player)
                move = face = toward_cursor();
        } else {
            bool keyed = false;
            if (const auto push = key_input()) {
                const D3DXVECTOR3 d = CameraRelative(
                    push->x, push->y, CurrentFieldSettings.camera.angle, camera_heading());
                if (d != D3DXVECTOR3{}) {
                    move = face = d;
                    cursor = mouse_cursor::hidden;
                    keyed = true;
                }
            }
            // A push that gives no way on the ground (along a level line of sight) leaves the
            // character free to turn to the cursor.
            if (!keyed && cursor != mouse_cursor::hidden && in.mouse.dx != 0 &&
                in.mouse.dy != 0 && player)
                face = toward_cursor();
        }
    }
    if (!ctrl) {
        const bool orbited = orbit_camera(dt);
        const bool keyed = key_camera(shift, dt);
        if (orbited || keyed)
            move = {};
        if (keyed)
            cursor = mouse_cursor::hidden;
    }
    choose_test_motion(shift);
    const bool moving = move.x != 0 || move.z != 0;
    if (moving && test_motion_loops)
        selected_test_motion = 0;
    if (motion_lock_ == 0 && player) {
        walk(*player, move, face, dt);
        play_motion(*player, sprite, moving);
    }
    SetMouseCursorType(cursor);
    if (typed_text.take_word("testmode")) {
        test_mode = !test_mode;
        InterfaceSoundCue(test_mode ? u"se001" : u"se002");
    }
}

bool CEffTest::exit_requested(CObject* player, bool sprite)
{
    const InputSnapshot& in = input();
    const POINT cursor = platform::host().pointer_position();
    const bool escape = in.keyPressed(VK_ESCAPE) || in.padPressed(pad_button::b);
    if (in.mousePressed(mouse_button::right) || escape)
        press_cursor_ = cursor;
    if (!in.mouseReleased(mouse_button::right) && !escape)
        return false;
    const bool still = std::abs(cursor.x - press_cursor_.x) <= click_slack &&
                       std::abs(cursor.y - press_cursor_.y) <= click_slack;
    if (!in.mouseDown(mouse_button::left) && still) {
        if (CProcess* script = CProcess::Find(process_name::script))
            CProcess::Raise(script);
        SetScriptVar("Result", result_menu);
        PlayEffectSound(u"se001");
        later_.clear();
    }
    if (player)
        player->PlayMotion(sprite ? "STAND_%d" : "STAND", true, 0);
    return true;
}

void CEffTest::choose_test_motion(bool shift)
{
    if (!shift)
        return;
    const InputSnapshot& in = input();
    bool chosen = false;
    for (int digit = 1; digit <= 9; ++digit)
        if (in.keyPressed('0' + digit)) {
            selected_test_motion = digit;
            chosen = true;
        }
    if (in.keyPressed('0')) {
        selected_test_motion = 10;
        chosen = true;
    }
    if (chosen)
        test_motion_loops = in.keyDown('Z');
}

void CEffTest::walk(CObject& player, const D3DXVECTOR3& move, const D3DXVECTOR3& face, double dt)
{
    if (move.x != 0 || move.z != 0) {
        const float length = static_cast<float>(player_time_scale_ * walk_speed * dt);
        const D3DXVECTOR3 step = move * length;
        CCollision* mesh = collision_ ? collision_.get() : nullptr;
        if (!mesh || input().keyDown('C')) {
            player.SetPosition(player.GetPosition() + step);
            off_mesh_ = mesh != nullptr;
        } else {
            if (off_mesh_) {
                mesh->Place(body_, player.GetPosition());
                off_mesh_ = false;
            }
            mesh->MoveStepped(body_, step);
            player.SetPosition(body_.position);
        }
    }
    if (face != D3DXVECTOR3{})
        player.SetYaw(std::atan2(face.x, face.z));
}

void CEffTest::play_motion(CObject& player, bool sprite, bool moving)
{
    std::string name;
    const bool testing = selected_test_motion != 0;
    if (testing) {
        const auto& table = sprite ? sprite_test_motions : model_test_motions;
        const char* entry = table[static_cast<std::size_t>(selected_test_motion - 1)];
        name = entry ? entry : "";
    } else {
        name = sprite ? (moving ? "RUN_%d" : "STAND_%d") : (moving ? "MOVE" : "STAND");
    }
    const std::string probe = motion_probe(name);
    if (!name.empty() && player.HasMotion(probe)) {
        if (testing)
            player.ClearMotion();
        player.PlayMotion(name, testing ? test_motion_loops : true, 0);
        if (testing && !test_motion_loops) {
            motion_lock_ = player.GetMotionLength(&probe);
            debug_printf_narrow("Animation : %s : %f", probe, motion_lock_);
        }
    }
    selected_test_motion = 0;
}

bool CEffTest::orbit_camera(double dt)
{
    const InputSnapshot& in = input();
    const POINT cursor = platform::host().pointer_position();
    FieldCamera& camera = CurrentFieldSettings.camera;
    const FieldCamera before = camera;
    const bool inside =
        cursor.x >= 0 && cursor.y >= 0 && cursor.x < design_width && cursor.y < design_height;
    if ((in.mousePressed(mouse_button::left) || in.mousePressed(mouse_button::right) ||
         in.mousePressed(mouse_button::middle)) &&
        inside) {
        orbit_.dragging = true;
        orbit_.last_x = cursor.x;
        orbit_.last_y = cursor.y;
    }
    const bool left = in.mouseDown(mouse_button::left);
    const bool right = in.mouseDown(mouse_button::right);
    const bool middle = in.mouseDown(mouse_button::middle);
    if (in.mouseReleased(mouse_button::right) || !(left || right || middle))
        orbit_.dragging = false;
    if (orbit_.dragging) {
        const float dx = static_cast<float>(cursor.x - orbit_.last_x);
        const float dy = static_cast<float>(cursor.y - orbit_.last_y);
        if (right && !left) {
            camera.axis += dx * degree * 0.25f;
            camera.angle += dy * degree * 0.125f;
            orbit_.last_x = cursor.x;
            orbit_.last_y = cursor.y;
        } else if (middle || (left && right)) {
            camera.zoom += dy * degree * 64;
            orbit_.last_x = cursor.x;
            orbit_.last_y = cursor.y;
        }
    }
    if (in.mouse.wheel < 0)
        orbit_.pending_zoom += 5;
    else if (in.mouse.wheel > 0)
        orbit_.pending_zoom -= 5;
    if (float& p = orbit_.pending_zoom; p != 0) {
        const float r = static_cast<float>(dt * 100);
        if (r > std::fabs(p)) {
            camera.zoom += p;
            p = 0;
        } else if (p < 0) {
            camera.zoom -= r;
            p += r;
        } else {
            camera.zoom += r;
            p -= r;
        }
    }
    return !(camera == before);
}

bool CEffTest::key_camera(bool shift, double dt)
{
    if (!shift)
        return false;
    const InputSnapshot& in = input();
    FieldCamera& camera = CurrentFieldSettings.camera;
    const FieldCamera before = camera;
    const float t = static_cast<float>(dt);
    if (in.keyDown(VK_DOWN))
        camera.angle -= 0.4363323f * t;
    if (in.keyDown(VK_UP))
        camera.angle += 0.4363323f * t;
    if (in.keyDown(VK_RIGHT))
        camera.axis -= 1.5707964f * t;
    if (in.keyDown(VK_LEFT))
        camera.axis += 1.5707964f * t;
    if (in.keyDown(VK_PRIOR))
        camera.zoom -= 100 * t;
    if (in.keyDown(VK_NEXT))
        camera.zoom += 100 * t;
    return !(camera == before);
}

} // namespace ostrand
