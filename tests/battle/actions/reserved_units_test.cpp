#include "action_rig.h"

#include "battle/act/walk_orders.h"
#include "battle/logic/actions/reserved_units.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class ReservedUnitsTest : public ActionTest {
protected:
    /// The unit, hidden as a reservation of its own hides it.
    data::reserve_t hide(const unit_ptr& unit)
    {
        data::reserve_t record{.kind = data::reserve_kind::comeback,
                               .owner_serial = unit->serial(),
                               .cell = unit->position()};
        use_t use(unit, effect_row(action_type::reserve_return));
        hide_unit(use.presentation, use.user);
        return record;
    }
};

TEST_F(ReservedUnitsTest, AHiddenUnitKeepsItsSizeOffTheFloor)
{
    const auto giant = add_enemy({3, 3}, row_id::giant);
    hide(giant);
    EXPECT_EQ(giant->area(), (stratum::grid_rect_t{-100, -100, -98, -98}));
    EXPECT_FALSE(giant->is_on_floor());
}

TEST_F(ReservedUnitsTest, AReturningUnitTakesTheFirstFreeCellAlongItsFacing)
{
    const auto monster = add_enemy({3, 3});
    const data::reserve_t record = hide(monster);
    monster->dir = stratum::dir::east;
    const auto blocker = add_enemy({3, 3});
    const placed_back_t back = find_and_place_back(record, *system, std::nullopt);
    EXPECT_TRUE(back.placed);
    EXPECT_FALSE(back.turned);
    EXPECT_EQ(monster->position(), (horizontal_t{4, 3}));
    (void)blocker;
}

TEST_F(ReservedUnitsTest, ReturningIntoAnAreaFacesTowardsIt)
{
    const auto monster = add_enemy({4, 4});
    const data::reserve_t record = hide(monster);
    monster->dir = stratum::dir::south;
    // A free 3 x 3 area whose middle is straight north of where the unit left.
    const stratum::grid_rect_t area{3, 1, 6, 4};
    const placed_back_t back = place_back(record, *system, *monster, area);
    EXPECT_TRUE(back.placed);
    EXPECT_EQ(monster->position(), (horizontal_t{4, 2}));
    EXPECT_EQ(monster->dir, stratum::dir::north);

    // An area that it covers exactly leaves its facing as it was.
    hide(monster);
    const placed_back_t exact =
        place_back(record, *system, *monster, stratum::grid_rect_t::square({4, 4}));
    EXPECT_EQ(monster->position(), (horizontal_t{4, 4}));
    EXPECT_FALSE(exact.turned);
    EXPECT_EQ(monster->dir, stratum::dir::north);
}

// A turn's return brings the unit of the reservation back, and the other unit that is named
// comes back beside it, each shown stepping in at once.
TEST_F(ReservedUnitsTest, ATurnsReturnBringsTheOtherUnitBackBesideIt)
{
    const auto monster = add_enemy({3, 3});
    const data::reserve_t record = hide(monster);
    monster->dir = stratum::dir::east;
    const auto other = add_enemy({6, 1});
    hide(other);
    other->dir = stratum::dir::east;
    order_list_t orders;
    return_reserved_units(record, orders, *system, other.get(), nullptr);
    EXPECT_EQ(monster->position(), (horizontal_t{3, 3}));
    // The other unit comes back to the same reservation, on the first free cell along its facing.
    EXPECT_EQ(other->position(), (horizontal_t{4, 3}));
    std::vector<serial_t> moved;
    for (const auto& order : orders)
        if (const auto* move = dynamic_cast<const act::imm_move_t*>(order.get()))
            moved.push_back(move->unit);
    EXPECT_EQ(moved, (std::vector<serial_t>{monster->serial(), other->serial()}));

    // Named as the unit of the reservation itself, it comes back once.
    hide(monster);
    orders.clear();
    return_reserved_units(record, orders, *system, monster.get(), nullptr);
    EXPECT_EQ(monster->position(), (horizontal_t{3, 3}));
    moved.clear();
    for (const auto& order : orders)
        if (const auto* move = dynamic_cast<const act::imm_move_t*>(order.get()))
            moved.push_back(move->unit);
    EXPECT_EQ(moved, (std::vector<serial_t>{monster->serial()}));
}

TEST_F(ReservedUnitsTest, RemovingObjectsOfAKindLeavesTheOthers)
{
    const auto portal = add_trap({5, 3}, row_id::portal);
    const auto shelter = add_trap({6, 3}, row_id::shelter);
    const std::uint32_t serial = system->lowers.change_serial();
    EXPECT_FALSE(remove_floor_objects(*system, row_id::bun).found);
    EXPECT_EQ(system->lowers.change_serial(), serial);

    order_list_t orders;
    const data::reserve_t record{.kind = data::reserve_kind::removal, .object_id = row_id::portal};
    present_object_removal(record, orders, *system, nullptr);
    EXPECT_FALSE(system->lowers.find(portal->serial()));
    EXPECT_TRUE(system->lowers.find(shelter->serial()));
    EXPECT_EQ(orders.size(), 1u);
}

} // namespace
} // namespace pellmar::battle::logic::testing
