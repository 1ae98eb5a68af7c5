// The camera on the regarded actor.

#include "battle/interface/actor/actor.h"
#include "facade_rig.h"
#include "support/corex/game_files.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;

constexpr UNIT_ID hero = 1;

/// The camera of a battle with one actor, which the camera follows.
class FacadeRegard : public FacadeTest {
protected:
    FacadeRegard()
    {
        stage->floor.build_plain_floor({8, 6});
        auto init = std::make_shared<unit_actor_init_t>();
        init->unit = hero;
        init->look_id = 10;
        init->cell = {3, 3};
        init->visible = true;
        facade->driver_a()->push(facade->add_actor(init));
        actor = implement().find_actor(hero);
    }

    /// The actors read their looks from the sample to the end, so the presentation goes first.
    ~FacadeRegard() override
    {
        actor.reset();
        facade.reset();
    }

    /// Puts the actor's centre at `point`.
    void move_to(const D3DXVECTOR3& point) { actor->set_position(point - actor->extent_offset); }

    /// Starts the regard with the camera's goal `away` from the actor.
    void regard_from(const D3DXVECTOR3& away)
    {
        holder().look_at(actor->center() + away, {0.0f, 0.0f, 0.0f});
        holder().refresh_view();
        facade->driver_a()->push(facade->regard(hero));
    }

    D3DXVECTOR3 goal() const { return holder().camera.target; }
    D3DXVECTOR3 speeds() const { return holder().camera_speed.target; }
    D3DXVECTOR3 usual() const { return holder().default_camera_speed.target; }

    support::sample_files_t sample;
    std::shared_ptr<actor_t> actor;
};

TEST_F(FacadeRegard, ACameraThatStartsOnTheActorIsCarriedExactlyWithoutLead)
{
    ASSERT_NE(actor, nullptr);
    regard_from({0.0f, 0.0f, 0.0f});
    auto moving = std::make_shared<int>(0);
    actor->busy_tokens.add(moving);
    for (int i = 1; i <= 3; ++i) {
        move_to(actor->center() + D3DXVECTOR3{1.0f, 0.0f, 0.0f});
        run();
        EXPECT_EQ(goal(), actor->center());
        EXPECT_EQ(speeds(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    }
}

TEST_F(FacadeRegard, TheApproachSlowsDownNearTheActor)
{
    ASSERT_NE(actor, nullptr);
    const struct {
        float distance;
        float share; ///< Of the follow speeds; 0 for the usual look-at speeds.
    } cases[] = {{4.0f, std::sqrt(0.8f)}, {0.2f, 0.25f}, {1.25f, 0.5f}, {10.0f, 0.0f}};
    // Near, the follow speeds of the holder are scaled; far, the usual ones are used whole.
    holder().follow_speed = {3.0f, 5.0f, 7.0f};
    for (const auto& c : cases) {
        regard_from({c.distance, 0.0f, 0.0f});
        facade->driver_a()->push(facade->reset_regard());
        facade->driver_a()->push(facade->regard(hero));
        run();
        EXPECT_EQ(goal(), actor->center()) << c.distance;
        const D3DXVECTOR3 expected =
            c.share == 0.0f ? usual() : holder().follow_speed * c.share;
        EXPECT_FLOAT_EQ(speeds().x, expected.x) << c.distance;
        EXPECT_FLOAT_EQ(speeds().y, expected.y) << c.distance;
        EXPECT_FLOAT_EQ(speeds().z, expected.z) << c.distance;
        facade->driver_a()->push(facade->reset_regard());
    }
}

TEST_F(FacadeRegard, AMovingActorIsLedInItsDirectionAndAStraightRiseKeepsTheLead)
{
    ASSERT_NE(actor, nullptr);
    regard_from({20.0f, 0.0f, 0.0f});
    auto moving = std::make_shared<int>(0);
    actor->busy_tokens.add(moving);
    move_to(actor->center() + D3DXVECTOR3{0.0f, 0.0f, 1.0f});
    run();
    const D3DXVECTOR3 ahead = actor->center() + D3DXVECTOR3{0.0f, 0.0f, 2.5f};
    EXPECT_NEAR(goal().x, ahead.x, 1e-5f);
    EXPECT_NEAR(goal().z, ahead.z, 1e-5f);

    move_to(actor->center() + D3DXVECTOR3{0.0f, 3.0f, 0.0f});
    run();
    EXPECT_FALSE(std::isnan(goal().x));
    EXPECT_NEAR(goal().z, actor->center().z + 2.5f, 1e-5f);

    moving.reset();
    run();
    EXPECT_NEAR(goal().z, actor->center().z, 1e-5f) << "a still actor has no lead";
}

TEST_F(FacadeRegard, AStillActorPutElsewhereIsLedFromWhereItStoodLastWhenItSetsOff)
{
    ASSERT_NE(actor, nullptr);
    regard_from({20.0f, 0.0f, 0.0f});
    const D3DXVECTOR3 stood = actor->center();
    // Put three units along while nothing moves it: there is no lead to end, so where the lead
    // would start from stays where the actor stood.
    move_to(stood + D3DXVECTOR3{3.0f, 0.0f, 0.0f});
    run();
    auto moving = std::make_shared<int>(0);
    actor->busy_tokens.add(moving);
    move_to(stood + D3DXVECTOR3{3.0f, 0.0f, 1.0f});
    run();
    const float along = 2.5f / std::sqrt(10.0f);
    EXPECT_NEAR(goal().x, actor->center().x + 3.0f * along, 1e-5f);
    EXPECT_NEAR(goal().z, actor->center().z + along, 1e-5f);
}

TEST_F(FacadeRegard, TheCameraFollowsTheUnitsOwnPlaceNotTheMiddleOfItsSquare)
{
    constexpr UNIT_ID large = 2;
    auto init = std::make_shared<unit_actor_init_t>();
    init->unit = large;
    init->look_id = 10;
    init->cells = 2;
    init->cell = {5, 3};
    init->visible = true;
    facade->driver_a()->push(facade->add_actor(init));
    const auto wide = implement().find_actor(large);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(wide->center(), wide->position());
    holder().look_at(wide->position(), {0.0f, 0.0f, 0.0f});
    holder().refresh_view();
    facade->driver_a()->push(facade->regard(large));
    // On its place at the start, so carried along exactly.
    wide->set_position(wide->position() + D3DXVECTOR3{1.0f, 0.0f, 0.0f});
    run();
    EXPECT_EQ(goal(), wide->position());
    EXPECT_EQ(speeds(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}

TEST_F(FacadeRegard, RegardingAUnitWithoutAnActorEndsTheFollowing)
{
    ASSERT_NE(actor, nullptr);
    regard_from({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(implement().is_regard_following());
    facade->driver_a()->push(facade->regard(77));
    EXPECT_FALSE(implement().is_regard_following());
}

} // namespace
} // namespace pellmar::Interface
