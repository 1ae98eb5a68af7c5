#include "system/menu_stack.h"

#include "adv/engine.h"
#include "core/app_state.h"
#include "core/system_menu_listeners.h"
#include "corex/app_settings.h"
#include "device/input/di_application.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "script/lua.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "system/save_load_menu.h"
#include "system/system_menu.h"
#include "system/system_menus.h"
#include "system/title_data.h"
#include "system/toplevel_process.h"
#include "ui/menu2/cursor_appearance.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"

#include <algorithm>
#include <cmath>

std::deque<std::shared_ptr<toplevel_menu_t>> toplevel_menus;

namespace {

std::weak_ptr<toplevel_menu_t::caller_t> live_caller;

constexpr unsigned smallest_font = 10;

unsigned menu_font_height()
{
    const double height = AppSettings.display_scale * 1.25 * 20 + 0.5;
    return std::max(smallest_font, static_cast<unsigned>(height));
}

std::shared_ptr<toplevel_menu_t::caller_t> acquire_caller()
{
    if (auto caller = live_caller.lock())
        return caller;
    auto caller = std::make_shared<toplevel_menu_t::caller_t>();
    live_caller = caller;
    NotifySystemMenuListeners(true, false);
    return caller;
}

template <class Test>
bool any_menu(Test test)
{
    return std::ranges::any_of(toplevel_menus, [&](const auto& menu) { return test(*menu); });
}

template <class Kind>
bool any_of_kind()
{
    return any_menu([](const toplevel_menu_t& menu) { return dynamic_cast<const Kind*>(&menu); });
}

} // namespace

void flush_menu_input()
{
    DIApplication::ClearInput(AppState.paused);
    platform::host().discard_input_messages();
}

toplevel_menu_t::caller_t::~caller_t()
{
    NotifySystemMenuListeners(false, keep);
    while (!queue.empty())
        queue.pop_front();
}

toplevel_menu_t::variable_writer_t::~variable_writer_t()
{
    SetScriptVar(name, value);
}

toplevel_menu_t::toplevel_menu_t(bool group)
    : caller_(acquire_caller()), group_(group), font_height_(menu_font_height()),
      process_(GetTopLevelProcess())
{
    // The decision arrives while the grid menu is still handling its input; this entry may end
    // in it, so the callback holds it through the call.
    auto on_select = [this](menu2::CMenu2& menu, bool decided, const menu2::GridT* cell,
                            bool alternate) {
        const std::shared_ptr<toplevel_menu_t> self = weak_from_this().lock();
        if (!self)
            return;
        flush_menu_input();
        on_decide(menu, decided, cell, alternate);
    };
    menu_ = std::make_shared<menu2::CMenu2>(D3DXVECTOR2{menu2::kAuto, menu2::kAuto},
                                            D3DXVECTOR2{menu2::kAuto, menu2::kAuto}, on_select);
    menu_->SetFontSpec(static_cast<int>(font_height_), font_role_t::menu);
    // The system menus draw their borders at their own size, whatever the display's scale.
    if (menu_->frame && menu_->frame->scale != 1.0f) {
        menu_->frame->SetScale(1.0f);
        menu_->Invalidate(menu2::CMenu2::frame_changed | menu2::CMenu2::metrics_dirty);
    }
    menu_->warp_mode = menu2::WarpMode::none;
    // Each entry is a group of its own, above the one it was opened over: only the newest takes
    // input, and the older ones show only where it leaves them uncovered. What the entry makes
    // next, such as the save screen's other menus, joins its group.
    menu2::CWidgets& widgets = menu2::CWidgets::Instance();
    widgets.guest_group = 0;
    widgets.NewTopGroup(*menu_);
}

toplevel_menu_t::~toplevel_menu_t()
{
    if (close_)
        caller_->keep = true;
    menu_->on_select = {};
    menu_->visible = false;
    menu_.reset();
    process_.reset();
    caller_.reset();
}

void toplevel_menu_t::close(bool keep)
{
    close_ = keep;
    const auto found = std::ranges::find_if(
        toplevel_menus, [this](const auto& menu) { return menu.get() == this; });
    if (found == toplevel_menus.end())
        return;
    // The entry may be destroyed with its stack place; that happens after the erase is done.
    const std::shared_ptr<toplevel_menu_t> last = *found;
    toplevel_menus.erase(found);
}

class toplevel_menu_ex::registration_t {
public:
    registration_t(std::weak_ptr<toplevel_t> process, int key)
        : process_(std::move(process)), key_(key)
    {
    }
    ~registration_t()
    {
        if (const auto process = process_.lock())
            process->remove_handler(key_);
    }

private:
    std::weak_ptr<toplevel_t> process_;
    int key_;
};

toplevel_menu_ex::toplevel_menu_ex(bool group) : toplevel_menu_t(group) {}

toplevel_menu_ex::~toplevel_menu_ex()
{
    registration_.reset();
}

void toplevel_menu_ex::register_handler()
{
    const std::shared_ptr<toplevel_t> process = GetTopLevelProcess();
    std::weak_ptr<toplevel_menu_t> weak = weak_from_this();
    const int key = process->add_handler([weak](const WindowMessage& message) {
        const std::shared_ptr<toplevel_menu_t> self = weak.lock();
        return !self || static_cast<toplevel_menu_ex&>(*self).on_message(message);
    });
    registration_ = std::make_unique<registration_t>(process, key);
}

bool IsSystemMenuOpen()
{
    return any_of_kind<system_menu_t>();
}

bool IsSaveLoadMenuOpen()
{
    return any_menu([](const toplevel_menu_t& menu) { return menu.as_save_load() != nullptr; });
}

bool IsScriptSaveLoadMenuOpen()
{
    return any_menu(
        [](const toplevel_menu_t& menu) { return menu.as_save_load() && !menu.group(); });
}

std::shared_ptr<save_load_menu_t> FindOpenSaveLoadMenu(int mode)
{
    for (const std::shared_ptr<toplevel_menu_t>& menu : toplevel_menus) {
        if (menu->as_save_load() && !menu->group() && menu->as_save_load()->mode() == mode)
            return std::static_pointer_cast<save_load_menu_t>(menu);
    }
    return nullptr;
}

bool HasGroupMenu()
{
    return any_menu([](const toplevel_menu_t& menu) { return menu.group(); });
}

bool OpenSystemMenu()
{
    if (IsSystemMenuOpen())
        return false;
    push_toplevel_menu<system_menu_t>();
    return true;
}

bool CloseSystemMenuGroup(bool keep)
{
    bool closed = false;
    while (true) {
        const auto found =
            std::ranges::find_if(toplevel_menus, [](const auto& menu) { return menu->group(); });
        if (found == toplevel_menus.end())
            return closed;
        const std::shared_ptr<toplevel_menu_t> menu = *found;
        menu->close(keep);
        closed = true;
    }
}

bool CanOpenSystemMenu()
{
    if (IsSaveLoadMenuOpen())
        return false;
    if (IsSystemMenuOpen()) {
        return !any_menu([](const toplevel_menu_t& menu) {
            return menu.group() && !dynamic_cast<const system_menu_t*>(&menu);
        });
    }
    return !ShutdownFlag;
}

bool ToggleSystemMenu()
{
    if (IsSystemMenuOpen())
        return CloseSystemMenuGroup(false);
    if (!CanOpenSystemMenu())
        return false;
    OpenSystemMenu();
    return true;
}

void CloseAllSystemMenus()
{
    while (!toplevel_menus.empty()) {
        const std::shared_ptr<toplevel_menu_t> front = toplevel_menus.front();
        front->close(true);
        // An entry that is not where it thinks it is still has to go.
        if (!toplevel_menus.empty() && toplevel_menus.front() == front)
            toplevel_menus.pop_front();
    }
}

namespace {

/// The story's shut-down closes the menus over it.
class story_menus_t final : public system_menus_t {
public:
    void close_all() override
    {
        // A script's own save or load screen may be what set off the shut-down, by its load; it
        // is held until every entry has closed, so that it does not go in the middle of that.
        const std::shared_ptr<save_load_menu_t> saving = FindOpenSaveLoadMenu(save_load_mode::save);
        const std::shared_ptr<save_load_menu_t> loading =
            FindOpenSaveLoadMenu(save_load_mode::load);
        CloseAllSystemMenus();
    }

    void picture_seen(std::string_view picture) override { TitleSetMeFlag(picture, true); }
};

} // namespace

void InstallSystemMenus()
{
    static story_menus_t menus;
    set_system_menus(&menus);
}

void KeepSystemMenuCaller()
{
    if (const auto caller = live_caller.lock())
        caller->keep = true;
}

bool CallSystemVoice(const char* name, const char16_t* fallback)
{
    LuaScript* scripts = LuaScript::Get();
    if (lua_State* state = scripts ? GetScriptState() : nullptr) {
        const int top = lua_gettop(state);
        lua_getglobal(state, "system_voice");
        if (lua_istable(state, -1)) {
            lua_getfield(state, -1, name);
            lua_remove(state, -2);
            if (lua_isfunction(state, -1) && scripts->protected_call(0, 1)) {
                const bool handled = lua_toboolean(state, -1) != 0;
                lua_settop(state, top);
                if (handled)
                    return true;
            }
        }
        lua_settop(state, top);
    }
    if (fallback)
        pellmar::sound::play_se(fallback);
    return false;
}
