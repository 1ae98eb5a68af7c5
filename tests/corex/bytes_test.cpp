#include "corex/bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(Bytes, AreWrittenAndReadLittleEndian)
{
    byte_writer_t writer;
    writer.u16(0);
    writer.i32(-2);
    writer.fixed_text("toolong", 4);
    writer.terminated_wide_text(u"語");
    writer.patch<std::uint16_t>(0, 0x1234);
    EXPECT_EQ(writer.data(),
              (bytes_t{0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 't', 'o', 'o', 0, 0x9E, 0x8A, 0, 0}));
    EXPECT_THROW(writer.patch<std::uint16_t>(13, 0), std::out_of_range);

    byte_reader_t reader(writer.data());
    EXPECT_EQ(reader.u16(), 0x1234);
    EXPECT_EQ(reader.i32(), -2);
    EXPECT_EQ(reader.fixed_text(4), "too");
    EXPECT_EQ(reader.terminated_wide_text(), u"語");
    EXPECT_TRUE(reader.ok() && reader.at_end());
}

TEST(Bytes, AReadThatDoesNotFitFailsTheReaderForGood)
{
    void (*const reads[])(byte_reader_t&) = {
        [](byte_reader_t& r) { EXPECT_EQ(r.u32(), 0u); },
        [](byte_reader_t& r) { EXPECT_FALSE(r.skip(UINT64_MAX)); },
        [](byte_reader_t& r) { EXPECT_FALSE(r.seek(4)); },
        [](byte_reader_t& r) { EXPECT_FALSE(r.section(4).ok()); },
        [](byte_reader_t& r) { EXPECT_TRUE(r.read_array<std::uint32_t>(1ull << 62).empty()); },
        [](byte_reader_t& r) { EXPECT_EQ(r.terminated_text(), ""); },
        [](byte_reader_t& r) { EXPECT_EQ(r.terminated_wide_text(), u""); },
    };
    const bytes_t bytes = {1, 2, 3};
    for (const auto read : reads) {
        byte_reader_t reader(bytes);
        read(reader);
        EXPECT_FALSE(reader.seek(0));
        EXPECT_EQ(reader.u8(), 0);
        EXPECT_FALSE(reader.ok());
    }
}

} // namespace
