#pragma once

// The "SystemMenu" process: it stands on top of the game while any system menu is open, shows a
// blurred copy of the game's last frame behind the menus, keeps the game's own windows still, and
// hands the window's messages to the open menus, newest first.

#include "core/process.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMenu;
class CBalloon;
class ISprite;
class D3DTexture;
namespace menu2 {
class CMenu2;
}

class toplevel_t : public CProcess, public std::enable_shared_from_this<toplevel_t> {
public:
    using handler_t = std::function<bool(const WindowMessage&)>;

    toplevel_t();
    ~toplevel_t() override;

    /// 0 for an empty handler; else the key, newer ones sorting first.
    int add_handler(handler_t handler);
    void remove_handler(int key);
    /// Offers the message to every handler, newest first, until one answers false.
    bool dispatch(const WindowMessage& message);

    int update(double dt) override;
    int draw() override;
    int on_message(const WindowMessage& message) override;

private:
    struct choice_state_t {
        bool dimmed = false;
        int cancelable = 0; ///< -1 where the flag was set, +1 where it was clear.
        int choices = 0;
        std::vector<std::uint32_t> colours;
    };
    struct sprite_state_t {
        std::weak_ptr<ISprite> sprite;
        bool shown = false;
        bool playing = false;
    };

    void capture_backdrop();
    void keep_menus_on_top();
    void dim_choice_windows();
    void restore_choice_windows();

    int counter_ = 0;
    std::map<int, handler_t> handlers_;
    std::shared_ptr<D3DTexture> backdrop_;
    CMenu* remembered_choice_ = nullptr;
    std::map<CMenu*, choice_state_t> choices_;
    std::shared_ptr<menu2::CMenu2> blocker_;
    std::map<CBalloon*, bool> balloons_;
    std::vector<sprite_state_t> sprites_;
    bool settings_changed_seen_ = false;
};

/// The live process, or a new one.
std::shared_ptr<toplevel_t> GetTopLevelProcess();
