// Slot titles and captions as the lists show them: the message markup taken out.

#include "save/slots.h"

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

} // namespace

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
