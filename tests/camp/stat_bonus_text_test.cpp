#include "camp/stat_bonus_text.h"
#include "data/item/item.h"
#include "support/camp/camp_world.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace support;
using info::passiveinf_t;

text_entries_t bonus_texts()
{
    return {{text_table::menu,
             {{0x127, {"HP"}},
              {0x128, {"AT"}},
              {0x129, {"DF"}},
              {0x12a, {"MG"}},
              {0x12b, {"Both"}},
              {0x12c, {"Spirit"}},
              {0x12d, {"Ends"}},
              {0x12e, {"All"}},
              {0xd9, {":"}}}},
            {text_table::damage_category, {{0, {"Cut"}}, {1, {"Heat"}}, {2, {"Cold"}}}}};
}

/// A descriptor of a bonus on `stat`, flat or as a rate.
constexpr std::uint32_t bonus(std::uint32_t stat, bool rate)
{
    return 8 | (rate ? 4 : 0) | stat;
}

struct resist_t {
    std::int32_t category;
    float rate;
    std::int32_t counted = 1;
};

struct case_t {
    std::vector<std::pair<std::uint32_t, float>> bonuses;
    std::vector<resist_t> resists;
    std::u16string_view expected;
};

class StatBonusText : public testing::Test {
protected:
    /// One armour for each case, with the case's bonuses and resistances.
    void make_items(std::span<const case_t> cases)
    {
        std::vector<info::unitinf_t> units;
        std::vector<passiveinf_t> passives;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::int32_t id = first_id + static_cast<std::int32_t>(i);
            info::unitinf_t row{.id = id, .kind = info::unit_kind::armour};
            for (std::size_t k = 0; k < cases[i].bonuses.size(); ++k) {
                row.bonus_descriptors |= cases[i].bonuses[k].first << (4 * k);
                row.bonus_values[k] = cases[i].bonuses[k].second;
            }
            units.push_back(row);
            for (const resist_t& resist : cases[i].resists)
                passives.push_back({.owner_id = id,
                                    .kind = info::passive::element_resist,
                                    .subject = resist.category,
                                    .arg_a = resist.counted,
                                    .rate = resist.rate});
        }
        world.add_units(units);
        world.set_passives(passives);
    }

    std::u16string text_of(std::size_t i)
    {
        const data::item_t item(*info::find_unitinf(first_id + static_cast<std::int32_t>(i)));
        return camp::item_stat_bonus_text(item).str();
    }

    static constexpr std::int32_t first_id = 0x03000100;
    camp_world_t world{bonus_texts()};
};

TEST_F(StatBonusText, StatisticsAndResistancesAreListedWithTheirSigns)
{
    const case_t cases[] = {
        {{}, {}, u""},
        {{{bonus(0, true), 0.1f}, {bonus(0, false), 5}}, {}, u"HP+10%+5 "},
        {{{bonus(2, false), -3}}, {}, u"DF-3 "},
        {{{bonus(1, true), 0.105f}}, {}, u"AT+10% "},
        {{{bonus(3, false), 0.5f}, {0, 7}}, {}, u""},
        {{{bonus(1, false), 1}, {bonus(1, false), 2}, {bonus(3, true), -0.2f}}, {}, u"AT+3 MG-20% "},
        {{}, {{1, 0.1f}, {1, 0.15f}}, u"Heat:+25% "},
        {{}, {{0, 0.2f}, {2, -0.1f}, {1, 0.5f, 0}}, u"Cut:+20% Cold:-10% "},
        {{{bonus(0, false), 1}}, {{0, 0.2f}, {1, 0.2f}, {2, 0.2f}}, u"HP+1 All:+20% "},
        {{{bonus(0, false), 1}}, {{0, 0.2f}, {1, 0.2f}}, u"HP+1 Both:+20% "},
        {{{bonus(0, false), 1}}, {{1, 0.3f}, {2, 0.3f}}, u"HP+1 Spirit:+30% "},
        {{{bonus(0, false), 1}}, {{0, -0.1f}, {2, -0.1f}}, u"HP+1 Ends:-10% "},
        {{{bonus(0, false), 1}}, {{0, 0.1f}, {1, 0.2f}, {2, 0.3f}},
         u"HP+1 Cut:+10% Heat:+20% Cold:+30% "},
    };
    make_items(cases);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(text_of(i), cases[i].expected) << "case " << i;
}

TEST_F(StatBonusText, MixedSumsAfterTheStatisticsShowEveryValue)
{
    const case_t cases[] = {
        {{{bonus(0, false), 1}}, {{2, 0.2f}}, u"HP+1 Cold:+20% "},
        {{{bonus(0, false), 1}}, {{0, 0.1f}, {1, 0.1f}, {2, 0.05f}},
         u"HP+1 Cut:+10% Heat:+10% Cold:+5% "},
        {{{bonus(0, false), 1}}, {{0, 0.4f}, {1, 0.1f}, {2, 0.1f}},
         u"HP+1 Cut:+40% Heat:+10% Cold:+10% "},
    };
    make_items(cases);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(text_of(i), cases[i].expected) << "case " << i;
}

TEST_F(StatBonusText, ResistancesOfNoKnownCategoryArePassedOver)
{
    const case_t cases[] = {
        {{}, {{3, 0.5f}, {-1, 0.5f}, {0x7fffffff, 0.5f}}, u""},
        {{}, {{3, 0.5f}, {1, 0.1f}}, u"Heat:+10% "},
    };
    make_items(cases);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(text_of(i), cases[i].expected) << "case " << i;
}

} // namespace
