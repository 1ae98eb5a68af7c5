#include "corex/formats/text_loader.h"

#include "corex/bytes.h"
#include "corex/files/data_files.h"
#include "corex/log.h"
#include "corex/text.h"

#include <algorithm>
#include <utility>

// Separators, quotes and line ends all lie below the trail bytes of the double-byte code pages, so
// searching for them byte by byte never splits a character.

namespace {

constexpr std::size_t longest_message = 4096;
constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

} // namespace

bool CTextLoader::LoadFile(std::u16string_view path)
{
    const auto bytes = load_data_file(path);
    if (!bytes || bytes->empty())
        return false;
    file_name_ = path;
    return LoadText(text_of_bytes(*bytes));
}

bool CTextLoader::LoadText(std::string_view text)
{
    text_ = text.substr(0, text.find('\0'));
    position_ = text_.starts_with(utf8_mark) ? utf8_mark.size() : 0;
    token_start_ = 0;
    pushed_back_ = false;
    return Parse(NextToken());
}

const char* CTextLoader::NextToken()
{
    if (!std::exchange(pushed_back_, false))
        has_token_ = scan_token();
    return current_token();
}

bool CTextLoader::scan_token()
{
    while ((position_ = text_.find_first_not_of(Separators(), position_)) != std::string::npos) {
        token_start_ = position_;
        const bool quoted = text_[position_] == '"';
        const std::size_t begin = position_ + quoted;
        const std::size_t end =
            std::min(text_.find_first_of(quoted ? "\"" : Separators(), begin), text_.size());
        token_.assign(text_, begin, end - begin);
        position_ = end + quoted;

        if (quoted || !IsComment(token_.c_str()))
            return true;
        position_ = text_.find_first_of("\r\n", begin);
    }
    return false;
}

int CTextLoader::current_line() const
{
    int line = 1;
    for (std::size_t i = 0; i < token_start_; ++i)
        line += text_[i] == '\n' || (text_[i] == '\r' && text_[i + 1] != '\n');
    return line;
}

bool CTextLoader::Error(std::string_view format, const char* token) const
{
    const char* shown = token ? token : "null";
    const std::u16string fault =
        vformat_text(utf8_to_wide(format), make_format_list(shown), longest_message);
    Message(format_text(u"%S: error: file(%s): line(%d): ", name_, file_name_, current_line()) +
            fault);
    return false;
}

void CTextLoader::Message(std::u16string_view text) const
{
    LogPrint(text);
}

bool CTextLoader::IsComment(const char* token) const
{
    return token && std::string_view(token).starts_with("//");
}

bool CTextLoader::IsMarker(const char* token) const
{
    return token && *token == '@';
}

bool CTextLoader::IsInteger(const char* token) const
{
    return token && ((*token >= '0' && *token <= '9') || *token == '+' || *token == '-');
}

bool CTextLoader::IsNumber(const char* token) const
{
    return IsInteger(token) || (token && *token == '.');
}

int CTextLoader::ToInteger(const char* token)
{
    return token ? leading_int(token) : 0;
}

double CTextLoader::ToReal(const char* token)
{
    return token ? leading_real(token) : 0;
}
