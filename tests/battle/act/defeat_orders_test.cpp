// The death presentation and the orders that show changed numbers, defeats and an actor's
// leaving, played on the real presentation of a sample floor.

#include "act_rig.h"
#include "battle/act/stat_orders.h"
#include "battle/act/state_change.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/actor_init.h"
#include "battle/stratum/floor_model.h"
#include "script/variables.h"
#include "support/corex/game_files.h"

namespace pellmar::battle::act {
namespace {

using Interface::testing::frame;
using testing::ActTest;

constexpr serial_t foe = 2;
constexpr std::int32_t tobin = 20;
constexpr stratum::grid_rect_t foe_area{3, 2, 4, 3};

class DefeatOrders : public ActTest {
protected:
    DefeatOrders()
    {
        stage->floor.build_plain_floor({8, 6});
        auto init = std::make_shared<Interface::unit_actor_init_t>();
        init->unit = foe;
        init->look_id = tobin;
        init->kind = Interface::marker_kind::enemy;
        init->cell = {3, 2};
        init->direction = stratum::dir::east;
        init->visible = true;
        facade->driver_a()->push(facade->add_actor(init));
        step(3);
        SetScriptVar("BtlParam", -1);
        SetScriptVar("BtlResult", -1);
    }
    ~DefeatOrders() override { facade.reset(); }

    /// Steps until both drivers are idle, and answers how many frames that took; -1 if never.
    int frames_until_idle(int limit = 600)
    {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (idle())
                return i;
        }
        return -1;
    }

    /// Steps until the foe's actor is gone; the frames that took, or -1. Notes whether an effect
    /// was started on the way.
    int frames_until_gone(int limit = 600)
    {
        const int effects = live_effect_count();
        flashed = false;
        for (int i = 1; i <= limit; ++i) {
            step();
            flashed |= live_effect_count() > effects;
            if (!implement().find_actor(foe))
                return i;
        }
        return -1;
    }

    bool flashed = false;

    support::sample_files_t sample;
};

TEST_F(DefeatOrders, TheEventTheResultTheFlashAndThePauseFollowTheReason)
{
    struct row_t {
        const char* name;
        std::int32_t reason;
        bool party, result_flag, no_change, waits, quick;
        std::int32_t result; ///< "BtlResult"; -1 when no event ran.
        bool flash;
        double pause; ///< Before the fade of 0.5 s, past the dying motion.
    };
    const row_t rows[] = {
        {"a kill", 0, false, true, false, false, false, 1, false, 0.0},
        {"a kill without the flag", -1, false, false, false, false, false, 0, false, 0.0},
        {"a party member", 0, true, true, false, false, false, -1, false, 0.0},
        {"seized, no motion", 3, false, true, false, false, false, 0, false, 0.0},
        {"seized with the flash", 4, false, false, false, false, false, 1, true, 0.0},
        {"seized, result 1", 1, false, false, false, false, false, 1, false, 0.0},
        {"no change", 0, false, false, true, true, false, -1, false, 0.0},
        {"taken away with the flash", 5, false, false, false, false, false, 0, true, 0.0},
        {"waits for the motion and more", 0, false, false, false, true, false, 0, false, 0.5},
        {"waits for the motion only", 0, false, false, false, true, true, 0, false, 0.0},
    };
    for (const row_t& row : rows) {
        SCOPED_TRACE(row.name);
        SetScriptVar("BtlParam", -1);
        SetScriptVar("BtlResult", -1);
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> watched = token;
        const double dying = facade->motion_length(foe, Interface::motion_no::dead);
        const anchor_t last =
            present_change(*facade, facade->driver_b(), foe, tobin, foe_area, row.party,
                           row.result_flag, row.no_change, std::move(token), row.reason,
                           row.waits, row.quick);
        ASSERT_NE(last, nullptr);
        const int gone = frames_until_gone();
        ASSERT_GT(gone, 0);
        EXPECT_EQ(flashed, row.flash);
        // Without a change of look the actor is taken away at once, else it fades for 0.5 s.
        const double waited = row.no_change ? 0.0 : (row.waits ? dying + row.pause : 0.0) + 0.5;
        EXPECT_NEAR(gone * frame, waited, 4 * frame);
        ASSERT_GT(frames_until_idle(), 0);
        EXPECT_TRUE(watched.expired()) << "the token ends with the presentation";
        EXPECT_EQ(GetScriptVar("BtlResult"), row.result);
        EXPECT_EQ(GetScriptVar("BtlParam"), row.result < 0 ? -1 : tobin);
        // The next row needs the foe again, and no effect of this one.
        EffectClearAll();
        auto init = std::make_shared<Interface::unit_actor_init_t>();
        init->unit = foe;
        init->look_id = tobin;
        init->kind = Interface::marker_kind::enemy;
        init->cell = {3, 2};
        init->direction = stratum::dir::east;
        init->visible = true;
        facade->driver_a()->push(facade->add_actor(init));
        step(3);
    }
}

TEST_F(DefeatOrders, TheOrdersReturnTheirAnchorAndTheDefeatStillPlays)
{
    dead_to_hide_t order;
    order.unit = foe;
    order.data_id = tobin;
    order.area = foe_area;
    const anchor_t after = facade->driver_b();
    EXPECT_EQ(order.issue(*facade, after), after);
    EXPECT_GT(frames_until_gone(), 0);
    EXPECT_EQ(GetScriptVar("BtlParam"), tobin);
    EXPECT_GT(frames_until_idle(), 0);
}

TEST_F(DefeatOrders, AFadingRemovalWaitsItsTimeAndOneWithoutErasesAtOnce)
{
    del_unit_actor_t order;
    order.unit = foe;
    order.fade = 0.4;
    EXPECT_EQ(order.issue(*facade, facade->driver_b()), facade->driver_b());
    const int gone = frames_until_gone();
    EXPECT_NEAR(gone * frame, 0.4, 3 * frame);
    EXPECT_GT(frames_until_idle(), 0);
}

TEST_F(DefeatOrders, AnActorForAUnitThatIsGoneIsNotMade)
{
    add_unit_actor_t order(unit_ptr{}, 1);
    const anchor_t after = facade->driver_b();
    EXPECT_EQ(order.issue(*facade, after), after);
    EXPECT_TRUE(idle()) << "nothing was queued";
}

TEST_F(DefeatOrders, AnHpChangeShowsItsNumberAfterItsDelayAndNotAZero)
{
    change_hp_t change;
    change.unit = foe;
    change.area = foe_area;
    change.pop = true;
    change.delay = 0.4;
    change.hp = hp_ex(30, 10, 30, -20);
    const int effects = live_effect_count();
    EXPECT_EQ(change.issue(*facade, facade->driver_b()), facade->driver_b());
    int shown = -1;
    for (int i = 1; i <= 60 && shown < 0; ++i) {
        step();
        if (live_effect_count() > effects)
            shown = i;
    }
    EXPECT_NEAR(shown * frame, 0.4, 3 * frame);
    ASSERT_GT(frames_until_idle(), 0);

    // Nothing lost, nothing shown; the plain pop-up shows it all the same.
    EffectClearAll();
    const int before = live_effect_count();
    change.delay = 0.0;
    change.hp = hp_ex(30, 30, 30, 0);
    change.issue(*facade, facade->driver_b());
    step(2);
    EXPECT_EQ(live_effect_count(), before);
    pop_hp_t pop;
    pop.unit = foe;
    pop.area = foe_area;
    pop.hp = change.hp;
    pop.issue(*facade, facade->driver_b());
    step(2);
    EXPECT_GT(live_effect_count(), before);
}

TEST_F(DefeatOrders, AnEnemysLevelChangeLogsItsLineAndLetsItsObjectGoAtTheEnd)
{
    change_lv_t growth;
    growth.unit = foe;
    growth.level = 5;
    growth.hp = 40;
    growth.max_hp = 40;
    growth.area = foe_area;
    growth.regard_unit = foe;
    growth.follow = -1;
    growth.serial = 7;
    growth.log_text = wstring_t(u"Tobin grows stronger.");
    auto object = std::make_shared<int>(0);
    const std::weak_ptr<int> held = object;
    growth.held = std::move(object);
    const anchor_t after = facade->driver_b();
    const anchor_t last = growth.issue(*facade, after);
    EXPECT_NE(last, after) << "the unit's next order waits for the show";
    EXPECT_EQ(growth.held, nullptr);
    EXPECT_FALSE(held.expired());
    const int done = frames_until_idle();
    ASSERT_GT(done, 0);
    // The camera's half second and the flash's three quarters.
    EXPECT_NEAR(done * frame, 1.25, 4 * frame);
    EXPECT_TRUE(held.expired());
    EXPECT_NE(facade->write_log().find(u"Tobin grows stronger."), std::u16string::npos);
}

} // namespace
} // namespace pellmar::battle::act
