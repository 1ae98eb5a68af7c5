// What a participant shows of an action: its number, its crash, "no effect", and its voices.

#include "act_rig.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/actor_init.h"
#include "battle/act/act_utilities.h"
#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "battle/unit/flags.h"
#include "data/info/unit_row.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/special/popup.h"
#include "support/corex/game_files.h"

#include <optional>

namespace pellmar::battle::act {
namespace {

using testing::ActTest;

constexpr serial_t hero = 1;
constexpr serial_t foe = 2;
/// A creature of the sample, with a body of some height.
constexpr std::int32_t capling_look = 130;
/// A number or a miss shown over a unit plays as its effect; the pop-up itself ends as soon as it
/// has spawned its particles.
constexpr int effects_of_a_number = 1;

/// The keys of the moments that a timeline was asked for.
std::vector<double> moments(const timeline_t& line)
{
    std::vector<double> times;
    for (const auto& [t, node] : line.waits)
        times.push_back(t);
    return times;
}

/// An action of no battle, filled in by the test.
struct test_action_t : action_t {
    test_action_t() = default;
};

class ModelParticipants : public ActTest {
protected:
    ModelParticipants()
    {
        stratum::publish_floor_size(10, 8);
        timing.t1 = 0.2;
        timing.t3 = 0.5;
        timing.t6 = 0.3;
        timing.t8 = 0.7;
    }

    /// A subject that the action hit once or not at all.
    subject_t foe_subject() const
    {
        subject_t subject;
        subject.id = foe;
        subject.data_id = 50;
        subject.flags = unit_flag::enemy;
        subject.area = subject.shown_area = {4, 4, 5, 5};
        return subject;
    }

    support::sample_files_t sample;
    stage_t stage{timeline_t(facade.get(), facade->driver_a()),
                  timeline_t(facade.get(), facade->driver_b())};
    timing_t timing;
    test_action_t action;
    info::unitinf_t voiced_row{};
};

TEST_F(ModelParticipants, TheShownNumberIsWhatWasLostUnlessABoundWasHit)
{
    struct case_t {
        hp_ex record;
        std::int32_t shown;
    };
    const case_t cases[] = {
        {{30, 18, 50, -12}, -12},
        {{30, 0, 50, -50}, -50},                 // overkill shows in full
        {{30, 0, 50, -20}, -30},                 // but never less than what was there
        {{30, 10, 50, -20, true, 0}, -30},       // a change that empties the gauge whatever it is
        {{45, 50, 50, 20}, 20},                  // a heal that fills it shows what was asked
        {{49, 50, 50, 0.5}, 1},                  // and at least the distance to the top
        {{20, 20, 50, 0}, 0},
        {{20.9, 25.9, 50, 5}, 5},                // whole points only
    };
    for (const case_t& c : cases)
        EXPECT_EQ(hp_ex::shown_value(c.record), c.shown) << c.record.before << " " << c.record.total;
}

TEST_F(ModelParticipants, RecordingTwiceKeepsTheFirstBeforeTheLastAfterAndTheSum)
{
    unit_t participant;
    EXPECT_TRUE(std::isnan(participant.peak));
    participant.record_hp_change(40, 30, 50, -10, 0);
    participant.record_hp_change(35, 20, 60, -15, 2);
    ASSERT_NE(participant.hp, nullptr);
    EXPECT_EQ(participant.hp->before, 40);
    EXPECT_EQ(participant.hp->after, 20);
    EXPECT_EQ(participant.hp->reference, 60);
    EXPECT_EQ(participant.hp->total, -25);
    EXPECT_EQ(participant.hp->kind, 2);

    stat_change_t mp;
    EXPECT_FALSE(mp.changed());
    mp.record(10, 7, 20, -3);
    mp.record(7, 9, 20, 2);
    EXPECT_EQ(mp.first, 10);
    EXPECT_EQ(mp.last, 9);
    EXPECT_EQ(mp.total, -1);
}

TEST_F(ModelParticipants, AnAmountShownApartFollowsTheNumberAfterAWhile)
{
    // A shown value of -12 with 4 apart shows -16, then 4; 3 with 3 apart only the 3.
    struct case_t {
        double total;
        double extra;
        int at_once;
        bool later;
    };
    for (const case_t& c : {case_t{-12, 4, 1, true}, case_t{3, 3, 0, true}, case_t{-5, 0, 1, false}}) {
        SCOPED_TRACE(c.total);
        const int before = live_effect_count();
        const hp_ex record(30, 30 + c.total, 50, c.total);
        present_hp_change(*facade, facade->driver_a(), foe, unit_flag::enemy, {4, 4, 5, 5},
                          {4, 4, 5, 5}, &record, true, c.extra);
        step();
        EXPECT_EQ(live_effect_count() - before, c.at_once * effects_of_a_number);
        EffectClearAll();
        step(26);
        EXPECT_EQ(live_effect_count(), c.later ? effects_of_a_number : 0) << "0.4 s later";
        EffectClearAll();
    }
}

TEST_F(ModelParticipants, ASubjectThatNothingReachedShowsNoEffectAndMayCallOut)
{
    struct case_t {
        std::uint32_t user_flags;
        bool quiet;
        bool forced;
        bool silent;
        bool mark;
        bool voice;
    };
    const case_t cases[] = {
        {unit_flag::player, false, false, false, true, true},
        {unit_flag::enemy, false, false, false, true, false}, // both hostile: no call
        {unit_flag::enemy, false, true, false, true, true},
        {unit_flag::player, true, false, false, false, false},
        {unit_flag::player, true, true, false, false, true},
        {unit_flag::player, false, false, true, true, false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(&c - cases);
        stage_t fresh{timeline_t(facade.get(), facade->driver_a()),
                      timeline_t(facade.get(), facade->driver_b())};
        action.user.flags = c.user_flags;
        action.forced_voice = c.forced;
        subject_t subject = foe_subject();
        subject.quiet = c.quiet;
        subject.silent = c.silent;
        const int before = live_effect_count();
        EXPECT_FALSE(subject.present_state(*facade, fresh, timing, action));
        step(20);
        EXPECT_EQ(live_effect_count() - before, c.mark ? effects_of_a_number : 0) << "at t6";
        const std::vector<double> expected =
            c.voice ? std::vector<double>{timing.t1, timing.t6} : std::vector<double>{timing.t6};
        EXPECT_EQ(moments(fresh.side), expected);
        EffectClearAll();
    }
}

TEST_F(ModelParticipants, AMissStandsOverTheHeadOfTheUnitHigherTheMoreItFacesAway)
{
    Interface::unit_actor_init_t init;
    init.unit = foe;
    init.look_id = capling_look;
    init.cell = {4, 4};
    init.visible = true;
    init.kind = Interface::marker_kind::enemy;
    const auto actor = implement().add_unit_actor(init);
    ASSERT_TRUE(actor);
    const std::pair<stratum::dir_t, float> cases[] = {{stratum::dir::north, 5.0f},
                                                      {stratum::dir::east, 3.0f},
                                                      {stratum::dir::south, 1.0f},
                                                      {stratum::dir::none, 3.0f}};
    for (const auto& [dir, above] : cases) {
        SCOPED_TRACE(static_cast<int>(dir));
        stage_t fresh{timeline_t(facade.get(), facade->driver_a()),
                      timeline_t(facade.get(), facade->driver_b())};
        subject_t subject = foe_subject();
        subject.pre_subject_t::dir = dir;
        EXPECT_FALSE(subject.present_state(*facade, fresh, timing, action));
        step(20);
        std::optional<float> height;
        // The word itself, not its echo, which stands higher.
        for (const auto& particle : CVertexMgr::Particles(efEffect::layer::screen))
            if (particle && particle->life == 1.2)
                height = particle->start.position.y;
        ASSERT_TRUE(height) << "a miss shows";
        EXPECT_FLOAT_EQ(*height, actor->height() + above);
        EffectClearAll();
    }
    // Its look is the sample's, which goes before the presentation does.
    implement().erase_actor(foe);
}

TEST_F(ModelParticipants, ChangedGaugesCountAsShownAndDpAlwaysDoes)
{
    subject_t subject = foe_subject();
    subject.stats = std::make_unique<stat_changes_t>();
    subject.stats->dp.record(10, 20, 100, 10);
    EXPECT_TRUE(subject.present_state(*facade, stage, timing, action)) << "not the player";
    subject.stats = std::make_unique<stat_changes_t>();
    subject.stats->tp.record(10, 20, 100, 10);
    EXPECT_TRUE(subject.present_state(*facade, stage, timing, action));
    subject.stats.reset();
    subject.hits = 2;
    EXPECT_TRUE(subject.present_state(*facade, stage, timing, action)) << "hit again and again";
}

TEST_F(ModelParticipants, AUnitThrownIntoItselfShowsItsCrashALittleLater)
{
    subject_t subject = foe_subject();
    subject.crash = std::make_unique<crash_record_t>();
    subject.crash->id = foe;
    subject.crash->hp = hp_ex(30, 22, 50, -8);
    subject.crash->from = subject.crash->to = {4, 4, 5, 5};
    subject.crash->dir = stratum::dir::east;
    const int before = live_effect_count();
    anchor_t anchor = facade->driver_a();
    EXPECT_FALSE(subject.react(*facade, anchor, action, 0.0)) << "no HP change of its own";
    step();
    EXPECT_EQ(live_effect_count(), before);
    step(4);
    EXPECT_EQ(live_effect_count() - before, effects_of_a_number) << "0.05 s later";
}

TEST_F(ModelParticipants, MovingSubjectsAboutKeepsTheirOwnerTheirOwn)
{
    std::vector<subject_t> subjects;
    for (int i = 0; i < 9; ++i) {
        subjects.emplace_back();
        subjects.back().id = i + 1;
    }
    for (subject_t& subject : subjects)
        EXPECT_EQ(subject.owner, &subject) << subject.id;
    subject_t moved = std::move(subjects[3]);
    EXPECT_EQ(moved.owner, &moved);
    EXPECT_EQ(moved.id, 4);
    subjects[0] = std::move(moved);
    EXPECT_EQ(subjects[0].owner, &subjects[0]);
    EXPECT_EQ(subjects[0].id, 4);
}

TEST_F(ModelParticipants, VoicesGoToTheirMomentsAndTheBetterCodeWins)
{
    voiced_row.voiced = true;
    struct case_t {
        std::vector<std::int32_t> codes;
        std::uint8_t option_bits;
        std::vector<std::int32_t> left;
        std::vector<double> moments;
    };
    const case_t cases[] = {
        {{17, 15, 16, 16}, 0, {17}, {0.5}},
        {{33, 34}, 0x02, {}, {0.7}},
        {{12, 13, 20}, 0x01, {20}, {0.5, 0.2 + 1.0}},
        {{12, 33}, 0, {12, 33}, {0.5}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(&c - cases);
        stage_t fresh{timeline_t(facade.get(), facade->driver_a()),
                      timeline_t(facade.get(), facade->driver_b())};
        action.option_bits = c.option_bits;
        pre_unit_t speaker;
        speaker.row = &voiced_row;
        speaker.voice_codes = c.codes;
        pick_voices({*facade, fresh, action, timing}, speaker, 1.0);
        EXPECT_EQ(speaker.voice_codes, c.left);
        auto expected = c.moments;
        std::ranges::sort(expected);
        EXPECT_EQ(moments(fresh.side), expected);
    }
}

TEST_F(ModelParticipants, OnlyAVoicedUnitThatCanSpeakPicksAVoice)
{
    pre_unit_t speaker;
    speaker.voice_candidates = {0, 0};
    speaker.row = &voiced_row;
    voiced_row.voiced = true;
    pick_voices({*facade, stage, action, timing}, speaker, 0.0);
    EXPECT_TRUE(speaker.voice_codes.empty()) << "no code but 0 to pick from";

    speaker.voice_candidates = {21, 22, 0};
    pick_voices({*facade, stage, action, timing}, speaker, 0.0);
    ASSERT_EQ(speaker.voice_codes.size(), 1u);
    EXPECT_TRUE(speaker.voice_codes[0] == 21 || speaker.voice_codes[0] == 22);
    EXPECT_EQ(moments(stage.side), std::vector<double>{timing.t3});

    for (const bool silent : {true, false}) {
        speaker.silent = silent;
        voiced_row.voiced = silent;
        speaker.voice_codes = {20};
        pick_voices({*facade, stage, action, timing}, speaker, 0.0);
        EXPECT_EQ(speaker.voice_codes, std::vector<std::int32_t>{20});
    }
}

TEST_F(ModelParticipants, TheEffectThatReachesSeveralTakesItsTargetsInTheOrderOfTheirUnits)
{
    action.beam_targets[9] = {1, 1, 2, 2};
    action.beam_targets[3] = {5, 5, 6, 6};
    const auto targets = beam_targets_of(action);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].unit, 3);
    EXPECT_EQ(targets[0].area, (stratum::grid_rect_t{5, 5, 6, 6}));
    EXPECT_EQ(targets[1].unit, 9);

    const int before = live_effect_count();
    facade->driver_a()->push(effect_many(*facade, 99999, action.user, targets));
    facade->driver_a()->push(effect_many(*facade, 99999, action.user, {}));
    step(2);
    EXPECT_EQ(live_effect_count(), before) << "no such row";
    EXPECT_TRUE(idle());
}

TEST_F(ModelParticipants, AChangeThatIsNoDefeatHasALineOfItsKind)
{
    info::unitinf_t scenery_row{};
    scenery_row.scenery = true;
    struct case_t {
        const info::unitinf_t* row;
        std::int32_t change2;
        std::uint32_t user_flags;
        std::u16string line;
    };
    const case_t cases[] = {
        {&scenery_row, 2, 0, u"[ff8000][] crumbles to dust."},
        {nullptr, 2, unit_flag::player, u"[80ffff][] sends [ff8000][] away."},
        {nullptr, 2, unit_flag::enemy, u"[ff8000][] sends [ff8000][] away."},
        {nullptr, 3, 0, u"[ff8000][] slips away."},
        {nullptr, 1, 0, u"[ff8000][] leaves the floor."},
    };
    for (const case_t& c : cases) {
        subject_t subject = foe_subject();
        subject.data_id = 0; // a kind without a name
        subject.row = c.row;
        subject.fate2 = c.change2;
        action.user.flags = c.user_flags;
        EXPECT_EQ(change_line(state_record_t(subject, false), action), c.line) << c.change2;
    }
}

} // namespace
} // namespace pellmar::battle::act
