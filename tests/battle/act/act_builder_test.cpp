// A use of a skill, built by the act builder and played on the real presentation of a sample
// floor: the user's motion and its parts, the hit, and the joins after which the next step runs.

#include "act_rig.h"
#include "strike_rig.h"
#include "battle/act/act_builder.h"
#include "battle/act/combine.h"
#include "battle/act/parts.h"
#include "battle/act/sequence.h"
#include "battle/act/flow_orders.h"
#include "battle/act/walk_orders.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/motion/warp.h"
#include "battle/stratum/floor_model.h"
#include "battle/unit/flags.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "puppet/anime.h"
#include "script/variables.h"
#include "support/corex/game_files.h"

#include <cmath>

namespace pellmar::battle::act {
namespace {

using testing::blow;
using testing::foe;
using testing::hero;
using testing::make_strike;
using testing::maren;
using testing::strike_action_t;
using testing::tobin;

using Interface::testing::frame;
using testing::ActTest;

/// A leading walking step of one cell.
std::shared_ptr<move_t> step_to(serial_t unit, horizontal_t cell, stratum::dir_t dir)
{
    auto step = std::make_shared<move_t>();
    step->unit = unit;
    step->dest = cell;
    step->dir = dir;
    step->lead = true;
    step->busy = true;
    return step;
}

class ActBuilder : public ActTest {
protected:
    ActBuilder()
    {
        stage->floor.build_plain_floor({8, 6});
        reset_motions();
        enter(hero, maren, {2, 2}, Interface::marker_kind::player);
        enter(foe, tobin, {3, 2}, Interface::marker_kind::enemy);
        step(3);
    }
    ~ActBuilder() override
    {
        facade.reset();
        reset_motions();
    }

    void enter(serial_t unit, std::int32_t look, horizontal_t cell, Interface::marker_kind_t kind)
    {
        auto init = std::make_shared<Interface::unit_actor_init_t>();
        init->unit = unit;
        init->look_id = look;
        init->kind = kind;
        init->cell = cell;
        init->direction = stratum::dir::east;
        init->visible = true;
        facade->driver_a()->push(facade->add_actor(init));
    }

    /// The hero strikes the foe, who loses 8 of 30 HP.
    std::shared_ptr<strike_action_t> strike() const
    {
        auto action = make_strike({2, 2, 3, 3}, {3, 2, 4, 3}, 30, 22);
        return action;
    }

    bool run_until_idle(double seconds)
    {
        for (double t = 0.0; t < seconds; t += frame) {
            step();
            if (idle())
                return true;
        }
        return false;
    }

    float foe_x() const { return implement().find_actor(foe)->position().x; }
    float hero_x() const { return implement().find_actor(hero)->position().x; }

    support::sample_files_t sample;
};

TEST_F(ActBuilder, AStrikePlaysTheLungeAndTheNumberAndThenJoins)
{
    const auto action = strike();
    const float rest_x = hero_x();
    const int effects = live_effect_count();

    sequence_t seq(facade.get());
    action->enqueue(seq);
    EXPECT_EQ(action->multi_hits.size(), 1u);
    EXPECT_TRUE(action->changes.empty()) << "nobody fell";
    EXPECT_NE(action->motion_serial, 0);
    ASSERT_NE(seq.join, nullptr);
    ASSERT_NE(seq.join2, nullptr) << "the player's character acted with a motion";
    EXPECT_TRUE(seq.focus_pending == false);
    const int start = frames;
    seq.join->push(note("joined"));

    // The hero lunges at the foe, and is back in its place afterwards.
    float farthest = 0.0f;
    bool number_shown = false;
    while (ran_at("joined") < 0 && frames - start < 600) {
        step();
        farthest = std::max(farthest, hero_x() - rest_x);
        number_shown |= live_effect_count() > effects;
    }
    EXPECT_NEAR(farthest, 0.45f * stratum::cell_size, 0.05f) << "the usual stride, eastward";
    EXPECT_TRUE(number_shown);
    // The sample's blow lasts 0.6 s at least; the join opens at its end, after the start.
    const double joined = (ran_at("joined") - start) * frame;
    EXPECT_GE(joined, 0.6 - frame);
    EXPECT_LE(joined, 0.6 + 6 * frame);
    ASSERT_TRUE(run_until_idle(5.0));
    EXPECT_FLOAT_EQ(hero_x(), rest_x);
}

TEST_F(ActBuilder, AMissedSubjectDodgesBack)
{
    const auto action = strike();
    subject_t& missed = action->subjects.front();
    missed.hits = 1;
    missed.hp.reset();
    const float rest_x = foe_x();
    run_orders(facade.get(), {action});
    EXPECT_TRUE(action->multi_hits.empty());
    float farthest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        step();
        farthest = std::max(farthest, std::abs(foe_x() - rest_x));
    }
    EXPECT_GT(farthest, 0.5f);
    ASSERT_TRUE(run_until_idle(5.0));
    EXPECT_FLOAT_EQ(foe_x(), rest_x);
}

TEST_F(ActBuilder, ThePlayersCharacterFallingIsLoggedAtTheChangeAndHeldDown)
{
    // Here the foe's actor stands for the player's character, and the hero's for an enemy.
    const auto action = strike();
    action->user.flags = unit_flag::enemy;
    subject_t& fallen = action->subjects.front();
    fallen.flags = unit_flag::player;
    fallen.fate = 1;
    fallen.record_hp_change(8, 0, 30, -8, 0);
    sequence_t seq(facade.get());
    action->enqueue(seq);
    ASSERT_EQ(action->changes.size(), 1u);
    EXPECT_EQ(action->changes.front().id, foe);
    const std::u16string line = u"Tobin is worn out.";
    step(20);
    EXPECT_EQ(facade->write_log().find(line), std::u16string::npos) << "not before the change";
    ASSERT_TRUE(run_until_idle(10.0));
    EXPECT_NE(facade->write_log().find(line), std::u16string::npos);
    EXPECT_NE(implement().find_actor(foe), nullptr) << "held down, not taken away";
}

TEST_F(ActBuilder, WarpsOfARunOfActionsAreNumberedUntilOneHasNone)
{
    std::vector<std::int32_t> serials;
    for (const bool warps : {true, true, false, true}) {
        const auto action = strike();
        if (warps) {
            action->warp = std::make_shared<Interface::warp_t>();
            action->warp->unit = hero;
            action->warp->destination = {5, 4};
            action->warp->serial = -1;
        }
        run_orders(facade.get(), {action});
        if (warps)
            serials.push_back(action->warp->serial);
        ASSERT_TRUE(run_until_idle(10.0));
    }
    EXPECT_EQ(serials, (std::vector<std::int32_t>{0, 1, 0}));
}

TEST_F(ActBuilder, AnActionWithoutSubjectsOrMotionStillEnds)
{
    const auto action = strike();
    action->subjects.clear();
    action->motion_id = 0x23FFFFF0; // none in the table: the default motion
    action->user.flags = unit_flag::enemy;
    sequence_t seq(facade.get());
    action->enqueue(seq);
    EXPECT_EQ(action->motion_serial, 0) << "no motion record, no serial";
    EXPECT_EQ(seq.join2, nullptr) << "neither the player's character nor a companion";
    ASSERT_NE(seq.join, nullptr);
    seq.join->push(note("joined"));
    ASSERT_TRUE(run_until_idle(10.0));
    EXPECT_GE(ran_at("joined"), 0);
}

TEST_F(ActBuilder, ASkillThatSaysSoPutsOutIndicatorThirteenWhenItsHitsOnThePartyEnd)
{
    // The foe strikes the hero: a series of hits on the party's character.
    const struct {
        bool clears;
        std::uint32_t subject_flags;
        bool lit_after;
    } cases[] = {{true, unit_flag::player, false},
                 {false, unit_flag::player, true},
                 {true, unit_flag::enemy, true}};
    for (const auto& c : cases) {
        auto& cockpit = implement().cockpit();
        cockpit.indicators.set(13);
        const auto action = strike();
        action->skill.clears_indicator = c.clears;
        action->subjects[0].flags = c.subject_flags;
        sequence_t seq(facade.get());
        action->enqueue(seq);
        ASSERT_EQ(action->multi_hits.size(), 1u);
        ASSERT_TRUE(run_until_idle(10.0));
        EXPECT_EQ(cockpit.indicators.test(13), c.lit_after) << c.clears << c.subject_flags;
    }
}

TEST_F(ActBuilder, ItemsPopUpOneAfterAnotherOverTheUser)
{
    const auto action = strike();
    action->items = std::make_unique<std::vector<std::int32_t>>(
        std::vector<std::int32_t>{0x06000001, 0x06000002, 0x06100001});
    stage_t stage(timeline_t(facade.get(), facade->driver_a()),
                  timeline_t(facade.get(), facade->driver_b()));
    present_items(*facade, stage, *action->items, action->user.area, true);
    ASSERT_EQ(stage.side.waits.size(), 1u);
    EXPECT_EQ(stage.side.waits.begin()->first, 0.35);
    ASSERT_TRUE(run_until_idle(5.0));
}

TEST_F(ActBuilder, ALeapLiftsFliesAndLandsTheUser)
{
    leap_record_t leap;
    leap.unit = hero;
    leap.distance = 3.0f;
    leap.from = {2, 2};
    leap.to = {5, 4};
    leap.land = {5, 4};
    leap.height = 2.0f;
    leap.scale = 1.0;
    leap.line = u"Maren leaps.";
    timing_t timing;
    timing.t5 = 0.1;
    timing.t10 = 0.5;
    stage_t stage(timeline_t(facade.get(), facade->driver_a()),
                  timeline_t(facade.get(), facade->driver_b()));
    present_leap(*facade, stage, timing, 1, leap);
    ASSERT_TRUE(run_until_idle(5.0));
    const D3DXVECTOR3 landed = implement().find_actor(hero)->position();
    const D3DXVECTOR3 target = stratum::grid_to_world({5, 4});
    EXPECT_FLOAT_EQ(landed.x, target.x);
    EXPECT_FLOAT_EQ(landed.z, target.z);
    EXPECT_NE(facade->write_log().find(u"Maren leaps."), std::u16string::npos);
}

TEST_F(ActBuilder, AShortLandingMakesOnlyItsShareOfTheHop)
{
    // The landing's scale is the share of the hop that the flight makes: half a hop ends at the top
    // of the arc, and the actor subsides from there.
    struct case_t {
        double scale;
        float late_height; // at nine tenths of the flight
    };
    for (const case_t& c : {case_t{1.0, 4.0f * 2.0f * 0.9f * 0.1f},
                            case_t{0.5, 4.0f * 2.0f * 0.45f * 0.55f}}) {
        leap_record_t leap;
        leap.unit = hero;
        leap.from = {2, 2};
        leap.to = {2, 4};
        leap.land = {2, 4};
        leap.height = 2.0f;
        leap.scale = c.scale;
        timing_t timing;
        timing.t10 = 1.0;
        stage_t stage(timeline_t(facade.get(), facade->driver_a()),
                      timeline_t(facade.get(), facade->driver_b()));
        present_leap(*facade, stage, timing, 1, leap);
        const int start = frames;
        while (frames - start < 54)
            step();
        EXPECT_NEAR(implement().find_actor(hero)->position().y, c.late_height, 0.1f)
            << "scale " << c.scale;
        ASSERT_TRUE(run_until_idle(5.0));
        EXPECT_FLOAT_EQ(implement().find_actor(hero)->position().y, 0.0f);
    }
}

TEST_F(ActBuilder, AThrownUnitWithNoTargetDropsWhereItIsAndOneThatLandsIsRemoved)
{
    std::vector<throw_record_t> throws(2);
    throws[0].thrown = foe;
    throws[0].result = 0; // keeps its actor
    throws[1].thrown = hero;
    throws[1].target = {6, 4};
    throws[1].result = 1; // lands, and is gone
    throws[1].line = u"Away it goes.";
    timing_t timing;
    stage_t stage(timeline_t(facade.get(), facade->driver_a()),
                  timeline_t(facade.get(), facade->driver_b()));
    const float rest_x = foe_x();
    present_throws(*facade, stage, timing, 1, throws, {2, 2, 3, 3});
    ASSERT_TRUE(run_until_idle(10.0));
    ASSERT_NE(implement().find_actor(foe), nullptr);
    EXPECT_FLOAT_EQ(foe_x(), rest_x);
    EXPECT_EQ(implement().find_actor(hero), nullptr);
    EXPECT_NE(facade->write_log().find(u"Away it goes."), std::u16string::npos);
}

TEST_F(ActBuilder, AKnockBackSlidesTheSubjectToWhereTheRulesLeftIt)
{
    const auto action = strike();
    subject_t& thrown = action->subjects.front();
    thrown.shown_area = {6, 2, 7, 3};
    blow_t part;
    part.cell_time = 0.1;
    timing_t timing;
    sequence_t seq(facade.get());
    part.measure(seq, *action, 0.0, timing);
    EXPECT_EQ(timing.t8, 0.0) << "thrown against nothing: no time of its own";
    part.issue({facade->driver_a(), facade->driver_b()}, seq, *action, 0.0, timing, motion_t{},
               false);
    step(6);
    const float x = foe_x();
    EXPECT_GT(x, stratum::grid_to_world({3, 2}).x);
    EXPECT_LT(x, stratum::grid_to_world({6, 2}).x) << "still on its way";
    ASSERT_TRUE(run_until_idle(5.0));
    EXPECT_FLOAT_EQ(foe_x(), stratum::grid_to_world({6, 2}).x);
}

TEST_F(ActBuilder, TheMusicPartNotesTheFloorsMusicOrStopsIt)
{
    // Mode 1 takes the floor's music back from what the scenario noted; mode 2 stops the music.
    struct case_t {
        std::int32_t mode;
        std::int32_t noted;   // the dungeon's music number afterwards
        std::int32_t playing; // "MusicNo" afterwards
    };
    for (const case_t& c : {case_t{0, 0, 3}, case_t{1, 3, 3}, case_t{2, 0, 0}, case_t{3, 0, 3}}) {
        data::reset_game_data();
        ScriptVarMap.set_integer("MusicNo", 3);
        const auto action = strike();
        resume_music_t part;
        part.mode = c.mode;
        timing_t timing;
        sequence_t seq(facade.get());
        part.issue({facade->driver_a(), facade->driver_b()}, seq, *action, 0.0, timing, motion_t{},
                   false);
        ASSERT_TRUE(run_until_idle(1.0));
        EXPECT_EQ(data::dungeon_state().music_no, c.noted) << "mode " << c.mode;
        EXPECT_EQ(GetScriptVar("MusicNo"), c.playing) << "mode " << c.mode;
    }
    ScriptVarMap.clear();
    data::reset_game_data();
}

TEST_F(ActBuilder, ACombineRemovesBothAtTheImpactOrPutsThemOnTheirCells)
{
    timing_t timing;
    timing.t0 = 0.1;
    timing.t1 = 0.6;
    timing.t6 = 0.7;
    {
        stage_t stage(timeline_t(facade.get(), facade->driver_a()),
                      timeline_t(facade.get(), facade->driver_b()));
        combine_t merge;
        merge.unit = hero;
        merge.partner = foe;
        merge.result = std::make_unique<combine_t::result_t>(
            combine_t::result_t{{1, 4}, stratum::dir::south, {6, 4}, stratum::dir::north});
        merge.issue(*facade, stage, timing);
    }
    ASSERT_TRUE(run_until_idle(5.0));
    EXPECT_FLOAT_EQ(hero_x(), stratum::grid_to_world({1, 4}).x);
    EXPECT_FLOAT_EQ(foe_x(), stratum::grid_to_world({6, 4}).x);

    auto handle = std::make_shared<int>(0);
    const Interface::watch_t held = handle;
    {
        stage_t stage(timeline_t(facade.get(), facade->driver_a()),
                      timeline_t(facade.get(), facade->driver_b()));
        combine_t merge;
        merge.unit = hero;
        merge.partner = foe;
        merge.handle = std::move(handle);
        merge.issue(*facade, stage, timing);
        EXPECT_EQ(merge.handle, nullptr) << "moved out, so that it is let go once";
    }
    step(30);
    EXPECT_NE(implement().find_actor(hero), nullptr) << "before the impact";
    step(10);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(implement().find_actor(hero), nullptr);
    EXPECT_EQ(implement().find_actor(foe), nullptr);
}

TEST_F(ActBuilder, AWalkThenAKillingBlowShowsTheLungeTheNumberTheLineTheKillAndTheFade)
{
    // The hero walks a cell west and back, then strikes the foe down from 8 of 30 HP.
    SetScriptVar("BtlParam", 0);
    SetScriptVar("BtlResult", -1);
    const float rest_x = hero_x();
    const auto action = strike();
    subject_t& fallen = action->subjects.front();
    fallen.fate = 1;
    fallen.record_hp_change(8, 0, 30, -8, 0);
    run_orders(facade.get(), {step_to(hero, {1, 2}, stratum::dir::west),
                              step_to(hero, {2, 2}, stratum::dir::east), action});
    ASSERT_EQ(action->changes.size(), 1u);

    const int effects = live_effect_count();
    int walked = -1, back = -1, lunged = -1, numbered = -1, logged = -1, killed = -1, gone = -1;
    const int start = frames;
    while (!idle() && frames - start < 900) {
        step();
        const int now = frames - start;
        if (walked < 0 && hero_x() < rest_x - 0.5f * stratum::cell_size)
            walked = now;
        if (walked >= 0 && back < 0 && hero_x() >= rest_x)
            back = now;
        if (back >= 0 && lunged < 0 && hero_x() > rest_x + 0.1f)
            lunged = now;
        if (numbered < 0 && live_effect_count() > effects)
            numbered = now;
        if (logged < 0 && !facade->write_log().empty())
            logged = now;
        if (killed < 0 && GetScriptVar("BtlParam") == tobin)
            killed = now;
        if (gone < 0 && !implement().find_actor(foe))
            gone = now;
    }
    ASSERT_TRUE(idle()) << "the drivers end idle";
    ASSERT_GE(walked, 0);
    ASSERT_GE(lunged, 0);
    ASSERT_GE(numbered, 0);
    ASSERT_GE(logged, 0);
    ASSERT_GE(killed, 0);
    ASSERT_GE(gone, 0);
    EXPECT_EQ(GetScriptVar("BtlResult"), 0) << "a kill of a unit without the bit 10 flag";
    // The lunge follows the walk at once, and the blow lands within its 0.6 s.
    EXPECT_LE(lunged - back, 3);
    EXPECT_LE(lunged, numbered);
    EXPECT_LE((numbered - lunged) * frame, 0.6 + 2 * frame);
    // The line and the event come together at the change; the fade of 0.5 s follows the event.
    EXPECT_LE(numbered, logged);
    EXPECT_LE(logged, killed);
    EXPECT_LE(killed - logged, 2);
    EXPECT_NEAR((gone - killed) * frame, 0.5, 3 * frame);
    EXPECT_EQ(implement().find_actor(foe), nullptr) << "faded and taken away";
    EXPECT_FLOAT_EQ(hero_x(), rest_x);
    last_lead_step = 0;
}

} // namespace
} // namespace pellmar::battle::act
