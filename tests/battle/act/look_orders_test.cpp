// The orders that change how the field looks: an actor's look, fades and hugs, the markers, the
// log and the states of the whole screen, each with the real facade.

#include "../interface/actor_rig.h"
#include "act_rig.h"
#include "battle/act/look_orders.h"
#include "battle/act/sequence.h"
#include "battle/interface/decoration/footer.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/stratum/floor_cell.h"
#include "battle/stratum/floor_model.h"
#include "battle/stratum/generator/rogue_map.h"
#include "core/nodes/driver.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "script/variables.h"

namespace pellmar::battle::act {
namespace {

using Interface::testing::plain_look;

constexpr serial_t hero = 1;
constexpr serial_t foe = 2;

class LookOrders : public act::testing::FrameLog<Interface::testing::ActorTest> {
protected:
    /// The first frame, from now, at which both drivers are idle; -1 within `limit`.
    int frames_until_idle(int limit = 200)
    {
        for (int i = 0; i < limit; ++i) {
            if (idle())
                return i;
            step();
        }
        return -1;
    }

    /// A chained order of `units` that notes when it starts.
    class noting_t : public placed_t {
    public:
        noting_t(const placement_t& place, Interface::node_ptr node)
            : placed_t(place), node_(std::move(node))
        {
        }

        anchor_t issue(Interface::interface_t&, const anchor_t& after) override
        {
            return after->push(node_);
        }

    private:
        Interface::node_ptr node_;
    };

    std::shared_ptr<noting_t> noting(const placement_t& place, std::string what)
    {
        return std::make_shared<noting_t>(place, note(std::move(what)));
    }
};

std::shared_ptr<modify_actor_t> new_look(float scale)
{
    auto order = std::make_shared<modify_actor_t>(placement_t::unit(hero, true));
    order->subject = hero;
    order->shape = plain_look;
    order->shape_a = scale;
    order->footer.hp = 30.0;
    order->footer.max_hp = 40.0;
    return order;
}

TEST_F(LookOrders, ATransformationShowsItselfBeforeTheLookChangesUnlessItMayNotOrNeedNot)
{
    struct case_t {
        const char* name;
        bool force;
        bool plain;
        bool fast;
        int change_frame; ///< When the new size shows.
        int idle_frame;   ///< When the show is over.
    };
    // Four effects, the sound and the first wait of 0.5 s; the look and the footer; 0.3 s more.
    for (const case_t& c : {case_t{"forced on a busy actor", true, false, false, 30, 48},
                            case_t{"busy and not forced", false, false, false, 0, 1},
                            case_t{"plain", true, true, false, 0, 1},
                            case_t{"fast", true, false, true, 1, 2}}) {
        SCOPED_TRACE(c.name);
        ran.clear();
        frames = 0;
        const auto actor = add(unit(hero));
        auto tie = std::make_shared<int>();
        actor->hide({tie, true, true, 0}, 0.5);
        ASSERT_TRUE(facade->is_busy(hero));

        auto order = new_look(2.0f);
        order->force = c.force;
        order->plain = c.plain;
        order->fast = c.fast;
        run_orders(facade.get(), {order});
        int changed = -1;
        for (int i = 0; i < 100 && changed < 0; ++i) {
            if (actor->size == 2.0f)
                changed = frames;
            else
                step();
        }
        // Every hop from node to node may cost a frame of its own.
        EXPECT_GE(changed, c.change_frame);
        EXPECT_LE(changed, c.change_frame + 3);
        const int rest = frames_until_idle();
        EXPECT_GE(changed + rest, c.idle_frame);
        EXPECT_LE(rest, c.idle_frame - c.change_frame + 3);
        ASSERT_TRUE(actor->footer);
        EXPECT_TRUE(actor->footer->hp()) << "no name, so the hit points";
        implement().erase_actor(hero);
        step();
    }
}

TEST_F(LookOrders, AShrunkFigureIsDrawnSmallerNotFainter)
{
    // The mutant's scale and the shrink together size the figure, and it stays opaque.
    const auto actor = add(unit(hero));
    auto order = new_look(2.0f);
    order->shape_b = 0.25f;
    order->plain = true;
    run_orders(facade.get(), {order});
    step(2);
    EXPECT_EQ(actor->size, 0.5f);
    EXPECT_FALSE(actor->look_alpha_value);
}

TEST_F(LookOrders, ANameInTheFooterWinsOverTheHitPoints)
{
    const auto actor = add(unit(hero));
    auto order = new_look(1.0f);
    order->plain = true;
    order->footer.name = u"Brannoc";
    run_orders(facade.get(), {order});
    step(2);
    ASSERT_TRUE(actor->footer);
    EXPECT_TRUE(actor->footer->text());
    EXPECT_FALSE(actor->footer->hp());
}

TEST_F(LookOrders, HidesSkipAnActorWhoseWatchedObjectIsGone)
{
    const auto first = add(unit(hero));
    const auto second = add(unit(foe, plain_look, {6, 6}));
    auto kept = std::make_shared<int>();
    auto gone = std::make_shared<int>();
    auto order = std::make_shared<hides_t>(placement_t::list({hero, foe}, true));
    order->entries = {{kept, 0.25, hero}, {gone, 0.0, foe}};
    order->option_b = true;
    gone.reset();
    run_orders(facade.get(), {order});
    step(120);
    EXPECT_DOUBLE_EQ(Interface::testing::opacity(*first), 0.25);
    EXPECT_DOUBLE_EQ(Interface::testing::opacity(*second), 1.0);
    EXPECT_TRUE(facade->is_busy(hero));
    EXPECT_FALSE(facade->is_busy(foe));

    kept.reset();
    EXPECT_FALSE(facade->is_busy(hero)) << "the hiding lasts only while its object lives";
}

TEST_F(LookOrders, AHugEndsWithTheActorOnItsCellAndTheNextChainedOrderAfterIt)
{
    const auto actor = add(unit(hero));
    auto order = std::make_shared<end_hug_t>(placement_t::chained(hero));
    order->unit = hero;
    order->cell = {9, 3};
    order->direction = stratum::dir::south;
    auto before = noting(placement_t::chained(hero), "before");
    auto after = noting(placement_t::chained(hero), "after");
    facade->driver_a()->push(facade->wait_time(0.2));
    facade->driver_a()->push(note("walk done"));
    run_orders(facade.get(), {before, order, after});
    step(30);
    EXPECT_GE(ran_at("before"), ran_at("walk done"));
    EXPECT_GE(ran_at("after"), ran_at("before"));
    EXPECT_FLOAT_EQ(actor->position().x, stratum::grid_to_world(horizontal_t{9, 3}).x);
    EXPECT_FLOAT_EQ(actor->position().z, stratum::grid_to_world(horizontal_t{9, 3}).z);
    EXPECT_TRUE(idle());
}

TEST_F(LookOrders, AMarkerOrderHoldsItsChainUntilTheMarksAreTakenUp)
{
    auto mode_on = std::make_shared<upd_marker_t>(placement_t::list({}, false));
    mode_on->set_mode = true;
    mode_on->mode = Interface::reveal::map;
    auto refresh = std::make_shared<upd_marker_t>(placement_t::list({}, false));
    run_orders(facade.get(), {mode_on, refresh});
    step();
    EXPECT_EQ(implement().markers.reveal_flags, Interface::reveal::map);
    EXPECT_TRUE(implement().markers.map_revealed);

    auto blind = std::make_shared<marker_blind_t>(placement_t::chained(hero));
    blind->blind = true;
    auto next = noting(placement_t::chained(hero), "next");
    run_orders(facade.get(), {blind, next});
    step();
    EXPECT_TRUE(implement().markers.marker_hold);
    EXPECT_NE(ran_at("next"), -1);
}

TEST_F(LookOrders, SwitchingTheMapRevealOffForgetsTheRevealUnlessTheRadarKeepsIt)
{
    ASSERT_TRUE(stage->floor.create_model([] { return ROGUE::CreatePlainMap(6, 6); }));
    stratum::implement_t& ground = *implement().floor();
    ground.mark_seen({2, 2}, 0);
    const std::int32_t seen = ground.cell({2, 2}).sight & ~stratum::sight::revealed;
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        auto on = std::make_shared<upd_marker_t>(placement_t::none(true));
        on->set_mode = true;
        on->mode = Interface::reveal::map | Interface::reveal::units;
        run_orders(facade.get(), {on});
        step();
        ASSERT_NE(ground.cell({4, 4}).sight & stratum::sight::revealed, 0);

        auto off = std::make_shared<upd_marker_t>(placement_t::none(true));
        off->set_mode = true;
        off->mode = Interface::reveal::units;
        off->keep_radar = keep;
        run_orders(facade.get(), {off});
        step();
        EXPECT_FALSE(implement().markers.map_revealed);
        EXPECT_EQ((ground.cell({4, 4}).sight & stratum::sight::revealed) != 0, keep);
        EXPECT_EQ(ground.cell({2, 2}).sight & ~stratum::sight::revealed, seen)
            << "what was seen stays known";
        if (keep)
            ground.unreveal_floor_cells();
    }
}

TEST_F(LookOrders, ALogLineWaitsForItsDelayWithoutHoldingTheChain)
{
    facade->driver_a()->push(facade->wait_time(0.25));
    auto late = std::make_shared<log_t>(placement_t::chained(hero), u"The capling hides.", 0.5);
    auto next = noting(placement_t::chained(hero), "next");
    auto after_all = std::make_shared<log_t>(placement_t::none(false), u"Night falls.");
    auto beside = std::make_shared<log_t>(placement_t::unit(foe, true), u"A door creaks.");
    run_orders(facade.get(), {after_all, late, next, beside});
    const auto logged = [&](std::u16string_view text) {
        return facade->write_log().find(text) != std::u16string::npos;
    };
    step(2);
    EXPECT_LE(ran_at("next"), 1) << "the unit's next order starts with the wait";
    EXPECT_TRUE(logged(u"A door creaks.")) << "its unit has nothing queued";
    EXPECT_FALSE(logged(u"Night falls."));
    step(18);
    EXPECT_TRUE(logged(u"Night falls.")) << "after the 0.25 s that was queued";
    EXPECT_FALSE(logged(u"The capling"));
    step(15);
    EXPECT_TRUE(logged(u"The capling hides."));
}

class ScreenOrders : public LookOrders {
protected:
    ScreenOrders()
    {
        holder().base_ambient = holder().ambient = 0xFF808080u;
        forget();
    }
    ~ScreenOrders() override { forget(); }

    static void forget()
    {
        ScriptVarMap.clear();
        data::reset_game_data();
    }

    int red() const { return static_cast<int>((holder().ambient >> 16) & 0xFFu); }

    static std::shared_ptr<show_dark_t> dark(std::int32_t key, float level)
    {
        auto order = std::make_shared<show_dark_t>(placement_t::none(true));
        order->key = key;
        order->level = level;
        return order;
    }
};

TEST_F(ScreenOrders, ADarknessOfLevelZeroTakesAwayOnlyItsOwnKey)
{
    run_orders(facade.get(), {dark(1, 0.5f), dark(2, 0.25f)});
    step(120);
    EXPECT_EQ(red(), 64) << "the strongest shows";
    run_orders(facade.get(), {dark(1, 0.0f)});
    step(200);
    EXPECT_EQ(red(), 96) << "key 2 is left";
    run_orders(facade.get(), {dark(2, 0.0f)});
    step(200);
    EXPECT_EQ(red(), 128);
}

TEST_F(ScreenOrders, TheMusicComesBackAfterTimeStoodStillOrStaysSilent)
{
    for (const std::int32_t stored : {5, 0}) {
        SCOPED_TRACE(stored);
        forget();
        ScriptVarMap.set_integer("MusicNo", stored);
        facade->driver_a()->push(facade->music(Interface::music_request::stash));
        ScriptVarMap.set_integer("MusicNo", 8);
        run_orders(facade.get(), {std::make_shared<restore_the_world_t>(placement_t::none(true))});
        step();
        EXPECT_EQ(GetScriptVar("MusicNo"), stored);
    }
}

TEST_F(ScreenOrders, AlertSilenceAndLossFollowTheirOrders)
{
    auto alert = std::make_shared<show_alert_t>(placement_t::unit(hero, true));
    alert->on = true;
    auto loss = std::make_shared<show_loss_t>(placement_t::none(true));
    loss->on = true;
    run_orders(facade.get(), {alert, loss});
    step(60);
    EXPECT_LT(implement().cockpit().current_loss(), 1.0) << "the panels give way";
    auto off = std::make_shared<show_loss_t>(placement_t::none(true));
    run_orders(facade.get(), {off});
    step(200);
    EXPECT_EQ(implement().cockpit().current_loss(), 1.0);
}

} // namespace
} // namespace pellmar::battle::act
