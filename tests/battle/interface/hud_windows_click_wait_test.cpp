#include "battle/interface/hud/click_wait.h"

#include "core/core.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"
#include "support/device/sound_rig.h"

#include <gtest/gtest.h>

namespace pellmar::Interface {
namespace {

constexpr double dt = 1.0 / 60.0;

class ClickWait : public testing::Test {
protected:
    std::weak_ptr<click_wait_t> wait(click_wait_t::predicate_t predicate = {}, double limit = 1.0e9)
    {
        return pre_shared::make<click_wait_t>(
            *core, [this] { ++called; }, std::move(predicate), limit);
    }

    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            rig.frame(dt);
            core->update(dt);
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
    int called = 0;
};

TEST_F(ClickWait, ATimeLimitEndsTheWaitOnceWhenItRunsOut)
{
    const auto node = wait({}, 1.5);
    frames(85);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(node.expired());
    frames(10);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(node.expired());
    frames(10);
    EXPECT_EQ(called, 1);
}

TEST_F(ClickWait, DecideAndCancelKeysEndItAndOtherKeysDoNot)
{
    for (const int code : {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_BACK}) {
        called = 0;
        const auto node = wait();
        frames(2);
        key(VK_F6);
        EXPECT_EQ(called, 0) << "not a decide or a cancel";
        key(code);
        EXPECT_EQ(called, 1) << code;
        EXPECT_TRUE(node.expired());
    }
}

TEST_F(ClickWait, APredicateThatGivesUpEndsItWithoutTheCallback)
{
    bool keep = true;
    const auto node = wait([&](const inputter::state_t&) { return keep; });
    frames(3);
    EXPECT_FALSE(node.expired());
    keep = false;
    frames();
    EXPECT_TRUE(node.expired());
    key(VK_RETURN);
    EXPECT_EQ(called, 0);
}

TEST_F(ClickWait, ADecideKeepsTheWaitUntilTheCoreNextLetsGoEvenWithoutACallback)
{
    // Enter decides; Escape cancels, which releases the node as soon as its containers drop it.
    for (const auto& [code, kept] : {std::pair{VK_RETURN, true}, std::pair{VK_ESCAPE, false}}) {
        const std::weak_ptr<click_wait_t> node = pre_shared::make<click_wait_t>(
            *core, std::function<void()>{}, click_wait_t::predicate_t{}, 1.0e9);
        frames(2);
        host.press_key(code);
        rig.frame(dt);
        core->update(dt);
        EXPECT_EQ(!node.expired(), kept) << code;
        core->draw();
        EXPECT_TRUE(node.expired()) << code;
        host.release_key(code);
        frames();
    }
}

} // namespace
} // namespace pellmar::Interface
