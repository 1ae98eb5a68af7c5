#include "battle/interface/decoration/footer.h"
#include "battle/interface/decoration/icons.h"
#include "battle/interface/decoration/screen_place.h"
#include "battle/interface/decoration/shapes.h"
#include "corex/app_settings.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"
#include "ui/widget/font_text.h"
#include "device/graphics/guards.h"
#include "device/graphics/state_guards.h"
#include "effect/effect_system.h"
#include "screen_rig.h"

namespace pellmar::Interface {
namespace {

using testing::capling;

/// The sample's units on a lit floor, with their plates, icons and auras, drawn as a battle is.
class DecoScreenshot : public testing::ScreenTest {
protected:
    DecoScreenshot() { build_field("@bg_color 79 122 74 @camera 0 4 0 0 35 75"); }

    void draw_frame() override
    {
        graphics.clear(testing::grass);
        stage->update(testing::frame);
        AdvanceEffects(testing::frame);
        stage->draw();
        // The scene has no effect pass of its own yet: the effects are drawn over it here.
        const graphic::state_guard_3d_t states;
        const graphic::device_render_state_guard blending(D3DRS_ALPHABLENDENABLE, 1);
        const graphic::device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        const graphic::device_render_state_guard no_depth_writes(D3DRS_ZWRITEENABLE, 0);
        {
            const graphic::device_render_state_guard over(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            EffectDrawLayer(effect_layer::blended);
        }
        {
            const graphic::device_render_state_guard added(D3DRS_DESTBLEND, D3DBLEND_ONE);
            EffectDrawLayer(effect_layer::added);
        }
        // The numbers over the units, over the finished picture.
        const graphic::device_render_state_guard over(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        EffectDrawLayer(effect_layer::screen);
    }
};

TEST_P(DecoScreenshot, PlatesIconsAndAurasFollowTheirUnits)
{
    const auto hero = add(1, {6, 7}, marker_kind::player);
    const auto foe = add(2, {10, 7}, marker_kind::enemy);
    ASSERT_TRUE(hero && foe);
    hero->footer_hp(34, 40, false);
    foe->footer_hp(6, 30, true);
    foe->set_conditions({1400, 1401, 1406}, {{5, {1.0f, 1.0f}}, {4, {1.0f, 1.0f}}});
    hero->set_aura({8, {1.0f, 1.0f}}, true);
    hero->set_aura({10, {1.0f, 1.0f}}, true);
    // A figure of its own, as a pop-up shows it, over the middle of the screen.
    const auto figure = make_unit_shape(*find_actorinf(capling), *stage, *stage);
    ASSERT_TRUE(figure);
    // As the HUD's pop-ups place it: a point and a scale of the design screen, in pixels.
    const RECT& area = AppSettings.view_rect;
    const auto scale = static_cast<float>(AppSettings.display_scale);
    figure->set_position(static_cast<float>(area.left + area.right) / 2.0f,
                         static_cast<float>(area.top) + 330.0f * scale);
    figure->set_scale(scale);
    frames(40);
    EXPECT_TRUE(dynamic_cast<model_shape_t&>(*figure).model) << "the capling's model";

    ASSERT_TRUE(foe->footer && foe->footer->hp());
    EXPECT_TRUE(foe->footer->hp()->gauge) << "an enemy's bar shows at once";
    EXPECT_TRUE(foe->footer->text()->widget) << "with its number";
    ASSERT_TRUE(foe->condition_icons);
    EXPECT_TRUE(foe->condition_icons->image());
    EXPECT_GT(foe->condition_icons->opacity, 0.0) << "in view";
    EXPECT_GT(live_effect_count(), 0) << "the auras' effects and sparkles";
    save("deco_field");
}

TEST_P(DecoScreenshot, APlateTakesItsBodysOpacityAtAnyDepthUnderTheFloor)
{
    const auto foe = add(2, {10, 7}, marker_kind::enemy);
    ASSERT_TRUE(foe);
    foe->footer_hp(13, 13, false);
    frames(20);
    ASSERT_TRUE(foe->footer);
    ASSERT_GT(foe->footer->opacity, 0.0) << "a unit on the floor shows its plate";
    const D3DXVECTOR3 standing = foe->position();
    const float tall = foe->height();
    ASSERT_GT(tall, 0.0f);
    // The plate is drawn at the floor's height, and only its body's opacity or a point outside
    // the depth range hides it.
    for (const float depth : {1.0f, 0.7f, 0.3f, 0.0f}) {
        foe->set_position({standing.x, standing.y - depth * tall, standing.z});
        frames(1);
        EXPECT_EQ(foe->footer->opacity, 1.0) << depth;
    }
}

TEST_P(DecoScreenshot, APlateOfAUnitBeyondTheViewTakesItsBodysOpacity)
{
    // The first cell up the floor whose feet lie just above the top of the view, and one far off
    // to its side.
    const RECT& area = AppSettings.view_rect;
    frames(1);
    std::optional<horizontal_t> beyond;
    for (std::int32_t z = 7; z >= -40 && !beyond; --z) {
        const auto feet = project_to_screen(stratum::grid_to_world({8, z}));
        ASSERT_TRUE(feet);
        if (feet->y < static_cast<float>(area.top) && in_depth(*feet))
            beyond = horizontal_t{8, z};
    }
    ASSERT_TRUE(beyond) << "the view has a top edge within the floor's reach";
    const auto inside = add(1, {8, 7}, marker_kind::enemy);
    const auto above = add(2, *beyond, marker_kind::enemy);
    const auto wide = add(3, {-40, 7}, marker_kind::enemy);
    ASSERT_TRUE(inside && above && wide);
    for (const auto& foe : {inside, above, wide})
        foe->footer_hp(13, 20, false);
    frames(10);
    for (const auto& foe : {inside, above, wide}) {
        ASSERT_TRUE(foe->footer && foe->footer->text());
        EXPECT_TRUE(foe->footer->text()->widget) << "an enemy's number is always made";
    }
    // Only a point outside the depth range hides a plate; one off the sides of the view takes its
    // body's opacity as any other.
    for (const auto& foe : {inside, above, wide})
        EXPECT_EQ(foe->footer->opacity, 1.0);
}

TEST_P(DecoScreenshot, AFloorThingsNameIsAsClearAsItsThingWhoeverStandsNearIt)
{
    // The plate takes its thing's opacity and nothing else: a figure on the cell or in front of
    // it does not hide a trap's name, and a long name stays one line.
    const auto trap = add(1, {8, 7}, marker_kind::trap);
    const auto foe = add(2, {12, 12}, marker_kind::enemy);
    ASSERT_TRUE(trap && foe);
    trap->footer_text(u"Snagging Brambles of the Deep Wood");
    for (const horizontal_t cell : {horizontal_t{8, 7}, horizontal_t{8, 8}}) {
        foe->set_position(stratum::grid_to_world(cell));
        frames(3);
        ASSERT_TRUE(trap->footer && trap->footer->text());
        EXPECT_EQ(trap->footer->opacity, 1.0) << cell.x << "," << cell.z;
    }
    std::size_t texts = 0;
    trap->footer->children.for_each([&](const std::shared_ptr<draw::node_t>& child) {
        texts += dynamic_cast<const widget::font_text_t*>(child.get()) != nullptr ? 1 : 0;
    });
    EXPECT_EQ(texts, 1u);
}

TEST_P(DecoScreenshot, AFollowersNumberRisesOverItsOwnBodyNotOverItsLeaders)
{
    // The rules hand a follower's pop-ups the square of its leader, where its unit stands.
    const horizontal_t square{8, 6};
    const auto leader = add(1, square, marker_kind::player);
    const auto follower = add(2, {3, 6}, marker_kind::companion);
    ASSERT_TRUE(leader && follower);
    facade->driver_a()->push(facade->connect({1, 2}));
    frames(60);

    const auto screen_x = [](const actor_t& actor) {
        return project_to_screen(actor.puppet->impl->position)->x;
    };
    const float leader_x = screen_x(*leader);
    const float follower_x = screen_x(*follower);
    ASSERT_GT(std::abs(leader_x - follower_x), 20.0f) << "the follower stands aside";
    // Over both heads, where only the number comes.
    const auto head = project_to_screen(leader->puppet->impl->position + D3DXVECTOR3{0, 7, 0});
    const int band = static_cast<int>(head->y);
    const int width = GetParam().width;
    const auto band_pixels = [&] {
        std::vector<D3DCOLOR> pixels;
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(graphics.pixel(x, y));
        return pixels;
    };
    const std::vector<D3DCOLOR> before = band_pixels();
    facade->driver_a()->push(facade->pop_number(stratum::grid_rect_t::square(square), 2, 0.0f, -12.0,
                                                false));
    frames(12);
    const std::vector<D3DCOLOR> after = band_pixels();
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            sum += static_cast<double>(i % width);
            ++count;
        }
    save("follower_number");
    ASSERT_GT(count, 50) << "the number shows over the heads";
    const double middle = sum / count;
    EXPECT_LT(std::abs(middle - follower_x), std::abs(middle - leader_x))
        << "at " << middle << ", the follower at " << follower_x << ", its leader at " << leader_x;
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecoScreenshot, testing::screen_sizes, testing::screen_size_name);

} // namespace
} // namespace pellmar::Interface
