#include "core/core.h"

#include "core/app_state.h"
#include "core/input/input_mapping.h"
#include "core/input/mouse_cursor.h"
#include "core/input/pointer_glide.h"
#include "core/keep_alive.h"
#include "core/nodes/driver.h"
#include "core/system_menu_listeners.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "support/device/input_rig.h"

#include <gtest/gtest.h>

namespace pellmar::core {
namespace {

constexpr double dt = 0.125;

/// A command that lasts for some game time.
struct wait_t : driver::node_t, advancer::node_t {
    wait_t(core_t& core, double seconds) : core(core), remaining(seconds) {}

    void on_start() override { core.add(std::static_pointer_cast<wait_t>(shared_from_this())); }
    void advance(const advancer::state_t& state) override
    {
        if (state.running && (remaining -= state.elapsed) <= 0.0)
            finish();
    }

    core_t& core;
    double remaining;
};

class FrameCore : public testing::Test {
protected:
    ~FrameCore() override
    {
        AppSettings = {};
        AppState = {};
    }

    const inputter::state_t& frame(bool held = false)
    {
        input.frame(dt);
        core->update(dt, held);
        return core->state();
    }

    std::shared_ptr<wait_t> wait(double seconds)
    {
        return std::make_shared<wait_t>(*core, seconds);
    }

    int frames_until_idle()
    {
        int frames = 0;
        for (; driver->first_live_node() && frames < 100; ++frames)
            frame();
        return frames;
    }

    platform::HeadlessHost host;
    support::input_rig_t input{host};
    std::shared_ptr<core_t> core = pre_shared::make<core_t>();
    std::shared_ptr<driver::container_t> driver =
        std::make_shared<driver::container_t>(core->advancers, priority_bits(0x80000002));
};

TEST_F(FrameCore, AChainOfWaitsSpendsEachFramesTimeOnce)
{
    driver->push(wait(dt))->push(wait(dt))->push(wait(2 * dt));
    EXPECT_EQ(frames_until_idle(), 4);
}

TEST_F(FrameCore, TheBoosterSavesTheFramesThatJoinsAndEmptyWaitsCost)
{
    const auto queue_work = [this] {
        driver->push(wait(dt));
        driver->visit_all()->push(wait(0))->push(wait(dt));
    };
    queue_work();
    EXPECT_EQ(frames_until_idle(), 4);

    const std::weak_ptr booster = core->make_advance_booster(2 * dt);
    core->make_advance_booster(dt);
    queue_work();
    EXPECT_EQ(frames_until_idle(), 2);
    EXPECT_TRUE(booster.expired());
}

TEST_F(FrameCore, ANodeThatAlwaysWantsAnotherPassCannotHangTheFrame)
{
    double elapsed = 0.0;
    int passes = 0;
    const auto greedy = core->add(advancer::make_node(0, [&](const auto& state) {
        elapsed += state.elapsed;
        ++passes;
        core->request_extra_pass();
    }));
    frame();
    EXPECT_GT(passes, 1);
    EXPECT_EQ(elapsed, dt);
}

TEST_F(FrameCore, TheSkipKeySpeedsTimeUpUnlessSomethingIsAwaited)
{
    host.press_key(VK_RCONTROL);
    EXPECT_EQ(frame().elapsed, 5 * dt);

    auto box = std::make_shared<int>();
    sweep_weak_refs(box);
    EXPECT_EQ(frame().elapsed, dt);
    box.reset();

    frame_clock.skip_one_step = true;
    EXPECT_EQ(frame().elapsed, 0.0);
    EXPECT_EQ(frame().elapsed, 5 * dt);

    const auto keys = inputter::assign_keys({.skip_key = 'S'});
    EXPECT_EQ(frame().elapsed, dt);
}

TEST_F(FrameCore, ItHaltsWhenHeldInTheBackgroundOrUnderTheSystemMenu)
{
    EXPECT_FALSE(frame(true).running);

    NotifySystemMenuListeners(true, false);
    EXPECT_EQ(frame().elapsed, 0.0);
    NotifySystemMenuListeners(false, false);
    EXPECT_FALSE(frame().running);
    EXPECT_FALSE(frame().running);
    EXPECT_TRUE(frame().pending);

    AppState.foreground = false;
    EXPECT_TRUE(frame().running);
    EXPECT_FALSE(core->state().pending);
    AppSettings.PauseInactive = 1;
    EXPECT_FALSE(frame().running);
}

TEST_F(FrameCore, DirectionsComeFromTheKeysAndRestAfterInputIsTaken)
{
    using direction_t = input_info::direction_input_t;
    const direction_t& direction = core->input.direction;
    host.press_key(VK_UP);
    host.press_key(VK_LEFT);
    frame();
    EXPECT_EQ(direction.direction, 7);
    EXPECT_EQ(direction.state, direction_t::pressed);

    core->take_input();
    EXPECT_FALSE(core->state().pending);
    frame();
    EXPECT_EQ(direction.state, direction_t::none);
    frame();
    EXPECT_EQ(direction.state, direction_t::held);
}

TEST_F(FrameCore, ObjectsAreKeptForAsLongAsAsked)
{
    std::weak_ptr<int> timed, deferred, watching, for_good;
    const auto make = [](std::weak_ptr<int>& watch) {
        auto object = std::make_shared<int>();
        watch = object;
        return object;
    };
    general::keep_alive_for(*core, 2 * dt, make(timed));
    general::keep_alive_while(*core, timed, make(watching));
    core->release_later(make(deferred));
    core->keep(make(for_good));

    frame();
    frame(true);
    EXPECT_TRUE(deferred.expired());
    EXPECT_FALSE(timed.expired() || watching.expired());
    frame();
    EXPECT_TRUE(timed.expired() && watching.expired());
    EXPECT_FALSE(for_good.expired());
}

TEST_F(FrameCore, ATakeAlongHolderEndsWithItsLastToken)
{
    using holder_t = TAKE_ALONG_HOLDER::take_along_holder_t<int>;
    auto older = std::make_shared<int>();
    auto newer = std::make_shared<int>();
    const std::weak_ptr holder = pre_shared::make<holder_t>(*core);
    holder.lock()->entries = {{older, 1}, {newer, 2}};

    older.reset();
    frame();
    EXPECT_TRUE(holder.lock()->is_driven());
    EXPECT_EQ(holder.lock()->entries.size(), 2u);
    newer.reset();
    frame();
    EXPECT_TRUE(holder.expired());
}

TEST_F(FrameCore, TearingItDownMidChainFreesEverythingAndStartsNothing)
{
    const std::weak_ptr running = driver->push(wait(1.0));
    const auto queued = running.lock()->push(wait(1.0));
    general::keep_alive_for(*core, 9.0, std::exchange(driver, nullptr));
    frame();
    core.reset();
    EXPECT_TRUE(running.expired());
    EXPECT_FALSE(queued->is_started());
}

TEST_F(FrameCore, ListenersAndCursorRequestsLastAsLongAsTheirTokens)
{
    int told = 0;
    auto listening = core->add_settings_listener([&] { ++told; });
    auto request = request_mouse_cursor(*core, mouse_cursor::pointing);
    core->on_message({window_message::settings_changed});
    frame();
    EXPECT_EQ(MouseCursorType, mouse_cursor::pointing);

    listening.reset();
    request.reset();
    core->on_message({window_message::settings_changed});
    frame();
    EXPECT_EQ(MouseCursorType, mouse_cursor::arrow);
    EXPECT_EQ(told, 1);
}

TEST_F(FrameCore, ThePointerGlidesToItsTargetUnlessThePlayerInsists)
{
    constexpr double tick = 1.0 / 60.0;
    PointerGlider glide;
    host.set_pointer_position({0, 0});
    glide.start({400, 2});
    glide.update(tick);
    EXPECT_EQ(host.pointer_position().x, 100);
    EXPECT_EQ(host.pointer_position().y, 2);
    glide.update(1.0);
    EXPECT_EQ(host.pointer_position().x, 400);
    EXPECT_FALSE(glide.is_running());

    glide.start({0, 0});
    for (const bool goes_on : {true, true, false}) {
        host.set_pointer_position({900, 500});
        glide.update(tick);
        EXPECT_EQ(glide.is_running(), goes_on);
    }
    EXPECT_EQ(host.pointer_position().x, 900);
}

} // namespace
} // namespace pellmar::core
