#include "motion_rig.h"

#include <memory>

namespace pellmar::Interface::testing {
namespace {

using MotionLook = MotionTest;

TEST_F(MotionLook, TheSameLookOnlyChangesOpacityAndMark)
{
    const auto actor = add(1, {2, 2});
    const auto body = actor->puppet;
    actor->change_look(plain_look, 1.0f, 0.5f, marker_kind::neutral);
    EXPECT_EQ(actor->puppet, body);
    ASSERT_NE(actor->look_alpha_value, nullptr);
    EXPECT_EQ(*actor->look_alpha_value, 0.5);
    EXPECT_EQ(actor->radar.shown_kind, marker_kind::neutral);
    actor->change_look(plain_look, 1.0f, 1.0f, marker_kind::none);
    EXPECT_EQ(actor->look_alpha_value, nullptr);
    EXPECT_EQ(actor->radar.shown_kind, actor->radar.kind);
}

TEST_F(MotionLook, AnUnknownLookChangesNothing)
{
    const auto actor = add(1, {2, 2});
    const auto body = actor->puppet;
    actor->change_look(77, 2.0f, 0.5f, marker_kind::neutral);
    EXPECT_EQ(actor->puppet, body);
    EXPECT_EQ(actor->radar.shown_kind, marker_kind::enemy);
    EXPECT_EQ(actor->look_alpha_value, nullptr);
}

TEST_F(MotionLook, ANewBodyTakesOverPlaceFacingOpacityAndCommands)
{
    const auto actor = add(1, {2, 2});
    actor->set_yaw(1.0f, true);
    const std::shared_ptr<double> faded = actor->add_shared_value(0.25);
    const auto old_body = std::weak_ptr(actor->puppet);
    const node_ptr run = facade->run(1, {6, 2}, 0.2);
    facade->driver_a()->push(run);
    this->run(5);

    facade->driver_a()->push(facade->modify_actor(1, other_look, 2.0f, 1.0f, marker_kind::none));
    this->run();
    EXPECT_TRUE(old_body.expired());
    EXPECT_EQ(actor->size, 2.0f);
    EXPECT_EQ(actor->puppet->impl->position, actor->center());
    EXPECT_EQ(actor->puppet->body().facing, 1.0f);
    const auto held = actor->puppet->impl->alpha_sources.snapshot();
    EXPECT_NE(std::find(held.begin(), held.end(), faded), held.end());

    // The run goes on to its end on the new body.
    drive(run);
    EXPECT_EQ(actor->position(), cell_point({6, 2}));
}

} // namespace
} // namespace pellmar::Interface::testing
