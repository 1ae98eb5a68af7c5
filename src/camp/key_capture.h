#pragma once

#include "camp/key_config_menus.h"
#include "core/nodes/inputter.h"

#include <array>
#include <cstdint>
#include <memory>

struct InputSnapshot;
namespace menu2 {
enum class Input_ID : std::int32_t;
}

namespace pellmar::camp {

/// The screen that binds one command: the first key or pad button pressed is the command's,
/// every command that shares its group loses it, and the table is saved. A small menu clears
/// the binding or goes back; on the keyboard only the pointer reaches it, and Escape goes back.
class kc_reception_node_t : public key_config_base_t, public inputter::node_t {
public:
    kc_reception_node_t(const std::shared_ptr<kc_reception_node_t>& self, system_t& system,
                        const chain_t& ancestors, int device, int command);

    bool attach(bool first) override;
    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;
    void on_input(const inputter::state_t& state) override;

    /// Binds key `key` to the command; false, with the refusal shown, when it cannot be.
    bool take_key(std::uint8_t key, const inputter::state_t& state);
    /// Binds pad button `button`; false when the command has no pad binding.
    bool take_pad(int button, const inputter::state_t& state);

    int device;
    int command;
    std::shared_ptr<void> description;
    bool back_description_held = true;
    bool ready = false;
    /// Keys and buttons that were down when the screen opened, until they are seen up.
    std::array<bool, 255> held_keys;
    std::array<bool, 32> held_pads;

private:
    /// The game's record of the wait for a key still names this screen.
    bool waits() const;
    bool has_binding();
    void saved_and_closed(const inputter::state_t& state);
    void read_keyboard(const InputSnapshot& in, const inputter::state_t& state);
    void read_pad(const InputSnapshot& in, const inputter::state_t& state);
};

/// On the keyboard screen keys must not move the menu: only a cancel while Escape is down and
/// the pointer's inputs get through.
bool capture_menu_filter(menu2::Input_ID& code, bool by_pointer);

} // namespace pellmar::camp
