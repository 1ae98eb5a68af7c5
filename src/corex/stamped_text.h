#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace pellmar {

/// A text with a stamp that moves whenever it changes, so that its layout can be kept until then.
class stamped_text_t {
public:
    explicit stamped_text_t(std::uint32_t stamp = 1) : stamp_(stamp) {}

    const std::u16string& text() const { return text_; }
    /// Never 0, which leaves that for "not seen yet".
    std::uint32_t stamp() const { return stamp_; }

    stamped_text_t& set_text(std::u16string text)
    {
        if (text != text_) {
            text_ = std::move(text);
            stamp_ = stamp_ == UINT32_MAX ? 1 : stamp_ + 1;
        }
        return *this;
    }

private:
    std::u16string text_;
    std::uint32_t stamp_;
};

} // namespace pellmar
