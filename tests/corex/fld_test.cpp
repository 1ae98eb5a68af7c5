#include "corex/formats/fld.h"

#include "corex/code_page.h"
#include "corex/damaged_data.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

namespace {

struct row_t {
    std::int32_t id;
    std::int32_t value;
};

std::vector<int> values(std::span<const row_t> rows)
{
    std::vector<int> result;
    for (const row_t& row : rows)
        result.push_back(row.value);
    return result;
}

bytes_t table_file(std::string_view magic, std::initializer_list<std::uint32_t> words)
{
    byte_writer_t file;
    file.text(magic);
    file.write_array(words);
    return file.take();
}

class DataTable : public testing::Test {
protected:
    support::log_capture_t log;
    support::test_files_t files;
    pellmar::fld_t<row_t> table{u"btTest"};
};

TEST_F(DataTable, RowsAreSortedBySignedIdAndKeepTheirOrderOtherwise)
{
    files.add_table<row_t>(u"btTest", {{5, 1}, {INT32_MIN, 2}, {9, 3}, {5, 4}, {5, 0}});
    EXPECT_THAT(values(table.rows()), testing::ElementsAre(2, 1, 4, 0, 3));
    EXPECT_THAT(values(table.equal_range(5)), testing::ElementsAre(1, 4, 0));
    EXPECT_EQ(table.find(5)->value, 1);
    EXPECT_EQ(table.from(6).front().id, 9);
    EXPECT_EQ(table.find(6), nullptr);
    EXPECT_EQ(table.find(10), nullptr);
    EXPECT_TRUE(table.equal_range(10).empty());
}

TEST_F(DataTable, RowsArePreparedBeforeTheyAreSorted)
{
    using by_value = decltype([](const row_t& a, const row_t& b) { return a.value < b.value; });
    using negate = decltype([](row_t& row) { row.value = -row.value; });
    files.add(u"data\\bare.dat", table_file("", {1, 10, 2, 20}));
    const pellmar::fld_t<row_t, by_value, negate> bare(u"bare", false);
    EXPECT_THAT(values(bare.rows()), testing::ElementsAre(-20, -10));
}

TEST_F(DataTable, AFileIsTriedOnceUntilTheTablesAreReset)
{
    EXPECT_TRUE(table.empty());
    files.add(u"data\\btTest.dat", table_file("FLD0", {20, 8, 1, 0, 3, 30, 0}));
    EXPECT_TRUE(table.empty());
    EXPECT_THAT(log.lines(), testing::ElementsAre(testing::HasSubstr("): error: ")));

    pellmar::reset_data_tables();
    EXPECT_THAT(values(table.rows()), testing::ElementsAre(30));
    EXPECT_TRUE(log.contains("): warning: "));
}

TEST_F(DataTable, ABadFileIsLoggedAndReadsAsEmpty)
{
    const std::pair<bytes_t, const char*> cases[] = {
        {{}, "no table"},
        {table_file("FLD2", {16, 8, 0}), "no table"},
        {table_file("FLD0", {16}), "header size"},
        {table_file("FLD0", {8, 8, 1}), "header size"},
        {table_file("FLD0", {900, 8, 0}), "header size"},
        {table_file("FLD0", {16, 4, 2, 1, 1}), "element size is 4, not 8"},
        {table_file("FLD0", {16, 8, 0x20000001, 1, 1}), "too short"},
        {table_file("FLD1", {20, 8, 1, 1234, 1, 1}), "checksum"},
    };
    for (const auto& [file, fault] : cases) {
        log.clear();
        files.add(u"data\\btTest.dat", file);
        table.clear();
        EXPECT_TRUE(table.empty());
        EXPECT_THAT(log.lines(), testing::ElementsAre(testing::AllOf(testing::HasSubstr("btTest"),
                                                                     testing::HasSubstr(fault))));
    }
}

TEST_F(DataTable, AnEssentialTableThatCannotBeReadIsReportedForTheGameToEnd)
{
    ForgetDamagedData();
    EXPECT_FALSE(table.empty() && DamagedDataReport()) << "an ordinary table is only logged";

    pellmar::fld_t<row_t> needed{u"btNeeded", true, pellmar::fld_detail::need_t::essential};
    files.add(u"data\\btNeeded.dat", table_file("FLD0", {16, 8, 1, 5, 6}));
    EXPECT_EQ(needed.size(), 1u);
    EXPECT_FALSE(DamagedDataReport());

    files.add(u"data\\btNeeded.dat", bytes_of_text("garbage, no table"));
    needed.clear();
    EXPECT_TRUE(needed.empty());
    ASSERT_TRUE(DamagedDataReport());
    EXPECT_THAT(wide_to_utf8(*DamagedDataReport()), testing::HasSubstr("btNeeded.dat"));
    ForgetDamagedData();
}

} // namespace
