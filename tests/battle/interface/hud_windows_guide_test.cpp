// The operation table: its layout, its fades in the scripts' list, its texts, and the manual.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/manual.h"
#include "battle/interface/hud/operation_guide.h"
#include "core/core.h"
#include "corex/app_settings.h"
#include "data/keys/key_config.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "device/input/input_names.h"
#include "facade_rig.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"
#include "support/device/sound_rig.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

using data::key_command::act;
using data::key_command::act_modifier;
constexpr float default_place = std::numeric_limits<float>::quiet_NaN();

struct layout_case_t {
    int screen_width;
    int screen_height;
    float position;
    RECT expected;
};

class GuideLayout : public ::testing::TestWithParam<layout_case_t> {
protected:
    ~GuideLayout() override { AppSettings = {}; }
};

TEST_P(GuideLayout, IsCentredAcrossTheViewAndPlacedDownItByThePosition)
{
    const layout_case_t& c = GetParam();
    AppSettings.ScreenWidth = c.screen_width;
    AppSettings.ScreenHeight = c.screen_height;
    AppSettings.fix_display();
    const manual_draw_t table(c.position, 0.0);
    EXPECT_EQ(table.pixels.left, c.expected.left);
    EXPECT_EQ(table.pixels.top, c.expected.top);
    EXPECT_EQ(table.pixels.right, c.expected.right);
    EXPECT_EQ(table.pixels.bottom, c.expected.bottom);
}

// At 1024 x 768 the scale is 0.8 and the view lies 96 pixels down: columns of 160 and 250, rows
// of 32.
INSTANTIATE_TEST_SUITE_P(
    Screens, GuideLayout,
    ::testing::Values(layout_case_t{1280, 720, default_place, {72, 110, 1208, 630}},
                      layout_case_t{1280, 720, 0.0f, {72, 0, 1208, 520}},
                      layout_case_t{1024, 768, default_place, {57, 184, 967, 600}},
                      layout_case_t{1024, 768, 1.0f, {57, 256, 967, 672}}));

/// The scripts' list under a clock of the test's own.
class GuideList : public ::testing::Test {
protected:
    GuideList() { operation_guides().clear(); }
    ~GuideList() override { operation_guides().clear(); }

    void frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i) {
            machine.advance(seconds);
            draw_operation_guides();
        }
    }

    support::virtual_machine_t machine;
};

TEST_F(GuideList, HidingWithAnEmptyListDoesNothing)
{
    btl_set_operation_guide(false, default_place, 0.5);
    EXPECT_TRUE(operation_guides().empty());
    EXPECT_FALSE(btl_is_operation_guide());
}

TEST_F(GuideList, ATableFadesInAndOutOverItsFadeTimeAndIsThenDropped)
{
    btl_set_operation_guide(true, default_place, 0.5);
    ASSERT_EQ(operation_guides().size(), 1u);
    const auto table = operation_guides().front();
    EXPECT_EQ(table->opacity(), 0.0);
    EXPECT_TRUE(btl_is_operation_guide());
    frames(1); // the first draw only starts the table's clock
    EXPECT_EQ(table->opacity(), 0.0);
    frames(15);
    EXPECT_NEAR(table->opacity(), 0.5, 1e-6);
    frames(16);
    EXPECT_EQ(table->opacity(), 1.0);
    EXPECT_FALSE(table->fading());

    btl_set_operation_guide(false, default_place, 0.5);
    EXPECT_FALSE(btl_is_operation_guide());
    frames(1);
    EXPECT_EQ(table->opacity(), 1.0);
    frames(15);
    EXPECT_NEAR(table->opacity(), 0.5, 1e-6);
    EXPECT_EQ(operation_guides().size(), 1u);
    frames(16);
    EXPECT_TRUE(operation_guides().empty());
}

TEST_F(GuideList, ANewTableFadesInOverTheOneThatFadesOut)
{
    btl_set_operation_guide(true, 0.2f, 0.0);
    const auto first = operation_guides().front();
    EXPECT_EQ(first->opacity(), 1.0) << "no fade: shown at once";
    btl_set_operation_guide(true, 0.8f, 0.25);
    ASSERT_EQ(operation_guides().size(), 2u);
    EXPECT_FALSE(first->shown());
    EXPECT_TRUE(first->fading());
    EXPECT_TRUE(operation_guides().back()->shown());
    frames(17);
    ASSERT_EQ(operation_guides().size(), 1u);
    EXPECT_EQ(operation_guides().front()->opacity(), 1.0);

    btl_clear_operation_guides();
    EXPECT_EQ(operation_guides().front()->opacity(), 0.0) << "hidden at once";
    frames(1);
    EXPECT_TRUE(operation_guides().empty());
}

TEST_F(GuideList, ANewOrLoadedGameStartsWithoutTheTablesLeftShowing)
{
    btl_set_operation_guide(true, default_place, 0.5);
    data::btl_reset_game_data();
    EXPECT_TRUE(btl_is_operation_guide()) << "a new seed is no new game";
    data::reset_game_data();
    EXPECT_FALSE(btl_is_operation_guide());
    ASSERT_EQ(operation_guides().size(), 1u);
    EXPECT_EQ(operation_guides().front()->opacity(), 0.0) << "hidden at once";
    frames(1);
    EXPECT_TRUE(operation_guides().empty());
}

TEST_F(GuideList, TheSkipInputFadesFiveTimesAsFast)
{
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    host.press_key(VK_LCONTROL);
    btl_set_operation_guide(true, default_place, 0.5);
    for (int i = 0; i < 4; ++i) {
        rig.frame();
        frames(1);
    }
    // The first frame starts the clock; three more of 1/60 s, five times as fast, of a 0.5 s fade.
    EXPECT_NEAR(operation_guides().front()->opacity(), 0.5, 1e-6);
    host.release_key(VK_LCONTROL);
}

/// The texts on the default keys, with the sample's battle texts.
class GuideTexts : public ::testing::Test {
protected:
    GuideTexts() { data::copy_key_config(data::default_key_config()); }
    ~GuideTexts() override { data::copy_key_config(data::default_key_config()); }

    static std::u16string key(int code) { return GetKeyNameByVirtualKey(code); }
    static std::u16string cell(std::int32_t id, int device, int mode = 1, bool strip = false)
    {
        return key_input_text(id, device, mode, strip).str();
    }

    support::virtual_machine_t machine;
    support::sample_files_t sample;
};

TEST_F(GuideTexts, KeyboardAndPadCellsNameWhatTheKeyTableBinds)
{
    using namespace guide_device;
    EXPECT_EQ(cell(323, name), u"Operation");
    EXPECT_EQ(cell(324, keyboard), key(VK_RETURN));
    EXPECT_EQ(cell(324, pad), GetPadButtonName(0));
    EXPECT_EQ(cell(324, mouse), u"Click a neighbour");
    EXPECT_EQ(cell(325, keyboard), key(VK_SPACE) + u" + Attack");
    EXPECT_EQ(cell(327, mouse), u"-") << "a row without a text";
    EXPECT_EQ(cell(331, keyboard), key(VK_SPACE) + u" / " + key(VK_ESCAPE));
    EXPECT_EQ(cell(331, pad), GetPadButtonName(2));
    EXPECT_EQ(cell(332, keyboard), key(VK_INSERT) + u" / " + key(VK_DELETE));
    EXPECT_EQ(cell(333, pad), GetPadButtonName(5)) << "only the forward key has a button";
    EXPECT_EQ(cell(335, keyboard), u"1 to 0");

    // Waiting names its own key only for a kind whose option byte is set.
    auto& table = data::key_config_instance();
    table.set_key(act_modifier, 'W');
    EXPECT_EQ(cell(325, keyboard), key(VK_SPACE) + u" + Attack") << "the byte is clear";
    table.device_options = {1, 0};
    EXPECT_EQ(cell(325, keyboard), key('W'));
    EXPECT_EQ(cell(325, pad), GetPadButtonName(2) + u" + Attack");
    table.device_options = {0, 1};
    EXPECT_EQ(cell(325, pad), u"-") << "the pad has no waiting button";
    // Without an act button the row still names what is held with it.
    table.device_options = {0, 0};
    table.set_pad(act, -1);
    EXPECT_EQ(cell(325, pad), u" + Attack");
}

TEST_F(GuideTexts, RowsHeldWithTheMovementKeysNameThemByTheMode)
{
    using namespace guide_device;
    EXPECT_EQ(cell(328, keyboard, 0), key(VK_LSHIFT));
    EXPECT_EQ(cell(328, keyboard, 1), key(VK_LSHIFT) + u" + Move");
    EXPECT_EQ(cell(328, keyboard, 2), key(VK_LSHIFT) + u" + Arrow keys");
    EXPECT_EQ(cell(329, pad, 2), GetPadButtonName(3) + u" + Stick or D-pad");
    EXPECT_EQ(cell(328, name, 2), u"Move diagonally");
}

TEST_F(GuideTexts, OtherMovementKeysShowAsOneWordOrJoined)
{
    auto& table = data::key_config_instance();
    for (const auto& [id, code] : {std::pair{50, 'A'}, {51, 'W'}, {52, 'D'}, {53, 'S'}})
        table.set_key(id, static_cast<std::uint8_t>(code));
    EXPECT_EQ(cell(326, guide_device::keyboard), u"WASD");
    EXPECT_EQ(cell(328, guide_device::keyboard, 2), key(VK_LSHIFT) + u" + WASD");

    table.set_key(51, VK_UP);
    const std::u16string joined = key(VK_UP) + u" / A / S / D";
    EXPECT_EQ(cell(326, guide_device::keyboard), joined);
    EXPECT_EQ(cell(328, guide_device::keyboard, 2), key(VK_LSHIFT) + u" + (" + joined + u")");
}

TEST_F(GuideTexts, StrippingKeepsTheFirstBindingAndJoiningDropsRepeats)
{
    EXPECT_EQ(cell(333, guide_device::keyboard, 0, true), key(VK_HOME));
    EXPECT_EQ(cell(333, guide_device::keyboard, 0, false), key(VK_HOME) + u" / " + key(VK_END));
    EXPECT_EQ(join_key_texts(u"A", u"A", u"B", true), u"(A / B)");
    EXPECT_EQ(join_key_texts(u"A", u"", u"A", true), u"A");
    EXPECT_EQ(join_key_texts(u"", u"", u"", false), u"");
}

TEST_F(GuideTexts, ScriptsAskByNumber)
{
    using namespace guide_device;
    const auto text = [](std::int32_t number, int device, bool first, bool second) {
        return btl_get_input_key_text(number, device, first, second).str();
    };
    EXPECT_EQ(text(6, keyboard, false, false), key(VK_TAB));
    EXPECT_EQ(text(6, pad, false, false), GetPadButtonName(3));
    EXPECT_EQ(text(6, mouse, false, false), u"") << "no device of the key table";
    EXPECT_EQ(text(1001, keyboard, false, true), key(VK_RETURN));
    EXPECT_EQ(text(1010, keyboard, false, true), key(VK_HOME)) << "cut at its first slash";
    EXPECT_EQ(text(1005, keyboard, true, false), key(VK_LSHIFT));
    EXPECT_EQ(text(1005, keyboard, false, false), key(VK_LSHIFT) + u" + Arrow keys");
    EXPECT_EQ(text(2005, keyboard, true, true), key(VK_LSHIFT) + u" + Arrow keys");
    EXPECT_EQ(text(1004, mouse, false, false), u"-");
}

/// The manual: a click wait that shows the table while it lives.
class Manual : public ::testing::Test {
protected:
    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            rig.frame(testing::frame);
            core->update(testing::frame);
        }
    }

    void key(int virtual_key)
    {
        host.press_key(virtual_key);
        frames();
        host.release_key(virtual_key);
        frames();
    }

    support::virtual_machine_t machine;
    support::sample_files_t sample;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    support::sound_rig_t sound{machine};
    std::shared_ptr<core::core_t> core = pre_shared::make<core::core_t>();
    int closed = 0;
};

TEST_F(Manual, F2ClosesTheManualButNoPlainClickWait)
{
    const auto wait = pre_shared::make<click_wait_t>(
        *core, [] {}, click_wait_t::predicate_t{}, 1.0e9);
    const std::weak_ptr<manual_t> manual = make_manual(*core, [this] { ++closed; });
    std::weak_ptr<manual_t::drawer_t> drawer = manual.lock()->drawer();
    frames(2);
    key(VK_F6);
    EXPECT_FALSE(manual.expired()) << "no decide or cancel";
    key(VK_F2);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(manual.expired());
    frames();
    EXPECT_TRUE(drawer.expired()) << "the table goes with the manual";
    EXPECT_TRUE(wait->is_attached());
}

TEST_F(Manual, TheTableShowsAtOnceAndNeverRunsOut)
{
    const std::weak_ptr<manual_t> manual = make_manual(*core, [this] { ++closed; });
    EXPECT_EQ(manual.lock()->drawer()->opacity(), 1.0);
    frames(600);
    EXPECT_FALSE(manual.expired());
    key(VK_ESCAPE);
    EXPECT_EQ(closed, 1);
}

class CockpitManual : public testing::FacadeTest {};

TEST_F(CockpitManual, TheCockpitKeepsNoHoldOnItsManual)
{
    support::virtual_machine_t machine;
    int closed = 0;
    const auto manual = implement().cockpit().manual([&] { ++closed; });
    ASSERT_FALSE(manual.expired());
    EXPECT_TRUE(manual.lock()->is_attached());
    manual.lock()->suicide();
    EXPECT_EQ(closed, 1);
    run();
    EXPECT_TRUE(manual.expired());
}

} // namespace
} // namespace pellmar::Interface
