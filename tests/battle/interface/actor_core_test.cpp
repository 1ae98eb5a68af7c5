#include "actor_rig.h"

#include "battle/interface/command/callbacks.h"
#include "puppet/model_loading.h"

#include <cmath>
#include <numbers>

namespace pellmar::Interface::testing {
namespace {

using ActorCore = ActorTest;

constexpr float pi = std::numbers::pi_v<float>;

TEST_F(ActorCore, AUnitGetsAnActorThatStandsOnItsSquare)
{
    unit_actor_init_t init = unit(5);
    init.cells = 2;
    const auto actor = add(init);
    ASSERT_NE(actor, nullptr);

    const D3DXVECTOR3 cell = stratum::grid_to_world(init.cell);
    EXPECT_EQ(actor->position(), cell);
    EXPECT_EQ(actor->extent_offset, D3DXVECTOR3(2.5f, 0.0f, -2.5f));
    EXPECT_EQ(actor->center(), cell + D3DXVECTOR3(2.5f, 0.0f, -2.5f));
    EXPECT_EQ(actor->puppet->impl->position, actor->center());
    EXPECT_EQ(implement().find_actor(5), actor);
    EXPECT_EQ(implement().informer_of(5), actor.get());
    EXPECT_EQ(implement().added(), 1u);
    EXPECT_FLOAT_EQ(actor->radius(), 5.0f);
    EXPECT_FLOAT_EQ(actor->height(), 1.0f);
}

TEST_F(ActorCore, NoActorWithoutAUnitALookOrAPlace)
{
    EXPECT_EQ(add(unit(0)), nullptr);
    EXPECT_EQ(add(unit(5, 77)), nullptr);
    actor_init_t bare;
    bare.unit = 5;
    bare.look_id = plain_look;
    EXPECT_EQ(implement().add_unit_actor(bare), nullptr);
    EXPECT_EQ(implement().added(), 0u);
    EXPECT_EQ(implement().informer_of(5), nullptr);
}

TEST_F(ActorCore, WhatIsLeftOfAnActorAnswersForItsUnit)
{
    auto first = add(unit(5, wide_look));
    first->set_position({1.0f, 2.0f, 3.0f});
    first->size = 2.0f;
    const float radius = first->radius();
    std::weak_ptr<actor_t> watched = first;
    first.reset();

    // A command that still holds the actor does not keep it findable.
    auto held = implement().find_actor(5);
    implement().erase_actor(5);
    EXPECT_EQ(implement().find_actor(5), nullptr);
    EXPECT_EQ(opacity(*held), 0.0);
    held.reset();
    EXPECT_TRUE(watched.expired());

    const action_informer_t* left = implement().informer_of(5);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->position(), D3DXVECTOR3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(left->radius(), radius);
    EXPECT_FLOAT_EQ(left->radius(), 0.5f * 5.0f * 2.0f);
    EXPECT_FLOAT_EQ(left->height(), 2.0f * 2.0f);

    // The first actor's answers stay.
    add(unit(5))->set_position({9.0f, 0.0f, 9.0f});
    implement().erase_actor(5);
    EXPECT_EQ(implement().informer_of(5)->position(), D3DXVECTOR3(1.0f, 2.0f, 3.0f));
}

TEST_F(ActorCore, WhatIsLeftIsForgottenAfterThreeTurns)
{
    add(unit(5));
    implement().erase_actor(5);
    implement().age_residua();
    implement().age_residua();
    EXPECT_NE(implement().informer_of(5), nullptr);
    implement().age_residua();
    EXPECT_EQ(implement().informer_of(5), nullptr);
}

TEST_F(ActorCore, ASecondActorOfAUnitReplacesTheFirst)
{
    std::weak_ptr<actor_t> first = add(unit(5));
    const auto second = add(unit(5));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(implement().find_actor(5), second);
    EXPECT_EQ(implement().actors().size(), 1u);
    EXPECT_EQ(implement().added(), 2u);
}

TEST_F(ActorCore, LookupsOfSeveralUnitsFindEachOne)
{
    const auto a = add(unit(1));
    const auto b = add(unit(2));
    const auto c = add(unit(3));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(implement().find_actor(1), a);
        EXPECT_EQ(implement().find_actor(2), b);
        EXPECT_EQ(implement().find_actor(3), c);
        EXPECT_EQ(implement().find_actor(1), a);
    }
    implement().erase_actor(2);
    EXPECT_EQ(implement().find_actor(2), nullptr);
    EXPECT_EQ(implement().find_actor(1), a);
    EXPECT_EQ(implement().find_actor(0), nullptr);
}

TEST_F(ActorCore, TheBodyFacesTheUnitsDirection)
{
    unit_actor_init_t init = unit(1);
    init.direction = 2;
    EXPECT_FLOAT_EQ(add(init)->puppet->body().facing, pi / 2);

    for (const dir_t none : {dir_t(8), dir_t(-1)}) {
        init.direction = none;
        EXPECT_FLOAT_EQ(add(init)->puppet->body().facing, 0.0f);
    }
}

TEST_F(ActorCore, AFixedLookIsTurnedAtRandomNearWest)
{
    unit_actor_init_t init = unit(1, fixed_look);
    for (int i = 0; i < 20; ++i) {
        const auto actor = add(init);
        const float offset = actor->puppet->body().facing - 1.5f * pi;
        EXPECT_LE(std::abs(offset), pi / 3 + 1e-5f);
        const float steps = offset / (pi / 18);
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        EXPECT_FALSE(actor->follows_facing());
        // Its facing is read back with the turn, so a carrying that hands the facing back
        // leaves the turn as it was.
        EXPECT_EQ(actor->yaw(), actor->puppet->body().facing);
    }
}

TEST_F(ActorCore, HighActorsFade)
{
    const auto actor = add(unit(1));
    const std::size_t usual = opacity_values(*actor);
    const std::pair<float, double> heights[] = {
        {10.0f, 1.0}, {20.0f, 0.5}, {30.0f, 0.0}, {40.0f, 0.0}, {5.0f, 1.0}};
    for (const auto& [height, seen] : heights) {
        actor->set_position({0.0f, height, 0.0f});
        EXPECT_DOUBLE_EQ(opacity(*actor), seen) << height;
    }
    EXPECT_EQ(opacity_values(*actor), usual);

    actor->set_position({0.0f, 20.0f, 0.0f});
    actor->set_position({0.0f, 20.0f, 0.0f});
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.5);
}

TEST_F(ActorCore, OnlyALookAlphaBelowOneDimsTheBody)
{
    unit_actor_init_t init = unit(1);
    EXPECT_EQ(add(init)->look_alpha_value, nullptr);
    init.look_alpha = 0.999f;
    const auto dim = add(init);
    ASSERT_NE(dim->look_alpha_value, nullptr);
    EXPECT_NEAR(opacity(*dim), 0.999, 1e-6);
}

TEST_F(ActorCore, ScaleFactorsCountWhileTheyAreHeld)
{
    const auto actor = add(unit(1));
    actor->set_scale(2.0f);
    auto half = actor->add_scale_factor(0.5f);
    EXPECT_FLOAT_EQ(actor->body_scale().x, 1.0f);
    half.reset();
    actor->refresh_scale();
    EXPECT_FLOAT_EQ(actor->body_scale().y, 2.0f);
}

TEST_F(ActorCore, TakeAlongRequestsLastAsLongAsTheirTokens)
{
    const auto actor = add(unit(1));
    const auto inverted = [&] { return actor->puppet->impl->inverted(); };
    auto frozen = std::make_shared<int>();
    auto plain = std::make_shared<int>();
    actor->take_along(frozen, true);
    EXPECT_TRUE(actor->inverted());
    EXPECT_TRUE(inverted());
    actor->take_along(plain, false);
    EXPECT_FALSE(actor->inverted());
    EXPECT_FALSE(inverted());

    plain.reset();
    EXPECT_TRUE(actor->inverted());
    run();
    EXPECT_TRUE(inverted());

    // An entry under a living one waits for it.
    auto later = std::make_shared<int>();
    actor->take_along(later, true);
    frozen.reset();
    run();
    EXPECT_TRUE(actor->inverted());
    later.reset();
    run();
    EXPECT_FALSE(actor->inverted());
    EXPECT_FALSE(inverted());

    actor->take_along(nullptr, true);
    EXPECT_FALSE(actor->inverted());
}

TEST_F(ActorCore, AFloatingBodyBobsAboveItsPlace)
{
    const auto actor = add(unit(1, floating_look));
    ASSERT_NE(actor->floating, nullptr);
    const float ground = actor->position().y;
    run(1, pi / 2);
    EXPECT_NEAR(actor->center().y - ground, 1.1f, 1e-4f);
    run(1, pi / 2);
    EXPECT_NEAR(actor->center().y - ground, 2.1f, 1e-4f);
    actor->set_floating(false);
    EXPECT_EQ(actor->floating, nullptr);
}

TEST_F(ActorCore, QuestionsOfTheRulesGoThroughTheFacade)
{
    add(unit(1, wide_look));
    const extent_t extent = facade->unit_extent(1, 0.5f);
    EXPECT_FLOAT_EQ(extent.radius, 2.5f);
    EXPECT_FLOAT_EQ(extent.height, 2.5f);
    EXPECT_FLOAT_EQ(facade->unit_extent(9).radius, 0.0f);
    EXPECT_FALSE(facade->alt_level_effect(1));
    EXPECT_EQ(facade->motion_length(9, motion_no::dead), 0.0);
    EXPECT_EQ(facade->informer_of(1), implement().find_actor(1).get());
}

TEST_F(ActorCore, TheLoadAcceleratorLastsWhileSomeoneHoldsIt)
{
    std::vector<std::shared_ptr<void>> keep;
    hold_load_accelerator(keep);
    hold_load_accelerator(keep);
    ASSERT_EQ(keep.size(), 2u);
    EXPECT_EQ(keep[0], keep[1]);
    keep.clear();
    EXPECT_EQ(puppet::load_accelerator_storage_t::find(), nullptr);
    hold_load_accelerator(keep);
    EXPECT_NE(keep[0], nullptr);
}

} // namespace
} // namespace pellmar::Interface::testing
