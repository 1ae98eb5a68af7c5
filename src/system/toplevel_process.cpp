#include "system/toplevel_process.h"

#include "system/menu_stack.h"

#include "adv/choice_menu.h"
#include "adv/sprite/sprite.h"
#include "core/app_state.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "device/input/di_application.h"
#include "platform/gfx/device.h"
#include "platform/host/host.h"
#include "ui/balloon.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"
#include "ui/menu2/menu_item.h"

#include <iterator>

namespace {

std::weak_ptr<toplevel_t> live_process;

/// The backdrop is drawn this many times, each a little apart, so that it comes out blurred.
constexpr D3DCOLOR backdrop_tap = 0x20FFFFFF;

int saved_bit(std::uint32_t flags, std::uint32_t bit)
{
    return (flags & bit) ? -1 : 1;
}

std::uint32_t restored_bit(std::uint32_t flags, std::uint32_t bit, int saved)
{
    return saved < 0 ? flags | bit : flags & ~bit;
}

} // namespace

toplevel_t::toplevel_t() : CProcess(process_name::system_menu)
{
    capture_backdrop();
    dim_choice_windows();

    blocker_ = std::make_shared<menu2::CMenu2>();
    blocker_->visible = false;
    blocker_->active = false;
    menu2::CWidgets& widgets = menu2::CWidgets::Instance();
    widgets.NewTopGroup(*blocker_);
    // The game's own menus are frozen in the backdrop, dimmed with it: drawn live over it, they
    // would stand out as if they still took input.
    widgets.min_group = blocker_->group;

    ForEachBalloon([this](CBalloon& balloon) {
        balloons_[&balloon] = (balloon.flags & balloon_flag::hidden) == 0;
        balloon.flags |= balloon_flag::hidden;
    });
    for (ISprite* sprite : ISpriteList()) {
        sprites_.push_back({sprite->watch(), (sprite->flags & SpriteFlags::kShown) != 0,
                            (sprite->flags & SpriteFlags::kPlaying) != 0});
        sprite->flags &= ~(SpriteFlags::kShown | SpriteFlags::kPlaying);
    }
    flush_menu_input();
}

toplevel_t::~toplevel_t()
{
    for (const sprite_state_t& saved : sprites_) {
        if (const std::shared_ptr<ISprite> sprite = saved.sprite.lock()) {
            sprite->SetFlag(SpriteFlags::kShown, saved.shown);
            sprite->SetFlag(SpriteFlags::kPlaying, saved.playing);
        }
    }
    // A balloon that went meanwhile is not looked up: only the live ones are visited.
    ForEachBalloon([this](CBalloon& balloon) {
        const auto found = balloons_.find(&balloon);
        if (found != balloons_.end() && found->second)
            balloon.flags &= ~balloon_flag::hidden;
    });
    backdrop_.reset();
    restore_choice_windows();
    flush_menu_input();
    if (settings_changed_seen_)
        platform::host().post({window_message::settings_changed});
    menu2::CWidgets::Instance().min_group = 0;
    menu2::CWidgets::Instance().guest_group = 0;
    blocker_.reset();
}

void toplevel_t::capture_backdrop()
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device || !device->GetBackBuffer())
        return;
    const platform::Surface& screen = *device->GetBackBuffer();
    std::shared_ptr<D3DTexture> texture;
    const std::uint32_t width = std::max(1u, screen.width() / 2);
    const std::uint32_t height = std::max(1u, screen.height() / 2);
    if (FAILED(D3DTexture::CreateNew(texture, width, height)) || !texture || !texture->texture)
        return;
    if (FAILED(device->StretchRect(screen, nullptr, *texture->texture, nullptr, D3DTEXF_LINEAR)))
        return;
    texture->SetName(u"System menu BG");
    backdrop_ = std::move(texture);
}

void toplevel_t::dim_choice_windows()
{
    remembered_choice_ = CMenu::Active();
    for (CMenu* menu : CMenu::Live()) {
        choice_state_t& state = choices_[menu];
        if (state.dimmed)
            continue;
        state.cancelable = saved_bit(menu->windowFlags, CMenu::kCancelable);
        state.choices = saved_bit(menu->windowFlags, CMenu::kChoices);
        menu->windowFlags |= CMenu::kCancelable | CMenu::kChoices;
        for (const auto& item : menu->items) {
            state.colours.push_back(item->colour);
            item->colour = menu2::DimColour(item->colour);
        }
        state.dimmed = true;
    }
}

void toplevel_t::restore_choice_windows()
{
    CMenu* last = nullptr;
    for (auto& [menu, state] : choices_) {
        if (!state.dimmed || !CMenu::IsLive(menu))
            continue;
        menu->windowFlags = restored_bit(menu->windowFlags, CMenu::kCancelable, state.cancelable);
        menu->windowFlags = restored_bit(menu->windowFlags, CMenu::kChoices, state.choices);
        for (std::size_t i = 0; i < menu->items.size() && i < state.colours.size(); ++i)
            menu->items[i]->colour = state.colours[i];
        last = menu;
    }
    choices_.clear();
    if (!remembered_choice_ || !CMenu::IsLive(remembered_choice_))
        remembered_choice_ = last;
    if (remembered_choice_)
        remembered_choice_->Activate();
}

int toplevel_t::add_handler(handler_t handler)
{
    if (!handler)
        return 0;
    const int key = --counter_;
    handlers_.emplace(key, std::move(handler));
    return key;
}

void toplevel_t::remove_handler(int key)
{
    handlers_.erase(key);
}

bool toplevel_t::dispatch(const WindowMessage& message)
{
    // Handlers come and go while they are called: walk the keys of this moment, and skip those
    // that have gone.
    std::vector<int> keys;
    keys.reserve(handlers_.size());
    for (const auto& entry : handlers_)
        keys.push_back(entry.first);
    const std::shared_ptr<toplevel_t> self = weak_from_this().lock();
    for (const int key : keys) {
        const auto found = handlers_.find(key);
        if (found == handlers_.end())
            continue;
        const handler_t handler = found->second;
        if (!handler(message))
            return false;
    }
    return true;
}

/// The game below keeps running, and a menu that it opens comes to the top of the widgets: the
/// blocker and the entries are lifted over it again, oldest first, each keeping its own order,
/// and what lies below the blocker is left to the backdrop.
void toplevel_t::keep_menus_on_top()
{
    menu2::CWidgets& widgets = menu2::CWidgets::Instance();
    widgets.guest_group = 0;
    const menu2::CWidget* front = widgets.GetFront();
    if (!front || toplevel_menus.empty() || front->group == toplevel_menus.front()->menu().group)
        return;
    widgets.min_group = widgets.LiftGroup(blocker_->group);
    for (auto entry = toplevel_menus.rbegin(); entry != toplevel_menus.rend(); ++entry)
        widgets.LiftGroup((*entry)->menu().group);
}

int toplevel_t::update(double dt)
{
    keep_menus_on_top();
    WindowMessage message{window_message::system_menu_update, 0,
                          reinterpret_cast<LPARAM>(&dt)};
    const bool game_runs = dispatch(message);
    // The game below runs next: what it makes lies under the blocker until the frame is drawn.
    if (game_runs && blocker_)
        menu2::CWidgets::Instance().guest_group = blocker_->group - 1;
    return game_runs ? 1 : 0;
}

int toplevel_t::draw()
{
    keep_menus_on_top();
    platform::GraphicsDevice& device = D3DApp::Device();
    const pellmar::graphic::device_render_state_guard lighting(D3DRS_LIGHTING, 0);
    const pellmar::graphic::device_render_state_guard fog(D3DRS_FOGENABLE, 0);
    const pellmar::graphic::device_render_state_guard z_write(D3DRS_ZWRITEENABLE, 0);
    const pellmar::graphic::device_render_state_guard z_func(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    const pellmar::graphic::device_render_state_guard blend(D3DRS_ALPHABLENDENABLE, 1);
    const pellmar::graphic::device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    const pellmar::graphic::device_render_state_guard destination(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const pellmar::graphic::device_render_state_guard alpha_test(D3DRS_ALPHATESTENABLE, 0);
    const pellmar::graphic::device_render_state_guard stencil(D3DRS_STENCILENABLE, 0);
    device.SetRenderTarget(device.GetBackBuffer());
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f);
    if (!backdrop_ || !device.GetBackBuffer())
        return 1;

    const pellmar::graphic::device_sampler_state_guard min_filter(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    const pellmar::graphic::device_sampler_state_guard mag_filter(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    const RECT screen = device.GetBackBuffer()->bounds();
    const float d = static_cast<float>(AppSettings.display_scale * 1.25) * 1.5f;
    const D3DXVECTOR2 taps[] = {{0, 0}, {0, d}, {0, -d}, {d, 0}, {-d, 0}};
    for (const D3DXVECTOR2& tap : taps) {
        const RECTF where{screen.left + tap.x, screen.top + tap.y, screen.right + tap.x,
                          screen.bottom + tap.y};
        D3DTexture::DrawQuad(backdrop_.get(), where, nullptr, backdrop_tap);
    }
    return 1;
}

int toplevel_t::on_message(const WindowMessage& message)
{
    if (message.id == window_message::settings_changed)
        settings_changed_seen_ = true;
    return dispatch(message) ? 1 : 0;
}

std::shared_ptr<toplevel_t> GetTopLevelProcess()
{
    if (auto process = live_process.lock())
        return process;
    // The process counts its own references as well: a frame may hold it through an update in
    // which the last menu closes, and it is deleted only when that is over too.
    std::shared_ptr<toplevel_t> process(new toplevel_t, [](toplevel_t* ended) { ended->Release(); });
    live_process = process;
    return process;
}
