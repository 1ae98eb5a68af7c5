#include "corex/numbers.h"
#include "motion_rig.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace pellmar::Interface::testing {
namespace {

using MotionOperations = MotionTest;

TEST_F(MotionOperations, PlacesNeedEveryCoordinateAndKeepOrSetTheHeight)
{
    const auto actor = add(1, {2, 2});
    actor->set_position({actor->position().x, 4.0f, actor->position().z});
    drive(facade->locate(1, {0, 0}));
    // Cell (0, 0) of a floor 10 wide and 8 deep.
    EXPECT_EQ(actor->position(), D3DXVECTOR3(-25.0f, 4.0f, 15.0f));
    EXPECT_EQ(actor->radar.cell, (horizontal_t{0, 0}));

    drive(facade->place(1, {1, 1}, not_given));
    EXPECT_EQ(actor->position(), cell_point({1, 1}));
    drive(facade->drop_at(1, {2.5f, 3.5f}, 2.0f));
    EXPECT_EQ(actor->position(), D3DXVECTOR3(-12.5f, 2.0f, -2.5f));
    // Halves go to the even cell.
    EXPECT_EQ(actor->radar.cell, (horizontal_t{2, 4}));
    drive(facade->set_altitude(1, 7.0f));
    EXPECT_EQ(actor->position().y, 7.0f);

    const D3DXVECTOR3 before = actor->position();
    for (const node_ptr& nothing :
         {facade->locate(1, horizontal_t::none()), facade->place(1, {no_int_value, 1}, 0.0f),
          facade->drop_at(1, {NAN, 1.0f}, 0.0f), facade->set_altitude(1, not_given)})
        drive(nothing);
    EXPECT_EQ(actor->position(), before);
    EXPECT_EQ(actor->radar.cell, (horizontal_t{2, 4}));
}

TEST_F(MotionOperations, FacingsOfDirectionsAndNoneOfOthers)
{
    const auto actor = add(1, {2, 2});
    drive(facade->settle_actor(1, stratum::dir::east));
    EXPECT_FLOAT_EQ(actor->yaw(), std::numbers::pi_v<float> / 2.0f);
    drive(facade->settle_actor(1, 8));
    EXPECT_FLOAT_EQ(actor->yaw(), std::numbers::pi_v<float> / 2.0f);
    drive(facade->face(1, not_given));
    EXPECT_FLOAT_EQ(actor->yaw(), std::numbers::pi_v<float> / 2.0f);
    drive(facade->face(1, 0.25f));
    EXPECT_EQ(actor->yaw(), 0.25f);
    EXPECT_EQ(actor->puppet->body().facing, 0.25f + actor->facing_jitter);
}

TEST_F(MotionOperations, AMotionOfNoNameStillReplacesWhatIsHeld)
{
    const auto actor = add(1, {2, 2});
    actor->held.push_back(std::make_shared<int>(1));
    const auto hold = std::make_shared<int>(2);
    auto watched = std::make_shared<int>(3);
    drive(facade->motion(1, 0, watched, hold));
    ASSERT_EQ(actor->held.size(), 1u);
    EXPECT_EQ(actor->held.front(), hold);
    drive(facade->play_motion(1, 0));
    EXPECT_TRUE(actor->held.empty());
}

TEST_F(MotionOperations, HandlesTokensAndLapsedTies)
{
    const auto actor = add(1, {2, 2});
    const auto handle = std::make_shared<int>(0);
    drive(facade->add_handle(1, handle));
    drive(facade->add_handle(1, nullptr));
    ASSERT_EQ(actor->handles.size(), 1u);
    EXPECT_EQ(actor->handles.front(), handle);

    auto token = std::make_shared<int>(0);
    drive(facade->add_radar_token(1, token));
    EXPECT_TRUE(actor->radar.tokens.any());
    token.reset();
    EXPECT_FALSE(actor->radar.tokens.any());

    // A hiding request whose tie lapsed before it ran changes nothing.
    fade_request_t request;
    request.tie = std::make_shared<int>(0);
    drive(facade->hide_actor(1, request));
    EXPECT_FALSE(actor->is_hidden_on_request());
    EXPECT_EQ(actor->request_fader, nullptr);
}

TEST_F(MotionOperations, MarksFollowTheSetOfUnitsInSight)
{
    const auto one = add(1, {2, 2});
    const auto two = add(2, {4, 4});
    drive(facade->marker({2}));
    EXPECT_FALSE(one->radar.enabled);
    EXPECT_TRUE(two->radar.enabled);
    drive(facade->marker({}));
    EXPECT_FALSE(two->radar.enabled);
    drive(facade->marker_blind(true));
    EXPECT_TRUE(implement().markers.marker_hold);
}

TEST_F(MotionOperations, ANodeForAnErasedActorDoesNothing)
{
    const auto actor = add(1, {2, 2});
    const node_ptr late = facade->locate(1, {5, 5});
    drive(facade->erase_actor(1));
    EXPECT_EQ(implement().find_actor(1), nullptr);
    EXPECT_LE(drive(late), 1);
    EXPECT_EQ(actor->position(), cell_point({2, 2}));
}

TEST_F(MotionOperations, TheBodiesOfAGroupGoBesideAPointAndOntoIt)
{
    const auto first = add(1, {2, 2});
    const auto second = add(2, {6, 6});
    first->set_yaw(0.0f, true);
    drive(facade->place_bodies({9, 1, 2}, {4.0f, 4.0f}));
    const grid_point_t beside = beside_cell(stratum::dir::north, {4, 4});
    EXPECT_EQ(first->puppet->impl->position, stratum::float_grid_to_world(beside));
    EXPECT_EQ(second->puppet->impl->position, cell_point({4, 4}));
    EXPECT_EQ(first->position(), cell_point({2, 2}));

    // The lowest serial goes beside the point, whatever the order asked in.
    drive(facade->place_bodies({2, 1}, {7.0f, 7.0f}));
    EXPECT_EQ(first->puppet->impl->position,
              stratum::float_grid_to_world(beside_cell(stratum::dir::north, {7, 7})));
    EXPECT_EQ(second->puppet->impl->position, cell_point({7, 7}));
}

} // namespace
} // namespace pellmar::Interface::testing

namespace pellmar::Interface {
namespace {

TEST(SupportStandPoint, TheFigureStandsThreeQuartersOfACellFromTheCornerBehindTheBlow)
{
    const grid_rect_t area{4, 4, 5, 5};
    grid_point_t points[8];
    for (dir_t d = 0; d < 8; ++d) {
        points[d] = support_stand_point(area, d);
        EXPECT_NEAR(std::hypot(points[d].x - 4.0f, points[d].z - 4.0f), 0.75f, 1e-4f) << d;
    }
    for (dir_t d = 0; d < 4; ++d) {
        EXPECT_NEAR(points[d].x - 4.0f, 4.0f - points[d + 4].x, 1e-4f) << "opposite sides " << d;
        EXPECT_NEAR(points[d].z - 4.0f, 4.0f - points[d + 4].z, 1e-4f) << d;
    }
    EXPECT_TRUE(std::isnan(support_stand_point(area, stratum::dir::none).x));
}

} // namespace
} // namespace pellmar::Interface
