#include "data/text/bt_text.h"

#include "corex/format.h"
#include "corex/text.h"
#include "data/info/ids.h"

#include <array>
#include <optional>
#include <utility>

namespace pellmar {
namespace {

constexpr std::array<std::u16string_view, 8> tag_names = {
    u"<unit>", u"<skill>", u"<item>", u"<item2>", u"<trap>", u"<num>", u"<str>", u"<col>"};

void replace_all(std::u16string& text, std::u16string_view tag, std::u16string_view value)
{
    for (auto at = text.find(tag); at != text.npos; at = text.find(tag, at + value.size()))
        text.replace(at, tag.size(), value);
}

/// Replaces each "<...>" for whose inside `rewrite` has an answer.
template <class Rewrite>
std::u16string rewrite_tags(std::u16string_view text, Rewrite rewrite)
{
    std::u16string result;
    for (auto close = text.find(u'>'); close != text.npos; close = text.find(u'>')) {
        const auto open = text.rfind(u'<', close);
        const std::optional<wstring_t> replacement =
            open != text.npos ? rewrite(text.substr(open + 1, close - open - 1)) : std::nullopt;
        result += text.substr(0, replacement ? open : close + 1);
        if (replacement)
            result += *replacement;
        text.remove_prefix(close + 1);
    }
    return result += text;
}

std::optional<wstring_t> shared_wording(std::u16string_view tag)
{
    if (tag.size() < 2 || tag.front() != u'w')
        return std::nullopt;
    return bt_text_get(text_table::log, leading_int(tag.substr(1)));
}

std::optional<wstring_t> without_note(std::u16string_view tag)
{
    const bool is_note = tag.size() <= 2 && tag.find_first_of(u"dswi") == 0;
    return is_note ? std::optional(wstring_t()) : std::nullopt;
}

bool is_member(std::int32_t id)
{
    return id == member_id::first || id == member_id::second || id == member_id::third;
}

} // namespace

bt_text_t& bt_text_format(bt_text_t& text, text_tag tag, std::u16string_view value,
                          std::u16string_view colour)
{
    if (tag == text_tag::item && std::exchange(text.item_filled_, true))
        tag = text_tag::item2;
    if (const auto index = static_cast<std::size_t>(tag); index < tag_names.size())
        replace_all(text.text_, tag_names[index], coloured(colour, value));
    return text;
}

bt_text_t& bt_text_t::unit(std::int32_t id)
{
    return unit(id, is_member(id) ? text_colour::party : text_colour::enemy);
}

bt_text_t& bt_text_t::unit(std::int32_t id, std::u16string_view colour)
{
    return bt_text_format(*this, text_tag::unit, bt_name(id), colour);
}

bt_text_t& bt_text_t::skill(std::int32_t id)
{
    return bt_text_format(*this, text_tag::skill, bt_name(id), text_colour::skill);
}

bt_text_t& bt_text_t::trap(std::int32_t id)
{
    const wstring_t name = bt_name(id);
    bt_text_format(*this, text_tag::trap, name, text_colour::trap);
    return bt_text_format(*this, text_tag::skill, name, text_colour::trap);
}

bt_text_t& bt_text_t::item(std::int32_t id)
{
    return bt_text_format(*this, text_tag::item, bt_name(id), text_colour::item);
}

bt_text_t& bt_text_t::number(std::int32_t value)
{
    return bt_text_format(*this, text_tag::num, format_text(u"%d", value));
}

bt_text_t& bt_text_t::string(std::u16string_view value)
{
    return bt_text_format(*this, text_tag::str, value);
}

bt_text_t& bt_text_t::colour(std::u16string_view tag)
{
    return bt_text_format(*this, text_tag::col, tag);
}

bt_text_t bt_text_expand(std::int32_t id, std::size_t variant)
{
    const std::u16string worded =
        rewrite_tags(bt_text_get(text_table::log, id, variant), shared_wording);
    return bt_text_t(rewrite_tags(worded, without_note));
}

std::u16string coloured(std::u16string_view colour, std::u16string_view value)
{
    return colour.empty() ? std::u16string(value) : format_text(u"%s%s[]", colour, value);
}

} // namespace pellmar
