// What the presentation model takes from the units of a battle.

#include "../unit/unit_rig.h"
#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/order.h"
#include "core/nodes/driver.h"
#include "data/info/ids.h"

namespace pellmar::battle::act {
namespace {

namespace row_id = unit::testing::row_id;

class ModelUnits : public unit::testing::UnitTest {};

/// An order that makes an actor where its unit stood.
struct recorder_t : base_add_unit_actor_t {
    using base_add_unit_actor_t::base_add_unit_actor_t;
};

TEST_F(ModelUnits, AParticipantIsCapturedFromItsUnit)
{
    const auto giant = make(row_id::giant, {4, 5});
    giant->dir = stratum::dir::west;
    put_on(*giant, condition_id::silence);
    const subject_t subject(*giant);
    EXPECT_EQ(subject.id, giant->serial());
    EXPECT_EQ(subject.data_id, row_id::giant);
    EXPECT_EQ(subject.row, &giant->row());
    EXPECT_EQ(subject.flags, unit_flag::enemy);
    EXPECT_TRUE(subject.silent);
    EXPECT_EQ(subject.area, (stratum::grid_rect_t{4, 5, 6, 7}));
    EXPECT_EQ(subject.shown_area, subject.area);
    EXPECT_EQ(subject.pre_subject_t::dir, stratum::dir::none);
    EXPECT_EQ(subject.owner, &subject);
    EXPECT_FALSE(subject.has_crash());

    const auto fighter = make(row_id::fighter, {1, 1});
    fighter->dir = stratum::dir::south;
    const user_t plain(*fighter, true, false, *info::find_skillinf(row_id::bite));
    EXPECT_FALSE(plain.silent);
    EXPECT_EQ(plain.settle_dir, stratum::dir::south);
    EXPECT_TRUE(plain.lingers);
    EXPECT_TRUE(plain.conditions.empty()) << "not asked for";
    EXPECT_TRUE(plain.passives.empty()) << "the bite does not grow";
    EXPECT_EQ(plain.system, system.get());

    put_on(*fighter, condition_id::sleep);
    const user_t detailed = make_user(*fighter, false, true, *info::find_skillinf(row_id::slam));
    EXPECT_EQ(detailed.conditions, std::vector<std::int32_t>{condition_id::sleep});
}

TEST_F(ModelUnits, APileUpKeepsItselfAsOwnerWhereverItIsMoved)
{
    const auto giant = make(row_id::giant, {4, 5});
    std::vector<pileup_t> piles;
    for (int i = 0; i < 5; ++i)
        piles.emplace_back(*giant, stratum::dir::east, stratum::grid_rect_t{4, 5, 6, 7},
                           stratum::grid_rect_t{5, 5, 7, 7}, i == 0 ? 31 : 0);
    for (const pileup_t& pile : piles)
        EXPECT_EQ(pile.owner, &pile);
    EXPECT_EQ(piles[0].voice_codes, std::vector<std::int32_t>{31});
    EXPECT_TRUE(piles[1].voice_codes.empty()) << "code 0 is none";
    EXPECT_EQ(piles[0].area, (stratum::grid_rect_t{4, 5, 6, 7}));
    EXPECT_EQ(piles[0].shown_area, (stratum::grid_rect_t{5, 5, 7, 7}));
    EXPECT_EQ(piles[0].pre_subject_t::dir, stratum::dir::east);

    piles[0].crash_timing_t::crash = std::make_unique<crash_record_t>();
    pileup_t moved = std::move(piles[0]);
    EXPECT_EQ(moved.owner, &moved);
    EXPECT_NE(moved.crash_timing_t::crash, nullptr);
    EXPECT_FALSE(moved.has_crash()) << "only a crash of its own counts";
}

TEST_F(ModelUnits, AnActorIsMadeWhereItsUnitStoodAndTheUnitIsPutBack)
{
    const auto fighter = make(row_id::fighter, {2, 3});
    fighter->dir = stratum::dir::north;
    const recorder_t order(fighter);
    fighter->move_to({6, 6});
    fighter->dir = stratum::dir::east;

    const auto after = std::make_shared<driver::dummy_t>();
    const auto built = std::make_shared<driver::dummy_t>();
    const anchor_t result = order.with_recorded_place(after, [&](unit::unit_t& unit) -> anchor_t {
        EXPECT_EQ(unit.area(), (stratum::grid_rect_t{2, 3, 3, 4}));
        EXPECT_EQ(unit.dir, stratum::dir::north);
        return built;
    });
    EXPECT_EQ(result, built);
    EXPECT_EQ(fighter->position(), (horizontal_t{6, 6}));
    EXPECT_EQ(fighter->dir, stratum::dir::east);

    EXPECT_THROW(order.with_recorded_place(after, [](unit::unit_t&) -> anchor_t {
        throw std::runtime_error("no look");
    }),
                 std::runtime_error);
    EXPECT_EQ(fighter->position(), (horizontal_t{6, 6})) << "put back when the build fails";
}

TEST_F(ModelUnits, AGoneUnitHasNoActorBuiltAndTheAnchorIsPassedOn)
{
    auto fighter = make(row_id::fighter, {2, 3});
    const recorder_t order(fighter);
    fighter.reset();
    const auto after = std::make_shared<driver::dummy_t>();
    bool built = false;
    const anchor_t result = order.with_recorded_place(after, [&](unit::unit_t&) -> anchor_t {
        built = true;
        return nullptr;
    });
    EXPECT_FALSE(built);
    EXPECT_EQ(result, after);
    EXPECT_EQ(recorder_t(nullptr).x, 0);
}

TEST_F(ModelUnits, ATargetsStateKeepsTheMaximumOfWhenTheUseBegan)
{
    const auto fighter = make(row_id::fighter);
    fighter->life = 15;
    actor_state_t state(fighter);
    EXPECT_EQ(state.max_hp, fighter->max_hp());
    EXPECT_EQ(state.rank, 1);
    EXPECT_EQ(state.special, 1);
    EXPECT_EQ(state.clamped_hp(), 15);
    fighter->life = state.max_hp + 40;
    EXPECT_EQ(state.clamped_hp(), state.max_hp) << "no more than then";
    fighter->life = 0.5;
    EXPECT_EQ(state.clamped_hp(), 0);
    EXPECT_TRUE(state.is_down());
    state.set_hp(12);
    EXPECT_EQ(fighter->life, 12);
    EXPECT_FALSE(state.is_down());

    const auto boss = make(row_id::fighter, {5, 5}, unit_flag::boss);
    EXPECT_EQ(actor_state_t(boss).rank, 2);
    EXPECT_EQ(actor_state_t(make(row_id::fighter, {7, 7}, unit_flag::companion)).rank, 0);
}

TEST_F(ModelUnits, AnActionWithoutAnActivePlayerHasNoneAndIsSeen)
{
    const auto fighter = make(row_id::fighter, {2, 3});
    action_counter = 41;
    const user_t user(*fighter, false, false, *info::find_skillinf(row_id::bite));
    const action_t action(user, 7, true, nullptr, 0x02, *info::find_skillinf(row_id::bite), 9);
    EXPECT_EQ(action.system, system.get());
    EXPECT_EQ(action.active_id, 0);
    EXPECT_EQ(action.active_area.x0, no_int_value);
    EXPECT_EQ(action.serial, 41u);
    EXPECT_EQ(action.supporter_id, 7);
    EXPECT_TRUE(action.forced_voice);
    EXPECT_EQ(action.option_bits, 0x02);
    EXPECT_EQ(action.value2, 9);
    EXPECT_EQ(action.user_area0, fighter->area());
    EXPECT_EQ(action.user.id, fighter->serial());
    EXPECT_EQ(action.warp, nullptr);
    EXPECT_TRUE(action.allow_group_focus);
    EXPECT_TRUE(action.valets.empty());
}

} // namespace
} // namespace pellmar::battle::act
