#include "unit_rig.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/actor_init.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/logic/log_names.h"
#include "battle/logic/meddling.h"
#include "battle/logic/unit_lists.h"
#include "battle/logic/warping.h"
#include "battle/unit/lower.h"
#include "battle/unit/lower_index.h"

#include <gmock/gmock.h>

#include <cmath>

namespace pellmar::battle::unit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace meddling = logic::IS_MEDDLING_UNIT;

class FloorObjects : public UnitTest {
protected:
    lower_ptr put(std::int32_t row, horizontal_t at)
    {
        const info::unitinf_t& info = *info::find_unitinf(row);
        lower_ptr object = std::make_shared<ltrap_t>(make_creation(*system, info, at));
        index.insert(object);
        return object;
    }

    static std::vector<serial_t> serials(const lower_list_t& objects)
    {
        std::vector<serial_t> out;
        for (const lower_ptr& object : objects)
            out.push_back(object->serial());
        return out;
    }

    lower_grid_index_t index;
};

TEST_F(FloorObjects, TheIndexFindsObjectsByCellOldestFirst)
{
    const lower_ptr a = put(row_id::trap, {3, 2});
    const lower_ptr b = put(row_id::trap, {1, 1});
    const lower_ptr c = put(row_id::trap, {3, 2});
    EXPECT_FALSE(index.insert(nullptr));
    EXPECT_EQ(index.size(), 3u);
    EXPECT_THAT(serials(index.at(stratum::grid_index({3, 2}))),
                ElementsAre(a->serial(), c->serial()));
    EXPECT_TRUE(index.any_at(stratum::grid_index({1, 1})));
    EXPECT_FALSE(index.any_at(stratum::grid_index({2, 2})));
    EXPECT_EQ(index.find(b->serial()), b);

    EXPECT_TRUE(index.erase_id(a->serial()));
    EXPECT_FALSE(index.erase_id(a->serial()));
    EXPECT_THAT(serials(index.at(stratum::grid_index({3, 2}))), ElementsAre(c->serial()));
}

TEST_F(FloorObjects, AMovedObjectIsFoundAtItsNewCellOnlyAfterAChange)
{
    const lower_ptr a = put(row_id::trap, {3, 2});
    EXPECT_TRUE(index.any_at(stratum::grid_index({3, 2})));
    a->move_to({5, 5});
    EXPECT_TRUE(index.any_at(stratum::grid_index({3, 2})));
    const std::uint32_t before = index.change_serial();
    index.mark_changed();
    EXPECT_NE(index.change_serial(), before);
    EXPECT_FALSE(index.any_at(stratum::grid_index({3, 2})));
    EXPECT_TRUE(index.any_at(stratum::grid_index({5, 5})));
}

TEST_F(FloorObjects, WhatLiesOffTheFloorAnswersForEveryCellOffIt)
{
    const lower_ptr outside = put(row_id::trap, {-1, 4});
    EXPECT_TRUE(index.any_at(stratum::no_grid));
    EXPECT_TRUE(index.any_in_area({15, 15, 17, 17}));
    EXPECT_FALSE(index.any_in_area({13, 13, 15, 15}));
    // Each outside cell of the area finds it again, but the by-serial forms show it once.
    EXPECT_EQ(index.collect_in_rect({15, 15, 17, 16}).size(), 1u);
    EXPECT_EQ(index.collect_in_rect({15, 15, 17, 17}).size(), 3u);
    EXPECT_EQ(index.lowers_in_area({15, 15, 17, 17}).size(), 1u);
}

TEST_F(FloorObjects, QueriesOverAreasAndCellsGoRowByRowOrBySerial)
{
    const lower_ptr late = put(row_id::trap, {1, 1});
    const lower_ptr early = put(row_id::trap, {2, 0});
    const lower_ptr away = put(row_id::trap, {9, 9});
    EXPECT_THAT(serials(index.collect_in_rect({0, 0, 3, 2})),
                ElementsAre(early->serial(), late->serial()));
    const std::vector<stratum::grid_no> cells = {stratum::grid_index({1, 1}),
                                                 stratum::grid_index({2, 0}),
                                                 stratum::grid_index({1, 1})};
    EXPECT_THAT(serials(index.collect_at_cells(cells)),
                ElementsAre(late->serial(), early->serial(), late->serial()));
    EXPECT_THAT(serials(index.lowers_at_cells(cells)),
                ElementsAre(late->serial(), early->serial()));

    std::vector<serial_t> asked;
    const auto never = [&](lower_t& object) {
        asked.push_back(object.serial());
        return false;
    };
    EXPECT_FALSE(index.any_lower_in_area({0, 0, 10, 10}, never));
    EXPECT_THAT(asked, ElementsAre(late->serial(), early->serial(), away->serial()));
    EXPECT_THAT(serials(index.lowers_in_area(
                    {0, 0, 10, 10}, [&](lower_t& object) { return &object != early.get(); })),
                ElementsAre(late->serial(), away->serial()));
    EXPECT_TRUE(index.any_lower_at_cells(cells, {}));
}

TEST_F(FloorObjects, ATestMayEraseWhatItIsShown)
{
    const lower_ptr a = put(row_id::trap, {1, 1});
    const lower_ptr b = put(row_id::trap, {1, 1});
    std::vector<serial_t> asked;
    index.any_at(stratum::grid_index({1, 1}), [&](lower_t& object) {
        asked.push_back(object.serial());
        index.erase_id(b->serial());
        return false;
    });
    EXPECT_THAT(asked, ElementsAre(a->serial(), b->serial()));
    EXPECT_EQ(index.size(), 1u);
}

TEST_F(FloorObjects, ALimitedTrapShowsWhatItHasLeft)
{
    ltrap_t trap(make_creation(*system, *info::find_unitinf(support::world::hero), {1, 1}));
    EXPECT_EQ(std::u16string_view(trap.log_name()), u"Hero");
    trap.remain = 3;
    EXPECT_EQ(std::u16string_view(trap.log_name()), u"Hero(3)");
}

TEST_F(UnitTest, WhatAnObjectGivesItsActorLastsAsLongAsTheActor)
{
    Interface::actorinf_t look;
    look.id = 1;
    look.chara = 900;
    look.radius = std::numeric_limits<float>::quiet_NaN();
    look.height = std::numeric_limits<float>::quiet_NaN();
    world.files.add_table<Interface::actorinf_t>(u"btActor", {look});

    const auto shown = enter(row_id::fighter);
    const auto unseen = enter(row_id::fighter, {5, 5});
    Interface::unit_actor_init_t init;
    init.unit = shown->serial();
    init.look_id = look.id;
    init.cell = shown->position();
    init.visible = true;
    Interface::implement_t& implement = system->facade().implement();
    ASSERT_NE(implement.add_unit_actor(init), nullptr);

    std::weak_ptr<int> given;
    std::weak_ptr<int> lost;
    {
        const auto token = std::make_shared<int>(1);
        const auto other = std::make_shared<int>(2);
        given = token;
        lost = other;
        shown->give_to_actor(token);
        shown->give_to_actor(nullptr);
        unseen->give_to_actor(other);
    }
    EXPECT_TRUE(lost.expired()) << "an object without an actor keeps nothing";
    EXPECT_FALSE(given.expired());
    EXPECT_EQ(implement.find_actor(shown->serial())->handles.size(), 1u);

    // Leaving the battle, the unit hands its hide token to the actor as well.
    shown->hide_token = std::make_shared<int>(3);
    shown->attach_to_actor();
    EXPECT_EQ(implement.find_actor(shown->serial())->handles.size(), 2u);
    implement.erase_actor(shown->serial());
    system->release_nodes();
    EXPECT_TRUE(given.expired());
}

TEST_F(UnitTest, ANamesColourTellsTheSide)
{
    EXPECT_EQ(logic::name_colour({unit_flag::player}), u"[80ffff]");
    EXPECT_EQ(logic::name_colour({unit_flag::companion | unit_flag::enemy}), u"[80ffff]");
    EXPECT_EQ(logic::name_colour({unit_flag::enemy}), u"[ff8000]");
    EXPECT_EQ(logic::name_colour({unit_flag::boss}), u"[ff8000]");
    EXPECT_EQ(logic::name_colour({0x10000}), u"[]");
}

TEST_F(UnitTest, ConcealedUnitsCountOnlyUnderTheNewestLiveContext)
{
    const stratum::grid_rect_t area{4, 4, 6, 6};
    EXPECT_EQ(meddling::current().treatment, meddling::TREATMENT::never);
    {
        const auto all = meddling::meddle_all();
        EXPECT_EQ(meddling::meddle_all(), all);
        EXPECT_TRUE(meddling::current().admits(area));
        {
            const auto path = meddling::meddle_on_path({stratum::grid_index({5, 5})});
            EXPECT_EQ(meddling::current().treatment, meddling::TREATMENT::on_path);
            EXPECT_TRUE(meddling::current().admits(area));
            EXPECT_FALSE(meddling::current().admits({0, 0, 2, 2}));
            const auto inner = meddling::meddle_all();
            EXPECT_NE(inner, all);
            EXPECT_EQ(meddling::current().treatment, meddling::TREATMENT::all);
        }
        // The path and the inner context are gone: the first governs again.
        EXPECT_EQ(&meddling::current(), all.get());
        const auto empty = meddling::meddle_on_path({});
        EXPECT_FALSE(meddling::current().admits(area));
    }
    EXPECT_EQ(meddling::current().treatment, meddling::TREATMENT::never);
    EXPECT_FALSE(meddling::current().admits(area));
}

TEST_F(UnitTest, AWarpStandsTheMoverAtItsDestinationUntilTheLastOwnerLetsGo)
{
    const auto mover = make(row_id::fighter, {2, 2});
    mover->dir = stratum::dir::north;
    const logic::both_edge_t edges{{{2, 2}, stratum::dir::north}, {{8, 9}, stratum::dir::west}};
    auto warp = logic::begin_warp(edges, {}, mover);
    EXPECT_EQ(mover->position(), (horizontal_t{8, 9}));
    EXPECT_EQ(mover->dir, stratum::dir::west);
    EXPECT_EQ(mover->effective_area(), (stratum::grid_rect_t{2, 2, 3, 3}));
    auto second_owner = warp;
    warp.reset();
    EXPECT_EQ(mover->position(), (horizontal_t{8, 9}));
    second_owner.reset();
    EXPECT_EQ(mover->position(), (horizontal_t{2, 2}));
    EXPECT_EQ(mover->dir, stratum::dir::north);
    EXPECT_EQ(mover->effective_area(), mover->area());
}

TEST_F(UnitTest, AWarpThatEndsInAHoldReturnsToTheHold)
{
    const logic::both_edge_t edges{{{2, 2}, stratum::dir::north}, {{8, 9}, stratum::dir::west}};

    // The mover has grabbed a holder meanwhile: it goes onto the holder and faces it.
    const auto grabber = make(row_id::fighter, {2, 2});
    auto warp = logic::begin_warp(edges, {}, grabber);
    const auto holder = make(row_id::fighter, {5, 2});
    hug_link(*holder, *grabber);
    warp.reset();
    EXPECT_EQ(grabber->position(), (horizontal_t{5, 2}));
    EXPECT_EQ(grabber->dir, stratum::dir::east);

    // A holder standing just where the mover came from gives no way to face: it keeps its own.
    const auto returner = make(row_id::fighter, {2, 2});
    warp = logic::begin_warp(edges, {}, returner);
    const auto there = make(row_id::fighter, {2, 2});
    hug_link(*there, *returner);
    warp.reset();
    EXPECT_EQ(returner->position(), (horizontal_t{2, 2}));
    EXPECT_EQ(returner->dir, stratum::dir::north);

    // A holder goes back to where its hold began.
    const auto carrier = make(row_id::fighter, {2, 2});
    warp = logic::begin_warp(edges, {}, carrier);
    const auto other = make(row_id::fighter, {3, 3});
    hug_link(*carrier, *other);
    carrier->hug->position = {6, 6};
    warp.reset();
    EXPECT_EQ(carrier->position(), (horizontal_t{6, 6}));
    EXPECT_EQ(carrier->dir, stratum::dir::north);

    // A mover that has gone first is left alone.
    auto gone = make(row_id::fighter, {2, 2});
    warp = logic::begin_warp(edges, {}, gone);
    gone.reset();
    warp.reset();
}

TEST_F(UnitTest, AGuardPutsAUnitBack)
{
    const auto unit = make(row_id::fighter, {2, 2});
    {
        const logic::position_guard_t guard(*unit);
        logic::move_unit(*unit, {{7, 7}, stratum::dir::west});
        EXPECT_EQ(unit->area(), (stratum::grid_rect_t{7, 7, 8, 8}));
    }
    EXPECT_EQ(unit->position(), (horizontal_t{2, 2}));
    EXPECT_EQ(unit->dir, stratum::dir::south);
}

TEST_F(UnitTest, AHoldRemembersWhereBothStoodAndBreaksToTheGrabbersCell)
{
    const auto holder = make(row_id::fighter, {4, 4});
    const auto grabber = make(row_id::fighter, {4, 6});
    EXPECT_EQ(hug_link(*holder, *grabber), stratum::dir::south);
    EXPECT_EQ(holder->hug->dir, stratum::dir::north);
    EXPECT_EQ(holder->hug->held_position, (horizontal_t{4, 6}));
    EXPECT_EQ(holder->hug->front_cell(), (horizontal_t{4, 6}));
    holder->hug->position = {7, 7}; // the holder has moved
    EXPECT_EQ(holder->hug->front_cell(), (horizontal_t{7, 6}));

    const broken_hold_t broken = break_hold(*holder);
    EXPECT_EQ(broken.cell, (horizontal_t{7, 6}));
    EXPECT_EQ(broken.holder, holder);
    EXPECT_EQ(broken.held, grabber);
    EXPECT_EQ(holder->hug, nullptr);
    EXPECT_EQ(grabber->held_by.lock(), nullptr);
    EXPECT_EQ(break_hold(*holder).held, nullptr);
}

TEST(UnitLists, FarthestCellsAndCellDifferences)
{
    using cells_t = std::vector<horizontal_t>;
    const cells_t cells = {{1, 0}, {0, 1}, {0, 0}};
    EXPECT_EQ(logic::farthest_cell(cells, stratum::grid_to_float({0, 0})), 0u);
    // A cell without a value never takes the place of another, nor gives up its own.
    const cells_t with_none = {{1, 1}, horizontal_t::none(), {3, 3}};
    EXPECT_EQ(logic::farthest_cell(with_none, stratum::grid_to_float({0, 0})), 2u);
    const cells_t none_first = {horizontal_t::none(), {3, 3}};
    EXPECT_EQ(logic::farthest_cell(none_first, stratum::grid_to_float({0, 0})), 0u);
    EXPECT_EQ(logic::farthest_cell(cells_t{}, {0, 0}), 0u);

    const cells_t a = {{0, 0}, {2, 0}, {1, 1}};
    EXPECT_THAT(logic::cell_difference(a, a), IsEmpty());
    EXPECT_EQ(logic::cell_difference(a, {}), a);
    EXPECT_EQ(logic::cell_difference(a, cells_t{{2, 0}}), (cells_t{{0, 0}, {1, 1}}));
    EXPECT_EQ(logic::wrap_into_range(-1, 0, 8), 7);
    EXPECT_EQ(logic::wrap_into_range(9, 0, 8), 1);
}

TEST_F(UnitTest, UnitsAreOrderedByTheirCentres)
{
    const auto giant = make(row_id::giant, {0, 0});    // centre 1, 1
    const auto small = make(row_id::fighter, {2, 2});  // centre 2.5, 2.5
    const auto player = make(row_id::fighter, {0, 0}, unit_flag::player);
    unit_list_t units = {small, giant, player};
    logic::order_by_distance_from(units, {3, 3});
    EXPECT_THAT(units, ElementsAre(small, giant, player));
    logic::drop_player_units(units);
    EXPECT_THAT(units, ElementsAre(small, giant));
    logic::keep_units_overlapping(units, {1, 1, 2, 2});
    EXPECT_THAT(units, ElementsAre(giant));
}

} // namespace
} // namespace pellmar::battle::unit::testing
