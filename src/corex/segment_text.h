#pragma once

#include "platform/basic_types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct language_t;

namespace GRAPHEME {

/// A piece of a text, in UTF-16 units from its start; `end` lies just past it.
struct SSEGMENT {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::size_t size() const { return end - begin; }
    std::u16string_view of(std::u16string_view text) const { return text.substr(begin, size()); }

    bool operator==(const SSEGMENT&) const = default;
};

// A handler answers false to stop the walk. An empty one accepts everything.

using segment_handler_t = std::function<bool(const SSEGMENT& segment)>;
/// Gets what stands between the brackets.
using tag_handler_t = std::function<bool(char16_t closer, const SSEGMENT& inside)>;
/// Answers the closing character when `unit` opens a tag, else 0.
using tag_selector_t = std::function<char16_t(char16_t unit)>;

/// The text ended inside a tag, which was handed over all the same.
inline constexpr HRESULT unclosed_tag = 1;
/// A handler answered false.
inline constexpr HRESULT stopped = 100;

} // namespace GRAPHEME

/// Walks `text` by grapheme clusters, line breaks (CR LF, CR or LF) and tags, in order.
///
/// A doubled opener is one ordinary character, and a doubled closer does not end its tag. Inside a
/// tag only CR LF reaches another handler. Zeros are skipped. Handlers may walk other texts.
/// The result is S_OK, one of the two above, or E_INVALIDARG for a null text.
HRESULT SegmentText(std::u16string_view text, const GRAPHEME::segment_handler_t& on_grapheme,
                    const GRAPHEME::segment_handler_t& on_line_break = {},
                    const GRAPHEME::tag_selector_t& selector = {},
                    const GRAPHEME::tag_handler_t& on_tag = {});

/// Hands over every cluster, line breaks included; the result is S_OK or `GRAPHEME::stopped`.
HRESULT SegmentGraphemes(std::u16string_view text, const GRAPHEME::segment_handler_t& on_grapheme);

/// The locale whose line rules a language's texts wrap by: Japanese breaks between phrases.
std::string LineBreakLocale(const language_t& language);

/// Where a line of `text` may break, as the current language's line rules find them: an entry for
/// each offset from 0 to the text's length, true where a break is allowed. All false when ICU
/// cannot serve.
std::vector<bool> LineBreakOpportunities(std::u16string_view text);

/// The same by the rules of `locale`, an ICU locale such as "en_US" or "ja@lw=phrase". In Japanese
/// a number also keeps its counter (三回, 8個).
std::vector<bool> LineBreakOpportunities(std::u16string_view text, const std::string& locale);
