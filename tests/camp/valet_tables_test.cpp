#include "camp/colour_tags.h"
#include "camp/valet_tables.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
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

text_entries_t table_texts()
{
    return {{text_table::menu, {{0x97, {"Step"}}, {0x9d, {"Part %s"}}, {0x129, {"Two"}}}},
            {text_table::name,
             {{step_id(2, 1), {"", "calm"}},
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

} // namespace
