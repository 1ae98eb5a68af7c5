#include "data/config/bt_config.h"
#include "data/info/drop_tables.h"
#include "data/info/tables.h"
#include "data/item/item_value.h"
#include "data/state/level_state.h"
#include "data/text/text_tables.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace pellmar::info;

class SampleTables : public testing::Test {
protected:
    SampleTables() { reset_tables(); }
    ~SampleTables() override
    {
        EXPECT_EQ(log_.text(), "");
        reset_tables();
    }

private:
    support::sample_files_t sample_;
    support::log_capture_t log_;
};

TEST_F(SampleTables, TheSchemasAgreeWithTheRows)
{
    constexpr std::int32_t amber_ring = 0x04000001;
    constexpr std::int32_t attack = 0x10000001;
    constexpr std::int32_t ember_vault = 0x25000002;

    const unitinf_t& maren = *find_unitinf(member_id::first);
    EXPECT_TRUE(maren.voiced && maren.shows_all_conditions && !maren.scenery);
    EXPECT_EQ(maren.look(), member_id::first);
    EXPECT_TRUE(find_unitinf(1014)->explosive);
    EXPECT_THAT(*find_unitinf(amber_ring)->bonus(0), testing::FieldsAre(stat::magic, true, 0.25f));

    const skillinf_t& skill = *find_skillinf(attack);
    EXPECT_TRUE(skill.basic_attack && skill.hit_tested && skill.attack.physical);
    EXPECT_EQ(skill.attack.miss_percent, 5);
    EXPECT_EQ(skill.relation_mode(), 2);
    EXPECT_TRUE(find_conditioninf(condition_id::sleep)->actor_rests);
    EXPECT_TRUE(passiveinf_equal_range(condition_id::poison).front().curable);

    EXPECT_EQ(find_floorinf_or_serial(ember_vault)->field(), "vault");
    EXPECT_EQ(find_floorinf(2003)->descriptor.word(), 0x04030003);
    EXPECT_EQ(find_floorinf(floor_header_id)->enemy_weights[0], 110);
    EXPECT_TRUE(find_difficultyinf(-2)->party_cannot_fall);
    EXPECT_EQ(find_difficultyinf(2)->level_offset(5, true), 3);
    EXPECT_EQ(valet_race_number(120), 2);
}

TEST_F(SampleTables, EverythingThatIsReferredToExists)
{
    for (const unitinf_t& row : unit_rows()) {
        EXPECT_FALSE(bt_name(row.id).empty()) << std::hex << row.id;
        const bool needs_category = row.is_item() && !row.known;
        EXPECT_TRUE(!needs_category || !bt_name(row.category_id).empty()) << std::hex << row.id;
        if (const masterinf_t* master = find_masterinf(row.id)) {
            for (const skill_entry_t& entry : master->entries) {
                EXPECT_TRUE(entry.skill_id == 0 || find_skillinf(entry.skill_id) ||
                            !passiveinf_equal_range(entry.skill_id).empty());
            }
        }
    }
    for (const conditioninf_t& row : condition_rows()) {
        EXPECT_FALSE(bt_name(row.id).empty()) << std::hex << row.id.get();
        EXPECT_EQ(passiveinf_equal_range(row.id).empty(), row.id == condition_id::rust);
    }
    for (const std::int32_t difficulty : {-2, -1, 0, 1, 2}) {
        EXPECT_FALSE(bt_text_get(text_table::difficulty, difficulty).empty());
        EXPECT_GT(select_entries(drop_list::items, 1, difficulty).total, 0);
    }
}

TEST_F(SampleTables, LevelsAndCostsRiseToTheTop)
{
    EXPECT_LT(level_exp_threshold(data::player_max_level()), INT32_MAX);
    EXPECT_TRUE(std::ranges::is_sorted(level_rows(), {}, &levelinf_t::threshold));
    EXPECT_TRUE(std::ranges::is_sorted(data::refine_cost_table()));
}

} // namespace
