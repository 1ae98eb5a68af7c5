// The small steps of an action at their moments, played on the real presentation: log lines and
// releases, fades and removals, entries, markers, the screen's states and the walking steps.

#include "../interface/actor_rig.h"
#include "act_rig.h"
#include "battle/act/action.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/flow_orders.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/act/sequence.h"
#include "battle/act/timeline.h"
#include "battle/act/walk_orders.h"
#include "battle/interface/decoration/footer.h"
#include "battle/interface/motion/facing.h"
#include "core/nodes/driver.h"
#include "device/sound/voices.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace pellmar::battle::act {
namespace {

using Interface::testing::opacity;

constexpr serial_t hero = 1;
constexpr serial_t foe = 2;
constexpr serial_t third = 3;

/// Frames of 1/60 s from the start of the action to a moment; every hop from node to node may
/// cost a frame of its own.
constexpr int frames_of(double seconds)
{
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class ActionSuborders : public testing::FrameLog<Interface::testing::ActorTest> {
protected:
    ActionSuborders()
    {
        timing.t0 = 0.1;
        timing.t1 = 0.5;
        timing.t2 = 0.7;
        timing.t3 = 0.6;
        timing.t6 = 0.7;
        timing.t8 = 1.0;
    }

    void issue(suborder_t& suborder) { suborder.issue(*facade, stage(), timing); }

    stage_t& stage() { return *stage_; }
    /// An action that starts now.
    void fresh_stage()
    {
        stage_ = std::make_unique<stage_t>(timeline_t(facade.get(), facade->driver_a()),
                                           timeline_t(facade.get(), facade->driver_b()));
    }

    /// The frame, from now, at which `holds` first does; -1 within `limit`.
    int frame_when(const std::function<bool()>& holds, int limit = 240)
    {
        for (int i = 0; i < limit; ++i) {
            if (holds())
                return i;
            step();
        }
        return -1;
    }

    bool logged(std::u16string_view text) const
    {
        return facade->write_log().find(text) != std::u16string::npos;
    }

    timing_t timing;

private:
    std::unique_ptr<stage_t> stage_ =
        std::make_unique<stage_t>(timeline_t(facade.get(), facade->driver_a()),
                                  timeline_t(facade.get(), facade->driver_b()));
};

// Log lines and releases

TEST_F(ActionSuborders, LinesOfTheMotionsEndAndTheFrameAfterComeInThatOrder)
{
    show_log_t<timing_kind::after_motion_end> late(u"The hedge rustles.");
    show_log_t<timing_kind::motion_end> first(u"Maren lands.");
    show_log_t<timing_kind::motion_end> second(u"Tobin cheers.");
    auto muted = std::make_shared<bool>(false);
    show_log_t<timing_kind::impact> withdrawn(u"A miss!", muted);
    for (suborder_t* each : std::initializer_list<suborder_t*>{&late, &first, &second, &withdrawn})
        issue(*each);
    *muted = true; // After the line was issued, before its moment.

    const int at_first = frame_when([&] { return logged(u"Maren lands."); });
    EXPECT_NEAR(at_first, frames_of(timing.t8), 3);
    EXPECT_TRUE(logged(u"Tobin cheers.")) << "the same moment shares one wait";
    const std::u16string log = facade->write_log();
    EXPECT_LT(log.find(u"Maren lands."), log.find(u"Tobin cheers.")) << "in the order issued";
    EXPECT_FALSE(logged(u"The hedge rustles."));
    const int at_late = frame_when([&] { return logged(u"The hedge rustles."); });
    EXPECT_GE(at_late, 1);
    EXPECT_LE(at_late, 3) << "one frame of the motions, 1/30 s, later";
    EXPECT_FALSE(logged(u"A miss!"));
}

TEST_F(ActionSuborders, ADiscardLetsItsObjectGoAtItsMomentAndKeepsNothing)
{
    auto object = std::make_shared<int>(7);
    std::weak_ptr<int> watched = object;
    discard_object_t<timing_kind::impact> at_impact(std::move(object));
    auto a = std::make_shared<int>();
    auto b = std::make_shared<int>();
    std::weak_ptr<int> wa = a;
    std::weak_ptr<int> wb = b;
    discard_objects_t<timing_kind::state_change> at_change({std::move(a), std::move(b)});
    issue(at_impact);
    issue(at_change);
    EXPECT_FALSE(at_impact.object);
    EXPECT_TRUE(at_change.objects.empty());

    EXPECT_NEAR(frame_when([&] { return watched.expired(); }), frames_of(timing.t1), 3);
    EXPECT_FALSE(wa.expired());
    EXPECT_LE(frame_when([&] { return wa.expired() && wb.expired(); }),
              frames_of(timing.t6 - timing.t1) + 3);
}

// Fades and removals

TEST_F(ActionSuborders, AnActorIsErasedAtTheMomentOrFadesFirst)
{
    struct case_t {
        double fade;
        bool late;
        double gone_at;
    };
    for (const case_t& c : {case_t{0.0, false, 0.5}, case_t{0.5, false, 1.0},
                            case_t{0.0, true, 0.7}}) {
        SCOPED_TRACE(c.fade);
        fresh_stage();
        const auto actor = add(unit(foe));
        erase_actor_t erase;
        erase.unit = foe;
        erase.fade = c.fade;
        erase.late = c.late;
        issue(erase);
        const int gone = frame_when([&] { return implement().find_actor(foe) == nullptr; });
        EXPECT_NEAR(gone, frames_of(c.gone_at), 4);
        if (c.fade > 0.0) {
            EXPECT_LT(opacity(*actor), 0.01) << "faded out over the usual time first";
        }
        step(2);
    }
}

TEST_F(ActionSuborders, SeveralActorsGoTogetherOnceTheirHolderIsLetGo)
{
    add(unit(hero));
    add(unit(foe, Interface::testing::plain_look, {6, 6}));
    bool present_at_release = false;
    std::shared_ptr<int> holder(new int(0), [&](int* kept) {
        present_at_release = implement().find_actor(hero) && implement().find_actor(foe);
        delete kept;
    });
    std::weak_ptr<int> held = holder;
    erase_actors_t erase;
    erase.units = {hero, foe};
    erase.holder = std::move(holder);
    erase.dust = 2;
    issue(erase);
    EXPECT_FALSE(erase.holder);
    const int released = frame_when([&] { return held.expired(); });
    EXPECT_NEAR(released, frames_of(timing.t1), 3);
    EXPECT_TRUE(present_at_release) << "the removals come after the holder";
    const int gone = frame_when([&] {
        return !implement().find_actor(hero) && !implement().find_actor(foe);
    });
    EXPECT_LE(gone, 2) << "together";
}

TEST_F(ActionSuborders, ShowsAndHidesLeaveOutWhatIsGoneAndHandTheirWatchesOver)
{
    const auto first = add(unit(hero));
    const auto second = add(unit(foe, Interface::testing::plain_look, {6, 6}));
    auto kept = std::make_shared<int>();
    auto gone = std::make_shared<int>();
    hides_so<timing_kind::impact_end> hide;
    hide.entries = {{hero, 0.25, kept}, {foe, 0.0, gone}};
    hide.priority = -1;
    gone.reset();
    issue(hide);
    EXPECT_TRUE(std::get<2>(hide.entries[0]).expired()) << "handed to the facade";
    step(frames_of(timing.t2) + 40);
    EXPECT_DOUBLE_EQ(opacity(*first), 0.25);
    EXPECT_DOUBLE_EQ(opacity(*second), 1.0);

    auto token = std::make_shared<int>();
    first->hide({token, true, true, 0}, 0.0);
    shows_so<timing_kind::impact> show;
    show.entries = {{hero, kept}};
    show.priority = -2;
    fresh_stage();
    issue(show);
    issue(show); // Nothing is left to show a second time.
    step(frames_of(timing.t1) + 40);
    EXPECT_DOUBLE_EQ(opacity(*first), 1.0) << "the show outranks both hidings";
}

TEST_F(ActionSuborders, AHiddenActorKeepsItsOwnHidingForAsLongAsItLives)
{
    const auto actor = add(unit(hero));
    hide_actor_t hide;
    hide.unit = hero;
    issue(hide);
    ASSERT_FALSE(hide.token.expired()) << "the facade holds the new token";
    step(frames_of(timing.t1) + 30);
    EXPECT_LT(opacity(*actor), 0.01);
    EXPECT_FALSE(hide.token.expired()) << "kept by the actor";
}

TEST_F(ActionSuborders, ANewLookShowsOnTheMainTimelineWithItsFooter)
{
    const auto actor = add(unit(hero));
    modify_actor_s look;
    look.unit = hero;
    look.shape = Interface::testing::plain_look;
    look.shape_a = 2.0f;
    // Shrunk as well: smaller, and not faded.
    look.shape_b = 0.5f;
    look.footer.name = u"Brannoc";
    look.now = true;
    issue(look);
    EXPECT_TRUE(stage().main.waits.contains(0.0));
    EXPECT_TRUE(stage().side.waits.empty());
    step(3);
    EXPECT_EQ(actor->size, 1.0f);
    EXPECT_FALSE(actor->look_alpha_value);
    ASSERT_TRUE(actor->footer);
    EXPECT_TRUE(actor->footer->text()) << "a name wins over the hit points";
}

// Markers, the screen and extras

TEST_F(ActionSuborders, EachKindHasItsMomentOnTheSideTimeline)
{
    timing.t1 = 0.05;
    timing.t2 = 0.3;
    hide_marker_t hide;
    auto watched = std::make_shared<int>();
    hide.unit = hero;
    hide.watch = watched;
    update_detect_so detect;
    touch_ladar_so touch;
    shake_so shake;
    shake.amplitude = 0.3;
    shake.duration = 0.4;
    shake.advance = 0.5;
    update_marker_t refresh;
    refresh.delay = 0.5;
    for (suborder_t* each :
         std::initializer_list<suborder_t*>{&hide, &detect, &touch, &shake, &refresh})
        issue(*each);
    EXPECT_TRUE(stage().side.waits.contains(0.0)) << "the marker hides 0.1 s early, not before 0";
    EXPECT_TRUE(hide.watch.expired()) << "so a second issue hides nothing";
    EXPECT_TRUE(stage().side.waits.contains(std::nextafter(0.05, 0.0)));
    EXPECT_FALSE(stage().side.waits.contains(0.05)) << "just before the impact, a node of its own";
    EXPECT_TRUE(stage().side.waits.contains(std::nextafter(0.3, 0.0)));
    EXPECT_TRUE(stage().side.waits.contains(0.05 - 0.2)) << "a shake may start before the action";
    EXPECT_TRUE(stage().side.waits.contains(timing.t8)) << "the delay counts from the motion's end";

    fresh_stage();
    timing.t1 = 0.0;
    issue(detect);
    EXPECT_EQ(stage().side.waits.size(), 1u);
    EXPECT_TRUE(stage().side.waits.contains(0.0)) << "just before 0 is 0 itself";
}

TEST_F(ActionSuborders, ANewMarkerModeIsTakenUpByTheRefreshAfterTheDelay)
{
    update_marker_t refresh;
    refresh.set_mode = true;
    refresh.mode = Interface::reveal::map;
    refresh.delay = 0.5;
    issue(refresh);
    const int on = frame_when([&] { return implement().markers.map_revealed; });
    EXPECT_NEAR(on, frames_of(timing.t8 + 0.5), 4);
    EXPECT_EQ(implement().markers.reveal_flags, Interface::reveal::map);
}

TEST_F(ActionSuborders, StoppedTimeKeepsItsPictureOnlyInTheBattlesRecord)
{
    // Without a battle, the receiver drops what it is handed.
    the_world_so stop;
    issue(stop);
    step(frames_of(timing.t3) + 3);
    EXPECT_TRUE(idle());
}

TEST_F(ActionSuborders, TheCostOfASkillShowsAtTheStartAndItsVoicesAfterTheVoiceMoment)
{
    show_consumed_t nothing;
    issue(nothing);
    EXPECT_FALSE(stage().side.waits.empty()) << "the moment's node is made";
    const std::size_t before = stage().side.waits.size();
    show_consumed_t with_voices;
    with_voices.voices = std::make_shared<std::vector<sound::voice_t>>(1);
    issue(with_voices);
    EXPECT_EQ(stage().side.waits.size(), before + 1);
    EXPECT_TRUE(stage().side.waits.contains(timing.t3 + 0.25));
}

// A supporter that walks with the party

struct test_action_t : action_t {
    test_action_t() = default;
};

TEST_F(ActionSuborders, TheSupporterThatWalksWithThePartyStrikesThePoseItself)
{
    add(unit(hero));
    const auto follower = add(unit(foe, Interface::testing::plain_look, {5, 5}));
    facade->driver_a()->push(facade->connect({hero, foe}));
    step(2);
    ASSERT_EQ(Interface::newest_connection().follower, foe);

    test_action_t action;
    action.user.id = hero;
    action.user.settle_dir = stratum::dir::east;
    support_t pose;
    pose.mode = Interface::testing::plain_look;
    pose.time1 = 0.2;
    timing_t times;
    sequence_t seq(facade.get());
    const anchor_t side = facade->driver_b();
    pose.issue({facade->driver_a(), side}, seq, action, 0.0, times, motion_t{}, false);
    step(2);
    EXPECT_NEAR(follower->yaw(), 2.0f * std::numbers::pi_v<float> / 4.0f - 0.6981317f, 1e-5f)
        << "turned towards the user's side";
    EXPECT_LE(frame_when([&] { return idle(); }), frames_of(0.2) + 3);
}

// Walking

TEST_F(ActionSuborders, AStepKeepsPaceWithTheLeadingStepOfTheOtherOrientation)
{
    constexpr double r2 = std::numbers::sqrt2;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct case_t {
        const char* what;
        std::int32_t lead_before; ///< `last_lead_step` before the step.
        bool lead;
        stratum::dir_t dir;
        double step_time;
        std::int32_t speed;
        double seconds;
        std::int32_t lead_after;
    };
    const case_t cases[] = {
        {"a straight lead", 0, true, 2, nan, 0, 0.25, -1},
        {"a diagonal after it", -1, false, 1, nan, 0, 0.17677669529663687 * 0.9999, -1},
        {"a straight after it", -1, false, 2, nan, 0, 0.25 * 0.9999, -1},
        {"a diagonal lead", 0, true, 3, nan, 0, 0.25, 1},
        {"a straight after it", 1, false, 4, nan, 0, 0.3535533905932738 * 0.9999, 1},
        {"the same, faster", 1, false, 4, nan, 1, 0.3535533905932738 * 0.49 * 0.9999, 1},
        {"the same, fastest", 1, false, 4, nan, 2,
         0.3535533905932738 * 0.3233333333333333 * 0.9999, 1},
        {"a follower before any lead", 0, false, 1, nan, 0, 0.25 * 0.9999, 0},
        {"a timed diagonal lead", -1, true, 1, 0.4, 2, 0.4 / r2, 1},
        {"a timed straight follower", 1, false, 2, 0.4, 1, 0.4 * 0.9999, 1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        last_lead_step = c.lead_before;
        move_t step;
        step.lead = c.lead;
        step.dir = c.dir;
        step.step_time = c.step_time;
        step.speed = c.speed;
        EXPECT_DOUBLE_EQ(step.seconds_per_cell(), c.seconds);
        EXPECT_EQ(last_lead_step, c.lead_after);
    }
    last_lead_step = 0;
}

TEST_F(ActionSuborders, AWalkingStepRunsToItsCellAndHoldsTheCoreUntilItArrives)
{
    const auto actor = add(unit(hero, Interface::testing::plain_look, {4, 5}));
    auto step_order = std::make_shared<move_t>();
    step_order->unit = hero;
    step_order->dest = {5, 5};
    step_order->dir = stratum::dir::east;
    step_order->lead = true;
    step_order->busy = true;
    run_orders(facade.get(), {step_order});
    const float to_x = stratum::grid_to_world(horizontal_t{5, 5}).x;
    const int arrived = frame_when([&] { return actor->position().x == to_x; });
    EXPECT_NEAR(arrived, frames_of(0.25), 4);
    EXPECT_LE(frame_when([&] { return idle(); }), 3);
    last_lead_step = 0;
}

TEST_F(ActionSuborders, AUnitsSecondStepFollowsItsFirst)
{
    const auto actor = add(unit(hero, Interface::testing::plain_look, {4, 5}));
    order_list_t steps;
    for (const auto& [cell, dir] : {std::pair{horizontal_t{3, 5}, stratum::dir::west},
                                    std::pair{horizontal_t{4, 5}, stratum::dir::east}}) {
        auto walk = std::make_shared<move_t>();
        walk->unit = hero;
        walk->dest = cell;
        walk->dir = dir;
        walk->lead = true;
        steps.push_back(walk);
    }
    const float home = actor->position().x;
    run_orders(facade.get(), steps);
    const float west = stratum::grid_to_world(horizontal_t{3, 5}).x;
    const int there = frame_when([&] { return actor->position().x == west; });
    EXPECT_NEAR(there, frames_of(0.25), 3);
    EXPECT_NEAR(frame_when([&] { return actor->position().x == home; }), frames_of(0.25), 3);
    last_lead_step = 0;
}

TEST_F(ActionSuborders, AUnitThatStandsStillTurnsAndHoldsItsChainWhileTheOthersWalk)
{
    const auto actor = add(unit(hero, Interface::testing::plain_look, {4, 5}));
    auto still = std::make_shared<still_t>();
    still->unit = hero;
    still->dir = stratum::dir::south;
    run_orders(facade.get(), {still});
    step(2);
    EXPECT_NEAR(actor->yaw(), Interface::direction_yaw(stratum::dir::south), 1e-5f);
    // Without a run motion the run on the spot ends at once; the chain waits just under 0.275 s.
    const int done = frame_when([&] { return idle(); });
    EXPECT_GE(done + 2, frames_of(0.275) - 3);
    EXPECT_LE(done + 2, frames_of(0.275) + 3);
}

TEST_F(ActionSuborders, ARelocationAndADashPutTheActorOnItsCell)
{
    const auto actor = add(unit(hero, Interface::testing::plain_look, {4, 5}));
    auto moved = std::make_shared<imm_move_t>(0);
    moved->unit = hero;
    moved->cell = {8, 2};
    moved->dir = stratum::dir::south;
    run_orders(facade.get(), {moved});
    step(3);
    EXPECT_FLOAT_EQ(actor->position().x, stratum::grid_to_world(horizontal_t{8, 2}).x);
    EXPECT_FLOAT_EQ(actor->position().z, stratum::grid_to_world(horizontal_t{8, 2}).z);

    dash_actor_t dash;
    dash.unit = hero;
    dash.cell = {2, 9};
    dash.dir = stratum::dir::north;
    issue(dash);
    const float to_z = stratum::grid_to_world(horizontal_t{2, 9}).z;
    EXPECT_NEAR(frame_when([&] { return actor->position().z == to_z; }), frames_of(timing.t3), 3);
}

} // namespace
} // namespace pellmar::battle::act
