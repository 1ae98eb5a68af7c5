#pragma once

#include "camp/facility.h"
#include "camp/node.h"
#include "camp/system.h"
#include "platform/host/headless_host.h"
#include "support/corex/virtual_machine.h"
#include "support/data/small_world.h"
#include "support/device/input_rig.h"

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
    void decide(menu2::CMenu2Item*, const any::CAny&, const pellmar::inputter::state_t&,
                bool) override
    {
    }
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    std::vector<int> focused; ///< The payloads of the rows that got the cursor.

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

/// The small world on a headless host, and a camp visit over the game data that a test opens.
class camp_rig_t {
public:
    camp_rig_t();
    camp_rig_t(const camp_rig_t&) = delete;
    camp_rig_t& operator=(const camp_rig_t&) = delete;
    ~camp_rig_t();

    /// Makes the visit's system without a process.
    pellmar::camp::system_t& open(std::shared_ptr<test_facility_t> facility = nullptr);
    /// A menu beside `parent`, or first in the visit without one.
    std::shared_ptr<test_menu_t> menu(const std::shared_ptr<pellmar::camp::node_t>& parent,
                                      bool command_menu = false, int rows = 3);
    /// One step and draw of the visit's core.
    void frame();
    /// Ends the visit as its process would.
    void close();

    virtual_machine_t machine;
    small_world_t world;
    platform::HeadlessHost host;
    input_rig_t input{host};
    std::shared_ptr<test_facility_t> facility;
    std::shared_ptr<pellmar::camp::system_t> system;
};

} // namespace support
