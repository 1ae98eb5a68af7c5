#include "camp/formula_lines.h"
#include "data/info/tables.h"
#include "support/camp/camp_world.h"
#include "support/platform/project_folders.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using namespace pellmar;
using namespace support;
using info::action_type;
using info::skillinf_t;
using testing::ElementsAre;
using testing::IsEmpty;

const float none = std::nanf("");

text_entries_t formula_texts()
{
    return {{text_table::menu,
             {{0x122, {"Lv"}},
              {0x125, {"MP"}},
              {0x126, {"MaxHP"}},
              {0x127, {"HP"}},
              {0x128, {"Atk"}},
              {0x129, {"Def"}},
              {0x12a, {"Mag"}}}}};
}

skillinf_t row(std::int32_t id, action_type type, float multiplier, float addend = 0,
               float outer = 1)
{
    skillinf_t row{.id = id, .type = type};
    row.reals[0] = multiplier;
    row.reals[1] = addend;
    row.reals[2] = outer;
    row.reals[3] = none;
    return row;
}

skillinf_t magical(skillinf_t row)
{
    row.attack.magical = true;
    return row;
}

skillinf_t repair(float multiplier, std::int32_t sub_kind)
{
    skillinf_t made = row(1, action_type::repair, multiplier);
    made.params[2] = sub_kind;
    return made;
}

std::u16string formula(const skillinf_t& of, bool hide = false, const skillinf_t* skill = nullptr)
{
    return camp::skill_row_formula(skill ? *skill : of, hide, of).str();
}

TEST(FormulaLines, ARowReadsAsItsColouredNameWithItsFigures)
{
    camp_world_t world(formula_texts());
    skillinf_t factor = row(1, action_type::attack, 1.5f);
    factor.attack.shown_as_factor = true;
    skillinf_t killing = row(1, action_type::attack, 1);
    killing.attack.instant_kill = true;
    skillinf_t fixed = row(1, action_type::attack, 1);
    fixed.attack.fixed_damage = true;
    skillinf_t by_level = row(1, action_type::attack, 2);
    by_level.attack.gang_attack = true;
    by_level.attack.magical = true;

    struct case_t {
        skillinf_t row;
        std::u16string_view expected;
    };
    const case_t cases[] = {
        {magical(row(1, action_type::attack, 1.5f, 10)), u"[4020ff]Mag[]x150%+10"},
        {row(1, action_type::attack, 1, 10), u"[ff4020]Atk[]+10"},
        {magical(row(1, action_type::attack, 1, 10)), u"[4020ff]Mag[]x100%+10"},
        {row(1, action_type::attack, 1), u"[ff4020]Atk[]x100%"},
        {row(1, action_type::attack, 0, -5), u"-5"},
        {row(1, action_type::attack, 1, 0, 1.2f), u"([ff4020]Atk[]x100%)x120%"},
        {row(1, action_type::attack, 2, none, none), u"[ff4020]Atk[]x200%"},
        {row(1, action_type::attack, 0.125f, 2.5f), u"[ff4020]Atk[]x12%+2.5"},
        {factor, u"[ff4020]Atk[]x1.5"},
        {by_level, u"[3f7f3f]Lv[]x200%"},
        {killing, u""},
        {fixed, u""},
        {repair(1, 3), u"[3f7f3f]Def[]x100%"},
        {repair(0.5f, 4), u"[4020ff]Mag[]x50%"},
        {repair(1, 5), u""},
        {row(1, action_type::condition, 1), u""},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(formula(c.row), c.expected);
}

TEST(FormulaLines, HiddenNumbersLeaveTheNameAtOneHundredPercent)
{
    camp_world_t world(formula_texts());
    skillinf_t factor = row(1, action_type::attack, 1.5f, 7, 2);
    EXPECT_EQ(formula(factor, true), u"[ff4020]Atk[]x100%");
    factor.attack.shown_as_factor = true;
    EXPECT_EQ(formula(factor, true), u"[ff4020]Atk[]x1");
}

TEST(FormulaLines, ASkillThatCostsMpPutsItsPrefixBeforeEveryFormula)
{
    camp_world_t world(formula_texts());
    skillinf_t skill = row(1, action_type::attack, 1);
    skill.attack.times_mp = true;
    EXPECT_EQ(formula(repair(2, 1), false, &skill), u"[037251]MP[]x[3f7f3f]HP[]x200%");
}

TEST(FormulaLines, TheLanguageWritesItsOwnTimesSign)
{
    text_entries_t texts = formula_texts();
    texts[text_table::menu][358] = {" × "};
    camp_world_t world(texts);
    skillinf_t skill = row(1, action_type::attack, 1);
    skill.attack.times_mp = true;
    EXPECT_EQ(formula(row(1, action_type::attack, 1, 0, 1.2f)),
              u"([ff4020]Atk[] × 100%) × 120%");
    EXPECT_EQ(formula(repair(2, 1), false, &skill), u"[037251]MP[] × [3f7f3f]HP[] × 200%");
}

/// The sample's own battle menu texts of one language, by number: the first variant of each.
text_entries_t sample_menu_texts(const std::string& folder)
{
    std::ifstream in(support::source_folder() / "sample" / folder / "btText/menu.json",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, true, true);
    text_entries_t texts;
    for (const auto& [number, value] : document.at("=text.menu").items())
        texts[text_table::menu][std::stoi(number)] = {
            value.is_array() ? value.at(0).get<std::string>() : value.get<std::string>()};
    return texts;
}

TEST(FormulaLines, TheSampleFormulasWriteTheTimesSignAsEachLanguageWritesIt)
{
    struct case_t {
        std::string folder;
        std::u16string strength;
        std::u16string magic;
    };
    const case_t cases[] = {
        {"tagged", u"[ff4020]Strength[]x100%", u"[4020ff]Magic[]x125%+3"},
        {"languages/ja/tagged", u"[ff4020]ちから[]×100%", u"[4020ff]魔力[]×125%+3"},
    };
    for (const case_t& c : cases) {
        camp_world_t world(sample_menu_texts(c.folder));
        EXPECT_EQ(formula(row(1, action_type::attack, 1)), c.strength) << c.folder;
        EXPECT_EQ(formula(magical(row(1, action_type::attack, 1.25f, 3))), c.magic) << c.folder;
    }
}

class FormulaSkills : public testing::Test {
protected:
    static constexpr std::int32_t skill_id = 0x10000100;
    static constexpr std::int32_t nested_id = 0x10000200;

    /// The skill's own row, then its further rows in their sequence.
    void make_skill(std::int32_t id, skillinf_t head, std::vector<skillinf_t> further)
    {
        head.id = id;
        std::vector<skillinf_t> rows = {head};
        for (std::size_t i = 0; i < further.size(); ++i) {
            further[i].id = id | info::extra_rows_bit;
            further[i].sequence = static_cast<std::int32_t>(i);
            rows.push_back(further[i]);
        }
        world.add_skills(rows);
    }

    std::vector<std::u16string> lines(std::int32_t id = skill_id, bool hide = false)
    {
        std::vector<std::u16string> texts;
        for (const wstring_t& line : camp::skill_formula_lines(*info::find_skillinf(id), hide))
            texts.push_back(line.str());
        return texts;
    }

    camp_world_t world{formula_texts()};
    const skillinf_t plain = row(0, action_type::attack, 1);
    const skillinf_t strong = row(0, action_type::attack, 2);
    const skillinf_t nothing = row(0, action_type::condition, 1);
};

TEST_F(FormulaSkills, EqualFormulasInARowMakeOneLineWithTheirCount)
{
    skillinf_t twice = plain;
    twice.double_use = true;
    twice.basic_attack = true;
    make_skill(skill_id, twice, {plain, plain});
    EXPECT_THAT(lines(), ElementsAre(u"([ff4020]Atk[]x100%)x6"));
}

TEST_F(FormulaSkills, OnlyADifferentFormulaSeparatesEqualOnes)
{
    make_skill(skill_id, plain, {strong, plain, nothing, plain});
    EXPECT_THAT(lines(), ElementsAre(u"[ff4020]Atk[]x100%", u"[ff4020]Atk[]x200%",
                                     u"([ff4020]Atk[]x100%)x2"));
}

TEST_F(FormulaSkills, RowsWithoutTextAddNoLine)
{
    make_skill(skill_id, nothing, {nothing});
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(FormulaSkills, AHandOverListsTheRowsOfTheSkillItNamesButGoesNoDeeper)
{
    skillinf_t handover = row(0, action_type::handover, 1);
    handover.params[0] = nested_id;
    skillinf_t back = row(0, action_type::ensuite, 1);
    back.params[0] = skill_id;
    skillinf_t missing = handover;
    missing.params[0] = 0x10000999;
    make_skill(nested_id, strong, {back, strong});
    make_skill(skill_id, plain, {handover, missing, plain});
    EXPECT_THAT(lines(), ElementsAre(u"[ff4020]Atk[]x100%", u"([ff4020]Atk[]x200%)x2",
                                     u"[ff4020]Atk[]x100%"));
}

} // namespace
