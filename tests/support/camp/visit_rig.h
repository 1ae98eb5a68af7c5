#pragma once

// A camp visit on a headless host, over the small world and the sample's texts and pictures.

#include "camp/facility.h"
#include "camp/system.h"
#include "data/query/data_io.h"
#include "platform/host/headless_host.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/data/small_world.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pellmar::camp {
class command_menu_t;
}

namespace pellmar::camp::testing {

/// The game's answers as in the camp, or, with `battle` set, as a battle would give some of them.
class fake_io_t : public data::io_t {
public:
    bool in_battle() const override { return battle; }
    underfoot_t battle_query_2() const override { return under; }
    bool battle_query_6() const override { return saving; }
    bool battle_query_5() const override { return barred; }
    bool dispatch_event(const wstring_t& text, const hold_t& owner, bool reset) override;
    result_id exit_action(input_t&, bool) override
    {
        ++exits;
        return exit_answer;
    }

    bool battle = false;
    /// What the exit entry is answered, and how often it was asked.
    result_id exit_answer = result_id::refused;
    int exits = 0;
    underfoot_t under;
    bool saving = true;
    bool barred = false;
    /// Each caption shown, and its owner.
    std::vector<std::pair<wstring_t, std::weak_ptr<void>>> captions;
};

/// One command row as a facility lists it.
struct row_t {
    text_id id;
    bool enabled;
    std::uint32_t colour;

    bool operator==(const row_t&) const = default;
};

/// What `facility` lists over `io`.
std::vector<row_t> list_rows(command_facilitator_t& facility, io_t& io, bool can_switch);

class CampTest : public ::testing::Test {
protected:
    /// On a screen of that size.
    explicit CampTest(int width = 1280, int height = 720);
    ~CampTest() override;

    /// The running visit, or null.
    std::shared_ptr<system_t> camp() const;
    /// A visit of `facility` over `io` (a camp one when null), with no process under it.
    std::shared_ptr<system_t> open(std::shared_ptr<facilitator_t> facility,
                                   std::shared_ptr<io_t> io = nullptr);
    /// Ends the running visit.
    void close();
    /// The running visit's command menu, or null.
    std::shared_ptr<command_menu_t> command_menu() const;
    /// The payloads of the command menu's rows, in order; empty without the menu.
    std::vector<std::int64_t> command_payloads() const;

    /// A step of the processes and their drawing.
    void frame();
    void frames(int count);
    /// Writes the screen as NAME.png when WENDREL_SCREENSHOTS names a folder.
    void save(const std::string& name) const;
    /// A frame with the key down and one with it up.
    void key(int virtual_key);

    support::virtual_machine_t machine;
    HeadlessGraphics graphics;
    platform::HeadlessHost host;
    support::input_rig_t input{host};
    support::sample_files_t sample;
    support::small_world_t world;
};

} // namespace pellmar::camp::testing
