#include "actor_rig.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/radar.h"
#include "battle/interface/implement.h"
#include "data/config/bt_config.h"
#include "battle/stratum/floor_model.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <cstdlib>
#include <string>

#include <array>

namespace pellmar::Interface {
namespace {

using testing::ActorTest;

constexpr float cell = 10.0f;

class Radar : public ActorTest {
protected:
    Radar() { stage->floor.build_plain_floor({16, 16}); }

    std::shared_ptr<actor_t> shown(UNIT_ID id, marker_kind_t kind, horizontal_t at = {4, 5})
    {
        auto init = unit(id, testing::plain_look, at);
        init.kind = kind;
        auto actor = add(init);
        actor->radar.shown = true;
        return actor;
    }

    /// A second of game time, then a draw.
    void second()
    {
        run(61);
        radar->build(cell, {0.0f, 0.0f});
    }

    std::size_t pings_of(const std::shared_ptr<actor_t>& actor) const
    {
        return std::ranges::count_if(radar->pings(),
                                     [&](const auto& ping) { return ping.actor.lock() == actor; });
    }

    std::shared_ptr<radar_t> radar = [this] {
        auto made = std::make_shared<radar_t>(implement());
        stage->advancers.push(made);
        made->set_mode(radar_mode::small);
        return made;
    }();
};

TEST_F(Radar, ATrapPingsFourTimesUntilResetAndAMutantWithoutEnd)
{
    const auto trap = shown(1, marker_kind::trap);
    const auto mutant = shown(2, marker_kind::mutant);
    radar->build(cell, {});
    EXPECT_EQ(pings_of(trap), 1u) << "the first draw pings at once";
    EXPECT_EQ(pings_of(mutant), 1u);
    std::vector<std::size_t> trap_pings;
    for (int i = 0; i < 5; ++i) {
        second();
        trap_pings.push_back(pings_of(trap));
        EXPECT_EQ(pings_of(mutant), 1u);
    }
    EXPECT_EQ(trap_pings, (std::vector<std::size_t>{1, 1, 1, 0, 0}));
    radar->reset_pings(marker_kind::trap);
    second();
    EXPECT_EQ(pings_of(trap), 1u);
    EXPECT_EQ(radar->vertices().size(), 4u * 4) << "two marks and two rings";
}

TEST_F(Radar, KindsWithoutALookAreSkipped)
{
    shown(1, marker_kind::none);
    shown(2, marker_kind::count);
    shown(3, 99);
    radar->build(cell, {});
    EXPECT_TRUE(radar->vertices().empty());
    EXPECT_TRUE(radar->pings().empty());
    EXPECT_EQ(radar_style(0), nullptr);
    EXPECT_EQ(radar_style(14), nullptr);
    EXPECT_NE(radar_style(13), nullptr);
}

TEST_F(Radar, AMarkSitsOnItsCellAndAConcealedActorShowsNoneWhileItsPingFollows)
{
    const auto player = shown(1, marker_kind::player, {3, 2});
    radar->build(cell, {100.0f, 50.0f});
    ASSERT_EQ(radar->vertices().size(), 8u);
    const auto& mark = radar->vertices();
    const float half = std::nearbyint(1.25f * 0.725f * cell);
    const float middle_x = (mark[0].x + mark[1].x) / 2;
    const float middle_y = (mark[0].y + mark[2].y) / 2;
    EXPECT_FLOAT_EQ(mark[1].x - mark[0].x, 2 * half);
    EXPECT_FLOAT_EQ(middle_x, 100.0f + 3.5f * cell);
    EXPECT_FLOAT_EQ(middle_y, 50.0f + 2.5f * cell);
    EXPECT_EQ(mark[0].colour >> 24, 0xFFu) << "the blink starts bright";

    auto concealer = std::make_shared<int>(0);
    player->radar.tokens.add(concealer);
    player->set_position(player->position() + D3DXVECTOR3{5.0f, 0.0f, 0.0f});
    run(30);
    radar->build(cell, {100.0f, 50.0f});
    ASSERT_EQ(radar->vertices().size(), 4u) << "only the ring";
    EXPECT_EQ(radar->pings().front().position, player->position());
    radar->reset_pings(marker_kind::player);
    run(40);
    radar->build(cell, {100.0f, 50.0f});
    EXPECT_TRUE(radar->pings().empty()) << "no new ping while concealed";
}

TEST_F(Radar, AMarkAndItsPingSitWhereTheBodyIsShown)
{
    const auto middle_of_first_mark = [this] {
        const auto& mark = radar->vertices();
        return D3DXVECTOR2{(mark[0].x + mark[1].x) / 2, (mark[0].y + mark[2].y) / 2};
    };
    // A four-cell unit: its mark stands in the middle of its square, not on its anchor cell.
    auto init = unit(1, testing::plain_look, {3, 2});
    init.kind = marker_kind::player;
    init.cells = 2;
    const auto big = add(init);
    big->radar.shown = true;
    radar->build(cell, {100.0f, 50.0f});
    ASSERT_FALSE(radar->vertices().empty());
    EXPECT_FLOAT_EQ(middle_of_first_mark().x, 100.0f + 4.0f * cell);
    EXPECT_FLOAT_EQ(middle_of_first_mark().y, 50.0f + 3.0f * cell);
    EXPECT_EQ(radar->pings().front().position, big->center());

    // A live display point (a carried body) moves the mark and the ping with it.
    const auto held = std::make_shared<const D3DXVECTOR3>(big->center() + D3DXVECTOR3{10.0f, 3.0f, -5.0f});
    big->display_points.add(held);
    radar->build(cell, {100.0f, 50.0f});
    EXPECT_FLOAT_EQ(middle_of_first_mark().x, 100.0f + 6.0f * cell);
    EXPECT_FLOAT_EQ(middle_of_first_mark().y, 50.0f + 4.0f * cell);
    EXPECT_EQ(radar->pings().front().position, *held);
}

/// The sample's files, mounted before the looks of the test are added over them.
struct with_sample_t {
    HeadlessGraphics graphics{1280, 720};
    support::sample_files_t sample;
};

/// The radar drawn over a plain floor.
class RadarScreen : protected with_sample_t, public Radar {};

TEST_F(RadarScreen, TheLargeMapAndItsMarksDrawInTheMiddle)
{
    stage->floor->reveal_all_floor_cells();
    shown(1, marker_kind::player, {4, 5});
    shown(2, marker_kind::enemy, {9, 9});
    shown(3, marker_kind::item, {12, 4});
    shown(4, marker_kind::portal, {6, 12});
    shown(5, marker_kind::trap, {11, 11});
    radar->set_mode(radar_mode::hidden);
    radar->set_mode(radar_mode::large);
    for (int i = 0; i < 20; ++i) {
        run();
        graphics.clear(0xFF26304F);
        radar->draw({});
    }
    if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
        EXPECT_TRUE(graphics.save_png(std::string(folder) + "/radar.png"));
    }
    const auto& map = stage->floor->radar().destination;
    EXPECT_NE(graphics.pixel(static_cast<int>(map.left + map.right) / 2,
                             static_cast<int>(map.top + map.bottom) / 2),
              0xFF26304Fu)
        << "the map covers the middle";
}

TEST_F(RadarScreen, TheMapDrawsAsItsModeSaysWhileMenusStandOverTheBattle)
{
    // Only the hidden mode keeps the map away; what covers the log leaves it alone.
    constexpr D3DCOLOR backdrop = 0xFF26304F;
    stage->floor->reveal_all_floor_cells();
    shown(1, marker_kind::player, {8, 8});
    cockpit_t& cockpit = implement().cockpit();
    const auto map_drawn = [&] {
        run();
        graphics.clear(backdrop);
        cockpit.radar_map->draw({});
        const auto& map = stage->floor->radar().destination;
        return graphics.pixel(static_cast<int>(map.left + map.right) / 2,
                              static_cast<int>(map.top + map.bottom) / 2) != backdrop;
    };
    auto menu = std::make_shared<int>(0);
    cockpit.hide_log_while(menu);
    cockpit.radar(radar_mode::small);
    ASSERT_NE(cockpit.radar_map, nullptr);
    EXPECT_TRUE(map_drawn()) << "the small map";
    cockpit.radar(radar_mode::large);
    EXPECT_TRUE(map_drawn()) << "the large map";
    cockpit.radar(radar_mode::hidden);
    EXPECT_FALSE(map_drawn()) << "hidden";
}

/// The cell size of the large map on a floor of the given size, in a presentation of its own.
class RadarLarge : public testing::FacadeTest,
                   public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(RadarLarge, TheLargeMapFitsThreeQuartersOfTheScreenUpToACap)
{
    const auto [columns, rows, expected] = GetParam();
    ASSERT_TRUE(
        stage->floor.create_model([&] { return ROGUE::CreatePlainMap(columns - 4, rows - 4); }));
    ASSERT_EQ(implement().floor()->width(), columns);
    ASSERT_NEAR(implement().floor()->height(), rows, 1) << "plain floors are odd in height";
    radar_t radar(implement());
    radar.set_mode(radar_mode::large);
    EXPECT_EQ(radar.cell_size(), static_cast<float>(expected));
    radar.set_mode(radar_mode::unset);
    EXPECT_EQ(radar.cell_size(), 5.0f) << "0 is the small map";
    radar.set_mode(radar_mode::hidden);
    EXPECT_EQ(radar.mode(), radar_mode::hidden);
    EXPECT_EQ(radar.cell_size(), 5.0f) << "hiding keeps the size";
}

/// The large map of the sample's settings, which are read again before and after.
class RadarLargeOfTheSample : protected with_sample_t, public testing::FacadeTest {
protected:
    RadarLargeOfTheSample() { config::bt_config().reset(); }
    ~RadarLargeOfTheSample() override { config::bt_config().reset(); }
};

TEST_F(RadarLargeOfTheSample, TheLargeMapTakesThreeQuartersOfTheScreenOnAFloorOfAFewRooms)
{
    // The map is as large as the screen lets it be, not held to a few pixels a cell, so that the
    // rooms found so far read at a glance.
    ASSERT_TRUE(stage->floor.create_model([] { return ROGUE::CreatePlainMap(28, 20); }));
    const float rows = static_cast<float>(implement().floor()->height());
    radar_t radar(implement());
    radar.set_mode(radar_mode::large);
    EXPECT_GE(radar.cell_size() * rows, 720.0f * 0.75f - rows)
        << radar.cell_size() << " pixels a cell";
}

INSTANTIATE_TEST_SUITE_P(Floors, RadarLarge,
                         ::testing::Values(std::array<int, 3>{64, 40, 8},
                                           std::array<int, 3>{256, 256, 2}));

} // namespace
} // namespace pellmar::Interface
