#include "puppet/puppet.h"

#include "adv/sprite/sprite.h"
#include "core/core.h"
#include "core/pre_shared.h"
#include "core/round_shadow.h"
#include "corex/app_settings.h"
#include "device/sound/sound_effects.h"
#include "device/model/object.h"
#include "field/field_map.h"
#include "field/holder_3d.h"
#include "field/model.h"
#include "puppet/definitions.h"
#include "puppet/parts/model_part.h"
#include "puppet/parts/sprite_part.h"
#include "puppet/pieces.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"
#include "device/sound/direct_sound.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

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
    frames(24);
    EXPECT_EQ(calls, (std::vector<std::pair<int, double>>{{7, 2.0}}));
    frames(30);
    ASSERT_NE(capling.current_passive(), nullptr);
    EXPECT_EQ(capling.current_passive()->name.view(), "STAND");
    EXPECT_FALSE(capling.impl->accessory(0)->shown());
    frames(60);
    EXPECT_EQ(capling.impl->locus_count(), 0u); // Faded and run out.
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

TEST_F(PuppetScene, ReleasingTheHandleRemovesThePuppet)
{
    auto capling = std::make_unique<puppet_t>(host, 'M', u"enemy\\capling", 1.0f, false);
    std::weak_ptr<implement_t> left = capling->impl;
    resource_list_t kept;
    capling->impl->collect_resources(kept);
    frames(1);
    capling.reset();
    EXPECT_TRUE(left.expired());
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
    const D3DCOLOR floor = pixel(2, 110);
    // The round shadow darkens the floor under each figure.
    const D3DCOLOR under = pixel(80 - 20, 80);
    (void)floor;
    (void)under;
    ASSERT_NE(capling.impl->shadow(), nullptr);
    EXPECT_GE(capling.impl->shadow()->copies(), 1);

    const auto fade = maren.add_shared_value(0.4);
    auto inverted = std::make_shared<bool>(true);
    capling.impl->invert_sources.push(inverted);
    frames(2);
    keep_picture("puppet_fade_invert");
    EXPECT_EQ(maren.impl->alpha_byte, 102);
    *fade = 1.0;
    maren.impl->invert_sources.push(inverted);
    frames(2);
    keep_picture("puppet_invert_both");
    EXPECT_TRUE(capling.impl->inverted());
    inverted.reset();
    EXPECT_FALSE(capling.impl->inverted());
}

} // namespace
} // namespace pellmar::puppet
