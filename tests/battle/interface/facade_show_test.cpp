// A short battle scene, played through the facade alone on a sample floor, as the rules and the
// presentation orders would play it.

#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/party_panel.h"
#include "battle/interface/motion/warp.h"
#include "battle/stratum/floor_model.h"
#include "corex/app_settings.h"
#include "effect/effect_system.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/hud/radar.h"
#include "facade_rig.h"
#include "puppet/pieces.h"
#include "puppet/puppet.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"
#include "support/device/sound_rig.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <optional>

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;
using testing::frame;

constexpr UNIT_ID hero = 1;
constexpr UNIT_ID friend_ = 2;
constexpr std::int32_t maren = 10;
constexpr std::int32_t tobin = 20;

class FacadeShow : public FacadeTest {
protected:
    FacadeShow() { stage->floor.build_plain_floor({8, 6}); }
    /// The actors read their looks from the sample to the end, so the presentation goes first.
    ~FacadeShow() override { facade.reset(); }

    static std::shared_ptr<unit_actor_init_t> entrant(UNIT_ID unit, std::int32_t look,
                                                      horizontal_t cell)
    {
        auto init = std::make_shared<unit_actor_init_t>();
        init->unit = unit;
        init->look_id = look;
        init->kind = unit == hero ? marker_kind::player : marker_kind::companion;
        init->cell = cell;
        init->direction = stratum::dir::south;
        init->visible = true;
        init->radar_flag = true;
        return init;
    }

    /// Both enter, and the hero walks two cells and hops.
    node_ptr enter_and_walk()
    {
        node_ptr at = facade->driver_a()->push(facade->add_actor(entrant(hero, maren, {2, 2})));
        at = at->push(facade->add_actor(entrant(friend_, tobin, {4, 3})));
        at = at->push(facade->run(hero, {4, 2}, 0.2));
        return at->push(facade->toss(hero, 5.0f, 0.5));
    }

    /// Runs until driver A is idle, for at most `seconds`; false if it never was.
    bool run_until_idle(double seconds)
    {
        for (double t = 0.0; t < seconds; t += frame) {
            run();
            if (!facade->driver_a()->first_live_node() && !facade->driver_b()->first_live_node())
                return true;
        }
        return false;
    }

    support::sample_files_t sample;
};

TEST_F(FacadeShow, TwoActorsEnterWalkHopWarpAreHitAndFadeOut)
{
    node_ptr at = enter_and_walk();
    ASSERT_NE(implement().find_actor(hero), nullptr);
    ASSERT_NE(implement().find_actor(friend_), nullptr);

    auto warp = std::make_shared<warp_t>();
    warp->unit = friend_;
    warp->destination = {6, 4};
    warp->direction = stratum::dir::west;
    warp->current_cell = [] { return horizontal_t{4, 3}; };
    auto warp_hold = std::make_shared<int>(0);
    const watch_t warp_watch = warp_hold;
    at = at->push(facade->warp(friend_, warp, warp_hold));
    at = at->push(facade->wait_time(0.3))->push(facade->release(std::move(warp_hold)));
    warp.reset();

    at = at->push(facade->play_motion(friend_, motion_no::damage, 0.3));
    at = at->push(facade->se(u"sb001"));
    at = at->push(facade->dead(friend_, false))->push(facade->dead(hero, false));

    run(10);
    const auto walker = implement().find_actor(hero);
    ASSERT_NE(walker, nullptr);
    EXPECT_GT(walker->position().x, stratum::grid_to_world({2, 2}).x) << "walking east";
    run(52);
    const auto warped = implement().find_actor(friend_);
    ASSERT_NE(warped, nullptr);
    EXPECT_EQ(warped->position().x, stratum::grid_to_world({6, 4}).x) << "away while warped";
    EXPECT_FALSE(warp_watch.expired());

    ASSERT_TRUE(run_until_idle(10.0));
    EXPECT_TRUE(warp_watch.expired());
    EXPECT_EQ(implement().find_actor(hero), nullptr);
    EXPECT_EQ(implement().find_actor(friend_), nullptr);
    EXPECT_TRUE(implement().actors().empty());
}

TEST_F(FacadeShow, AHitShowsItsNumberOverTheUnit)
{
    enter_and_walk();
    const int before = live_effect_count();
    facade->driver_a()->push(facade->pop_number({4, 3, 5, 4}, friend_, 0.0f, -12.0, false));
    EXPECT_GT(live_effect_count(), before);
    ASSERT_TRUE(run_until_idle(10.0));
}

TEST_F(FacadeShow, AfterwardsTheDriversAreIdleAndEveryTokenIsGone)
{
    std::vector<watch_t> tokens;
    node_ptr at = enter_and_walk();
    for (int i = 0; i < 3; ++i) {
        auto token = std::make_shared<int>(i);
        tokens.push_back(token);
        facade->driver_b()->push(facade->unit_wait(hero, token));
        at = at->push(facade->wait_time(0.1 * i))->push(facade->release(std::move(token)));
    }
    auto kept = std::make_shared<int>(9);
    tokens.push_back(kept);
    at = at->push(facade->add_handle(friend_, std::move(kept)));
    at = at->push(facade->erase_actor(friend_))->push(facade->dead(hero, true));

    ASSERT_TRUE(run_until_idle(10.0));
    run();
    for (const watch_t& token : tokens)
        EXPECT_TRUE(token.expired());
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
    EXPECT_EQ(facade->driver_b()->first_live_node(), nullptr);
}

TEST_F(FacadeShow, AFollowerPlaysWhatItsLeaderPlaysInStep)
{
    const HeadlessGraphics graphics; // for the models' animations
    constexpr std::int32_t capling = 130;
    facade->driver_a()
        ->push(facade->add_actor(entrant(hero, capling, {2, 2})))
        ->push(facade->add_actor(entrant(friend_, capling, {4, 3})))
        ->push(facade->connect({hero, friend_}));
    run();
    puppet::implement_t& leader = *implement().find_actor(hero)->puppet->impl;
    puppet::implement_t& follower = *implement().find_actor(friend_)->puppet->impl;
    ASSERT_TRUE(leader.play("ATTACK"));
    run(3);
    ASSERT_TRUE(follower.is_playing());
    EXPECT_DOUBLE_EQ(follower.player()->time, leader.player()->time);
    run(60);
    EXPECT_FALSE(follower.is_playing()) << "and ends with it";

    // A follower that is held in place still plays along, unless its motions are held too.
    auto held = std::make_shared<int>(0);
    facade->driver_a()->push(facade->support(hero, held, follower_pause::following));
    ASSERT_TRUE(leader.play("ATTACK"));
    run();
    EXPECT_TRUE(follower.is_playing());
    run(60);
    facade->driver_a()->push(
        facade->support(hero, held, follower_pause::following | follower_pause::motions));
    ASSERT_TRUE(leader.play("ATTACK"));
    run();
    EXPECT_FALSE(follower.is_playing());
}

TEST_F(FacadeShow, ANewBodyGoesOnWithTheMotionThatTheOldOneWasPlaying)
{
    const HeadlessGraphics graphics; // for the models' animations
    constexpr std::int32_t capling = 130;
    facade->driver_a()->push(facade->add_actor(entrant(hero, capling, {2, 2})));
    run();
    const std::shared_ptr<actor_t> actor = implement().find_actor(hero);
    ASSERT_TRUE(actor->puppet->impl->play("ATTACK"));
    run(3);
    const double played = actor->puppet->impl->player()->time;

    facade->driver_a()->push(facade->modify_actor(hero, capling, 2.0f, 1.0f, marker_kind::none));
    puppet::implement_t& body = *actor->puppet->impl;
    ASSERT_EQ(actor->size, 2.0f) << "a new body";
    ASSERT_TRUE(body.is_playing());
    EXPECT_EQ(body.player()->name, string_t("ATTACK"));
    EXPECT_DOUBLE_EQ(body.player()->time, played);
    run(60);
    EXPECT_FALSE(body.is_playing()) << "and ends where the old one would have";
}

TEST_F(FacadeShow, StoppedTimeTurnsTheActorsUntilItsHolderGoes)
{
    enter_and_walk();
    ASSERT_TRUE(run_until_idle(5.0));
    token_t stopped;
    facade->driver_a()->push(facade->the_world([&](token_t holder) { stopped = holder; }));
    EXPECT_TRUE(implement().find_actor(hero)->inverted());
    EXPECT_TRUE(implement().find_actor(friend_)->inverted());

    stopped.reset();
    run();
    EXPECT_FALSE(implement().find_actor(hero)->inverted());
    EXPECT_FALSE(implement().find_actor(friend_)->inverted());
}

TEST_F(FacadeShow, ALogLineShowsAndGoesAValetPanelSlidesInAndTheRadarPings)
{
    const HeadlessGraphics graphics{1280, 720}; // the radar pings as it is drawn
    cockpit_t& cockpit = facade->cockpit();
    cockpit.setup_hud(maren, 3, {40.0, 2, 80}, {50.0, 5, 100}, 1);
    cockpit.radar(radar_mode::small);
    ASSERT_NE(cockpit.player_panel, nullptr);
    ASSERT_NE(cockpit.radar_map, nullptr);

    // While the two walk in, the HUD takes note.
    enter_and_walk();
    facade->driver_b()
        ->push(facade->wait_time(0.0))
        ->push(facade->marker({hero, friend_}))
        ->push(facade->set_pc_hp(20.0, 50.0, false))
        ->push(facade->add_valet_cockpit(friend_, tobin, 2, 30.0, 30.0, 0, false))
        ->push(facade->log(1, u"Maren and Tobin set out."));
    run(2);
    ASSERT_NE(cockpit.log_window(), nullptr) << "the line shows";
    EXPECT_EQ(cockpit.sorted_log_entries().size(), 1u);
    EXPECT_EQ(cockpit.player_panel->hp.target, 20);
    const auto panel = cockpit.find_valet_by_unit(friend_);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->movement.has_value()) << "the valet's panel comes in from the side";
    const double start_x = panel->movement->x;
    EXPECT_LT(start_x, panel->movement->target_x);

    std::vector<double> panel_x;
    bool pinged = false;
    // A line lasts two seconds, then slides up a row a second and fades out at the top.
    for (int i = 0; i < 8 * 60; ++i) {
        run();
        stage->draw();
        if (panel->movement)
            panel_x.push_back(panel->movement->x);
        const auto hero_actor = implement().find_actor(hero);
        pinged = pinged || std::ranges::any_of(cockpit.radar_map->pings(), [&](const auto& ping) {
                     return ping.actor.lock() == hero_actor;
                 });
    }
    EXPECT_TRUE(pinged) << "the player's mark pings";
    EXPECT_GE(panel_x.size(), 2u) << "over frames, not at once";
    EXPECT_TRUE(std::ranges::is_sorted(panel_x));
    EXPECT_FALSE(panel->movement.has_value()) << "and rests";
    EXPECT_EQ(panel->position.x, 0.0f) << "at the side of the screen";
    EXPECT_EQ(cockpit.player_panel->hp.current, 20.0) << "the HP rolled down";
    EXPECT_EQ(cockpit.log_window(), nullptr) << "the line has gone";
    EXPECT_EQ(cockpit.sorted_log_entries().size(), 1u) << "the history keeps it";
}

TEST_F(FacadeShow, AQuestionBoxAnswersWhileTheShowGoesOn)
{
    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    support::input_rig_t input{host};
    const support::sound_rig_t sound{machine};
    const HeadlessGraphics graphics{1280, 720};
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            input.frame(frame);
            ui::update_toolkit(frame);
            run();
            stage->draw();
            ui::draw_toolkit();
        }
    };

    AppSettings.CursorAutoMove = 0;
    enter_and_walk();
    std::optional<bool> heard;
    const auto box = make_query_msgbox_default(
        *stage, u"Go on?", [&](bool yes) { heard = yes; }, true);
    ASSERT_FALSE(box.expired());
    frames(3);
    host.press_key('Y');
    frames(1);
    host.release_key('Y');
    frames(2);
    EXPECT_TRUE(box.expired());
    EXPECT_EQ(heard, std::optional<bool>(true));
    ASSERT_TRUE(run_until_idle(5.0)) << "the show has gone on";
    EXPECT_GT(implement().find_actor(hero)->position().x, stratum::grid_to_world({2, 2}).x);
    ui::release_toolkit();
    AppSettings = {};
}

TEST_F(FacadeShow, TearingTheCoreDownInMidShowIsClean)
{
    node_ptr at = enter_and_walk();
    auto warp = std::make_shared<warp_t>();
    warp->unit = hero;
    warp->destination = {1, 1};
    warp->current_cell = [] { return horizontal_t{4, 2}; };
    auto hold = std::make_shared<int>(0);
    at->push(facade->warp(hero, warp, hold));
    facade->driver_b()->push(facade->wait_watch(hold))->push(facade->dead(friend_, false));
    facade->wait_drive([] {});
    D3DLIGHT9 light;
    facade->driver_b()->push(facade->light(hold, light, 1.0, 1.0));
    // And the HUD in the middle of its own show: a line, a panel on its way, a darkening screen.
    facade->cockpit().setup_hud(maren, 3, {40.0, 2, 80}, {50.0, 5, 100}, 1);
    facade->driver_b()
        ->push(facade->log(1, u"Halfway."))
        ->push(facade->add_valet_cockpit(friend_, tobin, 2, 30.0, 30.0, 0, false));
    facade->cockpit().dark(1, 0.5f);
    facade->cockpit().loss(true, false);
    run(20);

    // The battle's end: the presentation goes first, then the core lets go of its nodes.
    facade.reset();
    stage->release_nodes();
    hold.reset();
    EXPECT_EQ(stage->suiciders.size(), 0u);
}

} // namespace
} // namespace pellmar::Interface
