#include "battle/interface/decoration/speech.h"
#include "core/core.h"
#include "corex/app_settings.h"
#include "device/sound/direct_sound.h"
#include "platform/clock.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellmar::Interface {
namespace {

using sound::voiceinf_t;

constexpr double tick = 1.0 / 60.0;
constexpr double gap = 0.25;

voiceinf_t line(UNIT_ID unit, std::int32_t voice_no, std::u16string_view cue)
{
    voiceinf_t row{.number = static_cast<std::uint16_t>(unit),
                   .group = static_cast<std::int8_t>(voice_no),
                   .volume = 100};
    std::ranges::copy(cue, row.cue);
    return row;
}

/// Two units with a few lines each, on a core of their own, with a clock that moves with the
/// frames. The times until which units must wait outlive a test, and each test's clock starts
/// anew: so each test has units of its own.
class DecoSpeech : public ::testing::Test {
protected:
    DecoSpeech()
    {
        static UNIT_ID next = 100;
        speaker = next;
        answerer = next + 1;
        next += 2;
        AppSettings.sound_level = 10000;
        AppSettings.voice_level = 10000;
        files.add(u"voice\\hey.wav", support::steady_wav(1000, 0.001));
        files.add(u"sound\\sc025.wav", support::steady_wav(1000, 0.001));
        files.add_table(u"btVoice",
                        std::vector{line(speaker, 5, u"hey"), line(speaker, 10, u"hey"),
                                    line(speaker, 20, u"hey"), line(speaker, 33, u"hey"),
                                    line(answerer, 16, u"hey")});
    }
    ~DecoSpeech() override
    {
        core->release_nodes();
        AppSettings = {};
    }

    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            machine.advance(tick);
            core->update(tick);
        }
    }

    /// The sounds that a call starts, at once.
    template <class Call>
    static std::size_t sounds_of(Call&& call)
    {
        const std::size_t before = DirectSound::sounds().size();
        call();
        return DirectSound::sounds().size() - before;
    }

    static double now() { return platform::host_clock().seconds(); }

    support::virtual_machine_t machine;
    support::test_files_t files;
    support::sound_rig_t rig{machine};
    std::shared_ptr<core::core_t> core = pre_shared::make<core::core_t>();
    UNIT_ID speaker = 0;
    UNIT_ID answerer = 0;
};

TEST_F(DecoSpeech, AThrottledLineWaitsForTheOneBeforeIt)
{
    EXPECT_EQ(sounds_of([&] {
                  speak(*core, speaker, 20, {});
                  speak(*core, speaker, 20, {});
              }),
              1u);
    ASSERT_NE(speak_t::current(), nullptr);
    const double first = speak_until(speaker);
    EXPECT_NEAR(first, now() + gap, 1e-9);

    run(14);
    EXPECT_EQ(speak_until(speaker), first) << "still waiting";
    run(2);
    EXPECT_NEAR(speak_until(speaker), now() + gap, tick) << "said a quarter of a second later";
    EXPECT_EQ(speak_t::current(), nullptr) << "the queue ends with its last line";
}

TEST_F(DecoSpeech, AnImmediateLineDoesNotWait)
{
    speak(*core, speaker, 20, {});
    speak(*core, speaker, 20, {});
    EXPECT_EQ(sounds_of([&] { speak(*core, speaker, 5, {}); }), 1u);
}

TEST_F(DecoSpeech, TwoLinesHaveACueAndAMissingLineHasNone)
{
    EXPECT_EQ(sounds_of([&] { speak(*core, speaker, 33, {}); }), 2u) << "the line and its cue";
    EXPECT_EQ(sounds_of([&] { speak(*core, answerer, 34, {}); }), 0u) << "no line, no cue";
    EXPECT_EQ(speak_until(answerer), 0.0) << "and no time";
}

TEST_F(DecoSpeech, AnAnswerWaitsAsLongAsTheSpeaker)
{
    speak(*core, speaker, 10, {{10, {answerer, 16}}});
    EXPECT_EQ(speak_until(answerer), speak_until(speaker));
    const double until = speak_until(answerer);
    run(14);
    EXPECT_EQ(speak_until(answerer), until);
    run(2);
    EXPECT_NEAR(speak_until(answerer), now() + gap, tick) << "said when the speaker is done";
}

TEST_F(DecoSpeech, CandidatesAreSaidOneForEachUnit)
{
    speak_voice(*core, {{speaker, 0, 20}, {speaker, 0, 33}, {answerer, 0, 16}}, {});
    EXPECT_NEAR(speak_until(speaker), now() + gap, 1e-9);
    EXPECT_NEAR(speak_until(answerer), now() + gap, 1e-9);
    const speak_t* queue = speak_t::current();
    ASSERT_NE(queue, nullptr) << "the throttled lines asked for the queue";
    EXPECT_TRUE(queue->queues.empty()) << "with nothing left to say";
    run(1);
    EXPECT_EQ(speak_t::current(), nullptr) << "so it goes at its next step";
}

} // namespace
} // namespace pellmar::Interface
