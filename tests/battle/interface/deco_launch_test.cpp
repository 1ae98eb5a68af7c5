#include "actor_rig.h"
#include "battle/act/act_builder.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/screen_flash.h"
#include "battle/interface/launch/thrown.h"
#include "data/info/unit_row.h"
#include "core/nodes/driver.h"
#include "effect/effect_system.h"
#include "effect/spell/fire_shots.h"
#include "ui/widget/boxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::Interface {
namespace {

using testing::ActorTest;
using testing::frame;

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
/// A number of the catalogue that makes two effects, which last until they are stopped.
constexpr std::int32_t lasting_effect = 372;

/// The volumes of the effects of launches with these volumes.
std::vector<int> launched(std::initializer_list<int> volumes)
{
    std::vector<int> each;
    for (const int volume : volumes)
        each.insert(each.end(), 2, volume);
    return each;
}

/// What the launches made comes first, in their order; the first step of an effect may add more,
/// at its own volume.
::testing::AssertionResult made_first(const std::vector<int>& volumes,
                                      const std::vector<int>& expected)
{
    if (volumes.size() >= expected.size() &&
        std::equal(expected.begin(), expected.end(), volumes.begin()))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const int volume : volumes)
        failure << volume << ' ';
    return failure << "do not begin as expected";
}

bool all_at(const std::vector<int>& volumes, int volume)
{
    return !volumes.empty() && std::ranges::all_of(volumes, [&](int v) { return v == volume; });
}

namespace singly {
enum : std::int32_t { fixed = 1, silent, flash, scattered, half };
}

std::vector<singlyinf_t> singly_rows()
{
    std::vector<singlyinf_t> rows(5);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].id = static_cast<std::int32_t>(i + 1);
        rows[i].effect = lasting_effect;
        rows[i].offset_y = 2.0f;
        rows[i].scale = 1.0f;
        rows[i].height_factor = nan_value;
        rows[i].scale_factor = nan_value;
    }
    rows[singly::silent - 1].flags = singlyinf_t::silent;
    rows[singly::flash - 1].effect = pseudo_effect::white_flash;
    rows[singly::scattered - 1].offset_y = nan_value;
    rows[singly::half - 1].flags = singlyinf_t::half_volume;
    return rows;
}

namespace volley {
enum : std::int32_t { forward = 1, reversed, timed };
}
/// A ball of fire that drops straight down onto each target from above it.
constexpr std::int32_t falling_ball = 4;

std::vector<effectinf_t> effect_rows()
{
    std::vector<effectinf_t> rows(4);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].id = static_cast<std::int32_t>(i + 1);
        rows[i].effect = lasting_effect;
    }
    rows[falling_ball - 1].effect = 119;
    rows[falling_ball - 1].scale = 1.5f;
    rows[falling_ball - 1].end_height = 1.2f;
    rows[falling_ball - 1].param1 = 0.5f;
    rows[volley::reversed - 1].flags_b = effectinf_t::reversed;
    rows[volley::timed - 1].flags_a = effectinf_t::times_by_distance;
    rows[volley::timed - 1].times[0] = 0.1;
    rows[volley::timed - 1].times[1] = 0.5;
    rows[volley::timed - 1].times[2] = 0.6;
    rows[volley::timed - 1].times[3] = 1.0;
    return rows;
}

/// The sound volumes of the live effects, in the order of their slots.
std::vector<int> effect_volumes()
{
    std::vector<int> volumes;
    for (const CEffect* effect : EffectSystem.slots)
        if (effect)
            volumes.push_back(effect->volume);
    return volumes;
}

class DecoLaunch : public ActorTest {
protected:
    DecoLaunch()
    {
        files.add_table<singlyinf_t>(u"btSingly", singly_rows());
        files.add_table<effectinf_t>(u"btEffect", effect_rows());
    }
    ~DecoLaunch() override { EffectClearAll(); }

    void drive(node_ptr node)
    {
        facade->driver_a()->push(std::move(node));
        run();
    }

    /// A row that starts at the user's height, and a unit type whose look stands 2 high.
    effectinf_t row_by_user_height()
    {
        effectinf_t row;
        row.flags_a = effectinf_t::on_self;
        row.flags_c = effectinf_t::start_by_user_height;
        row.start_height = 1.0f;
        std::vector<info::unitinf_t> types(1);
        types[0].id = tall_type;
        types[0].look_id = testing::wide_look;
        files.add_table<info::unitinf_t>(u"btUnit", types);
        return row;
    }
    static constexpr std::int32_t tall_type = 0x21000005;

    std::vector<singly_target_t> targets(int count) const
    {
        std::vector<singly_target_t> list;
        for (int i = 0; i < count; ++i)
            list.push_back({0, grid_rect_t::square({2 + i, 3})});
        return list;
    }

    /// The white boxes of the flashes that run.
    std::vector<std::shared_ptr<widget::solid_box_t>> flashes()
    {
        std::vector<std::shared_ptr<widget::solid_box_t>> boxes;
        stage->drawers.for_each([&](const std::shared_ptr<draw::node_t>& node) {
            if (auto box = std::dynamic_pointer_cast<widget::solid_box_t>(node))
                if (box->draw_priority() == priority_bits(0x7ffffffc))
                    boxes.push_back(box);
        });
        return boxes;
    }

    const grid_rect_t user = grid_rect_t::square({2, 8});
};

TEST_F(DecoLaunch, AMissingRowOrNoTargetMakesACommandThatDoesNothing)
{
    drive(launch_singly(implement(), 99, user, targets(2)));
    drive(launch_singly(implement(), singly::fixed, user, {}));
    drive(launch_effect(implement(), {.record_id = 99, .first_units = {{2, 3}}}));
    EXPECT_EQ(live_effect_count(), 0);
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
}

TEST_F(DecoLaunch, ARowPlaysItsEffectOnEachTargetWhenTheDriverGetsThere)
{
    const node_ptr node = launch_singly(implement(), singly::fixed, user, targets(3));
    EXPECT_EQ(live_effect_count(), 0) << "nothing happens when the command is made";
    drive(node);
    EXPECT_EQ(effect_volumes(), launched({100, 100, 100}));
}

TEST_F(DecoLaunch, SilentAndHalfRowsQuietTheirEffectsAndNothingElse)
{
    drive(launch_singly(implement(), singly::silent, user, targets(2)));
    EXPECT_TRUE(made_first(effect_volumes(), launched({0, 0})));
    EXPECT_TRUE(all_at(effect_volumes(), 0));
    EXPECT_EQ(EffectSystem.currentVolume, 100);
    EffectClearAll();

    drive(launch_singly(implement(), singly::half, user, targets(1)));
    EXPECT_TRUE(made_first(effect_volumes(), launched({50})));
    EXPECT_TRUE(all_at(effect_volumes(), 50));
    EXPECT_EQ(EffectSystem.currentVolume, 100);
}

TEST_F(DecoLaunch, TheVolumeScopeScalesAndRestores)
{
    const std::pair<double, int> cases[] = {{-1.0, 0}, {0.0, 0}, {0.5, 50}, {1.0, 100}, {3.0, 100}};
    for (const auto& [factor, volume] : cases) {
        {
            const SoundVolumeScope scope(factor);
            EXPECT_EQ(EffectSystem.currentVolume, volume) << factor;
        }
        EXPECT_EQ(EffectSystem.currentVolume, 100);
    }
}

TEST_F(DecoLaunch, AWhiteFlashRowFlashesOncePerTarget)
{
    drive(launch_singly(implement(), singly::flash, user, targets(2)));
    EXPECT_EQ(flashes().size(), 2u);
    EXPECT_EQ(live_effect_count(), 0);
    run(60);
    EXPECT_TRUE(flashes().empty()) << "0.1 s in, 0.1 s white and 0.3 s out";
}

TEST_F(DecoLaunch, AVolumeIsTakenFromTheFilterAndItsGapsFromTheUsualOne)
{
    std::vector<UNIT_ID> asked;
    const volume_filter_t filter = [&](rs_volume_t& volume, UNIT_ID unit) {
        asked.push_back(unit);
        volume = {nan_value, 3.0f};
        return true;
    };
    drive(launch_singly(implement(), singly::fixed, user, {{7, user}, {8, user}}, filter));
    EXPECT_EQ(asked, (std::vector<UNIT_ID>{7, 8}));
}

TEST_F(DecoLaunch, HitsArePlacedByVolumeOrByFixedMeasures)
{
    singlyinf_t row = singly_rows()[0];
    row.height_factor = 0.5f;
    row.scale_factor = 2.0f;
    const singly_target_t target{7, grid_rect_t::square({2, 3})};
    const float ground = stratum::rect_to_world(target.area).y;
    const auto volume_of = [](rs_volume_t volume) {
        return [volume](rs_volume_t& out, UNIT_ID) {
            out = volume;
            return true;
        };
    };
    auto points = singly_points(row, user, {target}, volume_of({1.5f, 4.0f}));
    EXPECT_FLOAT_EQ(points[0].at.y, ground + 2.0f);
    EXPECT_FLOAT_EQ(points[0].scale, 3.0f);
    points = singly_points(row, user, {target}, volume_of({nan_value, 4.0f}));
    EXPECT_FLOAT_EQ(points[0].scale, 5.0f) << "the usual size stands in";
    points = singly_points(row, user, {target}, {});
    EXPECT_FLOAT_EQ(points[0].at.y, ground + 3.75f) << "the usual volume without a filter";

    row.height_factor = nan_value;
    row.scale_factor = nan_value;
    points = singly_points(row, user, {target}, {});
    EXPECT_FLOAT_EQ(points[0].at.y, ground + 2.0f);
    EXPECT_FLOAT_EQ(points[0].scale, 1.0f);
}

TEST_F(DecoLaunch, ScatteredHitsLandOnTheAttackersSide)
{
    singlyinf_t row = singly_rows()[singly::scattered - 1];
    const grid_rect_t area = grid_rect_t::square({2, 3});
    const D3DXVECTOR3 centre = stratum::rect_to_world(area);
    const auto check = [&](const grid_rect_t& from, D3DXVECTOR2 toward) {
        for (int i = 0; i < 200; ++i) {
            const D3DXVECTOR3 at = singly_points(row, from, {{0, area}}, {})[0].at;
            const D3DXVECTOR2 off{at.x - centre.x, at.z - centre.z};
            ASSERT_NEAR(std::hypot(off.x, off.y), 1.75f, 1e-4f);
            ASSERT_GE(at.y - centre.y, 1.0f - 1e-4f);
            ASSERT_LE(at.y - centre.y, 6.0f + 1e-4f);
            const float cosine = (off.x * toward.x + off.y * toward.y) / 1.75f;
            ASSERT_GE(cosine, std::cos(D3DXToRadian(95.0f)) - 1e-4f);
        }
    };
    const D3DXVECTOR3 attacker = stratum::rect_to_world(user);
    const D3DXVECTOR2 to_attacker{attacker.x - centre.x, attacker.z - centre.z};
    check(user, to_attacker / std::hypot(to_attacker.x, to_attacker.y));
    check(area, {0.0f, -1.0f});
}

TEST_F(DecoLaunch, OnlyOneEntryOfAVolleyIsHeard)
{
    const std::vector<grid_point_t> three{{2, 3}, {4, 3}, {6, 3}};
    drive(launch_effect(implement(), {.record_id = volley::forward, .first_units = three}));
    // The silent ones go first, so that the heard one is made last.
    EXPECT_TRUE(made_first(effect_volumes(), launched({0, 0, 100})));
    EffectClearAll();

    drive(launch_effect(implement(), {.record_id = volley::reversed, .first_units = three}));
    EXPECT_TRUE(made_first(effect_volumes(), launched({100, 0, 0})));
    EXPECT_EQ(EffectSystem.currentVolume, 100);
}

TEST_F(DecoLaunch, TimesGrowWithTheDistanceToTheNearestTarget)
{
    const effect_times_t times = effect_timing(volley::timed, {2, 8}, {2, 5});
    EXPECT_NEAR(times[0], 0.3, 1e-6);
    EXPECT_NEAR(times[1], 0.8, 1e-6);
    EXPECT_NEAR(times[3], 1.3, 1e-6);
    EXPECT_EQ(effect_timing(99, {2, 8}, {2, 5}), (effect_times_t{0, 0, 0, 0}));

    effect_times_t timing{};
    (void)launch_effect_timed(
        implement(), {.record_id = volley::timed, .user_area = user, .first_units = {{2, 1}, {2, 6}}},
        timing);
    EXPECT_NEAR(timing[0], 0.2, 1e-6) << "the nearer target, two cells away";
}

TEST_F(DecoLaunch, EntriesOfASelfRowAndOfALineRow)
{
    effectinf_t row;
    row.flags_a = effectinf_t::on_self;
    row.start_height = 1.0f;
    effect_launch_t launch{.user_area = grid_rect_t::square({4, 4}), .direction = 2};
    auto entries = effect_entries(row, launch, nullptr);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FLOAT_EQ(entries[0].start.y, 5.0f) << "heights are in cells";
    EXPECT_FLOAT_EQ(entries[0].start.x, entries[0].end.x);

    row.flags_a = 0;
    row.flags_b = effectinf_t::end_along_line;
    row.end_radius = 2.0f;
    launch.first_units = {{6, 6}};
    entries = effect_entries(row, launch, nullptr);
    ASSERT_EQ(entries.size(), 1u);
    const D3DXVECTOR3 two_diagonal_cells = stratum::float_grid_to_world_at_height({6.0f, 6.0f}, 0);
    EXPECT_NEAR(entries[0].end.x, two_diagonal_cells.x, 1e-4) << "diagonal steps count as cells";
    EXPECT_NEAR(entries[0].end.z, two_diagonal_cells.z, 1e-4);
}

TEST_F(DecoLaunch, AFallingBallDropsFromAboveEachTargetOntoIt)
{
    // The user on cell (2, 8); targets on every side of it, one and two cells away.
    const auto horizontal = [](const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    };
    for (const grid_point_t target :
         {grid_point_t{4, 8}, grid_point_t{1, 8}, grid_point_t{2, 10}, grid_point_t{2, 7},
          grid_point_t{3, 9}}) {
        SCOPED_TRACE(::testing::Message() << "target " << target.x << ", " << target.z);
        EffectClearAll();
        const effect_launch_t launch{
            .record_id = falling_ball, .user_area = user, .first_units = {target}};
        const effect_entry_t entry = effect_entries(effect_rows()[falling_ball - 1], launch, nullptr)[0];
        drive(launch_effect(implement(), launch));
        const efEffect::CFireBall* ball = nullptr;
        for (const CEffect* effect : EffectSystem.slots)
            if (const auto* found = dynamic_cast<const efEffect::CFireBall*>(effect))
                ball = found;
        ASSERT_NE(ball, nullptr);
        // Within the pull towards the eye and the ball's step towards it.
        constexpr float near = 1.6f;
        const D3DXVECTOR3 start = ball->carrier().position();
        EXPECT_LT(horizontal(start, entry.end), near) << "it starts over the target";
        EXPECT_GT(start.y, 5.0f) << "above the target";
        EXPECT_LT(horizontal(ball->end(), entry.end), near) << "it lands on the target";
        EXPECT_FLOAT_EQ(ball->end().y, 0.0f);
    }
}

TEST_F(DecoLaunch, AStartByTheUsersHeightTakesItsActorOrElseItsRowsLook)
{
    const effectinf_t row = row_by_user_height();
    effect_launch_t launch{.user_area = grid_rect_t::square({4, 4})};

    // No actor and no row: the battle's usual height, here 1.
    EXPECT_FLOAT_EQ(effect_entries(row, launch, &implement())[0].start.y, 5.0f);
    // The row's look stands 2 high.
    launch.user_row = tall_type;
    EXPECT_FLOAT_EQ(effect_entries(row, launch, &implement())[0].start.y, 10.0f);
    // An actor goes before the row: its look has no height, so the usual one holds.
    facade->driver_a()->push(
        facade->add_actor(std::make_shared<unit_actor_init_t>(unit(7, testing::plain_look))));
    ASSERT_NE(implement().find_actor(7), nullptr);
    launch.user = 7;
    EXPECT_FLOAT_EQ(effect_entries(row, launch, &implement())[0].start.y, 5.0f);
}

TEST_F(DecoLaunch, AThrownProjectileStartsAtTheHeightOfItsThrowersLook)
{
    const effectinf_t row = row_by_user_height();
    // A trap thrown by a unit of that type leaves its hands.
    const battle::act::projectile_t trap{.flags = 0x0100, .data_id = tall_type, .effect_row = 3};
    battle::act::throw_record_t record;
    record.target = {6, 4};
    const effect_launch_t launch =
        battle::act::projectile_launch(trap, record, {4.5f, 4.5f}, grid_rect_t::square({4, 4}));
    EXPECT_EQ(launch.record_id, 3);
    EXPECT_EQ(launch.thrower_flags[1], 0x01);
    EXPECT_FLOAT_EQ(effect_entries(row, launch, &implement())[0].start.y, 10.0f);
}

// The screen flash

class DecoFlash : public DecoLaunch {
protected:
    double alpha()
    {
        const auto boxes = flashes();
        return boxes.empty() ? -1.0 : boxes.front()->alpha();
    }
};

TEST_F(DecoFlash, ASuddenFlashIsWhiteAtOnceAndFades)
{
    playScreenFlash(*stage, ScreenFlashSpeed::sudden, 0.3);
    run();
    EXPECT_EQ(alpha(), 1.0) << "white on the first frame";
    run(9);
    EXPECT_NEAR(alpha(), 0.5, 0.02);
    run(10);
    EXPECT_EQ(alpha(), -1.0) << "gone when its fade has run out";
}

TEST_F(DecoFlash, ASlowFlashHoldsAndPausedFramesFreezeIt)
{
    playScreenFlash(*stage, ScreenFlashSpeed::slow, 0.2);
    run(4);
    EXPECT_NEAR(alpha(), 0.5, 0.01) << "0.1 s to white, from the frame after it began";
    stage->update(frame, true);
    EXPECT_NEAR(alpha(), 0.5, 0.01) << "paused";
    run(5);
    EXPECT_EQ(alpha(), 1.0);
    run(16);
    EXPECT_EQ(alpha(), 1.0) << "held for 0.3 s";
    run(30);
    EXPECT_EQ(alpha(), -1.0);
}

TEST_F(DecoFlash, AFlashWithoutFadeOutEndsWithItsHold)
{
    playScreenFlash(*stage, ScreenFlashSpeed::normal, 0.0);
    run(9);
    EXPECT_EQ(alpha(), 1.0);
    run(8);
    EXPECT_EQ(alpha(), -1.0);
}

// Thrown objects

EffectRequest throw_request(double seconds, float rise)
{
    EffectRequest request;
    request.position = {0.0f, 1.0f, 0.0f};
    request.target = {20.0f, 1.0f, 0.0f};
    request.param1 = static_cast<float>(seconds);
    request.param2 = rise;
    return request;
}

TEST_F(DecoLaunch, AThrownItemSwellsHalfwayAndLands)
{
    std::weak_ptr<fly_appearance_t> item = make_fly_appearance(*stage, throw_request(1.0, 4.0f), "ITEM005");
    run(30);
    auto flying = item.lock();
    ASSERT_TRUE(flying);
    const auto& accessory = flying->accessory();
    ASSERT_TRUE(accessory);
    EXPECT_EQ(accessory->name.view(), "ITEM005");
    EXPECT_EQ(accessory->priority, 0);
    EXPECT_EQ(accessory->face, (puppet::face_ex{0, false}));
    EXPECT_TRUE(accessory->idle);
    EXPECT_NEAR(flying->body()->impl->scale_x, 1.25f, 0.01f);
    EXPECT_NEAR(flying->body()->impl->position.y, 5.0f, 0.05f) << "param2 above the ends";
    EXPECT_NEAR(flying->body()->impl->position.x, 10.0f, 0.2f);
    const auto body = flying->body();
    flying.reset();
    run(31);
    EXPECT_TRUE(item.expired());
    EXPECT_EQ(body->impl->position, (D3DXVECTOR3{20.0f, 1.0f, 0.0f}));
    EXPECT_NEAR(body->impl->scale_x, 1.0f, 1e-4f);
}

TEST_F(DecoLaunch, AFlightOfNoTimeLandsOnTheFirstRunningFrame)
{
    std::weak_ptr<fly_puppet_t> ball =
        make_fly_puppet(*stage, throw_request(0.0, 0.0f), 'M', u"ENEMY\\NONE", {});
    stage->update(frame, true);
    EXPECT_FALSE(ball.expired()) << "not while paused";
    run();
    EXPECT_TRUE(ball.expired());
}

TEST_F(DecoLaunch, ATemariGoesOutStraightAndComesBackInOneAndAHalfTimes)
{
    std::weak_ptr<fly_temari_t> temari = make_fly_temari(*stage, throw_request(0.4, 3.0f), 0, 0);
    run(12);
    ASSERT_FALSE(temari.expired());
    EXPECT_TRUE(temari.lock()->outbound());
    EXPECT_NEAR(temari.lock()->body()->impl->position.y, 1.0f, 1e-4) << "a straight way out";
    run(13);
    ASSERT_FALSE(temari.expired());
    EXPECT_FALSE(temari.lock()->outbound());
    run(37);
    EXPECT_TRUE(temari.expired()) << "0.4 s out and 0.6 s back";
}

} // namespace
} // namespace pellmar::Interface
