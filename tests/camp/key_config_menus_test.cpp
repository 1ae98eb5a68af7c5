// The key configuration: the command lists of both devices, a reset of one device, and the
// capture screen's bindings, refusals and held keys, each saved to the key file.

#include "camp/key_capture.h"
#include "camp/key_config_menus.h"

#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "data/keys/key_config.h"
#include "platform/input/virtual_keys.h"
#include "support/camp/visit_rig.h"
#include "ui/any.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>

namespace pellmar::camp::testing {
namespace {

using data::key_config_instance;
using data::key_config_t;
namespace cmd = data::key_command;
constexpr int keyboard = data::key_device::keyboard;
constexpr int pad = data::key_device::pad;

std::vector<std::int64_t> payloads(const menu_node_t& menu)
{
    std::vector<std::int64_t> out;
    menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                    menu2::CMenu2Item*) {
        out.push_back(payload.integer64());
        return true;
    });
    return out;
}

/// The table as the key file holds it now.
key_config_t stored_table()
{
    key_config_t table;
    EXPECT_TRUE(data::load_key_config(table));
    return table;
}

class KeyConfig : public CampTest {
protected:
    KeyConfig()
    {
        data::copy_key_config(data::default_key_config());
        state.pending = true;
        open(std::make_shared<camp_t>(), std::make_shared<fake_io_t>());
        frames(2);
    }

    std::shared_ptr<kc_targets_menu_t> list(int device)
    {
        return pre_shared::make<kc_targets_menu_t>(*camp(), command_menu()->chain, device);
    }
    std::shared_ptr<kc_reception_node_t> capture(int device, int command)
    {
        auto node =
            pre_shared::make<kc_reception_node_t>(*camp(), command_menu()->chain, device, command);
        frames(1);
        return node;
    }
    bool live(const std::weak_ptr<node_t>& node) const
    {
        if (!camp())
            return false;
        for (const auto& entry : camp()->nodes)
            if (!entry.owner_before(node) && !node.owner_before(entry) && !entry.expired())
                return true;
        return false;
    }

    inputter::state_t state;
};

TEST_F(KeyConfig, TheKeyboardListsEveryCommandAndThePadNoCursorOrShortcut)
{
    const auto keys = list(keyboard);
    std::vector<std::int64_t> rows = payloads(*keys);
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[3], 51);
    EXPECT_EQ(rows[33], std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(rows[34], 0);
    frames(2);
    save("key_list_keyboard");

    rows = payloads(*list(pad));
    ASSERT_EQ(rows.size(), 17u);
    for (const std::int64_t id : rows)
        EXPECT_FALSE(cmd::is_cursor(static_cast<int>(id)) || cmd::is_shortcut(static_cast<int>(id)))
            << id;
}

TEST_F(KeyConfig, ResettingOneDeviceLeavesTheOther)
{
    key_config_t& table = key_config_instance();
    table.set_key(cmd::confirm, 'Q');
    table.set_pad(cmd::confirm, 9);
    table.set_key(cmd::first_cursor, 'A');



    const auto keys = list(keyboard);
    keys->decide(nullptr, any::CAny(std::numeric_limits<std::int32_t>::min()), state, false);
    frames(2);
    save("key_reset_question");
    key(VK_UP);
    key(VK_RETURN);
    frames(3);
    EXPECT_EQ(table.confirm.key(), VK_RETURN);
    EXPECT_EQ(table.cursor_keys[0], VK_LEFT);
    EXPECT_EQ(table.pad_of(cmd::confirm), 9);
    EXPECT_EQ(stored_table().confirm.key(), VK_RETURN);
}

TEST_F(KeyConfig, ABindingTakesTheKeyFromItsGroupOnly)
{
    key_config_t& table = key_config_instance();
    // Space is shared by the act (first group) and the cancel (second group).
    auto node = capture(keyboard, cmd::diagonal);
    save("key_capture");
    EXPECT_TRUE(node->take_key(VK_SPACE, state));
    EXPECT_EQ(table.diagonal.key(), VK_SPACE);
    EXPECT_EQ(table.act.key(), 0);
    EXPECT_EQ(table.cancel.key(), VK_SPACE);
    EXPECT_EQ(stored_table().diagonal.key(), VK_SPACE);

    node = capture(keyboard, cmd::confirm);
    EXPECT_TRUE(node->take_key(VK_LCONTROL, state));
    EXPECT_EQ(table.skip.key(), 0);

    node = capture(keyboard, cmd::special_first);
    EXPECT_TRUE(node->take_key(VK_UP, state));
    EXPECT_EQ(table.cursor_keys[1], 0);
    EXPECT_EQ(stored_table().cursor_keys[1], 0);
}

TEST_F(KeyConfig, ACaptureTakesOnlyTheKeysItsRulesName)
{
    // The command gets the key; its group's commands on that key, the cursor keys on it, and
    // act or its modifier for each other, lose theirs; every other key stays where it was.
    struct case_t {
        int command;
        std::uint8_t key;
        std::vector<int> losers;
    };
    const case_t cases[] = {
        {cmd::act_modifier, VK_RETURN, {cmd::confirm, cmd::act}},
        {cmd::act, VK_RETURN, {cmd::confirm}},
        {cmd::diagonal, VK_SPACE, {cmd::act}},
        {cmd::cancel, VK_RETURN, {}},
        {cmd::map_view, VK_SPACE, {}},
        {cmd::special_first, VK_UP, {cmd::first_cursor + 1}},
        {cmd::first_shortcut, 'Z', {cmd::next_member}},
    };
    std::vector<int> ids;
    for (int id = cmd::skip; id <= cmd::next_member; ++id)
        ids.push_back(id);
    for (int id = cmd::first_cursor; id <= cmd::last_cursor; ++id)
        ids.push_back(id);
    for (int id = cmd::first_shortcut; id <= cmd::last_shortcut; ++id)
        ids.push_back(id);
    for (const case_t& c : cases) {
        data::copy_key_config(data::default_key_config());
        const key_config_t before = key_config_instance();
        ASSERT_TRUE(capture(keyboard, c.command)->take_key(c.key, state)) << c.command;
        for (const int id : ids) {
            const bool lost = std::ranges::find(c.losers, id) != c.losers.end();
            const std::uint8_t expected = id == c.command ? c.key : lost ? 0 : before.key_of(id);
            EXPECT_EQ(key_config_instance().key_of(id), expected)
                << "binding " << c.command << ", command " << id;
            EXPECT_EQ(key_config_instance().pad_of(id), before.pad_of(id)) << c.command;
        }
        frames(2);
    }
}

TEST_F(KeyConfig, ActAndItsModifierExcludeEachOtherOnOneDevice)
{
    key_config_t& table = key_config_instance();
    table.set_key(cmd::act_modifier, 'M');
    table.set_pad(cmd::act_modifier, 11);
    EXPECT_TRUE(capture(keyboard, cmd::act)->take_key('K', state));
    EXPECT_EQ(table.act_modifier.key(), 0);
    EXPECT_EQ(table.pad_of(cmd::act_modifier), 11);

    table.set_key(cmd::act_modifier, 'M');
    EXPECT_TRUE(capture(pad, cmd::act)->take_pad(12, state));
    EXPECT_EQ(table.pad_of(cmd::act), 12);
    EXPECT_EQ(table.pad_of(cmd::act_modifier), -1);
    EXPECT_EQ(table.act_modifier.key(), 'M');
    EXPECT_EQ(stored_table().pad_of(cmd::act), 12);
}

TEST_F(KeyConfig, RefusedKeysLeaveTheTableAndTheScreen)
{
    const std::vector<std::uint8_t> before = data::key_config_bytes(key_config_instance());
    struct refusal_t {
        int command;
        std::uint8_t key;
    };
    const refusal_t refusals[] = {
        {cmd::confirm, data::reserved_keys().front()},
        {cmd::first_shortcut, VK_BACK},
        {cmd::last_shortcut, VK_SPACE},
        {cmd::first_shortcut + 3, VK_ESCAPE},
    };
    for (const refusal_t& refusal : refusals) {
        const auto node = capture(keyboard, refusal.command);
        EXPECT_FALSE(node->take_key(refusal.key, state)) << refusal.command;
        EXPECT_TRUE(node->attached);
        EXPECT_EQ(data::key_config_bytes(key_config_instance()), before) << refusal.command;
        node->suicide();
        frames(2);
    }
}

TEST_F(KeyConfig, SpaceHeldAtOpeningCountsOnlyWhenPressedAgain)
{
    key_config_t& table = key_config_instance();
    host.press_key(VK_SPACE);
    const std::weak_ptr<node_t> node = pre_shared::make<kc_reception_node_t>(
        *camp(), command_menu()->chain, keyboard, cmd::special_first);
    frames(2);
    host.release_key(VK_SPACE);
    frames(2);
    EXPECT_TRUE(live(node));
    EXPECT_EQ(table.special_first.key(), VK_INSERT);

    key(VK_SPACE);
    EXPECT_FALSE(live(node));
    EXPECT_EQ(table.special_first.key(), VK_SPACE);
}

TEST_F(KeyConfig, EscapeReleasedLeavesWithoutAChange)
{
    key_config_t& table = key_config_instance();
    const std::vector<std::uint8_t> before = data::key_config_bytes(table);
    const auto keys = list(keyboard);
    const std::weak_ptr<node_t> node =
        pre_shared::make<kc_reception_node_t>(*camp(), keys->chain, keyboard, cmd::cancel);
    frames(1);
    ASSERT_TRUE(live(node));
    key(VK_ESCAPE);
    frames(2);
    EXPECT_TRUE(live(keys));
    EXPECT_FALSE(live(node));
    EXPECT_EQ(data::key_config_bytes(table), before);
}

TEST_F(KeyConfig, AWaitEndedFromElsewhereClosesTheScreenWithoutAChange)
{
    key_config_t& table = key_config_instance();
    const std::vector<std::uint8_t> before = data::key_config_bytes(table);
    const auto keys = list(keyboard);
    const std::weak_ptr<node_t> node =
        pre_shared::make<kc_reception_node_t>(*camp(), keys->chain, keyboard, cmd::cancel);
    frames(1);
    ASSERT_TRUE(live(node));
    ASSERT_TRUE(data::key_reception().running());
    data::key_reception().cancel(); // as a battle that takes control back does
    key('Q');
    frames(2);
    EXPECT_TRUE(live(keys));
    EXPECT_FALSE(live(node));
    EXPECT_EQ(data::key_config_bytes(table), before);
}

TEST_F(KeyConfig, EscapeHeldClosesTheScreenThroughTheMenusCancel)
{
    // A cancel held long enough reaches the menu while Escape is down, and the menu closes.
    key_config_t& table = key_config_instance();
    const std::vector<std::uint8_t> before = data::key_config_bytes(table);
    const auto keys = list(keyboard);
    frames(2);
    key(VK_RETURN);
    std::weak_ptr<node_t> node;
    for (const auto& entry : camp()->nodes)
        if (std::dynamic_pointer_cast<kc_reception_node_t>(entry.lock()))
            node = entry;
    ASSERT_TRUE(live(node));
    host.press_key(VK_ESCAPE);
    for (int i = 0; i < 45; ++i) {
        machine.advance(1.0 / 60.0);
        frame();
    }
    EXPECT_FALSE(live(node)) << "gone while Escape is still down";
    EXPECT_TRUE(live(keys));
    host.release_key(VK_ESCAPE);
    frames(2);
    EXPECT_TRUE(live(keys)) << "one press closes one screen";
    EXPECT_EQ(data::key_config_bytes(table), before);
}

TEST_F(KeyConfig, TheClearRowIsGreyWithoutABindingAndNeedsThePointerOnTheKeyboard)
{
    key_config_t& table = key_config_instance();
    auto node = capture(keyboard, cmd::special_third);
    EXPECT_EQ(payloads(*node), (std::vector<std::int64_t>{-66, 43}));
    node->suicide();

    node = capture(keyboard, cmd::special_first);
    EXPECT_EQ(payloads(*node), (std::vector<std::int64_t>{66, 43}));
    node->decide(nullptr, any::CAny(66), state, false);
    EXPECT_EQ(table.special_first.key(), VK_INSERT);
    node->decide(nullptr, any::CAny(66), state, true);
    EXPECT_EQ(table.special_first.key(), 0);
    EXPECT_EQ(stored_table().special_first.key(), 0);
}

} // namespace
} // namespace pellmar::camp::testing
