// A walk and a killing blow drawn as the battle draws them: the sample's model walks, strikes, the
// number springs up over the foe, the line comes into the log and the foe fades out. With
// WENDREL_SCREENSHOTS set, each moment is kept as a picture.

#include "../interface/screen_rig.h"
#include "strike_rig.h"
#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/sequence.h"
#include "battle/act/walk_orders.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/stratum/grid.h"
#include "battle/unit/flags.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "device/graphics/guards.h"
#include "device/graphics/state_guards.h"
#include "effect/effect_system.h"
#include "script/variables.h"

namespace pellmar::battle::act {
namespace {

using testing::blow;
using testing::foe;
using testing::hero;
using testing::make_strike;
using testing::maren;
using testing::strike_action_t;
using testing::tobin;

using Interface::testing::capling;
using Interface::testing::frame;

class ActScreenshot : public Interface::testing::ScreenTest {
protected:
    ActScreenshot()
    {
        build_field("@bg_color 79 122 74 @camera 0 4 0 0 35 75 "
                    "@light 235 215 190 35 -50 @ambient 70 72 100");
        reset_motions();
        cockpit().setup_hud(maren, 12, {36.0, 3, 140}, {50.0, 7, 200}, 3);
        enter(hero, {6, 7}, Interface::marker_kind::player);
        enter(foe, {7, 7}, Interface::marker_kind::enemy);
        frames(3);
    }
    ~ActScreenshot() override { reset_motions(); }

    void enter(serial_t unit, horizontal_t cell, Interface::marker_kind_t kind)
    {
        auto init = std::make_shared<Interface::unit_actor_init_t>();
        init->unit = unit;
        init->look_id = capling;
        init->kind = kind;
        init->cell = cell;
        init->direction = stratum::dir::east;
        init->visible = true;
        facade->driver_a()->push(facade->add_actor(init));
    }

    /// The field and the HUD, and the effects over them.
    void draw_frame() override
    {
        graphics.clear(Interface::testing::grass);
        stage->update(frame);
        AdvanceEffects(frame);
        stage->draw();
        const graphic::state_guard_3d_t states;
        const graphic::device_render_state_guard blending(D3DRS_ALPHABLENDENABLE, 1);
        const graphic::device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        const graphic::device_render_state_guard no_depth_writes(D3DRS_ZWRITEENABLE, 0);
        {
            const graphic::device_render_state_guard over(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            EffectDrawLayer(::effect_layer::blended);
        }
        {
            const graphic::device_render_state_guard added(D3DRS_DESTBLEND, D3DBLEND_ONE);
            EffectDrawLayer(::effect_layer::added);
        }
        // The numbers, over the finished picture.
        const graphic::device_render_state_guard over(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        EffectDrawLayer(::effect_layer::screen);
    }

    std::shared_ptr<move_t> step_to(horizontal_t cell, stratum::dir_t dir) const
    {
        auto step = std::make_shared<move_t>();
        step->unit = hero;
        step->dest = cell;
        step->dir = dir;
        step->lead = true;
        step->busy = true;
        return step;
    }

    /// The hero strikes the foe down from 8 of 30 HP.
    std::shared_ptr<strike_action_t> strike() const
    {
        auto action = make_strike({6, 7, 7, 8}, {7, 7, 8, 8}, 8, 0);
        action->subjects.front().fate = 1;
        return action;
    }

    bool idle() const { return !facade->driver_a()->first_live_node() && !facade->driver_b()->first_live_node(); }
    float hero_x() const { return implement().find_actor(hero)->position().x; }
};

TEST_P(ActScreenshot, AWalkAndAKillingBlow)
{
    SetScriptVar("BtlParam", 0);
    const float rest_x = hero_x();
    run_orders(facade.get(),
               {step_to({5, 7}, stratum::dir::west), step_to({6, 7}, stratum::dir::east), strike()});

    const int effects = live_effect_count();
    int walked = -1, numbered = -1, logged = -1, killed = -1;
    for (int now = 0; !idle() && now < 900; ++now) {
        draw_frame();
        if (walked < 0 && hero_x() < rest_x - 0.5f * stratum::cell_size) {
            walked = now;
            save("act_walk");
        }
        if (numbered < 0 && live_effect_count() > effects)
            numbered = now;
        if (numbered >= 0 && now - numbered == 8) // risen a little over the foe
            save("act_number");
        if (logged < 0 && !facade->write_log().empty())
            logged = now;
        if (logged >= 0 && now - logged == 20)
            save("act_log_line");
        if (killed < 0 && GetScriptVar("BtlParam") == tobin)
            killed = now;
        if (killed >= 0 && now - killed == 15) // half way through the fade
            save("act_fading");
    }
    EXPECT_TRUE(idle());
    EXPECT_GE(walked, 0);
    EXPECT_LE(walked, numbered);
    EXPECT_LE(numbered, logged);
    EXPECT_LE(logged, killed);
    EXPECT_EQ(implement().find_actor(foe), nullptr) << "faded and taken away";
    frames(2);
    save("act_after");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ActScreenshot, Interface::testing::screen_sizes,
                         Interface::testing::screen_size_name);

} // namespace
} // namespace pellmar::battle::act
