#pragma once

#include "platform/mesh/x_file.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace platform {

/// Walks the packed bytes of an X file or of one of its objects. Reading past the end throws
/// `XFileError`, so a loader reads straight through and is caught once.
class XData {
public:
    explicit XData(std::span<const std::uint8_t> bytes, std::string_view subject = "the file")
        : rest_(bytes), subject_(subject)
    {
    }

    explicit XData(const XObject& object) : XData(object.data, object.type) {}

    std::size_t remaining() const { return rest_.size(); }

    std::span<const std::uint8_t> bytes(std::size_t size)
    {
        require(size);
        const auto taken = rest_.first(size);
        rest_ = rest_.subspan(size);
        return taken;
    }

    template <class T>
    T read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(static_cast<void*>(&value), bytes(sizeof(T)).data(), sizeof(T));
        return value;
    }

    /// A 32-bit count of things of at least `element_size` bytes, all of which must still fit.
    std::uint32_t count(std::size_t element_size)
    {
        const auto value = read<std::uint32_t>();
        require(value * element_size);
        return value;
    }

    template <class T>
    std::vector<T> array(std::size_t length)
    {
        require(length * sizeof(T));
        std::vector<T> values(length);
        for (T& value : values)
            value = read<T>();
        return values;
    }

    /// A count and that many values.
    template <class T>
    std::vector<T> list()
    {
        return array<T>(read<std::uint32_t>());
    }

    /// The text up to the next NUL, or up to the end when there is none.
    std::string string()
    {
        std::string text(rest_.begin(), std::ranges::find(rest_, 0));
        bytes(std::min(text.size() + 1, rest_.size()));
        return text;
    }

private:
    void require(std::size_t size) const
    {
        if (size > rest_.size())
            throw XFileError(std::string(subject_) + " ends too early");
    }

    std::span<const std::uint8_t> rest_;
    std::string_view subject_;
};

} // namespace platform
