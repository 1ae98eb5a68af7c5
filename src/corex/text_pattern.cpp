#include "corex/text_pattern.h"

#include "corex/log.h"

#include <unicode/regex.h>

struct text_pattern_t::impl_t {
    std::unique_ptr<icu::RegexPattern> pattern; ///< Shared by the matchers of every use.
};

namespace {

icu::UnicodeString unicode_of(std::u16string_view text)
{
    return {false, text.data(), static_cast<int32_t>(text.size())};
}

} // namespace

text_pattern_t::text_pattern_t(std::u16string_view pattern)
{
    if (pattern.empty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    const icu::UnicodeString source(pattern.data(), static_cast<int32_t>(pattern.size()));
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(source, 0, where, status));
    if (U_FAILURE(status) || !compiled) {
        debug_printf(u"text pattern \"%s\": %S at offset %d, so it is not used",
                     pattern, u_errorName(status), where.offset);
        return;
    }
    impl_ = std::make_unique<impl_t>();
    impl_->pattern = std::move(compiled);
}

text_pattern_t::~text_pattern_t() = default;

std::optional<std::u16string> text_pattern_t::replace_all(std::u16string_view text,
                                                          std::u16string_view replacement) const
{
    if (!impl_)
        return std::nullopt;
    const icu::UnicodeString input = unicode_of(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(impl_->pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher)
        return std::nullopt;

    std::u16string result;
    std::size_t copied = 0;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const auto start = static_cast<std::size_t>(matcher->start(status));
        const auto end = static_cast<std::size_t>(matcher->end(status));
        result.append(text.substr(copied, start - copied));
        result.append(replacement);
        copied = end;
    }
    if (U_FAILURE(status))
        return std::nullopt;
    result.append(text.substr(copied));
    return result;
}
