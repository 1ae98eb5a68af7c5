#include "corex/files/data_files.h"
#include "corex/formats/fld.h"
#include "data_compiler/commands.h"
#include "data_compiler/source.h"
#include "support/corex/game_files.h"
#include "support/platform/temp_folder.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct drop_t {
    std::int16_t item;
    std::uint16_t chance;
};

struct unit_row_t {
    std::int32_t id;
    char model[6];
    std::uint8_t kind;
    std::uint8_t unused;
    std::uint32_t flags;
    float speed;
    std::int8_t resist[4];
    drop_t drops[2];
    char16_t title[2];
};

constexpr char constants[] = R"({
    "unit": {"maren": 10, "owl": "0x80000000 | (unit.maren + 2 * 3) << 8"},
    "item": {"herb": 7}, // A comment.
    "fire": 2})";

constexpr char schema[] = R"({"size": 36, "unique": true, "fields": [
    {"name": "id", "type": "i32"},
    {"name": "model", "type": "text", "size": 6},
    {"name": "kind", "type": "u8", "values": {"ally": 1, "foe": "'E'"}, "default": "foe"},
    {"name": "flags", "type": "u32", "at": 12, "flags": {"scenery": 1, "flies": "0x20"}},
    {"name": "speed", "type": "f32"},
    {"name": "raw_speed", "type": "u32", "at": 16, "alias": true},
    {"name": "resist", "type": "i8", "count": 4, "default": -1},
    {"name": "drops", "count": 2, "fields": [{"name": "item", "type": "i16", "values": "item"},
                                             {"name": "chance", "type": "u16", "default": 100}]},
    {"name": "title", "type": "wtext", "size": 2}]})";

/// A folder of sources that starts out with the constants and the schema above.
class project_t {
public:
    project_t()
    {
        add("constants/ids.json", constants);
        add("schemas/btUnit.json", schema);
    }

    void add(const std::string& name, std::string_view text) { folder.write("in/" + name, text); }

    /// Compiles, packs and mounts; answers the mistake, if there is one.
    std::string build(const std::string& more_to_pack = {})
    try {
        data_compiler::compile_data(folder / "in", folder / "out");
        const auto list = folder.write("list", (folder / "out").string() + "\n" + more_to_pack);
        data_compiler::pack(list, folder / "bin/game.pak");
        mount_data_folder(folder / "bin");
        return "";
    } catch (const data_compiler::mistake_t& mistake) {
        return mistake.what();
    }

    support::temp_folder_t folder;

private:
    support::test_files_t unmounts_;
};

TEST(DataCompiler, RowsOfSeveralFilesBecomeATableThatTheGameReads)
{
    project_t project;
    project.add("tables/btUnit.json", R"([{"id": "unit.maren", "model": "maren", "kind": "ally",
        "flags": ["scenery", "flies"], "speed": 1.5, "resist": {"fire": 50}, "title": "灯",
        "drops": [{"item": "herb", "chance": 30}]}])");
    project.add(
        "tables/btUnit/foes.json",
        R"([{"id": "unit.owl", "speed": "nan", "resist": [3]}, {"id": 1, "raw_speed": "0x40000000"}])");
    ASSERT_EQ(project.build(), "");

    const pellmar::fld_t<unit_row_t> units(u"btUnit");
    ASSERT_EQ(units.size(), 3u);
    const unit_row_t& maren = *units.find(10);
    EXPECT_STREQ(maren.model, "maren");
    EXPECT_EQ(maren.kind, 1);
    EXPECT_EQ(maren.flags, 0x21u);
    EXPECT_EQ(maren.speed, 1.5f);
    EXPECT_THAT(maren.resist, ElementsAre(-1, -1, 50, -1));
    EXPECT_THAT(maren.drops, ElementsAre(testing::FieldsAre(7, 30), testing::FieldsAre(0, 100)));
    EXPECT_THAT(maren.title, ElementsAre(u'灯', 0));

    const unit_row_t& owl = *units.find(0x80001000);
    EXPECT_EQ(owl.kind, 'E');
    EXPECT_TRUE(std::isnan(owl.speed));
    EXPECT_THAT(owl.resist, ElementsAre(3, -1, -1, -1));
    EXPECT_EQ(units.find(1)->speed, 2.0f);
}

TEST(DataCompiler, TaggedFilesAreMergedInOrder)
{
    project_t project;
    project.add("tagged/btMotion/a.json",
                R"({"z": {"=unit.maren": ["=-fire", "==x", 0.25, null]}})");
    project.add("tagged/btMotion/b.json", R"({"a": true, "z": {"3": "=unit.owl"}})");
    ASSERT_EQ(project.build(), "");

    const auto root = tagged_value_t::load(u"data\\btMotion.dat");
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root.members()[0].key, "z");
    EXPECT_EQ(root["z"]["3"].get_uint(), 0x80001000u);
    std::vector<std::string> texts;
    for (const tagged_value_t& value : root["z"]["10"].elements())
        texts.push_back(*value.as_string());
    EXPECT_THAT(texts, ElementsAre("-2", "=x", "0.25", "null"));
}

TEST(DataCompiler, AMistakeIsReportedWithItsPlace)
{
    struct case_t {
        const char* file;
        const char* text;
        const char* report;
    };
    const char* rows = "tables/btUnit/rows.json";
    const case_t cases[] = {
        {rows, "[{},\n{]", "rows.json: parse error at line 2"},
        {rows, R"([{"id": 1, "id": 2}])", R"("id" stands twice)"},
        {rows, R"([{}, {"id": 4, "hp": 1}])", R"(rows.json: row 2 (4): there is no field "hp")"},
        {rows, R"([{"kind": 256}])", R"(row 1: field "kind": 256 does not fit)"},
        {rows, R"([{"kind": 1.5}])", R"(field "kind": an integer is expected)"},
        {rows, R"([{"flags": "flies |"}])", "is no integer expression"},
        {rows, R"([{"model": "sixsix"}])", R"(field "model": the text takes 7 bytes)"},
        {rows, R"([{"resist": [1, 2, 3, 4, 5]}])", "room for 4"},
        {rows, R"([{"resist": {"4": 1}}])", R"(no element "4")"},
        {rows, R"([{"drops": [{}, {"item": "moss"}]}])",
         R"(field "drops": element 1: field "item": "moss" is no known name)"},
        {rows, R"([{"id": 10}, {"id": "unit.maren"}])",
         R"(row 2 (unit.maren): field "id": the same)"},
        {"tables/btOther.json", "[]", "there is no schemas/btOther.json"},
        {"constants/more.json", R"({"item": {"herb": 8}})", R"("item.herb" is also in)"},
        {"constants/more.json", R"({"a": "b", "b": "a + 1"})", "is defined by itself"},
        {"schemas/b.json", R"({"size": 2, "fields": [{"name": "a", "type": "i32"}]})",
         "take 4 bytes"},
        {"schemas/b.json", R"({"fields": [{"name": "a", "type": "int"}]})",
         R"(b.json: field "a": "int" is no type)"},
        {"schemas/b.json",
         R"({"fields": [{"name": "a", "type": "i32"}, {"name": "b", "type": "u8", "at": 3}]})",
         "end at 4"},
        {"tagged/a.json", R"({"k": [0, "=none"]})", R"(a.json: "k": element 1: "none")"},
        {"tagged/a.json", R"({"10": 1, "=unit.maren": 2})", "already given"},
        {"tagged/BTUNIT.json", "[]", "also comes from"},
    };
    for (const case_t& mistake : cases) {
        project_t project;
        project.add(mistake.file, mistake.text);
        EXPECT_THAT(project.build(), HasSubstr(mistake.report));
    }
}

TEST(DataCompiler, PacksListedFilesUnderTheirNamesOnce)
{
    project_t project;
    const std::string script = project.folder.write("start.lua", "return 1");
    ASSERT_EQ(project.build(script + "\tscript/start.lua\n"), "");
    EXPECT_EQ(LoadTextFile(u"script\\start.lua"), u"return 1");
    EXPECT_THAT(project.build(script + "\tData/btunit.dat\n"), HasSubstr("also comes from"));
}

} // namespace
