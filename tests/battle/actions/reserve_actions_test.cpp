#include "action_rig.h"

#include "data/state/dungeon.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;
using data::reserve_kind;

class ReserveActionTest : public ActionTest {
protected:
    ReserveActionTest() { data::dung2_for_change().reservations.clear(); }

    static info::skillinf_t reserve_row(action_type type, std::int32_t key, std::int32_t turns,
                                        std::int32_t object = 0)
    {
        info::skillinf_t row = effect_row(type);
        row.id = 0x10000400 | info::extra_rows_bit;
        row.params[0] = key;
        row.params[1] = turns;
        row.params[2] = object;
        return row;
    }

    static const std::multimap<reserve_kind, data::reserve_t>& reservations()
    {
        return data::dung2().reservations;
    }
};

TEST_F(ReserveActionTest, AReservationStoresItsTurnsAndItsKey)
{
    const auto user = add_enemy({4, 3});
    use_t own_key(user, reserve_row(action_type::reserve_skill, 0, 2));
    own_key.run();
    use_t given_key(user, reserve_row(action_type::reserve_removal, 77, 0, row_id::shelter));
    given_key.run();

    ASSERT_EQ(reservations().size(), 2u);
    const data::reserve_t& mark = reservations().find(reserve_kind::skill)->second;
    EXPECT_EQ(mark.turns, 5);
    EXPECT_EQ(mark.key, 0x10000400);
    EXPECT_EQ(mark.owner_serial, user->serial());
    const data::reserve_t& removal = reservations().find(reserve_kind::removal)->second;
    EXPECT_EQ(removal.key, 77);
    EXPECT_EQ(removal.turns, 1);
    EXPECT_EQ(removal.object_id, row_id::shelter);
}

TEST_F(ReserveActionTest, CancellingTakesAllOfItsKindAndKeyInOrder)
{
    const auto user = add_enemy({4, 3});
    for (const std::int32_t key : {5, 5, 6})
        use_t(user, reserve_row(action_type::reserve_removal, key, 3, row_id::shelter)).run();
    use_t(user, reserve_row(action_type::reserve_skill, 5, 3)).run();

    // Key 0 never matches: the skill's own id is no fallback here.
    use_t none(user, reserve_row(action_type::reserve_removal, 0, -1));
    none.run();
    EXPECT_EQ(reservations().size(), 4u);

    // The objects are gone already: both go, with nothing to show.
    use_t cancel(user, reserve_row(action_type::reserve_removal, 5, -1));
    cancel.run();
    ASSERT_EQ(reservations().size(), 2u);
    EXPECT_EQ(reservations().find(reserve_kind::removal)->second.key, 6);
    EXPECT_EQ(reservations().count(reserve_kind::skill), 1u);
    EXPECT_TRUE(cancel.presentation.suborders.empty());
}

TEST_F(ReserveActionTest, ARemovalTakesItsObjectsWhenCancelled)
{
    const auto user = add_enemy({4, 3});
    add_trap({2, 2}, row_id::shelter);
    add_trap({6, 4}, row_id::shelter);
    add_trap({7, 4}, row_id::portal);
    use_t(user, reserve_row(action_type::reserve_removal, 9, 3, row_id::shelter)).run();
    use_t cancel(user, reserve_row(action_type::reserve_removal, 9, -1));
    cancel.run();
    EXPECT_EQ(system->lowers.size(), 1u);
    EXPECT_FALSE(cancel.presentation.suborders.empty());
    EXPECT_TRUE(reservations().empty());
}

TEST_F(ReserveActionTest, AComebackHidesTheUserAndBringsItBack)
{
    const auto user = add_enemy({4, 3});
    use_t leave(user, reserve_row(action_type::reserve_return, 3, 2));
    leave.presentation.system = system.get();
    leave.run();
    EXPECT_FALSE(user->is_on_floor());
    ASSERT_EQ(reservations().size(), 1u);
    EXPECT_EQ(reservations().begin()->second.cell, (horizontal_t{4, 3}));

    use_t back(user, reserve_row(action_type::reserve_return, 3, -1));
    back.presentation.system = system.get();
    back.run();
    EXPECT_EQ(user->position(), (horizontal_t{4, 3}));
    EXPECT_TRUE(reservations().empty());
}

} // namespace
} // namespace pellmar::battle::logic::testing
