#pragma once

#include "camp/node.h"
#include "data/keys/key_config.h"

#include <array>
#include <cstdint>
#include <memory>

namespace pellmar::camp {

class balloon_viewer_t;

/// A screen of the key configuration: it works on the process's key table and keeps the
/// description balloon shown while it lives.
class key_config_base_t : public menu_node_t {
public:
    key_config_base_t(const std::shared_ptr<node_t>& self, system_t& system,
                      const chain_t& ancestors);

    void on_focus(menu2::CMenu2Item* /*item*/, pieces_t& /*pieces*/) override {}

    /// Gives command `id` the key: a cursor command as it is, any other folded. False when no
    /// binding has the id.
    bool set_key(int id, std::uint8_t key);
    /// Gives command `id` (1 to 15) the pad button, -1 for none. False for any other command.
    bool set_pad(int id, int button);

    data::key_config_t* table;
    std::shared_ptr<void> balloon_token;
};

/// The choice between the keyboard's and the pad's bindings.
class key_config_menu_t : public key_config_base_t {
public:
    key_config_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                      const chain_t& ancestors);

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    position_t position;
};

/// The commands of one device with their bindings, the reset of that device's bindings, and
/// the way back. A command opens the capture screen for it.
class kc_targets_menu_t : public key_config_base_t {
public:
    kc_targets_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                      const chain_t& ancestors, int device);

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    int device;
    position_t position;

private:
    void ask_reset();
    /// The answer to the reset question; `tokens` keep the reset's description shown.
    void confirm_reset(bool yes, const std::shared_ptr<std::vector<std::shared_ptr<void>>>& tokens,
                       const wstring_t& device_name);
    /// Gives the list its input back, as after a No.
    void reset_notice_closed();
};

/// A row of the command list: the command, and the device on which it is not listed.
struct kc_target_row_t {
    std::int32_t command;
    std::int32_t hidden_on; ///< -1: listed on both.
};
extern const std::array<kc_target_row_t, 33> kc_target_rows;

/// The balloon of command `id` on `device`; the reset row (lowest int32) and the back row (0)
/// have their texts' own.
std::shared_ptr<void> command_description(balloon_viewer_t& viewer, int device, std::int32_t id);

/// The name of the keyboard (1) or the pad (2).
wstring_t key_device_name(int device);

} // namespace pellmar::camp
