// A unit that an action brings in: its actor enters in the style asked for, at the impact, where
// the unit stood when the action was worked out, with its footer and badges.

#include "../actions/action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/timeline.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/decoration/footer.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/stratum/grid.h"
#include "core/nodes/driver.h"

#include <functional>
#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

class UnitEntry : public ActionTest {
protected:
    UnitEntry()
    {
        Interface::actorinf_t look;
        look.id = 0; // The look of the rig's rows.
        look.chara = 900;
        look.radius = std::numeric_limits<float>::quiet_NaN();
        look.height = std::numeric_limits<float>::quiet_NaN();
        world.files.add_table<Interface::actorinf_t>(u"btActor", {look});
        timing.t1 = 0.5;
    }

    Interface::interface_t& face() const { return system->facade(); }

    void issue(act::suborder_t& suborder)
    {
        act::stage_t stage(act::timeline_t(&face(), face().driver_a()),
                           act::timeline_t(&face(), face().driver_b()));
        suborder.issue(face(), stage, timing);
    }

    /// The frame, from now, at which `holds` first does; -1 within `limit`.
    int frame_when(const std::function<bool()>& holds, int limit = 240)
    {
        for (int i = 0; i < limit; ++i) {
            if (holds())
                return i;
            system->update(1.0 / 60.0);
        }
        return -1;
    }

    std::shared_ptr<Interface::actor_t> actor_of(const unit_t& unit) const
    {
        return face().implement().find_actor(unit.serial());
    }

    act::timing_t timing;
};

TEST_F(UnitEntry, EachStyleBringsTheActorInAtItsMoment)
{
    struct case_t {
        std::int32_t style;
        double shown_at;    ///< When the actor is made.
        double released_at; ///< When what it held is let go; NaN for never.
    };
    const double never = std::numeric_limits<double>::quiet_NaN();
    for (const case_t& c : {case_t{act::entry_style::at_once, 0.5, 0.5},
                            case_t{act::entry_style::summoned, 0.7, 0.5},
                            case_t{act::entry_style::fade_in, 0.5, 0.5},
                            case_t{act::entry_style::entry_motion, 0.5, never},
                            case_t{6, 0.5, 0.5}}) {
        SCOPED_TRACE(c.style);
        const auto enemy = add_enemy({4, 2});
        auto kept = std::make_shared<int>();
        std::weak_ptr<int> held = kept;
        act::add_actor_t entry(enemy, std::move(kept));
        entry.appearance = c.style;
        entry.hp = 12.0;
        entry.max_hp = 20.0;
        issue(entry);
        const int made = frame_when([&] { return actor_of(*enemy) != nullptr; });
        EXPECT_NEAR(made, static_cast<int>(c.shown_at * 60.0), 4);
        if (std::isnan(c.released_at)) {
            system->update(1.0 / 60.0);
            EXPECT_FALSE(held.expired()) << "held until the suborder goes";
        } else {
            EXPECT_TRUE(held.expired() || frame_when([&] { return held.expired(); }, 2) >= 0);
        }
        const auto actor = actor_of(*enemy);
        ASSERT_TRUE(actor);
        system->update(1.0 / 60.0);
        if (actor->footer) {
            EXPECT_TRUE(actor->footer->hp()) << "with its hit points";
        }
        face().implement().erase_actor(enemy->serial());
        system->units.erase(enemy->serial());
    }
}

TEST_F(UnitEntry, TheActorIsMadeWhereTheUnitStoodWhenTheEntryWasWorkedOut)
{
    const auto enemy = add_enemy({4, 2});
    act::add_actor_t entry(enemy, nullptr);
    enemy->move_to({7, 3});
    issue(entry);
    ASSERT_GE(frame_when([&] { return actor_of(*enemy) != nullptr; }), 0);
    EXPECT_FLOAT_EQ(actor_of(*enemy)->position().x, stratum::grid_to_world(horizontal_t{4, 2}).x);
    EXPECT_EQ(enemy->position(), (horizontal_t{7, 3})) << "the unit itself stays where it went";
}

TEST_F(UnitEntry, AnActorThatFadesInStaysHiddenWhileItsWatchLives)
{
    const auto enemy = add_enemy({4, 2});
    auto watch = std::make_shared<int>();
    act::add_actor_t entry(enemy, nullptr);
    entry.appearance = act::entry_style::fade_in;
    entry.watch = watch;
    issue(entry);
    ASSERT_GE(frame_when([&] { return actor_of(*enemy) != nullptr; }), 0);
    frame_when([] { return false; }, 60 + 30);
    EXPECT_TRUE(face().is_busy(enemy->serial())) << "both hidings must end";
    watch.reset();
    EXPECT_FALSE(face().is_busy(enemy->serial()));
}

} // namespace
} // namespace pellmar::battle::logic::testing
