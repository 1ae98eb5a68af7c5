#include "data/config/bt_config.h"
#include "data/info/drop_tables.h"
#include "data/info/tables.h"
#include "data/item/item_value.h"
#include "data/numbered_document.h"
#include "data/state/level_state.h"
#include "data/text/text_tables.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "core/cursor_table.h"
#include "corex/files/data_files.h"

#include <regex>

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

    EXPECT_EQ(find_floorinf_or_serial(ember_vault)->field(), "vault\\vault");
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

TEST_F(SampleTables, TheFloorsLayTrapsThatDoSomething)
{
    // A trap of this kind uses the skill of its own id on whoever steps in.
    constexpr std::int32_t trap_with_skill = 1;
    struct floor_case_t {
        std::int32_t floor;
        std::size_t kinds; ///< Of trap, to draw from at the floor's level.
    };
    for (const auto [floor, kinds] : {floor_case_t{1001, 3}, {1002, 8}, {1003, 12}, {2001, 12},
                                      {2002, 12}}) {
        const floorinf_t& row = *find_floorinf(floor);
        EXPECT_GT(row.traps.max, 0) << floor;
        const weighted_rows_t table = select_entries(drop_list::traps, row.level, 0);
        ASSERT_EQ(table.entries.size(), kinds) << floor;
        for (const weighted_row_t& entry : table.entries) {
            const unitinf_t& trap = *entry.row;
            EXPECT_TRUE(trap.kind == unit_kind::trap && trap.laid_hidden) << trap.id;
            EXPECT_EQ(static_cast<std::int32_t>(trap.trap), trap_with_skill) << trap.id;
            EXPECT_NE(find_skillinf(trap.id), nullptr) << trap.id;
            EXPECT_FALSE(skillinf_equal_range(trap.id | extra_rows_bit).empty()) << trap.id;
        }
    }
    // The nest lays none, and the stairs are the one fixed entry everywhere.
    EXPECT_EQ(find_floorinf(2003)->traps.max, 0);
    const std::vector<const unitinf_t*> fixed = fixed_entries(drop_list::traps, 1, 0);
    ASSERT_EQ(fixed.size(), 1u);
    EXPECT_EQ(fixed[0]->kind, unit_kind::portal);
}

/// The texts of "btText" by table and id, each a list of variants, in the current language.
std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::string>> game_texts()
{
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::string>> texts;
    const tagged_value_t document = data::load_numbered_document(u"btText");
    for (const tagged_member_t& table : document.members()) {
        for (const tagged_member_t& entry : table.value.members()) {
            auto& variants = texts[{table.key_as_int(), entry.key_as_int()}];
            for (const tagged_value_t& text :
                 entry.value.is_array() ? entry.value.elements() : std::span(&entry.value, 1))
                variants.push_back(text.as_string().value_or(""));
        }
    }
    return texts;
}

/// What a text asks to be filled in with, in order: printf fields, unit and item marks, colours.
std::vector<std::string> placeholders(const std::string& text)
{
    static const std::regex field(R"(%[-+ 0-9]*[sd]|<[a-z0-9]+>|\{%02x\}|\[\])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), field);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

TEST_F(SampleTables, TheLinesThatSkillRowsLogTellOfTheirUnit)
{
    // A message, or traps sown about the floor, log a line about the unit. A number that the log
    // gives to something else (a name that a detection joins into its sentence) would show that
    // instead.
    std::size_t lines = 0;
    for (const std::u16string_view language : {u"", u"ja"}) {
        set_data_language(language);
        reset_text_tables();
        for (const skillinf_t& row : skill_rows()) {
            std::int32_t number = 0;
            if (row.type == action_type::message)
                number = row.params[0];
            else if (row.type == action_type::add_trap_fr)
                number = row.params[1];
            else
                continue;
            const std::u16string line(bt_text_get(text_table::log, number).view());
            EXPECT_NE(line.find(u"<unit>"), std::u16string::npos)
                << "row " << row.id << ", line " << number;
            ++lines;
        }
    }
    set_data_language(u"");
    reset_text_tables();
    EXPECT_GT(lines, 20u);
}

TEST_F(SampleTables, EveryGameTextHasItsJapanese)
{
    const auto english = game_texts();
    set_data_language(u"ja");
    const auto japanese = game_texts();
    set_data_language(u"");

    ASSERT_FALSE(english.empty());
    for (const auto& [key, variants] : english) {
        const auto found = japanese.find(key);
        ASSERT_NE(found, japanese.end()) << "table " << key.first << ", text " << key.second;
        ASSERT_EQ(found->second.size(), variants.size()) << key.first << "/" << key.second;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            const std::string& ja = found->second[i];
            EXPECT_EQ(variants[i].empty(), ja.empty()) << key.first << "/" << key.second;
            EXPECT_EQ(placeholders(variants[i]), placeholders(ja)) << variants[i] << " | " << ja;
            // A name or sentence left in English shows as such on a Japanese screen.
            const bool has_words = std::regex_search(variants[i], std::regex("[A-Za-z]{3}"));
            EXPECT_FALSE(has_words && ja == variants[i]) << ja;
        }
    }
    for (const auto& entry : japanese)
        EXPECT_TRUE(english.contains(entry.first)) << entry.first.first << "/" << entry.first.second;

    // Every item has a name and a description, and the icon of its own category; only goods take
    // the last one, that of everything else.
    for (const unitinf_t& row : unit_rows()) {
        if (!row.is_item())
            continue;
        const auto& names = english.at({static_cast<std::int32_t>(text_table::name), row.id});
        EXPECT_EQ(names.size(), 2u) << std::hex << row.id;
        EXPECT_EQ(item_category(row) == item_category_count, row.kind == unit_kind::goods)
            << std::hex << row.id;
    }
}

TEST_F(SampleTables, TheCursorsAreNamedInJapaneseAndLookAsInEnglish)
{
    const auto records_in = [](std::u16string_view language) {
        set_data_language(language);
        LoadCursorRecords();
        std::vector<cursor_record_t> records = CursorRecords();
        set_data_language(u"");
        LoadCursorRecords();
        return records;
    };
    const std::vector<cursor_record_t> english = records_in(u"");
    const std::vector<cursor_record_t> japanese = records_in(u"ja");
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(japanese.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_NE(japanese[i].display_name(), english[i].display_name()) << i;
        // The same looks, shape by shape: only the names are the language's own.
        for (std::size_t shape = 0; shape < english[i].shapes.size(); ++shape) {
            const cursor_record_t::shape_t& en = english[i].shapes[shape];
            const cursor_record_t::shape_t& ja = japanese[i].shapes[shape];
            EXPECT_EQ(ja.picture_name(), en.picture_name()) << i << "/" << shape;
            EXPECT_EQ(std::pair(ja.hot_x, ja.hot_y), std::pair(en.hot_x, en.hot_y)) << i;
        }
    }
}

TEST_F(SampleTables, TheWordTraderTakesTheWordsThatCreaturesLeave)
{
    // Each kind of creature leaves a word of its own when it is sent home, named in both languages.
    constexpr std::int32_t first_kind_word = 0x08100000;
    for (const unitinf_t& row : unit_rows()) {
        if (row.kind != unit_kind::creature || row.id % 10 != 0)
            continue;
        EXPECT_FALSE(bt_name(first_kind_word | row.id).empty()) << row.id;
        set_data_language(u"ja");
        EXPECT_FALSE(bt_name(first_kind_word | row.id).empty()) << row.id;
        set_data_language(u"");
    }
    // The trader asks words for every good, and the stall still pays coins for them.
    constexpr std::int32_t kind_words = 1;
    std::size_t goods = 0;
    for (const exchangeinf_t& list : exchangeinf_equal_range(kind_words)) {
        for (const std::int32_t id : list.goods) {
            const unitinf_t* record = id != 0 ? find_unitinf(id) : nullptr;
            if (!record)
                continue;
            ++goods;
            EXPECT_GT(data::exchange_price(*record), 0) << std::hex << id;
            EXPECT_GT(data::coin_price(*record), 0) << std::hex << id;
            EXPECT_LT(data::item_price(data::item_t(*record)), 10000) << std::hex << id;
        }
    }
    EXPECT_GT(goods, 0u);
}

TEST_F(SampleTables, LevelsAndCostsRiseToTheTop)
{
    EXPECT_LT(level_exp_threshold(data::player_max_level()), INT32_MAX);
    EXPECT_TRUE(std::ranges::is_sorted(level_rows(), {}, &levelinf_t::threshold));
    EXPECT_TRUE(std::ranges::is_sorted(data::refine_cost_table()));
}

} // namespace

TEST_F(SampleTables, EveryYoukonStepTheBarnOffersCanBeGiven)
{
    // The barn's grid hands youkon over five at a time, so a step that the table of a part names
    // lies on a multiple of five, and so does what a friend can hold.
    constexpr std::int32_t grid_step = 5;
    constexpr std::int32_t youkon_step_names = (0x2c << 24) | (0x01 << 16);
    const std::int32_t limit = btconfig_int(config::entry::valet_youkon_limit, 50);
    EXPECT_EQ(limit % grid_step, 0) << limit;
    std::size_t named = 0;
    for (std::int32_t part = 1; part <= 3; ++part)
        for (std::int32_t step = 1; step <= 0xff; ++step) {
            if (bt_name(youkon_step_names | (part << 8) | step, name_form::description).empty())
                continue;
            ++named;
            EXPECT_EQ(step % grid_step, 0) << "part " << part << ", step " << step;
            EXPECT_LE(step, limit) << "part " << part << ", step " << step;
        }
    EXPECT_GT(named, 0u);
}

TEST_F(SampleTables, ThePolishingBenchSaysWhyItTurnsAThingAway)
{
    // What the bench's step box says instead of steps: nothing known, at the best already, too
    // few coins, and not a weapon. Each is written in both languages.
    for (const std::int32_t message : {117, 118, 114, 168}) {
        EXPECT_FALSE(bt_menu_text(message).empty()) << message;
        set_data_language(u"ja");
        EXPECT_FALSE(bt_menu_text(message).empty()) << message;
        set_data_language(u"");
    }
}
