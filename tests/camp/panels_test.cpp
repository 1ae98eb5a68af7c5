// The captions, the white flash and the party status panel, and the command menu with its
// panels as they are drawn.

#include "camp/captions.h"
#include "camp/facilities.h"
#include "camp/solid_flash.h"
#include "camp/status_viewer.h"
#include "corex/app_settings.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "support/camp/visit_rig.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"
#include "ui/widget/panels.h"

#include <algorithm>

namespace pellmar::camp::testing {
namespace {

class Captions : public CampTest {
protected:
    Captions()
    {
        open(std::make_shared<barn_t>());
        captions = std::dynamic_pointer_cast<captions_t>(current_captions());
    }

    /// Where each caption text stands, relative to the top right corner.
    std::vector<D3DXVECTOR2> places() const
    {
        std::vector<D3DXVECTOR2> found;
        for (const auto& node : captions->caption_nodes)
            found.push_back(static_cast<widget::font_text_t*>(node.get())->position());
        return found;
    }

    std::shared_ptr<captions_t> captions;
};

TEST_F(Captions, OneLineSitsOnABandBelowTheTopEdge)
{
    ASSERT_NE(captions, nullptr);
    const auto owner = std::make_shared<int>(0);
    captions->set_captions(u"Coins 5", owner, true);
    ASSERT_NE(captions->band, nullptr);
    EXPECT_EQ(captions->band->rect().top, -22.0f);
    EXPECT_EQ(captions->band->rect().bottom, 7.0f);
    ASSERT_EQ(places().size(), 1u);
    EXPECT_EQ(places()[0].y, 0.0f);
    EXPECT_EQ(places()[0].x, -55.0f);
}

TEST_F(Captions, RowsLieSideBySideLeftwardsAndEmptyCellsTakeNoRoom)
{
    const auto owner = std::make_shared<int>(0);
    captions->set_captions(
        caption_map_t{{0, {{u"a", 50, -1}, {u"b", 100, 1}}}, {2, {{u"c", 0, 1}, {u"d", 40, 0}}}},
        owner, true);
    EXPECT_EQ(captions->band->rect().top, -42.0f);
    EXPECT_EQ(captions->band->rect().bottom, 27.0f);
    const std::vector<D3DXVECTOR2> found = places();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].x, -55.0f);  // "b", anchored at its right edge
    EXPECT_EQ(found[1].x, -205.0f); // "a", at its left edge after "b"'s 100
    EXPECT_EQ(found[0].y, -20.0f);
    EXPECT_EQ(found[2].x, -75.0f); // "d", centred in its 40
    EXPECT_EQ(found[2].y, 0.0f);   // the third row: rows are numbered, not counted
}

TEST_F(Captions, TheNewestLiveSetShowsAndAReplacingSetHidesTheOlderForGood)
{
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    captions->set_captions(u"first", first, false);
    captions->set_captions(u"second", second, false);
    EXPECT_EQ(static_cast<widget::font_text_t*>(captions->caption_nodes[0].get())->text().view(),
              u"second");
    second.reset();
    frame();
    EXPECT_EQ(static_cast<widget::font_text_t*>(captions->caption_nodes[0].get())->text().view(),
              u"first");

    auto replacing = std::make_shared<int>(0);
    captions->set_captions(u"replacing", replacing, true);
    replacing.reset();
    frame();
    EXPECT_FALSE(captions->is_attached());
    EXPECT_NE(current_captions(), captions);
}

class Flash : public CampTest {};

TEST_F(Flash, FadesOverHalfASecondOfRunningTimeAndThenGoes)
{
    open(std::make_shared<storage_t>());
    std::weak_ptr<solid_flash_t> flash = make_solid_flash(*camp());
    ASSERT_FALSE(flash.expired());
    EXPECT_EQ(flash.lock()->alpha(), 255u);
    frames(15);
    EXPECT_NEAR(static_cast<double>(flash.lock()->alpha()), 127.0, 1.0);
    frames(16);
    EXPECT_TRUE(flash.expired());
}

TEST_F(Flash, NeverDrawsBelowNothing)
{
    open(std::make_shared<storage_t>());
    const auto flash = make_solid_flash(*camp());
    flash->elapsed = 0.7;
    EXPECT_EQ(flash->alpha(), 0u);
}

class StatusPanel : public CampTest {
protected:
    StatusPanel() { data::set_ivalue(data::ivalue::active_player, 20); }

    std::shared_ptr<status_viewer_t> panel()
    {
        open(std::make_shared<storage_t>());
        return camp()->status_viewer;
    }

    /// The top of a block's name line.
    static float name_y(const status_viewer_t::player_block_t& block)
    {
        return static_cast<widget::font_text_t*>(block.built.at(0).get())->position().y;
    }
};

TEST_F(StatusPanel, TheActivePlayersBlockComesFirst)
{
    const auto viewer = panel();
    EXPECT_EQ(name_y(viewer->blocks[1]), 57.0f);
    EXPECT_EQ(name_y(viewer->blocks[0]), 237.0f);
}

TEST_F(StatusPanel, ARemarkUnderlinesItsRowWhileItsTokenLives)
{
    const auto viewer = panel();
    const std::size_t plain = viewer->blocks[0].built.size();
    auto remark = viewer->remark(2);
    EXPECT_EQ(viewer->blocks[0].remarked_row, 2);
    EXPECT_EQ(viewer->blocks[0].built.size(), plain + 1);
    remark.reset();
    EXPECT_EQ(viewer->blocks[0].remarked_row, 4);
    EXPECT_EQ(viewer->blocks[0].built.size(), plain);
}

TEST_F(StatusPanel, TwoScriptFlagsMakeThePanelTaller)
{
    data::set_ivalue(data::ivalue::first_panel_extra, 1);
    data::set_ivalue(data::ivalue::second_panel_extra, 1);
    open(std::make_shared<storage_t>());
    frames(1);
    // The frame box is the panel's first node after its root.
    const auto& frame_box =
        *static_cast<widget::frame_box_t*>(camp()->status_viewer->kept.at(1).get());
    EXPECT_EQ(frame_box.rect().bottom - frame_box.rect().top, 420.0f);
}

/// Trying an item on raises the second value by 3 and lowers the fourth by 1.
class trial_io_t : public fake_io_t {
public:
    status_sheet_t get_status_sheet(std::int32_t member, const equipment_trial_t& trial) const override
    {
        status_sheet_t sheet = fake_io_t::get_status_sheet(member, trial);
        if (trial.item && trial.put_on)
            sheet.changes = {0, 3, 0, -1};
        return sheet;
    }
};

/// The texts of a block without a remark, in the order they were placed.
std::vector<std::u16string> block_texts(const status_viewer_t::player_block_t& block)
{
    std::vector<std::u16string> texts;
    for (const auto& node : block.built)
        texts.push_back(static_cast<widget::font_text_t*>(node.get())->text().str());
    return texts;
}

bool has_text_starting(const std::vector<std::u16string>& texts, std::u16string_view start)
{
    return std::ranges::any_of(texts, [&](const auto& text) { return text.starts_with(start); });
}

TEST_F(StatusPanel, APreviewColoursOnlyTheChangedRowsAndGoesOnTheStepAfterItsToken)
{
    open(std::make_shared<storage_t>(), std::make_shared<trial_io_t>());
    status_viewer_t& viewer = *camp()->status_viewer;
    const std::size_t plain = viewer.blocks[0].built.size();
    const std::size_t other_plain = viewer.blocks[1].built.size();
    const data::item_t item{};
    auto token = viewer.preview({{10, {&item, 1, 1}}, {20, {&item, 1, 0}}});
    const auto texts = block_texts(viewer.blocks[0]);
    EXPECT_EQ(texts.size(), plain + 4) << "an arrow and a new value for each changed row only";
    EXPECT_TRUE(has_text_starting(texts, u"[ff6ab5ff]")) << "the colour is printed with its alpha";
    EXPECT_TRUE(has_text_starting(texts, u"[ffff796a]"));
    EXPECT_EQ(viewer.blocks[1].built.size(), other_plain) << "an entry of mode 0 previews nothing";

    token.reset();
    EXPECT_EQ(viewer.blocks[0].built.size(), plain + 4) << "until the next step";
    frames(1);
    EXPECT_EQ(viewer.blocks[0].built.size(), plain);
}

struct screen_t {
    int width;
    int height;
};

class CampScreen : public CampTest, public ::testing::WithParamInterface<screen_t> {
protected:
    CampScreen() : CampTest(GetParam().width, GetParam().height) {}
};

TEST_P(CampScreen, TheCommandMenuWithItsPanels)
{
    data::set_ivalue(data::ivalue::active_player, 10);
    data::set_ivalue(data::ivalue::money, 1200);
    open(std::make_shared<storage_t>(), make_visit_io());
    frames(30);
    save("camp_storage_" + std::to_string(GetParam().width) + "x" +
         std::to_string(GetParam().height));
    // The menu lies at the left, the panel at the right and the captions at the top right, with
    // nothing between them.
    const auto& view = AppSettings.view_rect;
    const double scale = AppSettings.display_scale;
    const auto pixel = [&](float x, float y) {
        return graphics.pixel(static_cast<int>(view.left + x * scale),
                              static_cast<int>(view.top + y * scale));
    };
    constexpr D3DCOLOR black = 0xFF000000;
    EXPECT_NE(pixel(1100, 300), black);
    EXPECT_NE(pixel(120, 150), black);
    EXPECT_NE(pixel(1200, 60), black);
    EXPECT_EQ(pixel(640, 300), black);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CampScreen,
                         ::testing::Values(screen_t{1280, 720}, screen_t{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace pellmar::camp::testing
