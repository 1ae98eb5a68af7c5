#include "puppet/puppet.h"

#include "adv/sprite/sprite.h"
#include "core/core.h"
#include "core/pre_shared.h"
#include "core/round_shadow.h"
#include "corex/app_settings.h"
#include "corex/hresult_text.h"
#include "corex/log.h"
#include "corex/random.h"
#include "device/sound/sound_effects.h"
#include "device/graphics/texture.h"
#include "device/model/object.h"
#include "field/field_map.h"
#include "field/holder_3d.h"
#include "field/model.h"
#include "puppet/definitions.h"
#include "puppet/model_loading.h"
#include "puppet/parts/effect_part.h"
#include "puppet/parts/model_part.h"
#include "puppet/parts/sprite_part.h"
#include "puppet/pieces.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"
#include "support/effect/effect_fixture.h"
#include "device/sound/direct_sound.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numbers>

namespace pellmar::puppet {
namespace {

constexpr double tick = 1.0 / 60.0;

struct stage_t : core::core_t, core::has_3d_t {
    explicit stage_t(const std::shared_ptr<stage_t>& self)
        : core_t(self), has_3d_t(static_cast<core_t&>(*this))
    {
    }
};

/// A floor in view, with the sample's puppets to stand on it.
class PuppetScene : public GraphicsTest {
protected:
    PuppetScene() : GraphicsTest(320, 240)
    {
        AppSettings.ScreenWidth = 320;
        AppSettings.ScreenHeight = 240;
        AppSettings.fix_display();
        holder.build_field(
            [](core::field_work_t& field) {
                return field.settings.LoadText("@bg_color 227 197 146 @camera 0 2 0 0 30 34");
            },
            core::field_work_t::drawn);
    }
    ~PuppetScene() override { AppSettings = {}; }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clear(0xFFE3C592);
            core->update(tick);
            core->draw();
        }
    }

    /// Writes the frame to PUPPET_PICTURES/NAME.png when that variable is set.
    void keep_picture(const std::string& name) const
    {
        if (const char* folder = std::getenv("PUPPET_PICTURES"))
            save_png(std::string(folder) + "/" + name + ".png");
    }

    support::sample_files_t files;
    std::shared_ptr<stage_t> core = pre_shared::make<stage_t>();
    core::has_3d_t::implement_t& holder = core->holder_3d();
    render_host_t host{*core};
};

TEST_F(PuppetScene, SampleFiguresIdleInStand)
{
    puppet_t maren(host, 'S', u"maren", 1.0f, false);
    puppet_t capling(host, 'M', u"enemy\\capling", 1.0f, false);
    frames(2);
    for (puppet_t* figure : {&maren, &capling}) {
        ASSERT_NE(figure->current_passive(), nullptr);
        EXPECT_EQ(figure->current_passive()->name.view(), "STAND");
        EXPECT_TRUE(figure->body().playing());
    }
    const auto& sprite = dynamic_cast<const sprite_t&>(maren.body());
    EXPECT_EQ(sprite.image()->animationName, "STAND_3"); // Facing +z, away from the camera.
    const auto& model = dynamic_cast<const model_t&>(capling.body());
    EXPECT_EQ(model.current_set(), model.model()->object()->GetAnimationIndex("STAND"));
}

TEST_F(PuppetScene, AOneShotFiresItsEventsShowsItsLeafLeavesATrailAndReturns)
{
    puppet_t capling(host, 'M', u"enemy\\capling", 1.0f, false);
    capling.set_accessory(0, u"prop\\leaf", false);
    ASSERT_NE(capling.impl->accessory(0), nullptr);
    ASSERT_NE(capling.impl->accessory(0)->model(), nullptr);
    std::vector<std::pair<int, double>> calls;
    capling.impl->event_callback = [&](puppet_t& owner, int id, double value) {
        EXPECT_EQ(&owner, &capling);
        calls.emplace_back(id, value);
    };
    support::virtual_machine_t machine;
    support::sound_rig_t rig{machine};
    AppSettings.sound_level = 10000;
    capling.body().facing = std::numbers::pi_v<float> / 2; // Side on, so that the swing shows.
    capling.body().snap_facing();
    const auto result = capling.play("ATTACK");
    ASSERT_TRUE(result.started);
    EXPECT_EQ(DirectSound::sounds().size(), 1u); // Its cue, at once.
    EXPECT_EQ(result.timing.hit, 0.5);
    EXPECT_EQ(capling.current_passive(), nullptr);
    frames(12);
    EXPECT_TRUE(capling.impl->accessory(0)->shown());
    EXPECT_EQ(capling.impl->locus_count(), 1u);
    EXPECT_GT(capling.impl->loci().front()->strip().size(), 4u);
    EXPECT_TRUE(calls.empty());
    frames(12);
    keep_picture("puppet_trail");
    frames(12);
    EXPECT_EQ(calls, (std::vector<std::pair<int, double>>{{7, 2.0}}));
    frames(30);
    ASSERT_NE(capling.current_passive(), nullptr);
    EXPECT_EQ(capling.current_passive()->name.view(), "STAND");
    EXPECT_FALSE(capling.impl->accessory(0)->shown());
    frames(60);
    EXPECT_EQ(capling.impl->locus_count(), 0u); // Faded and run out.
}

TEST_F(PuppetScene, AnAccessoryHangsOnItsLocatorOnlyWhileShown)
{
    puppet_t capling(host, 'M', u"enemy\\capling", 1.0f, false);
    capling.set_accessory(3, u"prop\\leaf", false); // No locator for that slot.
    EXPECT_EQ(capling.impl->accessory(3), nullptr);
    capling.set_accessory(0, u"prop\\leaf", false);
    implement_t::accessory_t* leaf = capling.impl->accessory(0);
    ASSERT_NE(leaf, nullptr);
    frames(1);
    EXPECT_FALSE(leaf->shown());
    EXPECT_FALSE(leaf->model()->drawn);

    ASSERT_TRUE(capling.play("ATTACK").started);
    frames(1);
    EXPECT_TRUE(leaf->shown());
    EXPECT_FALSE(leaf->model()->drawn) << "not drawn before an update has placed it";
    frames(1);
    EXPECT_TRUE(leaf->model()->drawn);
    EXPECT_TRUE(leaf->has_transform());
    const auto head = capling.impl->get_locater_at(0);
    const D3DXVECTOR3 at = D3DXVec3TransformCoord({0, 0, 0}, leaf->model()->world_matrix());
    EXPECT_GT(D3DXVec3Length(at - head->position()), 0.1f); // Moved along the head's own axes.

    // Hidden with the puppet, and shown again when it comes back.
    auto hidden = capling.add_shared_value(0);
    frames(1);
    EXPECT_FALSE(leaf->shown());
    hidden.reset();
    frames(1);
    EXPECT_TRUE(leaf->shown());

    const auto copy = std::shared_ptr<implement_t>(capling.impl)->clone();
    EXPECT_EQ(copy, nullptr); // A model cannot be copied.
    capling.set_accessory(0, u"", false);
    EXPECT_EQ(capling.impl->accessory(0), nullptr);
}

TEST_F(PuppetScene, AnAccessoryMotionThatCannotStartIsLoggedByItsNameAndTheFollowUpTried)
{
    puppet_t capling(host, 'M', u"enemy\\capling", 1.0f, false);
    capling.set_accessory(0, u"prop\\leaf", false);
    implement_t::accessory_t* leaf = capling.impl->accessory(0);
    ASSERT_NE(leaf, nullptr);
    ASSERT_NE(leaf->model(), nullptr);
    std::vector<std::u16string> lines;
    const auto before = SetLogMirror([&](std::u16string_view text) {
        if (text.find(u"SetAnimation") != text.npos)
            lines.emplace_back(text.substr(0, text.find_first_of(u"\r\n")));
    });
    leaf->animate("SWAY", "SPIN");
    SetLogMirror(before);
    const std::u16string name = leaf->model()->object()->name().empty()
                                    ? u"(no name)"
                                    : leaf->model()->object()->name();
    const std::u16string fail = to_wide(GetHResultText(E_FAIL));
    EXPECT_EQ(lines, (std::vector<std::u16string>{
                         u"D3DObject::SetAnimation: " + fail + u" \"" + name + u":SWAY\"",
                         u"D3DObject::SetAnimation: " + fail + u" \"" + name + u":SPIN\""}));
    EXPECT_EQ(leaf->model()->object()->event_callback, nullptr) << "stopped after the follow-up";
}

TEST_F(PuppetScene, AModelTurnsTowardsItsFacingAndStopsOnIt)
{
    puppet_t capling(host, 'M', u"enemy\\capling", 1.0f, false);
    frames(1);
    capling.body().facing = std::numbers::pi_v<float> / 2;
    frames(1);
    const float turned = capling.body().shown_facing();
    EXPECT_GT(turned, 0.1f);
    EXPECT_LT(turned, 0.5f);
    frames(120);
    EXPECT_EQ(capling.body().shown_facing(), capling.body().facing);
    capling.body().facing = 0;
    capling.body().snap_facing();
    frames(1);
    EXPECT_EQ(capling.body().shown_facing(), 0.0f);
}

TEST_F(PuppetScene, TrailTexturesAreSharedWhateverTheirLetterCase)
{
    const auto texture = locus_texture(u"battle\\locus_leaf");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(locus_texture(u"BATTLE\\Locus_Leaf"), texture);
    EXPECT_EQ(locus_texture(u"battle\\no_such_trail"), nullptr);
}

TEST_F(PuppetScene, TrailTexturesHaveMipLevelsOnlyWhileTheSettingIsOn)
{
    for (const int mip_map : {1, 0}) {
        AppSettings.MipMap = mip_map;
        const auto texture = locus_texture(u"battle\\locus_leaf");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->texture->levels(), mip_map ? puppet_mip_levels : 1u);
    }
}

TEST_F(PuppetScene, AnEffectBodyGoesWhileThePuppetIsNearlyTransparentAndComesBack)
{
    const support::effects_cleared_t cleared;
    puppet_t glow(host, u".EFFECT_1", 1.0f, effect_body_t{372, true, 0, 0, 1.0f});
    const auto& body = dynamic_cast<const effect_t&>(glow.body());
    EXPECT_EQ(glow.impl->player(), nullptr); // It plays nothing of its own.
    frames(1);
    EXPECT_NE(body.live_effect(), nullptr);
    const auto faint = glow.add_shared_value(16 / 255.0);
    frames(1);
    EXPECT_EQ(glow.impl->alpha_byte, 16);
    EXPECT_EQ(body.live_effect(), nullptr);
    *faint = 17 / 255.0;
    frames(1);
    EXPECT_NE(body.live_effect(), nullptr);
}

TEST_F(PuppetScene, TurningChangesTheVariantAndTheMirror)
{
    puppet_t maren(host, 'S', u"maren", 1.0f, false);
    frames(1);
    const auto& sprite = dynamic_cast<const sprite_t&>(maren.body());
    struct case_t {
        float degrees;
        const char* animation;
        bool mirrored;
    };
    // Seen from the front when it faces the camera, its back turned when it faces away; the two
    // pictures are drawn mirrored for the other side.
    for (const case_t& c : {case_t{180, "STAND_1", false}, {135, "STAND_1", true},
                            {225, "STAND_1", false}, {45, "STAND_3", true},
                            {315, "STAND_3", false}}) {
        maren.body().facing = D3DXToRadian(c.degrees);
        frames(1);
        EXPECT_EQ(sprite.image()->animationName, c.animation) << c.degrees;
        EXPECT_EQ(maren.body().mirror(), c.mirrored) << c.degrees;
        EXPECT_EQ(bool(sprite.image()->flags & SpriteFlags::kMirrorX), c.mirrored);
    }
    maren.set_mirror(true);
    maren.set_mirror(true);
    EXPECT_TRUE(maren.body().mirror());
}

TEST_F(PuppetScene, AStoppedPictureTurnsTooAndStaysStopped)
{
    puppet_t maren(host, 'S', u"maren", 1.0f, false);
    frames(1);
    auto& sprite = dynamic_cast<sprite_t&>(maren.body());
    maren.body().facing = D3DXToRadian(180.0f);
    frames(1);
    ASSERT_EQ(sprite.image()->animationName, "STAND_1");
    sprite.stop_motion();
    maren.body().facing = D3DXToRadian(315.0f);
    frames(1);
    EXPECT_EQ(sprite.image()->animationName, "STAND_3") << "it shows its back at once";
    EXPECT_FALSE(sprite.image()->flags & SpriteFlags::kPlaying) << "and does not start moving";
    ASSERT_TRUE(sprite.loop_motion(string_t("STAND"), 0, false));
    maren.body().facing = D3DXToRadian(180.0f);
    frames(1);
    EXPECT_EQ(sprite.image()->animationName, "STAND_1");
    EXPECT_TRUE(sprite.image()->flags & SpriteFlags::kPlaying) << "a playing motion plays on";
}

TEST_F(PuppetScene, ARandomLoopPhaseTakesNothingFromTheSharedRandomSource)
{
    puppet_t maren(host, 'S', u"maren", 1.0f, false);
    frames(1);
    auto& sprite = dynamic_cast<sprite_t&>(maren.body());
    const xorshift128_t before = process_xorshift128();
    bool moved_on = false;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(sprite.loop_motion(string_t("STAND"), 0, true));
        const double length = sprite.image()->animation->seconds();
        const double start = sprite.image()->totalTime;
        EXPECT_GE(start, 0.0);
        EXPECT_LE(start, 0.75 * length + 1e-9);
        moved_on = moved_on || start > 0.0;
    }
    EXPECT_TRUE(moved_on) << "some loops start part of the way in";
    EXPECT_TRUE(process_xorshift128() == before) << "effects and scripts draw the same numbers";
}

TEST_F(PuppetScene, ReleasingTheHandleRemovesThePuppet)
{
    auto capling = std::make_unique<puppet_t>(host, 'M', u"enemy\\capling", 1.0f, false);
    std::weak_ptr<implement_t> left = capling->impl;
    resource_list_t kept;
    capling->impl->collect_resources(kept);
    EXPECT_EQ(capling->impl->get_locater_at(4), nullptr);
    EXPECT_EQ(capling->impl->get_locater_at(-1), nullptr);
    const auto head = capling->impl->get_locater_at(0);
    ASSERT_NE(head, nullptr);
    capling->impl->position = {3, 0, 2};
    frames(1);
    EXPECT_GT(head->position().y, 1.0f);
    const auto kept_head = head->clone();
    CModel* model = capling->body().model();
    ASSERT_TRUE(model->draw_hook);
    capling.reset();
    // The model that was kept calls nothing of the puppet any more.
    EXPECT_FALSE(model->draw_hook);
    EXPECT_FALSE(model->object()->event_callback);
    EXPECT_TRUE(left.expired());
    // What it leaves behind lies at the origin.
    EXPECT_EQ(kept_head->position(), D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(kept_head->direction(), D3DXVECTOR3(0, 0, -1));
    EXPECT_EQ(kept_head->scale(), D3DXVECTOR3(1, 1, 1));
    frames(2); // The core's lists drop it without being told.
    kept.clear();
    frames(1);
}

TEST_F(PuppetScene, ShadowFadeAndInversionShowInPictures)
{
    puppet_t maren(host, 'S', u"maren", 3.0f, false);
    puppet_t capling(host, 'M', u"enemy\\capling", 1.0f, false);
    maren.body().facing = std::numbers::pi_v<float>;
    maren.impl->position = {-4, 0, 0};
    capling.impl->position = {4, 0, 0};
    maren.impl->set_shadow({}, 1.2f, 100);
    capling.impl->set_shadow({}, 4, 100);
    frames(3);
    keep_picture("puppet_shadow");
    // The round shadow darkens the floor at each figure's feet, beside them and not far off.
    const auto green = [&](int x, int y) { return pixel(x, y) >> 8 & 0xFF; };
    const auto floor = green(160, 200);
    EXPECT_LT(green(30, 168) + 40, floor);
    EXPECT_LT(green(240, 185) + 40, floor);
    EXPECT_LT(green(5, 200), floor + 3);
    ASSERT_NE(capling.impl->shadow(), nullptr);
    EXPECT_GE(capling.impl->shadow()->copies(), 1);

    const auto fade = maren.add_shared_value(0.4);
    const auto capling_fade = capling.add_shared_value(0.5);
    frames(2);
    keep_picture("puppet_fade");
    EXPECT_EQ(maren.impl->alpha_byte, 102);
    EXPECT_EQ(capling.impl->alpha_byte, 128);
    int stages = 0;
    capling.set_render_callback([&](const render_callback_param_t&) { ++stages; return false; });
    frames(1);
    EXPECT_GT(stages, 0);
    capling.set_render_callback(nullptr);
    *fade = 1.0;
    *capling_fade = 1.0;
    frames(1);
    const D3DCOLOR cloak = pixel(55, 140);
    // Two points of the capling's cap, a spot and its stem; its materials have no texture.
    struct spot_t {
        int x, y;
        D3DCOLOR plain;
    };
    std::vector<spot_t> mushroom{{240, 105, 0}, {290, 100, 0}, {255, 90, 0}, {265, 150, 0}};
    for (spot_t& spot : mushroom)
        spot.plain = pixel(spot.x, spot.y);
    auto inverted = std::make_shared<bool>(true);
    capling.impl->invert_sources.push(inverted);
    maren.impl->invert_sources.push(inverted);
    frames(2);
    keep_picture("puppet_invert_both");
    // The dark blue cloak turns light and warm.
    const D3DCOLOR negative = pixel(55, 140);
    EXPECT_GT((negative >> 16 & 0xFF), (cloak >> 16 & 0xFF) + 100);
    // The untextured model shows the complement of its lit colour.
    for (const spot_t& spot : mushroom) {
        const D3DCOLOR shown = pixel(spot.x, spot.y);
        int off = 0;
        for (const int shift : {16, 8, 0})
            off = std::max(off, std::abs(int(shown >> shift & 0xFF) -
                                         (255 - int(spot.plain >> shift & 0xFF))));
        EXPECT_LE(off, 12) << std::hex << spot.plain << " became " << shown << " at " << std::dec
                           << spot.x << ", " << spot.y;
    }
    EXPECT_TRUE(capling.impl->inverted());
    inverted.reset();
    EXPECT_FALSE(capling.impl->inverted());
}

TEST_F(PuppetScene, AFoggedImageIsVeiledInTheFogsColour)
{
    holder.build_field(
        [](core::field_work_t& field) {
            return field.settings.LoadText(
                "@bg_color 227 197 146 @camera 0 2 0 0 30 34 @fog 10 40 251 241 217");
        },
        core::field_work_t::drawn);
    puppet_t clear(host, 'S', u"maren", 3.0f, false);
    puppet_t fogged(host, 'S', u"maren", 3.0f, false);
    for (puppet_t* figure : {&clear, &fogged})
        figure->body().facing = std::numbers::pi_v<float>;
    clear.impl->position = {-4, 0, 0};
    fogged.impl->position = {4, 0, 0};
    fogged.body().set_fogged(true);
    frames(2);
    keep_picture("puppet_fog");
    // The same cloak, one of them nearly in the fog's cream.
    const D3DCOLOR plain = pixel(55, 140);
    const D3DCOLOR veiled = pixel(265, 140);
    EXPECT_GT((veiled >> 8 & 0xFF), (plain >> 8 & 0xFF) + 60);
}

} // namespace
} // namespace pellmar::puppet
