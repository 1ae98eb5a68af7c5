#include "actor_rig.h"

#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"

namespace pellmar::Interface::testing {
namespace {

class ActorMarker : public ActorTest {
protected:
    std::shared_ptr<actor_t> marked(UNIT_ID id, marker_kind_t kind, std::int32_t look = plain_look)
    {
        unit_actor_init_t init = unit(id, look);
        init.kind = kind;
        return add(init);
    }

    bool& hold() { return implement().markers.marker_hold; }
    unit_set_t& discovered() { return implement().markers.discovered; }
};

TEST_F(ActorMarker, ACreatureShowsWhileInSightUnlessItsKindIsRevealed)
{
    const auto actor = marked(1, marker_kind::enemy);
    marker_t& mark = actor->radar;
    mark.enabled = true;
    mark.update(implement());
    EXPECT_TRUE(mark.shown);
    EXPECT_FALSE(mark.discovered);
    EXPECT_TRUE(discovered().empty());

    mark.enabled = false;
    mark.update(implement());
    EXPECT_FALSE(mark.shown);
    implement().markers.reveal_flags = reveal::units;
    mark.update(implement());
    EXPECT_TRUE(mark.shown);
    implement().markers.reveal_flags = reveal::traps;
    mark.update(implement());
    EXPECT_FALSE(mark.shown);
}

TEST_F(ActorMarker, AFixtureStaysShownOnceSeenUntilItIsReset)
{
    const auto actor = marked(1, marker_kind::item, fixture_look);
    marker_t& mark = actor->radar;
    EXPECT_EQ(mark.shown_kind, marker_kind::fixture);
    mark.enabled = true;
    mark.update(implement());
    EXPECT_TRUE(mark.discovered);
    EXPECT_TRUE(discovered().contains(1));

    mark.enabled = false;
    mark.update(implement());
    EXPECT_TRUE(mark.shown);
    mark.reset(implement());
    EXPECT_FALSE(mark.shown);
    EXPECT_FALSE(mark.discovered);
    EXPECT_TRUE(discovered().empty());
}

TEST_F(ActorMarker, ThePlayerAlwaysShows)
{
    const auto actor = marked(1, marker_kind::player);
    marker_t& mark = actor->radar;
    EXPECT_TRUE(mark.discovered);
    mark.reset(implement());
    EXPECT_TRUE(mark.discovered);
    mark.update(implement());
    EXPECT_TRUE(mark.shown);

    const auto nothing = marked(2, marker_kind::none);
    nothing->radar.enabled = true;
    nothing->radar.update(implement());
    EXPECT_FALSE(nothing->radar.shown);
}

TEST_F(ActorMarker, AHeldMarkShowsAFrameLater)
{
    const auto actor = marked(1, marker_kind::enemy);
    hold() = true;
    actor->radar.enabled = true;
    actor->radar.update(implement());
    EXPECT_FALSE(actor->radar.shown);
    run();
    EXPECT_TRUE(actor->radar.shown);
    EXPECT_TRUE(hold());
    EXPECT_TRUE(actor->radar.other.expired());
}

TEST_F(ActorMarker, AHiddenMarkShowsOnTheFrameAfterItsLastHiderGoes)
{
    const auto actor = marked(1, marker_kind::enemy);
    auto hider = std::make_shared<int>();
    actor->add_marker_hider(hider);
    actor->radar.enabled = true;
    actor->radar.update(implement());
    EXPECT_FALSE(actor->radar.shown);
    run(3);
    EXPECT_FALSE(actor->radar.shown);
    hider.reset();
    EXPECT_FALSE(actor->radar.shown);
    stage->update(frame, true); // The watcher does not wait for time to run.
    EXPECT_TRUE(actor->radar.shown);
}

TEST_F(ActorMarker, TheWatcherGoesWithItsActor)
{
    auto actor = marked(1, marker_kind::enemy);
    auto hider = std::make_shared<int>();
    actor->add_marker_hider(hider);
    actor->radar.enabled = true;
    actor->radar.update(implement());
    std::weak_ptr<const void> watcher = actor->radar.other.lock();
    ASSERT_FALSE(watcher.expired());
    actor.reset();
    implement().erase_actor(1);
    run();
    EXPECT_TRUE(watcher.expired());
}

TEST_F(ActorMarker, DiscoveredUnitsAreSavedAndLoaded)
{
    discovered() = {30, 4, -2};
    binary_writer_t writer;
    {
        const auto scope = writer.object();
        facade->save_markers(writer);
    }
    const tagged_value_t stored = tagged_value_t::parse(writer.finish());
    discovered().clear();
    EXPECT_EQ(facade->load_markers(stored), (unit_set_t{-2, 4, 30}));
    EXPECT_TRUE(discovered().empty());

    binary_writer_t empty;
    {
        const auto scope = empty.object();
        facade->save_markers(empty);
    }
    EXPECT_TRUE(facade->load_markers(tagged_value_t::parse(empty.finish())).empty());
    EXPECT_TRUE(facade->load_markers(tagged_value_t()).empty());
}

TEST_F(ActorMarker, TheCellNamesNoRoomWithoutAFloor)
{
    const auto actor = marked(1, marker_kind::enemy);
    EXPECT_EQ(actor->radar.cell, (horizontal_t{4, 5}));
    EXPECT_EQ(actor->radar.room, -1);
    EXPECT_EQ(actor->shown_point(), actor->center());
    const auto point = std::make_shared<const D3DXVECTOR3>(1.0f, 2.0f, 3.0f);
    actor->display_points.add(point);
    EXPECT_EQ(actor->shown_point(), *point);
}

} // namespace
} // namespace pellmar::Interface::testing
