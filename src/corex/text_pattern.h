#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// A regular expression over UTF-16 text, compiled once and used many times. Patterns often come
/// from data, so one that does not compile is kept as "no pattern" rather than thrown.
class text_pattern_t {
public:
    /// An empty pattern, like one that does not compile, matches nothing.
    explicit text_pattern_t(std::u16string_view pattern);
    text_pattern_t(const text_pattern_t&) = delete;
    text_pattern_t& operator=(const text_pattern_t&) = delete;
    ~text_pattern_t();

    bool valid() const { return impl_ != nullptr; }

    /// `text` with every match replaced by `replacement`, taken literally; nothing without a
    /// valid pattern.
    std::optional<std::u16string> replace_all(std::u16string_view text,
                                              std::u16string_view replacement) const;

private:
    struct impl_t;
    std::unique_ptr<impl_t> impl_;
};
