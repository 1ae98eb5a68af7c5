#include "corex/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

template <class Value>
void expect_as_printf(const std::string& format, Value value)
{
    char expected[512];
    std::snprintf(expected, sizeof expected, format.c_str(), value);
    EXPECT_EQ(format_text(format, value), expected) << format << " of " << value;
}

TEST(Format, AgreesWithPrintfOnEveryFlagWidthAndPrecision)
{
    for (const char* flags : {"", "-", "+", " ", "0", "+0", "-0"}) {
        for (const char* size : {"", "1", "8", ".0", ".3", "9.4"}) {
            const std::string start = std::string("%") + flags + size;
            for (const int value : {0, 7, -42, 65536, INT32_MIN, INT32_MAX}) {
                for (const char* letter : {"d", "i", "u", "x", "X", "o", "hd", "hhu"})
                    expect_as_printf(start + letter, value);
            }
            for (const double value : {0.0, -0.0, 2.5, -1234.56789, 1e-7, 1e300, HUGE_VAL}) {
                for (const char* letter : {"f", "e", "E", "g", "G"})
                    expect_as_printf(start + letter, value);
            }
        }
    }
    for (const char* format : {"%#x", "%#08X", "%#o", "%c", "%-3c|"})
        expect_as_printf(format, 65);
    for (const char* format : {"%s", "%-6s|", "%6s", "%.2s", "100%% %s"})
        expect_as_printf(format, "abc");
}

TEST(Format, TakesSizesFromTheArgumentsAndTextOfEitherWidth)
{
    EXPECT_EQ(format_text("%d %llu", INT64_MIN, UINT64_MAX),
              "-9223372036854775808 18446744073709551615");
    EXPECT_EQ(format_text("%I32i %lu %d", 0x1FFFFFFFFll, -1, 0xFFFFFFFEu), "-1 4294967295 -2");
    EXPECT_EQ(format_text(u"%s %S %C", u"語", "é", u'語'), u"語 é 語");
    EXPECT_EQ(format_text("%S|%s", pellmar::wstring_t(u"é"), static_cast<char*>(nullptr)), "é|");
    EXPECT_EQ(format_text("%*d|%*s|%.*f", 4, 7, -3, "a", 1, 0.25), "   7|a  |0.2");
}

TEST(Format, CopiesWhatDoesNotSuitAsText)
{
    EXPECT_EQ(format_text("%s and %d", 5, 6), "%s and 6");
    EXPECT_EQ(format_text("%03d %f %p", "x", 1, 2), "%03d %f %p");
    EXPECT_EQ(format_text("%d %d %-4s", 1), "1 %d %-4s");
    EXPECT_EQ(format_text("%n %y %d 50%", 1), "%n %y 1 50%");
    EXPECT_EQ(format_text("%*d %d", "x", 1, 2), "%*d 2");
    EXPECT_EQ(format_text(u"10%の%d", 3, 4), u"10%の3");
}

TEST(Format, IsBoundedWhateverTheFormatAsks)
{
    EXPECT_EQ(format_text("%99999999999999999999d%999999d", 1, 2).size(), max_formatted_length);
    EXPECT_EQ(format_text("%.999999999f", 1e308).size(), max_formatted_length);
    EXPECT_EQ(format_text("%*d", INT64_MIN, 1).size(), max_formatted_length);
    EXPECT_EQ(format_wstring_256(u"a%s", std::u16string(300, u'b')),
              u'a' + std::u16string(254, u'b'));
}

TEST(Format, ByteSizesUseTheLargestUnitAndNeverRoundUp)
{
    EXPECT_EQ(FormatByteSize(1023), "1023B");
    EXPECT_EQ(FormatByteSize(1536, true), "-1.50KB");
    EXPECT_EQ(FormatByteSize(1024 * 1024 - 1), "1023.99KB");
    EXPECT_EQ(FormatByteSize(1024 * 1024), "1.00MB");
    EXPECT_EQ(FormatByteSize(UINT64_MAX), "15.99EB");
}

} // namespace
