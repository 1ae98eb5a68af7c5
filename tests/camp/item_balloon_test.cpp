#include "camp/item_balloon.h"
#include "camp/plain_balloons.h"
#include "camp/skill_balloon.h"
#include "corex/code_page.h"
#include "corex/text_pattern.h"
#include "data/info/tables.h"
#include "data/item/item.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "support/camp/balloon_rig.h"
#include "support/camp/camp_rig.h"
#include "support/platform/project_folders.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace pellmar;
using namespace support;
using testing::ElementsAre;

constexpr std::int32_t tobin = 20;

text_entries_t item_texts()
{
    return {{text_table::menu,
             {{0xd2, {"stacks of %d"}},
              {0xd4, {"%d (%d%s%d)"}},
              {0xd5, {"%s%d[] (%d%+d) %s%+d[]"}},
              {0xd6, {"Atk "}},
              {0xe2, {"Worth"}},
              {0x57, {"Equip", "Puts it on."}},
              {0x5f, {"Give to %s", "The other one wears it."}},
              {0x63, {"Worn  on  a  finger"}},
              {0xa9, {" +"}},
              {0x8d, {"open to %s"}},
              {0xc4, {"all"}},
              {0x44, {"Note"}},
              {139, {" (keys %s)"}}}},
            {text_table::name,
             {{world::sword, {"Sword", "Sharp."}},
              {world::bun, {"Bun", "Soft."}},
              {world::potion, {"Potion", "Bitter."}},
              {world::ring, {"Ring", "Shiny."}},
              {0x13000001, {"Support", "Helps."}},
              {data::append_owner_id(data::append_id::keen), {"Keen"}},
              {data::append_owner_id(data::append_id::poison), {"Nettle"}},
              {tobin, {"Tobin"}}}}};
}

class ItemBalloon : public testing::Test {
protected:
    data::item_t item(std::int32_t id, data::appraisal state = data::appraisal::as_its_kind)
    {
        return data::item_t(*info::find_unitinf(id), state);
    }

    balloon_rig_t rig{item_texts()};
};

TEST_F(ItemBalloon, AWeaponShowsItsValueAndItsFiguresWithAChangeToCome)
{
    data::item_t sword = item(world::sword, data::appraisal::appraised);
    sword.refine = 2;
    const auto token = camp::make_item_balloon(rig.viewer(), sword, 1, 0x44);
    EXPECT_EQ(rig.text_at(1, 0), u"{01}Sword") << "the refining is told by the figures";
    EXPECT_EQ(rig.text_at(5, 2), u"Sharp.");
    EXPECT_EQ(rig.text_at(1, 81), u"[3f7f3f]Worth");
    EXPECT_EQ(rig.text_at(13, 2), u"Atk [3f7fff]7[] (4+2) [3f7fff]+1[]");
    EXPECT_EQ(rig.text_at(17, 2), u"Note");

    const auto plain = camp::make_item_balloon(rig.viewer(), sword, 0, 0);
    EXPECT_EQ(rig.text_at(13, 2), u"Atk 6 (4+2)");
}

TEST_F(ItemBalloon, ARefinedPieceOnAShortcutNamesItsKey)
{
    // A piece of equipment is registered with its refine value, as its row names it.
    data::item_t sword = item(world::sword, data::appraisal::appraised);
    sword.refine = 2;
    data::set_ivalue(data::ivalue::active_player, 10);
    data::shortcut_table_for_change()[3] = {static_cast<std::uint32_t>(world::sword), 2};
    const auto token = camp::make_item_balloon(rig.viewer(), sword, 1, 0x44);
    EXPECT_EQ(rig.text_at(1, 0), u"{01}Sword (keys 4)");
}

TEST_F(ItemBalloon, TheTitleNamesTheAppendsInFullWithoutTheColourOfAStuckPiece)
{
    data::item_t sword = item(world::sword, data::appraisal::appraised);
    sword.appends = {data::append_id::keen, data::append_id::poison};
    sword.wearer = tobin;
    sword.flags |= data::item_flag::locked;
    ASSERT_TRUE(sword.is_stuck());
    const auto token = camp::make_item_balloon(rig.viewer(), sword, 0, 0);
    EXPECT_EQ(rig.text_at(1, 0), u"{01}Sword (Keen, Nettle)") << "not in red";
}

/// The balloon beside the status viewer, as the camp's command menus show them.
class ItemBalloonBesideStatus : public testing::Test {
protected:
    data::item_t item(std::int32_t id, data::appraisal state = data::appraisal::as_its_kind)
    {
        return data::item_t(*info::find_unitinf(id), state);
    }

    balloon_rig_t rig{item_texts(), true};
};

TEST_F(ItemBalloonBesideStatus, AnItemRowPutsItsItemUpAndARefinePreviewShowsTheRaisedFigures)
{
    data::item_t sword = item(world::sword, data::appraisal::appraised);
    sword.refine = 2;
    const test_item_row_t row(&rig.system(), sword, true, nullptr);
    camp::itemlike_data_t::pieces_t pieces;
    row.describe(pieces, camp::item_data_t::put_on);
    EXPECT_EQ(rig.text_at(1, 0), u"{01}Sword");
    EXPECT_EQ(rig.text_at(13, 2), u"Atk 6 (4+2)");

    camp::itemlike_data_t::pieces_t refined;
    row.describe(refined, -1);
    EXPECT_EQ(rig.text_at(13, 2), u"Atk [3f7fff]7[] (4+2) [3f7fff]+1[]");
}

TEST_F(ItemBalloon, WithoutAStatusViewerARefinePreviewShowsTheItemAsItIs)
{
    // The raised figures come with a member's preview, which needs the status viewer.
    data::item_t sword = item(world::sword, data::appraisal::appraised);
    sword.refine = 2;
    const test_item_row_t row(&rig.system(), sword, true, nullptr);
    camp::itemlike_data_t::pieces_t refined;
    row.describe(refined, -1);
    EXPECT_EQ(rig.text_at(13, 2), u"Atk 6 (4+2)");
}

TEST_F(ItemBalloon, AMissileShowsItsPowerRightAfterTheLabel)
{
    // The label's text carries whatever stands between it and the number.
    info::unitinf_t pebble = *info::find_unitinf(world::sword);
    pebble.kind = info::unit_kind::missile;
    pebble.power = 7.9f;
    const data::item_t thrown(pebble, data::appraisal::appraised);
    const auto token = camp::make_item_balloon(rig.viewer(), thrown, 0, 0);
    EXPECT_EQ(rig.text_at(13, 2), u"Atk 7");
}

TEST_F(ItemBalloon, AnItemNotYetIdentifiedShowsOnlyItsTitleAndTheExtraText)
{
    const auto token =
        camp::make_item_balloon(rig.viewer(), item(world::potion, data::appraisal::unappraised), 0,
                                0x44);
    const auto lines = rig.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].y, 1);
    EXPECT_EQ(lines[1].text, u"Note");
}

TEST_F(ItemBalloon, AStackShowsHowManyMakeOne)
{
    const auto token = camp::make_item_balloon(rig.viewer(), item(world::bun), 0, 0);
    EXPECT_EQ(rig.text_at(5, 2), u"Soft.");
    EXPECT_EQ(rig.text_at(13, 2), u"stacks of 99");
}

TEST_F(ItemBalloon, TheCommandsOnAnItemTellWhatItWouldDo)
{
    const data::item_t ring = item(world::ring, data::appraisal::appraised);
    const auto token = camp::make_command_balloon(rig.viewer(), 0x57, tobin, ring);
    EXPECT_THAT(rig.lines(), ElementsAre(balloon_line_t{1, 0, -1, u"Equip"},
                                         balloon_line_t{5, 0, -1, u"Puts it on."},
                                         balloon_line_t{13, 2, -1, u"Worn on a finger"}));
    const auto other = camp::make_command_balloon(rig.viewer(), 0x44, tobin, ring);
    EXPECT_EQ(rig.text_at(13, 2), u"");
    const auto unknown = camp::make_command_balloon(rig.viewer(), 0x57, tobin, item(world::ring));
    EXPECT_EQ(rig.text_at(13, 2), u"");
    // The command for the other member is titled as its row is, with the name filled in.
    const auto give = camp::make_command_balloon(rig.viewer(), 0x5f, tobin, ring);
    EXPECT_EQ(rig.text_at(1, 0), u"Give to Tobin");
}

TEST(TextPattern, ABadOrMissingPatternLeavesTheTextAlone)
{
    EXPECT_EQ(text_pattern_t(u"a+").replace_all(u"caaab", u"-"), u"c-b");
    EXPECT_EQ(text_pattern_t(u"\\[[^\\]]+\\]").replace_all(u"[00ff00]go[]", u"[x]"), u"[x]go[]");
    EXPECT_FALSE(text_pattern_t(u"(unclosed").valid());
    EXPECT_EQ(text_pattern_t(u"(unclosed").replace_all(u"text", u" "), std::nullopt);
    EXPECT_EQ(text_pattern_t(u"").replace_all(u"text", u" "), std::nullopt);
}

TEST_F(ItemBalloon, ASupportNamesWhomItIsOpenTo)
{
    rig.world.set_passives({{.owner_id = passive_owner::partner,
                             .kind = info::passive::partner_passive,
                             .subject = 0x13000001,
                             .arg_c = 0x7fff},
                            {.owner_id = passive_owner::partner,
                             .kind = info::passive::partner_passive,
                             .subject = 0x13000001,
                             .arg_c = 0}});
    const auto token = camp::make_skill_balloon(rig.viewer(), 0x13000001, nullptr, nullptr);
    EXPECT_THAT(rig.lines(), ElementsAre(balloon_line_t{1, 0, -1, u"Support"},
                                         balloon_line_t{1, 40, -1, u"open to all"},
                                         balloon_line_t{5, 2, -1, u"Helps."}));
}

} // namespace

namespace {

TEST(ItemBalloonLayout, TheFiguresKeepTheirLineUnderTheDescriptionsTwo)
{
    // The description has two lines; a third would run into the figures, which stay where they
    // are, and so the game's own descriptions are kept to two (below).
    text_entries_t texts = item_texts();
    texts[text_table::name][world::sword] = {"Sword", "Sharp./Old./Long."};
    balloon_rig_t rig{texts};
    data::item_t sword(*info::find_unitinf(world::sword), data::appraisal::appraised);
    const auto token = camp::make_item_balloon(rig.viewer(), sword, 0, 0);
    std::int32_t figures_at = -1;
    for (const balloon_line_t& line : rig.lines())
        if (line.text == u"Atk 4 (4+0)")
            figures_at = line.y;
    EXPECT_EQ(figures_at, 13);
}

/// Every item description of the game, in each of its languages.
std::vector<std::pair<std::string, std::string>> sample_item_descriptions()
{
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string folder : {"tagged", "languages/ja/tagged"}) {
        const auto texts = support::source_folder() / "sample" / folder / "btText";
        for (const auto& file : std::filesystem::directory_iterator(texts)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const auto document = nlohmann::json::parse(text.str(), nullptr, true, true);
            for (const auto& [table, entries] : document.items()) {
                if (!entries.is_object())
                    continue;
                for (const auto& [key, value] : entries.items())
                    if (key.starts_with("=item.") && value.is_array() && value.size() >= 2)
                        found.emplace_back(folder + " " + key, value.at(1).get<std::string>());
            }
        }
    }
    return found;
}

TEST(ItemBalloonLayout, EveryDescriptionOfTheGameFitsItsTwoLinesInEachLanguage)
{
    balloon_rig_t rig;
    const auto descriptions = sample_item_descriptions();
    ASSERT_GT(descriptions.size(), 40u);
    for (const auto& [where, description] : descriptions) {
        const auto content = rig.viewer().open_content();
        const std::int32_t below = rig.viewer().add_text_left(
            content, 5, wstring_t(utf8_to_wide(description)), true, false, 2);
        EXPECT_LE(below, 13) << where << " runs into the figures' line";
    }
}

} // namespace
