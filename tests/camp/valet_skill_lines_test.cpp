#include "camp/valet_skill_lines.h"
#include "data/info/tables.h"
#include "data/valet/valets.h"
#include "data/valet/youriki.h"
#include "support/camp/camp_world.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace support;
using info::open_bound;
using info::passive;
using testing::ElementsAre;

namespace skill {
enum : std::int32_t {
    guard = 0x11000002,
    late = 0x10000003,
    fixed = 0x10000004,
    sturdy = 0x11000010, ///< Its detail is a word.
    noted = 0x11000011,  ///< Its detail is a note.
    unknown = 0x11000012,
};
}

text_entries_t skill_texts()
{
    return {{text_table::menu, {{0x69, {"???"}}, {0x151, {"Drain"}}, {0x152, {"Strong"}},
                                {0x10, {"", ", "}}}},
            {text_table::name,
             {{world::bite, {"Bite"}},
              {world::tough, {"Tough"}},
              {skill::guard, {"Guard"}},
              {skill::late, {"Late"}},
              {skill::fixed, {"Fixed"}},
              {skill::sturdy, {"Sturdy", "", "", "sturdy"}},
              {skill::noted, {"Noted", "", "", "@a note"}},
              {skill::unknown, {"Unknown", "", "", "never"}},
              {condition_id::poison, {"Poison"}}}}};
}

class ValetSkillLines : public testing::Test {
protected:
    ValetSkillLines()
    {
        using entry = info::skill_entry_t;
        world.files.add_table<info::masterinf_t>(
            u"btMaster", {{.id = world::slime,
                           .entries = {entry{world::bite, 1, 99}, entry{world::tough, 1, 99},
                                       entry{world::bite, 3, 99}, entry{skill::fixed, open_bound, 1},
                                       entry{skill::fixed, open_bound, 2}, entry{skill::late, 4, 99},
                                       entry{skill::guard, 1, 99}, entry{skill::sturdy, 1, 99},
                                       entry{skill::noted, 1, 99}}}});
        info::skillinf_t passive_skill{};
        passive_skill.basic_attack = true;
        info::skillinf_t tough = passive_skill, guard = passive_skill, bite{};
        tough.id = world::tough;
        guard.id = skill::guard;
        bite.id = world::bite;
        world.add_skills({bite, tough, guard});
        const auto owned = [](passive kind, std::int32_t source, std::int32_t subject = 0) {
            return info::passiveinf_t{
                .owner_id = world::slime, .source_id = source, .kind = kind, .subject = subject};
        };
        info::passiveinf_t excluded = owned(passive::stat_bonus, world::bite);
        excluded.anonymous = true;
        world.set_passives({owned(passive::inflict, 0, condition_id::poison),
                            owned(passive::life_drain, 0),
                            owned(passive::stat_bonus, skill::noted),
                            owned(passive::stat_bonus, skill::sturdy),
                            owned(passive::stat_bonus, skill::unknown), excluded});
        data::add_valet(world::slime);
        data::set_valet_level(world::slime, 2);
    }

    std::vector<std::u16string> texts(std::int32_t level, std::int32_t rank)
    {
        std::vector<std::u16string> out;
        for (const auto& line :
             camp::valet_skill_lines(*data::find_valet(world::slime), level, rank, u"[new]"))
            out.push_back((line.learned ? u"+" : u"-") + line.text.str());
        return out;
    }

    camp_world_t world{skill_texts()};
};

TEST_F(ValetSkillLines, TheWholeListShowsLearnedSkillsByNameAndTheOthersAsPlaceholders)
{
    EXPECT_THAT(texts(2, 0),
                ElementsAre(u"+Bite", u"+Tough(Poison, Drain, sturdy, a note)", u"-???", u"-???",
                            u"-???", u"+Guard(Poison, Drain)", u"+Sturdy", u"+Noted"));
}

TEST_F(ValetSkillLines, WhatAPreviewTeachesIsMarked)
{
    EXPECT_THAT(texts(4, 2),
                ElementsAre(u"+Bite", u"+Tough(Poison, Drain, sturdy, a note)", u"+[new]Fixed",
                            u"+[new]Fixed", u"+[new]Late", u"+Guard(Poison, Drain)", u"+Sturdy",
                            u"+Noted"));
    data::set_valet_youriki_rank(world::slime, 1);
    EXPECT_THAT(texts(2, 1)[2], u"+Fixed");
}

TEST(ValetPassives, ARequirementHidesARowUnlessTheValetHasItFromTheStart)
{
    const info::skill_list_t full = {{{world::bite, 1, 99}}, {{world::tough, 3, 99}},
                                     {{skill::fixed, open_bound, 1}}};
    const auto row = [](std::int32_t source, bool excluding) {
        info::passiveinf_t made{.source_id = source};
        made.anonymous = excluding;
        return made;
    };
    EXPECT_FALSE(camp::passive_hidden_for_valet(full, row(0, false)));
    EXPECT_FALSE(camp::passive_hidden_for_valet(full, row(world::bite, false)));
    EXPECT_TRUE(camp::passive_hidden_for_valet(full, row(world::tough, false)));
    EXPECT_TRUE(camp::passive_hidden_for_valet(full, row(skill::fixed, false)));
    EXPECT_TRUE(camp::passive_hidden_for_valet(full, row(skill::late, false)));
    EXPECT_TRUE(camp::passive_hidden_for_valet(full, row(world::tough, true)));
    EXPECT_FALSE(camp::passive_hidden_for_valet(full, row(skill::late, true)));
}

} // namespace
