#include "corex/segment_text.h"

#include "corex/japanese_line_rules.h"
#include "corex/language/language.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unicode/ubrk.h>
#include <utility>
#include <vector>

using GRAPHEME::SSEGMENT;

namespace {

/// Below the combining marks, only CR LF makes a cluster of more than one unit.
constexpr char16_t first_combining_mark = 0x300;

void simple_clusters(std::u16string_view text, std::vector<SSEGMENT>& clusters)
{
    clusters.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); at = clusters.back().end)
        clusters.push_back({at, at + (text.substr(at).starts_with(u"\r\n") ? 2 : 1)});
}

/// The calling thread's iterator, set to `text`; null when ICU cannot serve.
UBreakIterator* cluster_iterator(std::u16string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    thread_local const icu::LocalUBreakIteratorPointer iterator(
        ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (iterator.isNull() || text.size() > std::size_t{std::numeric_limits<std::int32_t>::max()})
        return nullptr;
    ubrk_setText(iterator.getAlias(), text.data(), static_cast<std::int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? iterator.getAlias() : nullptr;
}

/// All clusters are found before any handler runs, as a handler may need the iterator itself.
void clusters_of(std::u16string_view text, std::vector<SSEGMENT>& clusters)
{
    const auto is_simple = [](char16_t unit) { return unit < first_combining_mark; };
    UBreakIterator* iterator =
        std::ranges::all_of(text, is_simple) ? nullptr : cluster_iterator(text);
    if (!iterator) {
        simple_clusters(text, clusters);
        return;
    }
    std::size_t begin = 0;
    for (std::int32_t end = ubrk_next(iterator); end != UBRK_DONE; end = ubrk_next(iterator)) {
        clusters.push_back({begin, static_cast<std::size_t>(end)});
        begin = clusters.back().end;
    }
}

/// The clusters of a text, in a list that is used again by later walks of the same thread, so
/// that drawing the same texts frame after frame allocates nothing. A handler may walk another
/// text meanwhile: each walk holds a list of its own.
class cluster_list_t {
public:
    explicit cluster_list_t(std::u16string_view text)
    {
        std::vector<std::vector<SSEGMENT>>& spare = spares();
        if (!spare.empty()) {
            list_ = std::move(spare.back());
            spare.pop_back();
        }
        list_.clear();
        clusters_of(text, list_);
    }
    cluster_list_t(const cluster_list_t&) = delete;
    cluster_list_t& operator=(const cluster_list_t&) = delete;
    ~cluster_list_t() { spares().push_back(std::move(list_)); }

    const std::vector<SSEGMENT>& get() const { return list_; }

private:
    static std::vector<std::vector<SSEGMENT>>& spares()
    {
        thread_local std::vector<std::vector<SSEGMENT>> lists;
        return lists;
    }

    std::vector<SSEGMENT> list_;
};

template <class Handler, class... Args>
bool accepted(const Handler& handler, const Args&... args)
{
    return !handler || handler(args...);
}

struct tag_walk_t {
    std::u16string_view text;
    const GRAPHEME::segment_handler_t& on_grapheme;
    const GRAPHEME::segment_handler_t& on_line_break;
    const GRAPHEME::tag_selector_t& selector;
    const GRAPHEME::tag_handler_t& on_tag;

    cluster_list_t list{text};
    const std::vector<SSEGMENT>& clusters = list.get();
    std::size_t next = 0;
    char16_t closer = 0; ///< 0 outside a tag.
    std::size_t tag_begin = 0;

    HRESULT run()
    {
        while (next < clusters.size()) {
            if (!step(clusters[next++]))
                return GRAPHEME::stopped;
        }
        if (closer == 0)
            return S_OK;
        const SSEGMENT rest{tag_begin, text.size()};
        return accepted(on_tag, closer, rest) ? GRAPHEME::unclosed_tag : GRAPHEME::stopped;
    }

    bool step(const SSEGMENT& cluster)
    {
        if (cluster.of(text) == u"\r\n")
            return accepted(on_line_break, cluster);
        if (cluster.size() > 1)
            return closer != 0 || accepted(on_grapheme, cluster);
        if (text[cluster.begin] == 0)
            return true;
        return closer != 0 ? step_inside_tag(cluster) : step_outside_tag(cluster);
    }

    bool step_inside_tag(const SSEGMENT& cluster)
    {
        if (text[cluster.begin] != closer || take_repeat_of(cluster))
            return true;
        return accepted(on_tag, std::exchange(closer, 0), SSEGMENT{tag_begin, cluster.begin});
    }

    bool step_outside_tag(const SSEGMENT& cluster)
    {
        const char16_t unit = text[cluster.begin];
        if (unit == u'\r' || unit == u'\n')
            return accepted(on_line_break, cluster);
        const char16_t wanted_closer = selector ? selector(unit) : 0;
        if (wanted_closer == 0 || take_repeat_of(cluster))
            return accepted(on_grapheme, clusters[next - 1]);
        closer = wanted_closer;
        tag_begin = cluster.end;
        return true;
    }

    bool take_repeat_of(const SSEGMENT& cluster)
    {
        const bool repeated = next < clusters.size() && clusters[next].of(text) == cluster.of(text);
        if (repeated)
            ++next;
        return repeated;
    }
};

} // namespace

HRESULT SegmentText(std::u16string_view text, const GRAPHEME::segment_handler_t& on_grapheme,
                    const GRAPHEME::segment_handler_t& on_line_break,
                    const GRAPHEME::tag_selector_t& selector, const GRAPHEME::tag_handler_t& on_tag)
{
    if (text.data() == nullptr)
        return E_INVALIDARG;
    return tag_walk_t{text, on_grapheme, on_line_break, selector, on_tag}.run();
}

HRESULT SegmentGraphemes(std::u16string_view text, const GRAPHEME::segment_handler_t& on_grapheme)
{
    const cluster_list_t clusters(text);
    for (const SSEGMENT& cluster : clusters.get()) {
        if (!accepted(on_grapheme, cluster))
            return GRAPHEME::stopped;
    }
    return S_OK;
}

std::string LineBreakLocale(const language_t& language)
{
    // Japanese breaks between phrases, not between any two kana.
    if (language.locale.starts_with("ja") || language.name == u"ja")
        return "ja@lw=phrase";
    std::string locale = language.locale;
    std::ranges::replace(locale, '-', '_');
    return locale;
}

std::vector<bool> LineBreakOpportunities(std::u16string_view text)
{
    return LineBreakOpportunities(text, LineBreakLocale(pellmar::current_language()));
}

std::vector<bool> LineBreakOpportunities(std::u16string_view text, const std::string& locale)
{
    std::vector<bool> allowed(text.size() + 1, false);
    if (text.size() > std::size_t{std::numeric_limits<std::int32_t>::max()})
        return allowed;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> iterator(
        ubrk_open(UBRK_LINE, locale.c_str(), reinterpret_cast<const UChar*>(text.data()),
                  static_cast<int32_t>(text.size()), &status),
        ubrk_close);
    if (U_FAILURE(status) || !iterator)
        return allowed;
    for (int32_t at = ubrk_first(iterator.get()); at != UBRK_DONE; at = ubrk_next(iterator.get()))
        allowed[static_cast<std::size_t>(at)] = true;
    if (locale.starts_with("ja"))
        KeepJapaneseWordsWhole(text, allowed);
    return allowed;
}
