#include "device/font/markup.h"

#include "corex/code_page.h"
#include "corex/segment_text.h"
#include "corex/text.h"
#include "device/font/font.h"

#include <cstdlib>

namespace {

std::uint32_t leading_hex(std::u16string_view text)
{
    return static_cast<std::uint32_t>(std::strtoull(wide_to_utf8(text).c_str(), nullptr, 16));
}

/// What follows the first `separator`; empty when there is none.
std::u16string_view after(std::u16string_view text, char16_t separator)
{
    const std::size_t at = text.find(separator);
    return at == text.npos ? std::u16string_view{} : text.substr(at + 1);
}

} // namespace

char16_t D3DFont_QualifySelector(char16_t opener, std::uint32_t drawFlags)
{
    if (drawFlags & D3DFont::kNoMarkup)
        return 0;
    switch (opener) {
    case u'[': return kColorTagEnd;
    case u'{': return kIconTagEnd;
    case u'<': return drawFlags & D3DFont::kTransformTags ? kTransformTagEnd : 0;
    default: return 0;
    }
}

void WalkMarkup(std::u16string_view text, std::uint32_t drawFlags, const MarkupHandlers& handlers)
{
    if (text.empty())
        return;
    SegmentText(
        text,
        [&](GRAPHEME::SSEGMENT segment) {
            handlers.cluster(segment.of(text));
            return true;
        },
        [&](GRAPHEME::SSEGMENT) {
            handlers.lineBreak();
            return true;
        },
        [&](char16_t opener) { return D3DFont_QualifySelector(opener, drawFlags); },
        [&](char16_t closer, GRAPHEME::SSEGMENT segment) {
            if (handlers.tag)
                handlers.tag(closer, segment.of(text));
            return true;
        });
}

D3DCOLOR ParseColorTag(std::u16string_view content, D3DCOLOR base)
{
    if (content.empty())
        return base;
    const D3DCOLOR written = leading_hex(content);
    const int alpha = alpha_of(written) == 0 ? 0xFF : alpha_of(written);
    return with_alpha(written, alpha * alpha_of(base) / 0xFF);
}

int ParseIconTag(std::u16string_view content)
{
    return static_cast<int>(leading_hex(content));
}

std::optional<GlyphTransform> ParseTransformTag(std::u16string_view content, int fontHeight)
{
    if (content.empty())
        return std::nullopt;
    const auto pixels = [&](std::u16string_view percent) {
        return static_cast<float>(leading_int(percent)) * fontHeight / 100;
    };
    const std::u16string_view move = after(content, u':');
    const bool hasBoth = move.find(u',') != move.npos;
    return GlyphTransform{D3DXToRadian(leading_int(content)),
                          hasBoth ? D3DXVECTOR2{pixels(move), pixels(after(move, u','))}
                                  : D3DXVECTOR2{0, pixels(move)}};
}
