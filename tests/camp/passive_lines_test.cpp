#include "camp/passive_lines.h"
#include "data/info/tables.h"
#include "data/item/item.h"
#include "data/passive/passive_table.h"
#include "support/camp/camp_world.h"

#include <gmock/gmock.h>

#include <deque>

namespace {

using namespace pellmar;
using namespace support;
using info::passive;
using info::passiveinf_t;

constexpr std::int32_t blank = static_cast<std::int32_t>(0x80000000);

text_entries_t passive_texts()
{
    auto menu = tagged_menu_texts({0xe3, 0xe4, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xeb, 0xec, 0xed,
                                   0xee, 0xef, 0xf0, 0xf3, 0xf4, 0xf9, 0xfa, 0xff, 0x101});
    const std::pair<std::int32_t, std::string> templates[] = {
        {0xe0, ">"},      {0xe1, ";"},      {0xe5, "fam %s"}, {0xf1, "+%s"},  {0xf2, "-%s"},
        {0xf5, "pa+%s"},  {0xf6, "pa-%s"},  {0xf7, "da+%s"},  {0xf8, "da-%s"}, {0xfb, "ev+%s"},
        {0xfc, "ev-%s"},  {0xfd, "rp+%s"},  {0xfe, "rp-%s"},  {0xda, "any"},  {0xdb, "A"},
        {0xdc, "R"},      {0xde, "mag"},    {0xdf, "phys"},
    };
    for (const auto& [id, text] : templates)
        menu[id] = {text};
    std::vector<std::string> poison(13, "");
    poison[7] = "[3f7f3f]poisons[] foes";
    poison[12] = "resists poison";
    menu[0x10d] = poison;
    std::vector<std::string> sleep(13, "");
    sleep[7] = "lulls";
    menu[0x110] = sleep;
    return {{text_table::menu, menu},
            {text_table::name,
             {{condition_id::sleep, {"Sleep"}}, {world::slime, {"Slime"}},
              {0x21000062, {"Medicine"}}}}};
}

class PassiveLines : public testing::Test {
protected:
    /// Adds a row that applies `count` times.
    PassiveLines& with(passiveinf_t row, unsigned count = 1)
    {
        table.add(rows.emplace_back(row), count);
        return *this;
    }

    std::u16string joined(const data::item_t& item = {})
    {
        return camp::collect_passive_lines(item, table).join().str();
    }

    camp_world_t world{passive_texts()};
    std::deque<passiveinf_t> rows;
    data::passive_table_t table;
};

TEST_F(PassiveLines, AnItemWithoutPassivesHasNoParagraph)
{
    const data::item_t sword(*info::find_unitinf(world::sword));
    EXPECT_TRUE(camp::collect_passive_lines(sword, table).entries().empty());
    EXPECT_EQ(joined(sword), u"");
}

TEST_F(PassiveLines, RepeatedTextsAreCountedWhereTheyFirstCameAndWrittenOutAgain)
{
    with({.kind = passive::strong_hit}, 3);
    EXPECT_EQ(joined(), u"><e7>;<e7>;<e7>");

    with({.kind = passive::life_drain});
    with({.kind = passive::basic_attack, .arg_a = 0xe7, .arg_b = blank, .arg_c = 0});
    const auto lines = camp::collect_passive_lines({}, table);
    ASSERT_EQ(lines.entries().size(), 2u);
    EXPECT_EQ(lines.entries()[0].count, 4u);
    EXPECT_EQ(lines.join().str(), u"><e7>;<e7>;<e7>;<e7>;<e4>");
}

TEST_F(PassiveLines, EachKindTellsItsValuesWithItsOwnTexts)
{
    struct case_t {
        passiveinf_t row;
        std::u16string_view expected;
    };
    using enum passive;
    const case_t cases[] = {
        {{.kind = damage_dealt, .subject = 1, .amount = 0, .rate = 0.25f}, u">+25%"},
        {{.kind = damage_dealt, .subject = 1, .amount = -3, .rate = -0.25f}, u">-25%3"},
        {{.kind = damage_dealt, .subject = 1, .amount = 4, .rate = 0}, u">+4%"},
        {{.kind = damage_dealt, .subject = 1, .amount = 2.5f, .rate = 0.105f}, u">+11%3"},
        {{.kind = damage_dealt, .subject = 1, .amount = -0.4f, .rate = 0.004f}, u""},
        // The half is added in single precision: just under a half rounds up.
        {{.kind = damage_dealt, .subject = 1, .amount = 0.49999997f, .rate = 0}, u">+1%"},
        {{.kind = damage_dealt, .subject = 2, .amount = 5, .rate = 0.5f}, u""},
        {{.kind = evasion, .amount = 2, .rate = -0.1f}, u">ev+A;ev-R"},
        {{.kind = damage_when_afflicted, .subject = blank, .rate = 0.5f}, u">da+any"},
        {{.kind = damage_when_afflicted, .subject = blank, .rate = -0.5f}, u">da-any"},
        {{.kind = damage_when_afflicted, .subject = condition_id::sleep, .rate = 1},
         u">da+Sleep"},
        {{.kind = power_when_afflicted, .subject = condition_id::poison, .rate = 1}, u""},
        {{.kind = power_when_afflicted, .subject = blank, .rate = 0}, u""},
        {{.kind = proximity_aura, .amount = 0, .rate = 0}, u""},
        {{.kind = proximity_aura, .amount = 0, .rate = -0.1f}, u"><ff>"},
        {{.kind = proximity_aura, .amount = -1, .rate = -0.1f}, u""},
        {{.kind = magical_power, .subject = 1, .amount = 3, .rate = -0.1f}, u">+phys;-phys"},
        {{.kind = magical_power, .subject = 0, .rate = 0.2f}, u">+mag"},
        {{.kind = repair_power, .arg_b = 1, .amount = 1}, u">rp+Medicine"},
        {{.kind = repair_power, .arg_b = 0, .rate = -1}, u">rp-"},
        {{.kind = damage_taken, .rate = -0.2f}, u"><f4>"},
        {{.kind = hunger_rate, .arg_a = 1}, u"><ef>"},
        {{.kind = experience_bonus, .amount = -1}, u""},
        {{.kind = trap_chance, .amount = -1}, u"><f9>"},
        {{.kind = family_power, .subject = world::slime, .rate = 0.1f}, u">fam Slime"},
        {{.kind = family_power, .subject = world::slime, .rate = -0.1f}, u""},
        {{.kind = family_power, .subject = world::hero, .rate = 0.1f}, u""},
        {{.kind = sight}, u"><ea>"},
    };
    for (const case_t& c : cases) {
        rows.clear();
        table = {};
        with(c.row);
        EXPECT_EQ(joined(), c.expected) << "kind " << static_cast<int>(c.row.kind);
    }
}

TEST_F(PassiveLines, ConditionsFollowTheirTableAndBacklashesTurnRed)
{
    const std::int32_t poison = condition_id::poison;
    const std::int32_t sleep = condition_id::sleep;
    with({.kind = passive::inflict, .subject = sleep});
    with({.kind = passive::inflict, .subject = poison});
    EXPECT_EQ(joined(), u">[3f7f3f]poisons[] foes;lulls");

    table = {};
    with({.kind = passive::backlash, .subject = poison});
    with({.kind = passive::backlash, .subject = sleep});
    with({.kind = passive::condition_resist, .subject = poison});
    EXPECT_EQ(joined(), u">[ff0000]poisons[] foes;lulls;resists poison");
}

TEST_F(PassiveLines, DistinctRowsOfFamiliesAndBasicAttacksCountOnce)
{
    with({.kind = passive::family_power, .subject = world::slime, .amount = 1}, 3);
    with({.kind = passive::basic_attack, .arg_a = 0xe6, .arg_b = 0xe4}, 2);
    with({.kind = passive::critical});
    EXPECT_EQ(joined(), u">fam Slime;<e6>;<e6>;<e4>");
}

TEST_F(PassiveLines, CursedAndLockedEquipmentSaySo)
{
    data::item_t cursed(*info::find_unitinf(world::cursed_sword));
    EXPECT_EQ(joined(cursed), u"><e3>");
    cursed.set_flag(data::item_flag::locked, true);
    EXPECT_EQ(joined(cursed), u"><e3>;<e8>");
}

TEST_F(PassiveLines, ATemplateThatAsksForOtherArgumentsPrintsThemAsText)
{
    world.set_texts([] {
        auto texts = passive_texts();
        texts[text_table::menu][0xe5] = {"fam %d and %s"};
        return texts;
    }());
    with({.kind = passive::family_power, .subject = world::slime, .amount = 1});
    EXPECT_EQ(joined(), u">fam %d and %s");
}

} // namespace
