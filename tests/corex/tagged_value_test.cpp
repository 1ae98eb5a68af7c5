#include "corex/bytes.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "corex/numbers.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

template <class T>
bytes_t encoded(const T& value)
{
    binary_writer_t writer;
    writer.put(value);
    return writer.finish();
}

template <class T>
tagged_value_t reread(const T& value)
{
    return tagged_value_t::parse(encoded(value));
}

bytes_t nested_document()
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto units = writer.array("units");
        for (const int level : {3, 4}) {
            const auto unit = writer.object();
            writer.put("level", level);
            writer.put_array("empty", std::vector<int>());
        }
    }
    writer.put("name", u"灯");
    writer.put_binary("17th", bytes_of_text("raw"));
    writer.put("name", "second");
    return writer.finish();
}

TEST(TaggedValue, IsStoredAsDocumented)
{
    binary_writer_t writer;
    writer.begin_object();
    writer.put_array("hp", std::array{0, -2});
    writer.put("name", true);
    EXPECT_EQ(writer.finish(),
              (bytes_t{0x1c, 1,   0x17, 4,    'n',  'a',  'm',  'e',  0x09, 0x17,
                       2,    'h', 'p',  0x08, 0x04, 0x14, 0xfe, 0x8b, 0x03, 0x80}));
}

TEST(TaggedValue, NumbersTakeTheNarrowestWidthThatKeepsThem)
{
    const std::pair<std::int64_t, std::size_t> integers[] = {
        {0, 0},     {-1, 1},    {127, 1},       {-128, 1},       {128, 2},       {-129, 2},
        {32767, 2}, {32768, 4}, {INT32_MIN, 4}, {0x80000000, 8}, {INT64_MIN, 8},
    };
    for (const auto& [value, width] : integers) {
        EXPECT_EQ(encoded(value).size(), 1 + width) << value;
        EXPECT_EQ(reread(value).get_int64(), value);
    }
    EXPECT_EQ(encoded(255u).size(), 2u);
    EXPECT_EQ(reread(255u).get_int(), 255);
    EXPECT_EQ(reread(UINT64_MAX).get_uint64(), UINT64_MAX);

    const std::pair<double, std::size_t> reals[] = {{3, 1},     {0.1f, 4},     {0.1, 8},
                                                    {1e300, 8}, {INFINITY, 4}, {-0.0, 4}};
    for (const auto& [value, width] : reals) {
        EXPECT_EQ(encoded(value).size(), 1 + width) << value;
        EXPECT_EQ(reread(value).get_double(), value);
    }
    EXPECT_TRUE(std::isnan(*reread(NAN).get_float()));
}

TEST(TaggedValue, ScalarsConvertOrGiveTheDefault)
{
    EXPECT_EQ(reread(-2.9).get_int(), -2);
    EXPECT_EQ(reread(1e20).get_int(), no_int_value);
    EXPECT_EQ(reread(0x1'0000'0005).get_int(), 5);
    EXPECT_EQ(reread(-1).get_uint(), UINT32_MAX);
    EXPECT_EQ(reread("-12").value_or(7), -12);
    EXPECT_EQ(reread("+1.5").value_or(7.0f), 1.5f);
    EXPECT_EQ(reread("12").number_or(7), 7);
    EXPECT_EQ(reread("twelve").value_or(7), 7);
    EXPECT_EQ(reread(true).value_or(7), 7);
    EXPECT_EQ(reread(0.5).get_bool(), true);
    EXPECT_EQ(reread("1").get_bool(), std::nullopt);

    EXPECT_EQ(reread(0.1f).as_string(), "0.1");
    EXPECT_EQ(reread(false).as_string(), "false");
    EXPECT_EQ(reread(tagged_value_t()).as_string(), "null");
    EXPECT_EQ(tagged_value_t::parse(nested_document()).as_string(), std::nullopt);
}

TEST(TaggedValue, ContainersKeepTheirOrderAndOutliveTheirDocument)
{
    tagged_value_t root = tagged_value_t::parse(nested_document());
    EXPECT_EQ(encoded(root), nested_document());
    EXPECT_EQ(root["name"].as_wide(), u"灯");
    EXPECT_EQ(text_of_bytes(root["17th"].bytes()), "raw");
    EXPECT_EQ(root.members()[2].key_as_int(), 17);
    EXPECT_TRUE(root["units"][5]["level"][0].is_empty());

    const tagged_value_t unit = root["units"][1];
    root = {};
    EXPECT_EQ(unit["level"].get_int(), 4);
    EXPECT_TRUE(unit["empty"].is_array());
}

TEST(TaggedValue, ACursorMovesOnPastWhatItCannotUse)
{
    binary_writer_t writer;
    writer.begin_array();
    writer.put(1);
    writer.put_array(std::array{8});
    writer.put(2.5);

    tagged_cursor_t cursor(tagged_value_t::parse(writer.finish()));
    std::array fields{-1.0, -1.0, -1.0, -1.0};
    cursor >> fields[0] >> fields[1] >> fields[2] >> fields[3];
    EXPECT_THAT(fields, testing::ElementsAre(1, -1, 2.5, -1));
    EXPECT_TRUE(cursor.at_end());
}

TEST(TaggedValue, AMalformedDocumentIsLoggedAndEmpty)
{
    std::vector<bytes_t> documents = {
        {0x80},                               // A close with nothing open.
        {0x04, 0x04},                         // Two roots.
        {0x08, 0x84},                         // A second root behind the close.
        {0x54},                               // No such width.
        {0x0f},                               // No such type.
        {0x16, 0},                            // A real of one byte.
        {0x1b, 0},                            // No pool.
        {0x09, 0x04, 0x04, 0x80},             // A number for a key.
        {0x09, 0x07, 0x80},                   // A key without a value.
        {0x3a, 0xff, 0xff, 0xff, 0x7f},       // Bytes that are not there.
        {0x3c, 0xff, 0xff, 0xff, 0x7f, 0x07}, // A pool that is not there.
        bytes_t(100'000, 0x08),
    };
    const bytes_t good = nested_document();
    for (std::size_t size = 1; size < good.size(); ++size)
        documents.emplace_back(good.begin(), good.begin() + size);

    for (const bytes_t& document : documents) {
        const support::log_capture_t log;
        EXPECT_TRUE(tagged_value_t::parse(document, u"btMotion").is_empty());
        EXPECT_THAT(log.lines(), testing::ElementsAre(testing::HasSubstr("btMotion")));
    }
}

TEST(TaggedValue, TheWriterRefusesWhatCouldNotBeReadBack)
{
    binary_writer_t writer;
    writer.begin_object();
    EXPECT_THROW(writer.put(1), std::logic_error);
    writer.end();
    EXPECT_THROW(writer.put(1), std::logic_error);
    EXPECT_THROW(writer.end(), std::logic_error);
}

} // namespace
