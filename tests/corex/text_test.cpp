#include "corex/text.h"

#include "corex/basic_string.h"
#include "corex/bytes.h"
#include "corex/code_page.h"
#include "corex/url.h"
#include "corex/work_buffer.h"

#include <gtest/gtest.h>

namespace {

using pellmar::wstring_t;

constexpr code_page_t shift_jis = 932;

TEST(SharedString, SharesItsTextAndTreatsNullAsEmpty)
{
    const char16_t* const null = nullptr;
    const wstring_t name = u"Maren";
    wstring_t text = name + wstring_t(null);
    EXPECT_EQ(text.c_str(), name.c_str());

    text += u" & Tobin";
    EXPECT_EQ(std::u16string(text.c_str()), u"Maren & Tobin");
    EXPECT_TRUE(name == u"Maren");
    EXPECT_TRUE(name < text);
    EXPECT_TRUE(wstring_t(u"") == null);
    EXPECT_TRUE(wstring_t(u"a\0b", 3) != u"a");
}

TEST(SharedString, HashesWithFnvOverASampleOfLongTexts)
{
    EXPECT_EQ(pellmar::string_t("foobar").hash(), 0xbf9cf968u);
    EXPECT_EQ(pellmar::string_t("f.o.o.b.a.r").hash(), 0xbf9cf968u);
}

TEST(CodePage, ConvertsBothWaysAndReplacesWhatItCannot)
{
    EXPECT_EQ(to_wide("\x95\x5C\\~", shift_jis), u"表\\~");
    EXPECT_EQ(to_narrow(u"表\U0001F600", shift_jis), "\x95\x5C?");
    EXPECT_EQ(ConvertCodePage(CP_UTF8, "\x80\xE9", 1252), "€é");
    EXPECT_EQ(ConvertCodePage(CP_ACP, "\xFF", CP_UTF8), "\xFF");
    EXPECT_EQ(utf8_to_wide("\xF0\x9F\x98\x80\xC0x\xE8\xA1"), u"\U0001F600\uFFFDx\uFFFD");
    EXPECT_EQ(wide_to_utf8(std::u16string{0xD800, u'a'}), "\uFFFDa");
    EXPECT_EQ(to_wide("text", 4242), u"");
}

TEST(CodePage, AnExactConversionGivesNothingForAHalfOfAPair)
{
    const std::pair<std::u16string, std::optional<std::string>> cases[] = {
        {u"en", "en"},
        {u"\U0001F600", "\U0001F600"},
        {{0xD800, u'a'}, std::nullopt},
        {{u'a', 0xDC80}, std::nullopt},
        {{0xD83D}, std::nullopt},
    };
    for (const auto& [text, utf8] : cases)
        EXPECT_EQ(wide_to_utf8_exact(text), utf8) << wide_to_utf8(text);
}

TEST(CodePage, StepsOverWholeCharacters)
{
    EXPECT_EQ(first_character_size("\x95\x5C\\", shift_jis), 2u);
    EXPECT_EQ(first_character_size("\xB1\x5C", shift_jis), 1u);
    EXPECT_EQ(first_character_size("\x95", shift_jis), 1u);
    EXPECT_EQ(first_character_size("表x"), 3u);
    EXPECT_EQ(first_character_size("\xE8,x"), 1u);
}

TEST(CodePage, ATextFileIsReadByItsByteOrderMark)
{
    for (const std::string_view file :
         {"\xEF\xBB\xBF表", "\xFF\xFE\x68\x88", "\xFE\xFF\x88\x68\x01", "\x95\x5C"})
        EXPECT_EQ(decode_text_file(bytes_of_text(file), shift_jis), u"表");
}

TEST(WorkBuffer, EarlierStringsOutliveLaterOnes)
{
    const char16_t* first = utf8_to_wide_temp("é");
    for (int i = 0; i < 100; ++i)
        GetWorkStringBuffer(1000)[1000] = 0;
    EXPECT_EQ(std::u16string(first), u"é");
    EXPECT_EQ(std::u16string(utf8_to_wide_temp(nullptr)), u"");
    RefreshWorkStringBuffer();
}

TEST(Text, ReadsLeadingNumbers)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {" +12px", 12},
        {"-7.9", -7},
        {"x1", 0},
        {"+-1", 0},
        {"", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(leading_int(text), value) << text;
    EXPECT_EQ(leading_real(u"\t-.5e1f"), -5.0);
}

TEST(Url, EscapesReservedCharactersAndWholeWideOnes)
{
    EXPECT_EQ(url_encode("a b&c=\"é\"-_.~"), "a%20b%26c%3D%22%C3%A9%22-_.~");
    EXPECT_EQ(url_encode("\x83\x41Z", shift_jis), "%83%41Z");
    EXPECT_EQ(url_encode("aé", CP_UTF8, 7), "a");
    EXPECT_EQ(url_encode("aé", CP_UTF8, 8), "a%C3%A9");
    EXPECT_EQ(PathToFileUrl(u"/my games\\doc/#1.html", true), u"file:///my%20games/doc/%231.html");
}

TEST(Url, Base64PadsBreaksLinesAndEscapes)
{
    EXPECT_EQ(encode_base64(bytes_of_text("foob")), "Zm9vYg==");
    EXPECT_EQ(encode_base64(bytes_of_text("fooba")), "Zm9vYmE=");
    EXPECT_EQ(encode_base64(bytes_t{0xFB, 0xFF, 0xBF}, true), "%2b%2f%2b%2f");
    EXPECT_EQ(encode_base64(bytes_t(58)), std::string(76, 'A') + "\r\nAA==");
}

} // namespace
