#include "corex/language/language_file.h"
#include "fuzz/fuzz.h"

namespace {

constexpr std::string_view language = R"({
    "langid": 1041, "name": "ja", "caption": "日本語", "locale": "ja-JP", "code_page": 932,
    "ui_text": "text_ja", "halfwidth": true, "glyph_offset": -0.1, "dialog_font_size": 10,
    "fonts": {"message": [{"face": "A", "scale": 0.9}, {"weight": 700}], "menu": {"face": "B"}}})";

constexpr std::string_view ui_texts = R"({
    "product": {"title": "灯", "voice_name": {"MAREN": "マレン"}},
    "dialog": {"144": {"caption": "起動", "font_size": 9.5, "1": "開始"}}})";

} // namespace

fuzz::target_t fuzz::language_file()
{
    const auto run = [](byte_view_t bytes) {
        std::string error;
        read_language_file(bytes, error);
        read_ui_text_file(bytes, error);
    };
    const auto seeds = [] {
        std::string error;
        return std::vector<bytes_t>{write_language_file("lang_ja.bin", language, error).value(),
                                    write_language_file("text_ja.bin", ui_texts, error).value()};
    };
    return {run, seeds};
}
