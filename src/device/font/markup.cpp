#include "device/font/markup.h"

#include "corex/code_page.h"
#include "corex/segment_text.h"
#include "corex/text.h"
#include "device/font/font.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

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

/// One step of a walk: a cluster, a line break or a tag, as a piece of the text.
struct MarkupPiece {
    enum class Kind : std::uint8_t { cluster, line_break, tag } kind;
    char16_t closer; ///< Of a tag.
    std::uint32_t begin, end;
};
using MarkupPieces = std::vector<MarkupPiece>;

/// The pieces of a text as SegmentText finds them: the same texts are drawn frame after frame, and
/// finding the clusters is the costly part of a draw.
class MarkupMemo {
public:
    std::shared_ptr<const MarkupPieces> pieces(std::u16string_view text, std::uint32_t drawFlags)
    {
        // A text that was walked before is found without copying it: a frame that draws what
        // the last one drew allocates nothing here.
        if (const auto known = walks_.find(WalkView{text, drawFlags}); known != walks_.end())
            return known->second;
        auto found = std::make_shared<MarkupPieces>(walk(text, drawFlags));
        if (walks_.size() >= most_texts || kept_ + found->size() > most_pieces) {
            walks_.clear();
            kept_ = 0;
        }
        kept_ += found->size();
        walks_.emplace(WalkKey{std::u16string(text), drawFlags}, found);
        return found;
    }

private:
    static constexpr std::size_t most_texts = 1024;
    static constexpr std::size_t most_pieces = 1 << 18;

    static MarkupPieces walk(std::u16string_view text, std::uint32_t drawFlags)
    {
        MarkupPieces pieces;
        const auto add = [&](MarkupPiece::Kind kind, GRAPHEME::SSEGMENT segment, char16_t closer) {
            pieces.push_back({kind, closer, static_cast<std::uint32_t>(segment.begin),
                              static_cast<std::uint32_t>(segment.end)});
            return true;
        };
        SegmentText(
            text,
            [&](GRAPHEME::SSEGMENT segment) { return add(MarkupPiece::Kind::cluster, segment, 0); },
            [&](GRAPHEME::SSEGMENT segment) {
                return add(MarkupPiece::Kind::line_break, segment, 0);
            },
            [&](char16_t opener) { return D3DFont_QualifySelector(opener, drawFlags); },
            [&](char16_t closer, GRAPHEME::SSEGMENT segment) {
                return add(MarkupPiece::Kind::tag, segment, closer);
            });
        return pieces;
    }

    /// A walk depends on the text and on the flags that choose its tags.
    struct WalkKey {
        std::u16string text;
        std::uint32_t drawFlags;
    };
    struct WalkView {
        std::u16string_view text;
        std::uint32_t drawFlags;
    };
    static WalkView view_of(const WalkKey& key) { return {key.text, key.drawFlags}; }
    static WalkView view_of(const WalkView& view) { return view; }

    /// Keys and views hash alike and compare equal, so that a lookup needs no key of its own.
    struct WalkHash {
        using is_transparent = void;
        template <class Key>
        std::size_t operator()(const Key& key) const
        {
            const WalkView view = view_of(key);
            return std::hash<std::u16string_view>{}(view.text) * 31 + view.drawFlags;
        }
    };
    struct SameWalk {
        using is_transparent = void;
        template <class Left, class Right>
        bool operator()(const Left& left, const Right& right) const
        {
            const WalkView a = view_of(left), b = view_of(right);
            return a.drawFlags == b.drawFlags && a.text == b.text;
        }
    };

    std::unordered_map<WalkKey, std::shared_ptr<const MarkupPieces>, WalkHash, SameWalk> walks_;
    std::size_t kept_ = 0;
};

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
    thread_local MarkupMemo memo;
    // Held here: a handler may walk other texts, which may make the memo start over.
    const std::shared_ptr<const MarkupPieces> pieces = memo.pieces(text, drawFlags);
    for (const MarkupPiece& piece : *pieces) {
        const std::u16string_view part = text.substr(piece.begin, piece.end - piece.begin);
        switch (piece.kind) {
        case MarkupPiece::Kind::cluster: handlers.cluster(part); break;
        case MarkupPiece::Kind::line_break: handlers.lineBreak(); break;
        case MarkupPiece::Kind::tag:
            if (handlers.tag)
                handlers.tag(piece.closer, part);
            break;
        }
    }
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
