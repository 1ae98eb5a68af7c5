#include "camp/colour_tags.h"
#include "camp/valet_tables.h"
#include "data/valet/valets.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"
#include "support/camp/balloon_rig.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace support;
using namespace camp::text_colour;
using testing::ElementsAre;

constexpr std::int32_t step_id(std::int32_t part, std::int32_t step)
{
    return 0x2C010000 | (part << 8) | step;
}

/// A skill that the slime learns at youriki rank 2.
constexpr std::int32_t second_rank_skill = 0x10000004;

text_entries_t table_texts()
{
    return {{text_table::menu, {{0x97, {"Step"}}, {0x9d, {"Part %s"}}, {0x129, {"Two"}}}},
            {text_table::name,
             {{world::tough, {"Tough"}},
              {second_rank_skill, {"Keen"}},
              {step_id(2, 1), {"", "calm"}},
              {step_id(2, 2), {"", "calmer"}},
              {step_id(2, 3), {"", "calmest"}},
              {step_id(3, 1), {"", "bright"}}}}};
}

class ValetTables : public testing::Test {
protected:
    ValetTables()
    {
        data::add_valet(world::slime);
        data::set_valet_youkon(world::slime, 2, 1);
    }

    /// The step texts with their colours; titles as "title:" and their text.
    std::vector<std::pair<std::u16string, std::uint32_t>> youkon_rows(
        std::int32_t kind, const std::int32_t* additions, std::int32_t change)
    {
        camp::table_balloon_t table;
        camp::build_youkon_table(table, world::slime, kind, additions, change);
        std::vector<std::pair<std::u16string, std::uint32_t>> rows;
        for (const camp::table_row& row : table.rows)
            rows.emplace_back(row.counts ? row.cells.back().text.str()
                                         : u"title:" + row.cells[1].text.str(),
                              row.colour);
        return rows;
    }

    balloon_rig_t rig{table_texts()};
};

TEST_F(ValetTables, AllPartsWithoutAdditionsListTheStepsReached)
{
    using row = std::pair<std::u16string, std::uint32_t>;
    EXPECT_THAT(youkon_rows(4, nullptr, 0),
                ElementsAre(row{u"title:Part Two", green}, row{u"calm", black}));
}

TEST_F(ValetTables, OnePartMarksWhatAChangeWouldGainOrLose)
{
    using row = std::pair<std::u16string, std::uint32_t>;
    EXPECT_THAT(youkon_rows(2, nullptr, -1),
                ElementsAre(row{u"title:Part Two", green}, row{u"calm", black},
                            row{u"calmer", loss}, row{u"calmest", grey}));
    EXPECT_THAT(youkon_rows(2, nullptr, 1),
                ElementsAre(row{u"title:Part Two", green}, row{u"calm", gain},
                            row{u"calmer", grey}, row{u"calmest", grey}));
}

TEST_F(ValetTables, AdditionsColourTheStepsToComeAndTheStepsLost)
{
    using row = std::pair<std::u16string, std::uint32_t>;
    const std::int32_t raised[4] = {0, 0, 1, 1};
    EXPECT_THAT(youkon_rows(4, raised, 1),
                ElementsAre(row{u"title:Part Two", green}, row{u"calm", black},
                            row{u"calmer", gain}, row{u"title:Part ", green},
                            row{u"bright", gain}));
    const std::int32_t lowered[4] = {0, 0, -1, 0};
    EXPECT_THAT(youkon_rows(4, lowered, -1),
                ElementsAre(row{u"title:Part Two", green}, row{u"calm", loss}));
}

TEST_F(ValetTables, AYourikiTableNeedsAValet)
{
    EXPECT_EQ(camp::show_youriki_table(0, 0), nullptr);
    EXPECT_EQ(camp::show_youriki_table(world::hero, 0), nullptr);
    camp::table_balloon_t table;
    camp::build_youriki_table(table, *data::find_valet(world::slime), 0);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_FALSE(table.rows[0].counts);
    EXPECT_GT(table.height, 0);
}

TEST_F(ValetTables, ARankChangeNamesWhatItTeachesAndGreysTheRanksBeyondIt)
{
    using info::open_bound;
    rig.world.files.add_table<info::masterinf_t>(
        u"btMaster", {{.id = world::slime,
                       .entries = {{world::bite, 2, 4},
                                   {world::tough, open_bound, 1},
                                   {second_rank_skill, open_bound, 2}}}});
    set_config(config::entry::youriki_requirement(2), 9);
    const auto rows = [](std::int32_t change) {
        camp::table_balloon_t table;
        camp::build_youriki_table(table, *data::find_valet(world::slime), change);
        std::vector<std::pair<std::u16string, std::u16string>> found;
        for (std::size_t i = 1; i < table.rows.size(); ++i)
            found.emplace_back(table.rows[i].cells[0].text.str(), table.rows[i].cells[1].text.str());
        return found;
    };
    using row = std::pair<std::u16string, std::u16string>;
    const std::u16string grey = camp::colour_prefix(camp::text_colour::grey).str();
    const std::u16string blue = camp::colour_prefix(camp::text_colour::gain).str();
    EXPECT_THAT(rows(0), ElementsAre(row{u"5", grey + u"Tough"}, row{u"9", grey + u"Keen"}))
        << "only the rank lines, each with the points it needs";
    EXPECT_THAT(rows(1), ElementsAre(row{u"5", blue + u"Tough"}, row{u"9", grey + grey + u"Keen"}));
    EXPECT_THAT(rows(2), ElementsAre(row{u"5", blue + u"Tough"}, row{u"9", blue + u"Keen"}));
}

} // namespace
