#include "adv/system_flags.h"
#include "core/app_state.h"
#include "core/input/mouse_cursor.h"
#include "core/process.h"
#include "core/toplevel_draw_list.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "device/sound/direct_sound.h"
#include "support/app/game_rig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

auto about(double seconds)
{
    return DoubleNear(seconds, 1e-9);
}

class probe_t final : public CProcess {
public:
    probe_t() : CProcess("Probe") {}

    int update(double dt) override
    {
        steps.push_back(dt);
        if (const auto action = std::exchange(on_update, {}))
            action();
        return 1;
    }

    int draw() override { return ++draws; }
    int on_message(const WindowMessage& message) override { return message.id != consumed; }

    std::vector<double> steps;
    int draws = 0;
    std::uint32_t consumed = WM_NULL;
    std::function<void()> on_update;
};

class Frame : public testing::Test, protected support::game_rig_t {
protected:
    void SetUp() override
    {
        start();
        frames();
        probe_.emplace();
    }

    std::vector<double> take_steps() { return std::exchange(probe_->steps, {}); }

    std::optional<probe_t> probe_;
};

TEST_F(Frame, TheTimeStepIsClamped)
{
    frames();
    platform::host_clock().sleep(5.0);
    frames();
    RunFrameNow();
    EXPECT_THAT(take_steps(), ElementsAre(about(1.0 / 60), about(1.0 / 15), about(1.0 / 990)));
}

TEST_F(Frame, APausedGameRunsOnlyOnInputAndStepsOnSpace)
{
    key("Pause");
    take_steps();
    frames(10);
    EXPECT_THAT(take_steps(), IsEmpty());
    key("Space");
    EXPECT_THAT(take_steps(), ElementsAre(about(1.0 / 30), 0.0));
    key("Pause");
    EXPECT_THAT(take_steps(), ElementsAre(about(1.0 / 60), about(1.0 / 60)));
}

TEST_F(Frame, NothingRunsWhileMinimisedOrBehindAMenu)
{
    game.host().set_window_state(platform::WindowState::minimized);
    frames(3);
    EXPECT_THAT(take_steps(), IsEmpty());
    game.host().set_window_state(platform::WindowState::shown);
    game.host().post({WM_ENTERMENULOOP});
    frames(3);
    EXPECT_THAT(take_steps(), IsEmpty());
    game.host().post({WM_EXITMENULOOP});
    frames(3);
    EXPECT_EQ(take_steps().size(), 3u);
}

TEST_F(Frame, LosingTheFocusPausesOnlyWhenAskedToAndHoldsLoopingSounds)
{
    DSSoundPtr sound;
    ASSERT_EQ(DirectSound::CreateBuffer(sound, 0, platform::pcm_format(1, 22050, 16), {}, 44100),
              S_OK);
    sound->Play(DSBPLAY_LOOPING);

    for (const bool pausing : {false, true}) {
        AppSettings.PauseInactive = pausing;
        game.host().set_active(false);
        frames(2);
        EXPECT_FALSE(AppState.foreground);
        EXPECT_EQ(take_steps().empty(), pausing);
        EXPECT_EQ(sound->isPlaying(), !pausing);
        game.host().set_active(true);
        frames();
        EXPECT_EQ(take_steps().size(), 1u);
        EXPECT_TRUE(sound->GetStatus() & DSBSTATUS_LOOPING);
    }
}

TEST_F(Frame, ASkippedFrameIsNotDrawnAndMayBeRepeatedAtOnce)
{
    AppState.skip_next_frame = true;
    AppState.repeat_frame = true;
    frames();
    EXPECT_EQ(probe_->steps.size(), 2u);
    EXPECT_EQ(probe_->draws, 1);
}

TEST_F(Frame, TheScriptsSkipOneFrameThroughTheirFlag)
{
    EXPECT_FALSE(SetSystemFlag(system_flag::skip_render, true));
    EXPECT_TRUE(GetSystemFlag(system_flag::skip_render));
    frames();
    EXPECT_EQ(probe_->steps.size(), 2u) << "the frame skipped is run again at once";
    EXPECT_EQ(probe_->draws, 1);
    EXPECT_FALSE(GetSystemFlag(system_flag::skip_render)) << "the skipped frame clears it";
    frames();
    EXPECT_EQ(probe_->steps.size(), 3u);
    EXPECT_EQ(probe_->draws, 2);
}

TEST_F(Frame, AFrameAskedForInsideAFrameOnlyDraws)
{
    probe_->on_update = RunFrameNow;
    frames();
    EXPECT_EQ(probe_->steps.size(), 1u);
    EXPECT_EQ(probe_->draws, 2);
}

TEST_F(Frame, OverlaysComeAfterTheProcess)
{
    int draws_seen = 0;
    toplevel_draw_list.add(0, this, [&] { draws_seen = probe_->draws; });
    frames();
    toplevel_draw_list.remove(this);
    EXPECT_EQ(draws_seen, 1);
}

TEST_F(Frame, TheTopProcessMayKeepAMessageFromTheWindow)
{
    game.host().type_text(u"ab");
    frames();
    probe_->consumed = WM_CHAR;
    game.host().type_text(u"cd");
    frames();
    EXPECT_EQ(typed_text.view(), "ab");
}

TEST_F(Frame, TheCursorIsTheDesktopsOrDrawnIn)
{
    probe_.reset();
    // The title below looks at the pointer once when it comes to the top.
    frames();
    const auto& record = game.host().record();
    EXPECT_TRUE(record.has_cursor_image);

    AppSettings.CursorImage = 0;
    SetMouseCursorType(mouse_cursor::pointing);
    frames();
    EXPECT_FALSE(record.has_cursor_image);
    EXPECT_EQ(record.cursor, platform::SystemCursor::hand);

    game.host().move_pointer({100, 100});
    frames();
    const D3DCOLOR without = game.last_frame().at(103, 110);
    AppSettings.CursorImage = 2;
    AppSettings.HWCursor = 0;
    frames();
    EXPECT_EQ(record.cursor, platform::SystemCursor::none);
    EXPECT_NE(game.last_frame().at(103, 110), without);
}

} // namespace
