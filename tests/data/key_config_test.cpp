#include "data/keys/key_config.h"

#include "corex/files/data_files.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "device/input/input_names.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace pellmar::data;
using overlap_t = overlapable_t::overlap_t;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr key_enable_t both_devices{true, true};

/// One frame of input: the keys and pad buttons down now and in the frame before.
struct frame_t {
    std::vector<int> keys;
    std::vector<int> keys_before;
    std::vector<int> buttons = {};
    std::vector<int> buttons_before = {};

    InputSnapshot snapshot() const
    {
        InputSnapshot in;
        for (const int key : keys)
            in.keys[static_cast<std::size_t>(key)] = input_down;
        for (const int key : keys_before)
            in.keysPrevious[static_cast<std::size_t>(key)] = input_down;
        for (const int button : buttons)
            in.pad.rgbButtons[static_cast<std::size_t>(button)] = input_down;
        for (const int button : buttons_before)
            in.padPrevious.rgbButtons[static_cast<std::size_t>(button)] = input_down;
        return in;
    }
};

/// A key held for `held` frames and then let go, frame by frame.
std::vector<InputSnapshot> press(int key, int held)
{
    std::vector<InputSnapshot> frames;
    for (int i = 0; i < held; ++i)
        frames.push_back(
            frame_t{{key}, i == 0 ? std::vector<int>{} : std::vector<int>{key}}.snapshot());
    frames.push_back(frame_t{{}, {key}}.snapshot());
    frames.push_back(frame_t{{}, {}}.snapshot());
    return frames;
}

std::vector<std::uint8_t> key_file(const std::vector<std::int32_t>& ids,
                                   const std::vector<std::int32_t>& subs,
                                   const std::vector<std::int32_t>& codes)
{
    binary_writer_t writer;
    {
        const auto root = writer.array();
        writer.put_array(ids);
        writer.put_array(subs);
        writer.put_array(codes);
    }
    return writer.finish();
}

std::vector<int> ids_with_key(const key_config_t& table)
{
    std::vector<int> ids;
    table.for_each_member([&](const overlapable_t& member, int id) {
        if (member.code != 0)
            ids.push_back(id);
        return false;
    });
    return ids;
}

class KeyConfig : public testing::Test {
protected:
    support::virtual_machine_t machine;
    key_config_t table = key_config_t::make_empty();
};

TEST_F(KeyConfig, WithoutAFileTheDefaultsShareSpaceBetweenActAndCancelOnly)
{
    EXPECT_FALSE(load_key_config(table));
    EXPECT_EQ(table.key_of(key_command::skip), VK_LCONTROL);
    EXPECT_EQ(table.pad_of(key_command::skip), 1);
    EXPECT_EQ(table.key_of(key_command::next_member), 'Z');
    EXPECT_EQ(table.pad_of(key_command::next_member), 7);
    EXPECT_EQ(table.key_of(key_command::first_shortcut), '1');
    EXPECT_EQ(table.key_of(key_command::last_shortcut), '0');
    EXPECT_EQ(table.pad_of(key_command::act_modifier), -1);
    EXPECT_EQ(table.cursor_set(0),
              (std::array<std::uint8_t, 4>{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}));
    EXPECT_EQ(table.cursor_set(1), (std::array<std::uint8_t, 4>{}));

    // Space and pad button 2; Tab and button 3 of the two bindings of command 6 make no record.
    ASSERT_EQ(table.act.key_overlaps.size(), 1u);
    ASSERT_EQ(table.act.pad_overlaps.size(), 1u);
    EXPECT_EQ(table.act.key_overlaps[0], table.cancel.key_overlaps.at(0));
    EXPECT_EQ(table.act.pad_overlaps[0], table.cancel.pad_overlaps.at(0));
    EXPECT_EQ(table.act.key_overlaps[0]->code, VK_SPACE);
    EXPECT_EQ(table.act.pad_overlaps[0]->code, 3);
    int records = 0;
    table.for_each_member([&](const overlapable_t& member, int) {
        records += static_cast<int>(member.key_overlaps.size() + member.pad_overlaps.size());
        return false;
    });
    EXPECT_EQ(records, 4);
}

TEST_F(KeyConfig, AFirstGroupBindingLinksOnceToEachSecondGroupBindingOnItsKey)
{
    table = default_key_config();
    table.set_key(key_command::cancel, VK_TAB);
    table.set_key(key_command::next_member, VK_TAB);
    rebuild_overlaps(table);
    // Map view (first group) meets cancel and next member; look around (also command 6) none.
    EXPECT_EQ(table.map_view.key_overlaps.size(), 2u);
    EXPECT_EQ(table.look_around.key_overlaps.size(), 0u);
    EXPECT_EQ(table.cancel.key_overlaps.size(), 1u);
    EXPECT_EQ(table.next_member.key_overlaps.size(), 1u);
    EXPECT_EQ(table.act.key_overlaps.size(), 0u) << "Space is no longer shared";
}

TEST_F(KeyConfig, TheFileKeepsEveryBindingAndTheCursorKeys)
{
    table = default_key_config();
    table.set_key(key_command::confirm, 'E');
    table.set_pad(key_command::diagonal, 9);
    table.set_key(54, 'A');
    table.set_key(57, 'S');
    ASSERT_TRUE(table.save());

    const auto root = tagged_value_t::load(key_config_path());
    ASSERT_EQ(root.size(), 3u);
    ASSERT_EQ(root[0].size(), 28u);
    EXPECT_EQ(root[0][0].get_int(), -1);
    EXPECT_EQ(root[0][1].get_int(), -2);
    EXPECT_EQ(root[0][7].get_int(), 6);
    EXPECT_EQ(root[0][8].get_int(), 6);
    EXPECT_EQ(root[0][27].get_int(), 109);
    EXPECT_EQ(root[1].size(), 28u);
    EXPECT_EQ(root[2][0].get_int(), 0x28272625);
    EXPECT_EQ(root[2][1].get_int(), 0x53000041);

    key_config_t loaded = key_config_t::make_empty();
    EXPECT_TRUE(load_key_config(loaded));
    EXPECT_EQ(key_config_bytes(loaded), key_config_bytes(table));
    EXPECT_EQ(loaded.key_of(key_command::confirm), 'E');
    EXPECT_EQ(loaded.pad_of(key_command::diagonal), 9);
    EXPECT_EQ(loaded.act.key_overlaps.size(), 1u) << "loading links the shared keys";
}

struct file_case_t {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool used;
    std::vector<int> bound; ///< The commands with any code afterwards.
};

class KeyFile : public KeyConfig, public testing::WithParamInterface<file_case_t> {};

TEST_P(KeyFile, IsReadWholeOrNotAtAll)
{
    const file_case_t& file = GetParam();
    const bool used = load_key_config(table, file.bytes);
    EXPECT_EQ(used, file.used);
    if (used)
        EXPECT_THAT(ids_with_key(table), testing::ElementsAreArray(file.bound));
    else
        EXPECT_EQ(key_config_bytes(table), key_config_bytes(default_key_config()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyFile,
    testing::Values(
        file_case_t{"one_entry", key_file({1}, {0}, {0x0241}), true, {1}},
        file_case_t{"only_confirm", key_file({2}, {0}, {0x0D}), true, {2}},
        file_case_t{"twice_the_first_wins", key_file({6, 6}, {0, 0}, {'X', 'Y'}), true, {6, 6}},
        file_case_t{"id_0_and_sub_key_1_skipped",
                    key_file({0, 3, 100}, {0, 1, 0}, {'A', 'B', 'C'}),
                    true,
                    {100}},
        file_case_t{"unknown_ids_ignored",
                    key_file({16, 49, 58, 110}, {0, 0, 0, 0}, {1, 2, 3, 4}),
                    true,
                    {}},
        file_case_t{"ids_longer_than_codes",
                    key_file({1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {1, 2, 3, 4}),
                    false,
                    {}},
        file_case_t{"ids_longer_than_sub_keys", key_file({1, 2}, {0}, {1, 2}), false, {}},
        file_case_t{"two_arrays",
                    [] {
                        binary_writer_t writer;
                        const auto root = writer.array();
                        writer.put_array(std::vector<int>{1});
                        writer.put_array(std::vector<int>{0});
                        return writer.finish();
                    }(),
                    false,
                    {}},
        file_case_t{"not_a_document", {0xFF, 0x00, 0x13}, false, {}},
        file_case_t{"empty", {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyConfig, APartialFileLeavesTheCursorKeysUnboundAndLinksNothing)
{
    ASSERT_TRUE(load_key_config(table, key_file({1}, {0}, {0x0241})));
    EXPECT_EQ(table.key_of(key_command::skip), 'A');
    EXPECT_EQ(table.pad_of(key_command::skip), 1);
    EXPECT_EQ(table.cursor_set(0), (std::array<std::uint8_t, 4>{}));
    EXPECT_THAT(table.skip.key_overlaps, IsEmpty());
}

TEST_F(KeyConfig, ADamagedFileOnDiskGivesTheDefaultsWithoutAWord)
{
    support::log_capture_t log;
    ASSERT_TRUE(default_key_config().save());
    const auto path = disk_path(key_config_path());
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    table.set_key(key_command::confirm, 'Q');
    EXPECT_FALSE(load_key_config(table));
    EXPECT_EQ(table.key_of(key_command::confirm), VK_RETURN);
    // The reader of the document tells of the damage; the table adds nothing of its own.
    EXPECT_THAT(log.text(), testing::Not(testing::HasSubstr("default keys")));
}

TEST_F(KeyConfig, BindingKeysAreFoldedToTheirLeftHandCodesButCursorKeysAreNot)
{
    table.set_key(key_command::diagonal, VK_RSHIFT);
    table.set_key(51, VK_RSHIFT);
    EXPECT_EQ(table.key_of(key_command::diagonal), VK_LSHIFT);
    EXPECT_EQ(table.key_of(51), VK_RSHIFT);

    // A file holds codes as they are; asking whether a command has a key folds them.
    ASSERT_TRUE(load_key_config(table, key_file({5}, {0}, {VK_RCONTROL})));
    EXPECT_EQ(table.key_of(key_command::diagonal), VK_RCONTROL);
    EXPECT_TRUE(table.has_key(key_command::diagonal));
    EXPECT_EQ(table.key_of(key_command::diagonal), VK_LCONTROL);
    EXPECT_FALSE(table.has_key(key_command::skip));
    EXPECT_FALSE(table.has_pad(key_command::diagonal));
}

TEST_F(KeyConfig, CopyingKeysAndPadsTakesOneDeviceEach)
{
    key_config_t other = default_key_config();
    table.copy_keys_from(other);
    EXPECT_EQ(table.key_of(key_command::act), VK_SPACE);
    EXPECT_EQ(table.key_of(key_command::first_shortcut), '1');
    EXPECT_EQ(table.cursor_set(0), other.cursor_set(0));
    EXPECT_EQ(table.pad_of(key_command::act), -1);
    table.copy_pads_from(other);
    EXPECT_EQ(table.pad_of(key_command::act), 2);
    EXPECT_EQ(table.look_around.pad(), 4) << "both bindings of command 6 are written";
}

TEST_F(KeyConfig, TheProcessTableIsReplacedByACopy)
{
    key_config_t changed = default_key_config();
    changed.set_key(key_command::cancel, 'X');
    copy_key_config(changed);
    EXPECT_EQ(key_config_instance().key_of(key_command::cancel), 'X');
    copy_key_config(default_key_config());
    EXPECT_EQ(key_config_instance().key_of(key_command::cancel), VK_SPACE);
}

// Acceptance of a captured key

TEST(KeyCheck, ReservedKeysAreSortedAndHoldSixtyOneCodes)
{
    const auto& keys = reserved_keys();
    EXPECT_EQ(keys.size(), 61u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (const int key : {0x01, 0x06, 0x1B, 0x5B, 0x70, 0x7E, 0xA4, 0xB7})
        EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), key)) << key;
    for (const int key : {0x7F, 0x1C, 0x1D, 0xA0, 0xA2, 0xB8})
        EXPECT_FALSE(std::binary_search(keys.begin(), keys.end(), key)) << key;
    EXPECT_THAT(invalid_key_codes(), ElementsAre(0));
}

struct check_case_t {
    int id;
    int key;
    int status;
    std::vector<int> shared_with;
};

class KeyCheck : public testing::TestWithParam<check_case_t> {};

TEST_P(KeyCheck, OnTheDefaults)
{
    const check_case_t& c = GetParam();
    const key_check_t result =
        check_key_for_command(default_key_config(), c.id, static_cast<std::uint8_t>(c.key));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.shared_with, c.shared_with);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCheck,
    testing::Values(check_case_t{100, VK_SPACE, key_check_t::refused, {}},
                    check_case_t{100, VK_BACK, key_check_t::refused, {}},
                    check_case_t{100, VK_F1, key_check_t::refused, {}},
                    check_case_t{3, 0, key_check_t::invalid, {}},
                    check_case_t{3, VK_ESCAPE, key_check_t::refused, {}},
                    check_case_t{3, 0x7F, key_check_t::accepted, {}}, // F16 may be bound
                    check_case_t{3, VK_SPACE, key_check_t::accepted, {3}},
                    check_case_t{1, VK_SPACE, key_check_t::accepted, {3}},
                    check_case_t{7, VK_SPACE, key_check_t::accepted, {7}},
                    check_case_t{15, VK_TAB, key_check_t::accepted, {6}},
                    check_case_t{2, VK_TAB, key_check_t::accepted, {6}},
                    check_case_t{6, VK_SPACE, key_check_t::accepted, {}},
                    check_case_t{6, VK_LEFT, key_check_t::accepted, {50}},
                    check_case_t{100, '1', key_check_t::accepted, {100}},
                    check_case_t{101, VK_DOWN, key_check_t::accepted, {53}},
                    check_case_t{50, VK_SPACE, key_check_t::accepted, {3, 7}}));

TEST(KeyConflicts, AreTakenFromTheGroupsOfTheCommandWithoutItself)
{
    const key_config_t table = default_key_config();
    using namespace key_device;
    EXPECT_THAT(collect_conflicts(table, keyboard, 3, VK_SPACE), IsEmpty());
    EXPECT_THAT(collect_conflicts(table, keyboard, 50, VK_SPACE), ElementsAre(3, 7));
    EXPECT_THAT(collect_conflicts(table, keyboard, 8, VK_TAB), ElementsAre(6));
    EXPECT_THAT(collect_conflicts(table, keyboard, 1, VK_UP), ElementsAre(51));
    EXPECT_THAT(collect_conflicts(table, pad, 9, 4), ElementsAre(6)) << "pad button 3";
    EXPECT_THAT(collect_conflicts(table, pad, 2, VK_UP), IsEmpty()) << "no cursor keys on a pad";
    EXPECT_THAT(collect_conflicts(table, 3, 2, 1), IsEmpty());
}

// The tests of a frame

class KeyTests : public testing::Test {
protected:
    KeyTests() { table = default_key_config(); }

    key_config_t table;
};

TEST_F(KeyTests, AKeyHeldForLongFiresTheFirstGroupOnPressAndTheSecondNever)
{
    int pressed = 0;
    int tapped = 0;
    for (const InputSnapshot& in : press(VK_SPACE, 3)) {
        pressed += table.act.pressed_any(both_devices, in);
        tapped += table.cancel.tap(both_devices, false, in).fired;
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tapped, 0);
    EXPECT_EQ(table.cancel.key_overlaps[0]->state, overlap_t::idle) << "ready for the next press";
}

TEST_F(KeyTests, AKeyHeldForOneFrameFiresBothTheSecondOnRelease)
{
    std::vector<key_tap_t> taps;
    std::vector<bool> presses;
    for (const InputSnapshot& in : press(VK_SPACE, 1)) {
        presses.push_back(table.act.pressed_any(both_devices, in));
        taps.push_back(table.cancel.tap(both_devices, false, in));
    }
    EXPECT_THAT(presses, ElementsAre(true, false, false));
    EXPECT_THAT(taps, ElementsAre(key_tap_t{}, key_tap_t{true, true}, key_tap_t{}));
}

TEST_F(KeyTests, AKeyOfItsOwnFiresOnPressAndAForceFiresAlways)
{
    std::vector<key_tap_t> taps;
    for (const InputSnapshot& in : press('Z', 2))
        taps.push_back(table.next_member.tap(both_devices, false, in));
    EXPECT_THAT(taps, ElementsAre(key_tap_t{true, false}, key_tap_t{}, key_tap_t{}, key_tap_t{}));

    const InputSnapshot none = frame_t{{}, {}}.snapshot();
    EXPECT_TRUE(table.next_member.tap({false, false}, true, none).fired);
    EXPECT_FALSE(table.next_member.tap({false, true}, false, frame_t{{'Z'}, {}}.snapshot()).fired)
        << "the keyboard is not allowed";
}

TEST_F(KeyTests, ASharedPadButtonArmsAndFiresOnReleaseLikeAKey)
{
    // Button 2 is shared by act and cancel.
    const std::vector<InputSnapshot> frames{frame_t{{}, {}, {2}, {}}.snapshot(),
                                            frame_t{{}, {}, {}, {2}}.snapshot()};
    std::vector<key_tap_t> taps;
    for (const InputSnapshot& in : frames)
        taps.push_back(table.cancel.tap(both_devices, false, in));
    EXPECT_THAT(taps, ElementsAre(key_tap_t{}, key_tap_t{true, true}));

    EXPECT_FALSE(
        table.next_member.tap({true, false}, false, frame_t{{}, {}, {7}, {}}.snapshot()).fired)
        << "the pad is not allowed";
    EXPECT_TRUE(
        table.next_member.tap(both_devices, false, frame_t{{}, {}, {7}, {}}.snapshot()).fired);
}

TEST_F(KeyTests, TheRightHandModifierCountsForTheLeftHandBinding)
{
    const InputSnapshot right_ctrl = frame_t{{VK_RCONTROL}, {}}.snapshot();
    EXPECT_TRUE(table.skip.held(key_device::keyboard, both_devices, false, right_ctrl));
    EXPECT_TRUE(table.skip.pressed_any(both_devices, right_ctrl));
    EXPECT_FALSE(table.skip.held(key_device::pad, both_devices, false, right_ctrl));
    EXPECT_TRUE(table.skip.held(key_device::pad, both_devices, true, right_ctrl)) << "forced";
}

TEST_F(KeyTests, EachModifierCountsWithItsTwinAndAPadByteOfZeroOrBelowIsNoButton)
{
    const std::pair<int, int> twins[] = {
        {VK_LWIN, VK_RWIN}, {VK_LSHIFT, VK_RSHIFT}, {VK_LCONTROL, VK_RCONTROL}, {VK_LMENU, VK_RMENU}};
    for (const auto& [left, right] : twins) {
        overlapable_t binding = overlapable_t::of(static_cast<std::uint8_t>(left), -1);
        EXPECT_TRUE(binding.tap(both_devices, false, frame_t{{right}, {}}.snapshot()).fired) << left;
        EXPECT_FALSE(binding.tap(both_devices, false, frame_t{{right}, {right}}.snapshot()).fired)
            << left << " is held, not pressed";
        EXPECT_TRUE(binding.held(key_device::keyboard, both_devices, false,
                                 frame_t{{right}, {right}}.snapshot()))
            << left;
    }

    frame_t every_button{{}, {}};
    for (int button = 0; button < 128; ++button)
        every_button.buttons.push_back(button);
    const InputSnapshot pressed = every_button.snapshot();
    for (const std::int8_t pad : {std::int8_t{0}, std::int8_t{-1}, std::int8_t{-128}}) {
        overlapable_t binding;
        binding.set_pad(pad);
        EXPECT_FALSE(binding.tap(both_devices, false, pressed).fired) << int{pad};
        EXPECT_FALSE(binding.held(key_device::pad, both_devices, false, pressed)) << int{pad};
    }
    overlapable_t first_button;
    first_button.set_pad(1);
    EXPECT_TRUE(first_button.tap(both_devices, false, pressed).fired) << "byte 1 is button 0";
}

TEST_F(KeyTests, AHeldTestThatFailsWhileTheKeyIsDownConsumesTheSharedRecord)
{
    const InputSnapshot space = frame_t{{VK_SPACE}, {VK_SPACE}}.snapshot();
    table.cancel.tap(both_devices, false, frame_t{{VK_SPACE}, {}}.snapshot());
    ASSERT_EQ(table.cancel.key_overlaps[0]->state, overlap_t::armed);
    // The act key is down, but the keyboard is not allowed: the test fails and marks the record.
    EXPECT_FALSE(table.act.held(key_device::keyboard, {false, true}, false, space));
    EXPECT_EQ(table.cancel.key_overlaps[0]->state, overlap_t::consumed);
    EXPECT_FALSE(table.cancel.tap(both_devices, false, frame_t{{}, {VK_SPACE}}.snapshot()).fired);
}

TEST_F(KeyTests, MarkingWhatIsHeldConsumesItAndLetsGoOfTheRest)
{
    const InputSnapshot space_and_button_2 = frame_t{{VK_SPACE}, {}, {2}, {}}.snapshot();
    table.act.mark_held_consumed(both_devices, space_and_button_2);
    EXPECT_EQ(table.act.key_overlaps[0]->state, overlap_t::consumed);
    EXPECT_EQ(table.act.pad_overlaps[0]->state, overlap_t::consumed);

    table.act.set_overlap_state(key_device::both, overlap_t::armed);
    table.act.mark_held_consumed(key_device::pad, {true, false}, space_and_button_2);
    EXPECT_EQ(table.act.pad_overlaps[0]->state, overlap_t::idle) << "the pad is not allowed";
    EXPECT_EQ(table.act.key_overlaps[0]->state, overlap_t::armed) << "the keyboard is untouched";

    table.act.track_overlaps(key_device::keyboard, true, true, space_and_button_2);
    EXPECT_EQ(table.act.key_overlaps[0]->state, overlap_t::idle);
}

TEST_F(KeyTests, TheEnablePairAllowsThePadOnlyWithTheKeyboard)
{
    EXPECT_FALSE(make_enable(false).keyboard);
    EXPECT_FALSE(make_enable(false).pad);
    EXPECT_TRUE(make_enable(true).keyboard);
    EXPECT_TRUE(make_enable(true).pad) << "no trigger is held";
}

// Names

TEST_F(KeyTests, ABindingTextNamesEachKeyOnce)
{
    const std::u16string tab = GetKeyNameByVirtualKey(VK_TAB);
    EXPECT_EQ(key_config_binding_text(table, key_device::keyboard, 6), tab);
    EXPECT_EQ(key_config_binding_text(table, key_device::pad, 50), u"");
    EXPECT_EQ(key_config_binding_text(table, key_device::keyboard, 52),
              GetKeyNameByVirtualKey(VK_RIGHT));
    EXPECT_EQ(key_config_binding_text(table, key_device::pad, 6), GetPadButtonName(3));
    EXPECT_EQ(key_config_binding_text(table, key_device::keyboard, 4), u"");
    EXPECT_EQ(key_config_binding_text(table, 3, 2), u"");

    table.map_view.set_key('M');
    EXPECT_EQ(key_config_binding_text(table, key_device::keyboard, 6),
              GetKeyNameByVirtualKey('M') + u" / " + tab);
    EXPECT_EQ(key_config_binding_text(table, key_device::keyboard, 6,
                                      [](std::uint32_t) { return false; }),
              u"");
}

} // namespace
