#include "scene/effect_test.h"

#include "core/input/mouse_cursor.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/log.h"
#include "device/graphics/application.h"
#include "device/input/di_application.h"
#include "effect/effect_system.h"
#include "platform/math/quaternion.h"
#include "scene/camera_object.h"
#include "scene/current_field.h"
#include "scene/field_object.h"
#include "scene/object_factory.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ostrand {

namespace {

/// The longest step that the scene takes in one update.
constexpr double longest_step = 1.0 / 12;
constexpr double warm_up_step = 1.0 / 30;
constexpr int warm_up_steps = 30;
/// The camera looks at this point above the character's feet.
constexpr D3DXVECTOR3 eye_height{0, 2.6666667f, 0};

/// Holding Control runs the scene this many times faster.
constexpr double fast_forward = 4;

} // namespace

CEffTestProcess*& EffectTestProcess()
{
    static CEffTestProcess* live = nullptr;
    return live;
}

void ReleaseEffectTest()
{
    if (CEffTestProcess* process = std::exchange(EffectTestProcess(), nullptr))
        process->Release();
}

CEffTest::CEffTest() : CGameMain(std::string(process_name)) {}

CEffTest::~CEffTest()
{
    SceneObjects.clear();
    EffectClearAll();
    collision_.reset();
}

bool CEffTest::Create(std::u16string_view field_name, std::u16string_view character)
{
    auto field = std::make_shared<CEffFieldObj>();
    const std::u16string field_path = CreateFileName(file_row::mesh, field_name);
    CFieldObj::LoadSettings(field_path);
    if (field->Load(field_path))
        SceneObjects.push_back(field);
    field->tag = object_tag::map;
    field_ = field;

    std::u16string way_name(field_name);
    way_name += u"wayB";
    Collision_Load(collision_, CreateFileName(file_row::mesh, way_name));
    if (collision_) {
        body_ = SCollisionBody::Make({}, 0.1f, 4.0f);
        collision_->Place(body_, {});
    }

    const bool sprite = is_exist_data_file(CreateFileName(file_row::sprite, character));
    std::shared_ptr<CObject> player =
        ObjectFactory(sprite ? ObjectDesc::sprite : ObjectDesc::model, character);
    player_ = player;
    if (player) {
        player->tag = object_tag::player;
        ObjectDesc desc = player->desc;
        desc.direction_count = sprite ? 4 : 0;
        desc.radius = sprite ? 2.0f : 1.0f;
        desc.height = 8.0f;
        player->ApplyDesc(desc);
        player->SetPosition(collision_ ? body_.position : D3DXVECTOR3{});
        player->SetScale({1, 1, 1});
        player->SetDirection(4);
        player->PlayMotion(sprite ? "STAND_%d" : "STAND", true, 0);
    }

    const auto camera = CreateCameraObject();
    camera->tag = object_tag::camera;
    camera->SetTarget(object_tag::player);
    camera_ = camera;

    controls_enabled_ = false;
    for (int i = 0; i < warm_up_steps; ++i)
        Update(warm_up_step);
    controls_enabled_ = true;

    const bool field_loaded = field->map_count() > 0;
    if (player && field_loaded)
        return true;
    debug_printf_narrow("error: is not 3d-data. %p %p", static_cast<const void*>(player.get()),
                        static_cast<const void*>(field_loaded ? field.get() : nullptr));
    return false;
}

bool CEffTest::AddObject(std::u16string_view file, const D3DXVECTOR3& position,
                         const D3DXVECTOR3& scale, const D3DXVECTOR3& rotation)
{
    const std::shared_ptr<CFieldObj> field = field_.lock();
    if (!field)
        return false;
    const D3DXQUATERNION turn =
        D3DXQuaternionRotationYawPitchRoll(rotation.y, rotation.x, rotation.z);
    const D3DXMATRIX world = D3DXMatrixTransformation(scale, turn, position);
    return field->AddMap(CreateFileName(file_row::mesh, file), world) != nullptr;
}

bool CEffTest::is_top() const
{
    const CEffTestProcess* process = EffectTestProcess();
    return process && process->scene.get() == this && process->is_top();
}

void CEffTest::Update(double seconds)
{
    const bool was_top = is_top();
    const DIApplication* input = DIApplication::instance();
    if (controls_enabled_ && input && (input->controlDown() || input->padDown(pad_button::x)))
        seconds *= fast_forward;
    const double step = std::min(seconds, longest_step);
    total_time_ += step;
    run_due_plays();

    if (was_top && controls_enabled_)
        control_step(step);

    const std::shared_ptr<CObject> player = player_.lock();
    for (const auto& object : SceneObjects.snapshot()) {
        if (object->desc.kind == ObjectDesc::camera)
            continue;
        object->Update(object == player ? step * player_time_scale_ : step);
    }
    follow_player();

    if (controls_enabled_ && motion_lock_ > 0)
        motion_lock_ = std::max(0.0, motion_lock_ - step);
    if (was_top && !is_top()) {
        press_cursor_ = {-1, -1};
        wait_idle_ = true;
    }
    SceneObjects.RemoveFlagged();
}

void CEffTest::PlayLater(double delay, std::function<void()> play)
{
    later_.push_back({total_time_ + std::max(0.0, delay), std::move(play)});
}

void CEffTest::run_due_plays()
{
    // A play may ask for more; those wait for a later step.
    std::vector<later_play_t> due;
    const auto first_later = std::stable_partition(
        later_.begin(), later_.end(), [this](const later_play_t& play) { return play.at <= total_time_; });
    std::move(later_.begin(), first_later, std::back_inserter(due));
    later_.erase(later_.begin(), first_later);
    std::stable_sort(due.begin(), due.end(),
                     [](const later_play_t& a, const later_play_t& b) { return a.at < b.at; });
    for (later_play_t& play : due)
        play.play();
}

void CEffTest::follow_player()
{
    const std::shared_ptr<CCameraObj> camera = camera_.lock();
    const std::shared_ptr<CObject> player = player_.lock();
    const std::shared_ptr<CObject> target =
        camera ? SceneObjects.FindByTag(camera->GetTarget()) : player;
    // Without a character there is nothing to follow.
    if (!target || target != player)
        return;
    CurrentFieldSettings.camera.position = player->GetPosition() + eye_height;
    if (camera)
        camera->PullFromField();
}

void CEffTest::Draw()
{
    if (!D3DApp::GetDevice())
        return;
    D3D_SetRenderTarget(nullptr);
    const std::shared_ptr<CFieldObj> field = field_.lock();
    // A field that fills the whole screen clears it itself.
    const bool filled = field && field->Renders() &&
                        AppSettings.view_rect == D3DApp::Device().GetBackBuffer()->bounds();
    if (!filled)
        D3DApp::Device().Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f);
    if (field)
        field->Render(&AppSettings.view_rect, nullptr);
}

int CEffTest::OnMessage(const WindowMessage& message)
{
    // A hidden cursor shows again as soon as the mouse moves.
    if (message.id == WM_MOUSEMOVE && is_top() && MouseCursorType == mouse_cursor::hidden)
        SetMouseCursorType(mouse_cursor::arrow);
    return 1;
}

} // namespace ostrand
