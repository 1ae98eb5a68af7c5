// The youkon distribution grid: what its cells allow, what a confirmed distribution moves, and
// the effect layer that celebrates it.

#include "camp/distribute_menu.h"
#include "camp/effect_layer.h"
#include "camp/youkon_sub_menu.h"
#include "corex/app_settings.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
#include "effect/effect_system.h"
#include "platform/math/projection.h"
#include "support/camp/camp_rig.h"
#include "support/camp/camp_world.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/input_event.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;
using menu2::Input_ID;

class CampDistribution : public testing::Test {
protected:
    CampDistribution()
    {
        rig.texts.add(u"data\\btText.dat", support::battle_text_file(support::valet_menu_texts()));
        reset_text_tables();
        rig.open();
        data::add_valet(world::slime, 2);
        data::set_valet_youkon(world::slime, 2, 4);
        data::set_ivalue(data::ivalue::youkon, 20);
        data::set_ivalue(data::ivalue::money, 1000);
    }

    data::valet_t& slime() { return *data::find_valet_for_change(world::slime); }

    std::shared_ptr<distribute_menu_t> open_grid()
    {
        const auto command = rig.facility->first.lock();
        sub = pre_shared::make<youkon_sub_menu_t>(*rig.system, command->chain, world::slime);
        EXPECT_TRUE(open_distribute_menu(*sub, world::slime));
        auto grid = std::dynamic_pointer_cast<distribute_menu_t>(rig.system->nodes.back().lock());
        EXPECT_TRUE(grid && grid->widget);
        return grid;
    }

    static menu2::CMenu2& grid_of(distribute_menu_t& menu) { return menu.widget->grid(); }

    static std::int32_t press(distribute_menu_t& menu, Input_ID input, bool repeat = false)
    {
        return menu.on_grid_command(grid_of(menu), static_cast<std::int32_t>(input), repeat, false);
    }

    /// Puts the cursor on a cell and chooses it, as a click would; then the menu takes its turn.
    static void choose(distribute_menu_t& menu, menu2::GridT cell)
    {
        grid_of(menu).SetCursorAt(cell.x, cell.y, false);
        menu.on_grid_decide(grid_of(menu), true, &cell, true);
        inputter::state_t state;
        state.pending = true;
        menu.on_input(state);
    }

    static std::int32_t reason_at(distribute_menu_t& menu, int column, int row)
    {
        const menu2::CMenu2Item* item = grid_of(menu).GetItemAt(column, row);
        const auto* datum = item ? item->payload.get<distribute_menu_t::datum_t>() : nullptr;
        return datum ? datum->reason : -100;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            rig.frame();
    }

    void key(int virtual_key)
    {
        rig.host.press_key(virtual_key);
        frames(1);
        rig.host.release_key(virtual_key);
        frames(2);
    }

    support::camp_rig_t rig;
    std::shared_ptr<youkon_sub_menu_t> sub;
};

TEST_F(CampDistribution, AConfirmedDistributionMovesTheYoukonAndPaysWhatWasAsked)
{
    const auto menu = open_grid();
    ASSERT_TRUE(menu);
    menu2::CMenu2& grid = grid_of(*menu);
    EXPECT_EQ(grid.GetCursorCell(), (menu2::GridT{4, 0}));
    EXPECT_EQ(grid.GetColumnHead(8)->text, u"4 / 50");

    EXPECT_EQ(press(*menu, Input_ID::wheel_up), -1);
    EXPECT_EQ(press(*menu, Input_ID::wheel_up), -1);
    grid.SetCursorAt(4, 2, false);
    EXPECT_EQ(press(*menu, Input_ID::right), static_cast<std::int32_t>(Input_ID::right));
    grid.SetCursorAt(4, 2, false);
    EXPECT_EQ(press(*menu, Input_ID::wheel_up), -1);
    EXPECT_EQ(menu->pending, (distribute_menu_t::amounts_t{0, 10, 0, 5}));
    EXPECT_EQ(grid.GetColumnHead(8)->text, u"19 / 50");
    EXPECT_EQ(grid.GetItemAt(6, 0)->text, u"10  ");
    EXPECT_EQ(menu->distribution_cost(menu->pending), 15 * 3);
    // Nothing has changed in the game yet.
    EXPECT_EQ(slime().youkon, (data::youkon_t{0, 0, 4, 0}));
    EXPECT_EQ(data::party_youkon(), 20);

    const std::size_t before = rig.system->suiciders.size();
    choose(*menu, {4, 3});
    ASSERT_EQ(rig.system->suiciders.size(), before + 1); // The question.
    // The money that was asked about is what is paid, whatever happens meanwhile.
    data::set_ivalue(data::ivalue::money, 5000);
    key('Y');
    EXPECT_EQ(slime().youkon, (data::youkon_t{0, 10, 4, 5}));
    EXPECT_EQ(data::party_youkon(), 5);
    EXPECT_EQ(data::get_ivalue(data::ivalue::money), 1000 - 45);
    EXPECT_EQ(menu->pending, (distribute_menu_t::amounts_t{}));
    key(VK_RETURN); // The report of the change closes, and the grid with it.
    EXPECT_FALSE(menu->is_attached());
}

TEST_F(CampDistribution, AGiftOffersTakingItBackAtOnce)
{
    slime().youkon = {};
    const auto command = rig.facility->first.lock();
    sub = pre_shared::make<youkon_sub_menu_t>(*rig.system, command->chain, world::slime);
    const auto take_back = [this] { return sub->widget->grid().GetItemAt(0, 1)->colours[0]; };
    EXPECT_EQ(take_back(), 0xFF808080);
    // Distribute, as the player chooses it.
    inputter::state_t state;
    state.pending = true;
    menu2::CMenu2Item* row = sub->widget->grid().GetItemAt(0, 0);
    sub->decide(row, *sub->widget->user_data_of(row), state, false);
    const auto menu = std::dynamic_pointer_cast<distribute_menu_t>(rig.system->nodes.back().lock());
    ASSERT_TRUE(menu && menu->widget);

    press(*menu, Input_ID::wheel_up);
    choose(*menu, {4, 3});
    key('Y');
    ASSERT_EQ(slime().youkon[1], 5);
    EXPECT_EQ(take_back(), 0xFFFFFFFF); // Already while the notice of the gift is up.
    key(VK_RETURN);
    EXPECT_FALSE(menu->is_attached());
    ASSERT_TRUE(sub->widget);
    EXPECT_EQ(take_back(), 0xFFFFFFFF);
}

TEST_F(CampDistribution, NoAnswersNothingAndAShortPurseKeepsWhatIsPending)
{
    const auto menu = open_grid();
    ASSERT_TRUE(menu);
    press(*menu, Input_ID::wheel_up);
    choose(*menu, {4, 3});
    key('N');
    EXPECT_EQ(slime().youkon, (data::youkon_t{0, 0, 4, 0}));
    EXPECT_EQ(data::party_youkon(), 20);
    EXPECT_EQ(data::get_ivalue(data::ivalue::money), 1000);

    data::set_ivalue(data::ivalue::money, 14); // Five youkon cost 15.
    frames(3);
    const std::size_t before = rig.system->suiciders.size();
    choose(*menu, {4, 3});
    EXPECT_EQ(rig.system->suiciders.size(), before + 1); // The notice, not a question.
    EXPECT_EQ(menu->pending[1], 5);
    EXPECT_EQ(data::get_ivalue(data::ivalue::money), 14);
    // The grid's cancel closes it, having given nothing.
    menu->on_grid_decide(grid_of(*menu), false, nullptr, false);
    inputter::state_t state;
    state.pending = true;
    menu->on_input(state);
    EXPECT_FALSE(menu->is_attached());
    EXPECT_EQ(slime().youkon, (data::youkon_t{0, 0, 4, 0}));
}

TEST_F(CampDistribution, TheCellsTellWhyTheyCannotAct)
{
    struct case_t {
        const char* name;
        std::int32_t pool;
        data::youkon_t parts;
        std::int32_t add;
        std::array<std::int32_t, 3> take;
        menu2::GridT cursor;
    };
    const case_t cases[] = {
        {"a pool of 4", 4, {0, 0, 4, 0}, 1, {4, 3, 4}, {8, 4}},
        {"a full valet", 100, {0, 20, 20, 10}, 2, {3, 3, 3}, {8, 4}},
        {"room and youkon", 20, {0, 0, 4, 0}, -1, {4, 3, 4}, {4, 0}},
        {"an empty pool and valet", 0, {0, 0, 0, 0}, 1, {4, 4, 4}, {8, 4}},
    };
    for (const case_t& c : cases) {
        data::set_ivalue(data::ivalue::youkon, c.pool);
        slime().youkon = c.parts;
        const auto menu = open_grid();
        ASSERT_TRUE(menu) << c.name;
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(reason_at(*menu, 4, row), c.add) << c.name;
            EXPECT_EQ(reason_at(*menu, 7, row), c.take[row]) << c.name << " row " << row;
        }
        EXPECT_EQ(reason_at(*menu, 4, 3), 5) << c.name; // Nothing to confirm yet.
        EXPECT_EQ(grid_of(*menu).GetItemAt(4, 3)->colours[0], 0xFF808080) << c.name;
        EXPECT_EQ(grid_of(*menu).GetCursorCell(), c.cursor) << c.name;

        // A refused press shows its reason and changes nothing.
        const std::size_t before = rig.system->suiciders.size();
        choose(*menu, {4, 1});
        EXPECT_EQ(rig.system->suiciders.size(), before + (c.add == -1 ? 0 : 1)) << c.name;
        EXPECT_EQ(menu->pending[2], c.add == -1 ? 5 : 0) << c.name;
        menu->suicide();
        sub->suicide();
    }
}

TEST_F(CampDistribution, AHeldKeyThatIsRefusedSaysNothing)
{
    data::set_ivalue(data::ivalue::youkon, 0);
    const auto menu = open_grid();
    ASSERT_TRUE(menu);
    grid_of(*menu).SetCursorAt(4, 0, false);
    const std::size_t before = rig.system->suiciders.size();
    EXPECT_EQ(press(*menu, Input_ID::left, true), -1); // Queued as a repetition.
    inputter::state_t state;
    state.pending = true;
    menu->on_input(state);
    EXPECT_EQ(rig.system->suiciders.size(), before);
    EXPECT_TRUE(menu->queue.empty());
    EXPECT_EQ(press(*menu, Input_ID::left), -1);
    menu->on_input(state);
    EXPECT_EQ(rig.system->suiciders.size(), before + 1);
}

TEST_F(CampDistribution, TheFirstColumnKeyFillsAPartUntilThePoolOrTheLimitStopsIt)
{
    struct case_t {
        std::int32_t pool;
        data::youkon_t parts;
        std::int32_t filled;
    };
    for (const case_t c : {case_t{12, {0, 0, 4, 0}, 10}, case_t{100, {0, 20, 20, 0}, 10},
                           case_t{3, {0, 0, 4, 0}, 0}}) {
        data::set_ivalue(data::ivalue::youkon, c.pool);
        slime().youkon = c.parts;
        const auto menu = open_grid();
        ASSERT_TRUE(menu);
        grid_of(*menu).SetCursorAt(4, 0, false);
        EXPECT_EQ(press(*menu, Input_ID::first_column), static_cast<std::int32_t>(Input_ID::left));
        EXPECT_EQ(menu->pending[1], c.filled) << c.pool;
        EXPECT_EQ(grid_of(*menu).GetCursorCell(), (menu2::GridT{5, 0}));
        EXPECT_EQ(press(*menu, Input_ID::last_column), static_cast<std::int32_t>(Input_ID::right));
        EXPECT_EQ(menu->pending[1], 0) << c.pool;
        EXPECT_EQ(slime().youkon, c.parts);
        menu->suicide();
        sub->suicide();
    }
}

TEST_F(CampDistribution, TheGridIsNineColumnsOfThirtyPixels)
{
    const auto menu = open_grid();
    ASSERT_TRUE(menu);
    frames(2);
    EXPECT_EQ(grid_of(*menu).GetSize().x, 270.0f);
    EXPECT_EQ(grid_of(*menu).GetPitch().x, 30.0f);
}

// ---- the effect layer ---------------------------------------------------------------------------

class CampEffectLayer : public testing::Test {
protected:
    CampEffectLayer() { EffectClearAll(); }
    ~CampEffectLayer() override { EffectClearAll(); }

    support::camp_rig_t rig;
};

TEST_F(CampEffectLayer, TheLayerLastsWhileItsTimeOrItsEffectsDo)
{
    rig.open();
    const std::weak_ptr<effects_t> first = effects_t::extend(*rig.system, 10.0);
    EXPECT_TRUE(rig.system->effects_used);
    EXPECT_EQ(effects_t::extend(*rig.system, 3.0), first.lock()); // One layer, the longer time.
    EXPECT_EQ(first.lock()->remaining, 10.0);

    play_growth_feedback(*rig.system);
    EXPECT_EQ(effects_t::live(), first.lock());
    ASSERT_TRUE(effects_alive());
    // The time runs out while the auras still play: a second more.
    first.lock()->advance(advancer::state_t::of(10.0));
    ASSERT_FALSE(first.expired());
    if (effects_alive()) {
        EXPECT_EQ(first.lock()->remaining, effects_t::grace_seconds);
    }
    for (int i = 0; i < 40 && !first.expired(); ++i)
        rig.frame();
    for (int i = 0; i < 400 && !first.expired(); ++i)
        first.lock()->advance(advancer::state_t::of(0.5));
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(effects_alive());
    // The next growth makes a new layer.
    EXPECT_TRUE(effects_t::extend(*rig.system, 1.0));
}

TEST_F(CampEffectLayer, TheVisitClearsWhatStillPlays)
{
    rig.open();
    play_growth_feedback(*rig.system);
    rig.frame();
    ASSERT_TRUE(effects_alive());
    rig.close();
    EXPECT_EQ(live_effect_count(), 0);
    EXPECT_FALSE(effects_t::live());
}

TEST_F(CampEffectLayer, InABattleTheGrowthOnlySounds)
{
    rig.open(nullptr, std::make_shared<support::battle_io_t>());
    class strengthening_t : public buildup_effect_t {} menu_part;
    const auto command = rig.facility->first.lock();
    ASSERT_TRUE(command);
    menu_part.play(*rig.system, *command);
    EXPECT_FALSE(effects_alive());
    EXPECT_FALSE(effects_t::live());
    EXPECT_FALSE(rig.system->effects_used);
}

TEST_F(CampEffectLayer, TheAurasRiseAtTheSameSpotOfTheGameArea)
{
    struct case_t {
        double scale;
        RECT area;
        D3DXVECTOR2 pixel;
    };
    const case_t cases[] = {
        {1.0, {0, 0, 1280, 720}, {1184, 684}},
        {1.0, {100, 0, 1380, 720}, {1284, 684}},   // Pillars at the sides.
        {0.5, {0, 60, 640, 420}, {592, 402}},      // Bars above and below.
    };
    device_view_t view{{0, 0, 1480, 900, 0.0f, 1.0f},
                       D3DXMatrixPerspectiveFovLH(0.19634954f, 1480.0f / 900.0f, 1.0f, 1000.0f),
                       D3DXMatrixLookAtLH({0, 100, -100}, {0, 0, 0}, {0, 1, 0}),
                       D3DXMatrixIdentity()};
    for (const case_t& c : cases) {
        AppSettings.display_scale = c.scale;
        AppSettings.view_rect = c.area;
        const D3DXVECTOR3 at = layout_point_in_world(view, 1184.0f, 684.0f);
        const D3DXVECTOR3 seen =
            D3DXVec3Project(at, view.viewport, view.world * view.view * view.projection);
        EXPECT_NEAR(seen.x, c.pixel.x, 0.05f) << c.scale;
        EXPECT_NEAR(seen.y, c.pixel.y, 0.05f) << c.scale;
    }
}

} // namespace
} // namespace pellmar::camp
