#pragma once

#include "camp/itemlike.h"
#include "camp/node.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <memory>

class Setting;

namespace pellmar::camp {

/// The camp's settings, beside `menu`. False when it did not open.
bool open_config_menu(menu_node_t& menu, const inputter::state_t& state);

/// The settings: the key configuration, the battle settings, the system menu, the way out of a
/// scripted visit and the way back.
class config_menu_t : public menu_node_t {
public:
    config_menu_t(const std::shared_ptr<node_t>& self, system_t& system, const chain_t& ancestors);

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    std::shared_ptr<void> show_token;
    position_t position;

private:
    void leave(const inputter::state_t& state);
};

/// The battle settings, switched in place: three on/off settings and the organize mode. Each
/// change is stored at once, and a change made elsewhere shows at once.
class any_config_menu_t : public menu_node_t {
public:
    any_config_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                      const chain_t& ancestors);

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    std::shared_ptr<void> show_token;
    position_t position;
    std::shared_ptr<int> settings_listener;

private:
    void toggle(Setting& setting);
    void set_sort_mode(std::int32_t mode);
};

/// A settings row: "{00} name", with a leading "{00}" for a choice among several, and the
/// on-marker as a piece of its own while `on`.
wstring_t setting_row_text(const wstring_t& name, bool on, bool radio);

/// The balloon body of organize mode `mode`, from the table text `table` of the modes.
wstring_t sort_mode_body(const wstring_t& table, std::int32_t mode);

/// `text` with each run of line breaks made a balloon line break that starts with icon 0.
wstring_t balloon_lines(const wstring_t& text);

} // namespace pellmar::camp


