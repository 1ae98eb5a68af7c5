#pragma once

#include "camp/facility.h"
#include "camp/node.h"
#include "camp/system.h"
#include "data/query/data_io.h"
#include "platform/host/headless_host.h"
#include "support/corex/virtual_machine.h"
#include "support/data/small_world.h"
#include "support/device/input_rig.h"
#include "ui/any.h"

#include <functional>
#include <memory>
#include <vector>

namespace support {

/// A plain menu of the camp: `rows` rows whose payloads are their numbers. It records the rows
/// that it was asked to describe.
class test_menu_t : public pellmar::camp::menu_node_t {
public:
    test_menu_t(const std::shared_ptr<test_menu_t>& self, pellmar::camp::system_t& system,
                const chain_t& ancestors, bool command_menu, int rows = 3);

    bool is_command_menu() const override { return command_menu_; }
    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload,
                const pellmar::inputter::state_t&, bool) override
    {
        decided.push_back({item, payload.empty()});
    }
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    std::vector<int> focused; ///< The payloads of the rows that got the cursor.
    /// Each decide: the row, and whether it came without a payload.
    std::vector<std::pair<menu2::CMenu2Item*, bool>> decided;

private:
    bool command_menu_;
    int rows_;
};

/// A facility whose first menu is a `test_menu_t` that stands for the command menu, or nothing.
class test_facility_t : public pellmar::camp::command_facilitator_t {
public:
    void open(pellmar::camp::system_t& system) override;
    void list_commands(pellmar::camp::io_t&, bool, const adder_t&) override {}

    bool opens_menu = true;
    int opened = 0;
    std::weak_ptr<test_menu_t> first;
};

/// The game data as a battle sees it.
class battle_io_t final : public pellmar::data::io_t {
public:
    bool in_battle() const override { return true; }
    bool dispatch_event(const pellmar::wstring_t&, const pellmar::camp::hold_t&, bool) override
    {
        return false;
    }
};

/// The small world on a headless host, and a camp visit over the game data that a test opens.
class camp_rig_t {
public:
    camp_rig_t();
    camp_rig_t(const camp_rig_t&) = delete;
    camp_rig_t& operator=(const camp_rig_t&) = delete;
    ~camp_rig_t();

    /// Makes the visit's system without a process, over the camp's query interface by default.
    pellmar::camp::system_t& open(std::shared_ptr<test_facility_t> facility = nullptr,
                                  std::shared_ptr<pellmar::camp::io_t> io = nullptr);
    /// A menu beside `parent`, or first in the visit without one.
    std::shared_ptr<test_menu_t> menu(const std::shared_ptr<pellmar::camp::node_t>& parent,
                                      bool command_menu = false, int rows = 3);
    /// One step and draw of the visit's core.
    void frame();
    /// Ends the visit as its process would.
    void close();

    virtual_machine_t machine;
    small_world_t world;
    test_files_t texts; ///< Menu texts beside the world's names.
    platform::HeadlessHost host;
    input_rig_t input{host};
    std::shared_ptr<test_facility_t> facility;
    std::shared_ptr<pellmar::camp::system_t> system;
};

} // namespace support

#include "camp/itemlike_menu.h"
#include "camp/packed_plugin.h"
#include "data/item/item_list.h"

namespace support {

/// An item row that answers `answer` when chosen, and counts its choices.
class test_item_row_t : public pellmar::camp::item_data_t {
public:
    test_item_row_t(pellmar::camp::system_t* system, const pellmar::data::item_t& item,
                    bool enabled, int* chosen)
        : item_data_t(system, item), enabled(enabled), chosen(chosen)
    {
    }

    bool is_enabled() const override { return enabled; }
    void on_focus(pieces_t&) const override {}
    std::int32_t bag_index() const override { return index; }
    pellmar::camp::result_id decide(pellmar::camp::itemlike_menu_t&, menu2::CMenu2Item&,
                                    const pellmar::inputter::state_t&, bool) const override;
    std::unique_ptr<itemlike_data_t> clone() const override
    {
        return std::make_unique<test_item_row_t>(*this);
    }

    bool enabled;
    int* chosen;
    std::int32_t index = -1; ///< In the bag; -1 for a row of another list.
    pellmar::camp::result_id answer = pellmar::camp::result_id::stay;
};

/// A packed list over `list`, whose rows are `test_item_row_t`.
class test_packed_plugin_t : public pellmar::camp::packed_itemlike_plugin_t {
public:
    using packed_itemlike_plugin_t::packed_itemlike_plugin_t;

    pellmar::wstring_t title() const override { return u"Bag"; }
    std::unique_ptr<pellmar::camp::itemlike_data_t> make_row(const pellmar::data::item_t& item,
                                                             std::int32_t index) override;
    bool digit_picks_row() const override { return picks_by_digit; }
    int cursor_memory_mode() const override { return memory_mode; }
    bool has_all_row() const override { return back_row; }
    pellmar::wstring_t caption() const override { return caption_line; }
    bool alt_row_style() const override { return alternate_cursor; }

    pellmar::wstring_t caption_line; ///< Shown above the rows when not empty.
    bool alternate_cursor = false;
    bool picks_by_digit = false;
    int memory_mode = 0;
    bool back_row = false;
    int chosen = 0;
    std::vector<std::int32_t> disabled; ///< Indexes whose rows cannot be chosen.
};

/// `count` single pieces of `id`, each its own entry.
pellmar::data::item_list_t item_list_of(std::int32_t id, int count);

} // namespace support
