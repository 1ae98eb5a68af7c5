#include "system/memo.h"

#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/log.h"
#include "platform/file.h"

#include <vector>

namespace {

constexpr char16_t byte_order_mark = 0xFEFF;

std::optional<std::u16string> saved_memo;

platform::path_t memo_path()
{
    return platform::native_path(CreateFileNameByBase(user_file_row::document, u"memo.txt"));
}

} // namespace

std::u16string normalise_line_ends(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            result += u"\r\n";
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::optional<std::u16string> LoadMemo()
{
    if (saved_memo)
        return saved_memo->substr(1);
    const platform::path_t path = memo_path();
    if (!platform::is_file(path))
        return platform::file_info(path) ? std::nullopt : std::optional<std::u16string>(u"");
    const auto bytes = platform::read_file(path);
    if (!bytes)
        return std::nullopt;
    std::u16string text = decode_text_file(*bytes);
    if (text.starts_with(byte_order_mark))
        text.erase(0, 1);
    return normalise_line_ends(text);
}

bool SaveMemo(std::u16string_view text)
{
    const std::u16string memo = byte_order_mark + normalise_line_ends(text);
    saved_memo = memo;
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : memo) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    if (platform::replace_file(memo_path(), bytes))
        return true;
    LogPrint(format_text(u"Error: TDISGUISE_NOTEPAD: %s", u"The memo cannot be written."));
    return false;
}

void ForgetMemo()
{
    saved_memo.reset();
}
