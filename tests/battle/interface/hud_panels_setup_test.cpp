// The floor number, the caption banners and the HUD set-up.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/hud/hud_setup.h"
#include "battle/interface/hud/party_panel.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "facade_rig.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;
using state = caption_drawer_t::state_t;

class HudSetup : public FacadeTest {
protected:
    ~HudSetup() override { config::bt_config_local().reset(); }

    std::shared_ptr<caption_drawer_t> caption(bool wide = false)
    {
        return pre_shared::make<caption_drawer_t>(*stage, wide);
    }
};

TEST_F(HudSetup, TheSetUpMakesThePlayersPanelsAndReplacesThemTheNextTime)
{
    auto& cockpit = implement().cockpit();
    cockpit.setup_hud(7, 3, {40.0, 2, 80}, {50.0, 5, 100}, 4);
    ASSERT_TRUE(cockpit.player_panel && cockpit.mp_gauge && cockpit.tp_gauge);
    EXPECT_EQ(cockpit.player_panel->hp.shown(), 40);
    EXPECT_EQ(cockpit.mp_gauge->max_mp, 5);
    EXPECT_EQ(cockpit.tp_gauge->shown_tp.shown(), 80);
    const std::weak_ptr<pc_drawer_t> first = cockpit.player_panel;
    cockpit.setup_hud(7, 3, {40.0, 2, 80}, {50.0, 5, 100}, 4);
    run();
    EXPECT_TRUE(first.expired()) << "the old panel is let go";
}

TEST_F(HudSetup, AFloorBelowOneShowsOne)
{
    for (const std::int32_t number : {0, -3})
        EXPECT_EQ(pre_shared::make<floor_drawer_t>(*stage, number, true)->floor, 1);
    EXPECT_EQ(pre_shared::make<floor_drawer_t>(*stage, 12, true)->floor, 12);
}

TEST_F(HudSetup, ACaptionFadesInStaysWhileItsLinkLivesAndFadesOut)
{
    const auto panel = caption();
    panel->push(u"", u"", {}, false);
    EXPECT_EQ(panel->state, state::idle) << "nothing to show";

    auto link_a = std::make_shared<int>(1);
    auto link_b = std::make_shared<int>(2);
    panel->push(u"Mossy Hollow", u"", link_a, false);
    panel->push(u"Lantern Hall", u"", link_b, false);
    EXPECT_EQ(panel->lines[0]->text(), u"Lantern Hall");
    run(15);
    EXPECT_NEAR(panel->group->opacity, 0.5, 1e-9);
    run(20);
    EXPECT_EQ(panel->state, state::showing);
    link_b.reset();
    run();
    EXPECT_EQ(panel->lines[0]->text(), u"Mossy Hollow") << "the one before, without a fade";
    EXPECT_EQ(panel->group->opacity, 1.0);
    link_a.reset();
    run();
    EXPECT_EQ(panel->state, state::fading_out);
    run(40);
    EXPECT_EQ(panel->state, state::idle);
    EXPECT_FALSE(panel->lines[0]) << "its widgets are let go";
}

TEST_F(HudSetup, DroppingATitleLetsGoOnlyItsCaptionsWithoutASubtitle)
{
    const auto panel = caption();
    const auto link = std::make_shared<int>(1);
    panel->push(u"Puddle", u"", link, false);
    panel->push(u"Puddle", u"joins", link, false);
    panel->push(u"Tobin", u"", link, false);
    panel->drop_links(u"Puddle");
    EXPECT_TRUE(panel->entries[0].link.expired());
    EXPECT_FALSE(panel->entries[1].link.expired());
    EXPECT_FALSE(panel->entries[2].link.expired());
}

TEST_F(HudSetup, AWideCaptionsTitleStandsWhereTheLanguageWantsIt)
{
    config::bt_config_local().set(config::local_entry::wide_caption_centre,
                                  config::value_t{0.5f});
    const auto panel = caption(true);
    panel->push(u"Lantern Hall", u"second floor", std::make_shared<int>(0), true);
    EXPECT_EQ(panel->lines[0]->position().x, 320.0f);
    EXPECT_EQ(panel->lines[1]->position().x, 448.0f);
    EXPECT_EQ(panel->lines[1]->size, 18u);
    EXPECT_EQ(panel->group->children.size(), 4u) << "two bands and two lines, nothing under them";

    const auto narrow = caption(false);
    narrow->push(u"Lantern Hall", u"second floor", std::make_shared<int>(0), false);
    EXPECT_EQ(narrow->backdrop[0]->rect().left, -250.0f) << "390 on screen";
    EXPECT_FALSE(narrow->lines[1]) << "one line only";
}

TEST_F(HudSetup, AWideCaptionVanishesAtOnceWhenItsLinkGoes)
{
    const auto panel = caption(true);
    auto link = std::make_shared<int>(1);
    panel->push(u"Victory", u"", link, true);
    panel->group->opacity = 1.0; // as the cockpit shows a wide caption
    run();
    EXPECT_EQ(panel->state, state::showing);
    link.reset();
    run();
    EXPECT_EQ(panel->state, state::idle);
    EXPECT_EQ(panel->group->opacity, 0.0);
}

} // namespace
} // namespace pellmar::Interface
