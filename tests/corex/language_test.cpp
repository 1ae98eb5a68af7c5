#include "corex/language/language.h"

#include "corex/language/catalog.h"
#include "corex/language/font_desc.h"
#include "corex/language/language_file.h"
#include "corex/product.h"
#include "corex/registry.h"
#include "platform/host/message_box.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

constexpr std::string_view english = R"({"langid": 1033, "name": "en", "caption": "English"})";

constexpr std::string_view japanese = R"({
    "langid": 1041, "name": "ja", "caption": "日本語", "code_page": 932, "ui_text": "text_ja",
    "halfwidth": true, "dialog_font_size": 10, "face": "Noto Sans CJK JP", // With a comment.
    "fonts": {
        "message": [{"face": "No Such Face"}, {"face": "Noto Sans", "scale": 0.5}, {"face": "Last"}],
        "default": {"weight": 300, "alternate_face": "Other"}
    }})";

constexpr std::string_view japanese_texts = R"({
    "product": {"product": "灯", "edition": "体験版", "voice_name": {"MAREN": "マレン"}},
    "catalog": {"system": {"5": "はい", "900": "新"}, "keyboard": {"Space": "空白"}},
    "dialog": {"144": {"caption": "起動", "font_size": 12, "1": "開始"}}})";

class Language : public testing::Test {
protected:
    ~Language() override { UnloadLocalization(); }

    static bytes_t compile(std::string_view name, std::string_view json)
    {
        std::string error;
        const auto bytes = write_language_file(name, json, error);
        EXPECT_EQ(error, "");
        return bytes.value_or(bytes_t());
    }

    void add(std::string_view name, std::string_view json)
    {
        machine.folder().write(name, compile(name, json));
    }

    bool load() { return LoadLocalization(machine.folder().path()); }

    bool load_japanese()
    {
        add("lang_en.bin", english);
        add("lang_ja.bin", japanese);
        add("text_ja.bin", japanese_texts);
        RegWriteValue(u"main", u"Language", 1041);
        return load();
    }

    support::virtual_machine_t machine;
    support::log_capture_t log;
};

TEST_F(Language, TheSettingChoosesAmongTheInstalled)
{
    ASSERT_TRUE(load_japanese());
    EXPECT_EQ(pellmar::get_language_table().languages.size(), 2u);
    EXPECT_TRUE(pellmar::is_japanese_language());
    EXPECT_TRUE(pellmar::current_language().halfwidth);
    EXPECT_EQ(to_wide("\x95\x5C"), u"表");

    RegWriteValue(u"main", u"Language", 0x10000 + 1041);
    ASSERT_TRUE(load());
    EXPECT_EQ(pellmar::current_language().name, u"en");
    EXPECT_EQ(ansi_code_page(), CP_UTF8);
    EXPECT_EQ(catalog_text(catalog_t::system, 5), u"Yes");
    EXPECT_EQ(GetVersionStrings().product, u"Wendrel");
}

TEST_F(Language, TranslationsLieOverTheDefaults)
{
    ASSERT_TRUE(load_japanese());
    EXPECT_EQ(catalog_text(catalog_t::system, 5), u"はい");
    EXPECT_EQ(catalog_text(catalog_t::system, 6), u"No");
    EXPECT_EQ(catalog_text(catalog_t::system, 900), u"新");
    EXPECT_EQ(GetCatalogText(catalog_t::saveload, 900), nullptr);
    EXPECT_EQ(std::u16string(GetKeyedCatalogText(catalog_t::keyboard, u"Space")), u"空白");
    EXPECT_EQ(GetKeyedCatalogText(catalog_t::keyboard, u"Tab"), nullptr);
    EXPECT_EQ(GetVersionStrings().product, u"灯 体験版");
    EXPECT_EQ(GetVersionStrings().brand, u"TarkelWorks");
}

TEST_F(Language, MessageBoxButtonsSayTheLanguagesOwnWords)
{
    ASSERT_TRUE(load_japanese());
    ASSERT_NE(platform::message_box_button_text(IDYES), nullptr);
    EXPECT_EQ(*platform::message_box_button_text(IDYES), u"はい");
    EXPECT_EQ(platform::message_box_button_text(IDNO), nullptr) << "a word it lacks stays the toolkit's";
    UnloadLocalization();
    EXPECT_EQ(platform::message_box_button_text(IDYES), nullptr);
}

TEST_F(Language, ADialogGathersTextsFromSeveralEntries)
{
    ASSERT_TRUE(load_japanese());
    ui_text_table_t table;
    EXPECT_FALSE(ReadUITextEntry("dialog", "999", table));
    EXPECT_TRUE(ReadUITextEntry("product", "voice_name", table));
    EXPECT_EQ(MakeLogFont(table).lf.lfHeight, -13);
    EXPECT_TRUE(ReadUITextEntry("dialog", "144", table));
    EXPECT_EQ(MakeLogFont(table).lf.lfHeight, -16);
    EXPECT_EQ(table.caption, u"起動");
    EXPECT_EQ(std::u16string(table.find(1)), u"開始");
    EXPECT_EQ(std::u16string(table.find(u"MAREN")), u"マレン");
}

TEST_F(Language, ARoleTakesItsFirstInstalledFace)
{
    ASSERT_TRUE(load_japanese());
    const FontDesc message = GetLanguageFontDescA();
    EXPECT_EQ(message.lf.face(), u"Noto Sans");
    EXPECT_EQ(message.scale, 0.5f);
    EXPECT_EQ(message.flags, FontDesc::proportional);

    const FontDesc alternate = GetFontDescForRole(font_role_t{9}, true);
    EXPECT_EQ(alternate.lf.face(), u"Other");
    EXPECT_EQ(alternate.lf.lfWeight, 300);

    const FontDesc unknown = GetFontDescForRole(font_role_t{-4}, true);
    EXPECT_EQ(unknown.lf.face(), u"Noto Sans CJK JP");
    EXPECT_EQ(unknown.lf.lfWeight, FW_BOLD);
    EXPECT_EQ(GetDefaultFontDescA().flags, 0u);
}

TEST_F(Language, ABadFileIsLoggedAndLeftOut)
{
    add("lang_en.bin", english);
    const bytes_t whole = compile("lang_ja.bin", japanese);
    std::vector<bytes_t> bad = {
        bytes_t(200000, 0x81),              // Arrays in arrays.
        bytes_t(200000, 0x7F),              // Open-ended texts in open-ended texts.
        {0x9B, 0x7F, 0, 0, 0, 0, 0, 0, 0},  // An endless array.
        compile("lang_again.bin", english), // A language that is there already.
    };
    for (std::size_t size = 0; size < whole.size(); size += 7)
        bad.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));

    for (const bytes_t& bytes : bad) {
        machine.folder().write("lang_xx.bin", bytes);
        log.clear();
        EXPECT_FALSE(load());
        EXPECT_THAT(log.lines(), testing::ElementsAre(HasSubstr("lang_xx.bin: ")));
        EXPECT_EQ(pellmar::get_language_table().languages.size(), 1u);
    }
}

TEST_F(Language, AMissingUiTextFileLeavesTheDefaults)
{
    add("lang_ja.bin", japanese);
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.contains("text_ja.bin"));
    EXPECT_TRUE(pellmar::is_japanese_language());
    EXPECT_EQ(catalog_text(catalog_t::system, 5), u"Yes");
}

TEST_F(Language, TheWriterNamesTheFieldAtFault)
{
    const char* const cases[][3] = {
        {"lang_a.bin", R"({"name": "a", "caption": "A"})", "lacks \"langid\""},
        {"lang_a.bin", R"({"langid": 65536})", "langid: is out of range"},
        {"lang_a.bin", R"({"ui_text": "../secret"})", "ui_text: must be a plain file name"},
        {"lang_a.bin", R"({"code_page": 4242})", "code_page: is no known"},
        {"lang_a.bin", R"({"fonts": {"menu": [{}, {"scale": "big"}]}})", "fonts.menu[1].scale: "},
        {"lang_a.bin", R"({"fonts": {"menus": {}}})", "fonts.menus: is no font role"},
        {"text_a.bin", R"({"catalog": {"app": {"10": 5}}})", "catalog.app.10: must be text"},
        {"text_a.bin", "{\n,", "line 2"},
    };
    for (const auto& [name, json, message] : cases) {
        std::string error;
        EXPECT_FALSE(write_language_file(name, json, error));
        EXPECT_THAT(error, HasSubstr(message));
    }
}

} // namespace
