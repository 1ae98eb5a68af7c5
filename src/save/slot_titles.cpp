// Slot titles and captions as the lists show them: the message markup taken out.

#include "save/slots.h"

#include <vector>

namespace {

constexpr std::size_t wide_slot_text = 54;

/// Keeps the base text of each ruby group "{base/reading}"; a group without a slash goes.
std::u16string without_ruby(std::u16string_view text)
{
    std::u16string plain;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find(u'{', at);
        plain.append(text.substr(at, open - at));
        if (open == std::u16string_view::npos)
            break;
        const std::size_t close = text.find(u'}', open);
        if (close == std::u16string_view::npos)
            break;
        const std::size_t slash = text.find(u'/', open);
        if (slash < close)
            plain.append(text.substr(open + 1, slash - open - 1));
        at = close + 1;
    }
    return plain;
}

/// Drops every "[...]" group; an unclosed one ends the text.
std::u16string without_tags(std::u16string_view text)
{
    std::u16string plain;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find(u'[', at);
        plain.append(text.substr(at, open - at));
        if (open == std::u16string_view::npos)
            break;
        const std::size_t close = text.find(u']', open);
        if (close == std::u16string_view::npos)
            break;
        at = close + 1;
    }
    return plain;
}

constexpr std::u16string_view opening_brackets = u"([{（［｛「『【〈《〔";
constexpr std::u16string_view closing_brackets = u")]}）］｝」』】〉》〕";

/// Letters and digits of the scripts that part their words with spaces.
bool is_spaced_word_character(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'\'' || (c >= 0x00C0 && c <= 0x024F);
}

bool is_trailing_separator(char16_t c)
{
    return c == u' ' || c == u'\t' || c == 0x3000 || c == u',' || c == u';' || c == u':' ||
           c == u'、' || c == u'，' || c == u'-';
}

} // namespace

std::size_t SlotTextCut(std::u16string_view text, std::size_t fits)
{
    if (fits == 0 || fits >= text.size())
        return fits;
    std::size_t cut = fits;
    // A bracketed group that is not closed before the cut goes whole.
    std::vector<std::size_t> open;
    for (std::size_t at = 0; at < cut; ++at) {
        if (opening_brackets.find(text[at]) != std::u16string_view::npos)
            open.push_back(at);
        else if (closing_brackets.find(text[at]) != std::u16string_view::npos && !open.empty())
            open.pop_back();
    }
    if (!open.empty())
        cut = open.front();
    // A word that spaces part is not broken: the cut goes back to the space before it.
    else if (is_spaced_word_character(text[cut - 1]) && is_spaced_word_character(text[cut])) {
        std::size_t start = cut;
        while (start > 0 && is_spaced_word_character(text[start - 1]))
            --start;
        if (start > 0 && text[start - 1] == u' ')
            cut = start;
    }
    while (cut > 0 && is_trailing_separator(text[cut - 1]))
        --cut;
    return cut > 0 ? cut : fits;
}

std::u16string PlainSlotTitle(std::u16string_view text)
{
    std::u16string plain = without_tags(without_ruby(text));
    std::erase_if(plain, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return plain;
}

std::u16string SlotTextToWide(code_page_t code_page, std::string_view text)
{
    std::u16string wide = to_wide(text, code_page);
    if (wide.size() >= wide_slot_text)
        wide.resize(wide_slot_text - 1);
    return wide;
}
