#pragma once

#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace pellmar {

/// FNV-1a over every (length / 10 + 1)-th character. It is never 0.
template <class Char>
constexpr std::uint32_t string_hash(std::basic_string_view<Char> text)
{
    constexpr std::uint32_t offset_basis = 2166136261u;
    constexpr std::uint32_t prime = 16777619u;
    const std::size_t stride = text.size() / 10 + 1;
    std::uint32_t hash = offset_basis;
    for (std::size_t i = 0; i < text.size(); i += stride)
        hash = (hash ^ static_cast<std::make_unsigned_t<Char>>(text[i])) * prime;
    return hash != 0 ? hash : 1;
}

/// An immutable string that is cheap to copy: copies share one counted block.
/// The empty string owns nothing, and a null pointer reads as the empty string.
template <class Char>
class basic_string_t {
public:
    using value_type = Char;
    using view_t = std::basic_string_view<Char>;

    basic_string_t() = default;
    basic_string_t(const Char* text) : basic_string_t(view_of(text)) {}
    basic_string_t(const Char* text, std::size_t length) : basic_string_t(view_t(text, length)) {}
    basic_string_t(const std::basic_string<Char>& text) : basic_string_t(view_t(text)) {}
    basic_string_t(view_t text) : block_(allocate(text, {})) {}

    basic_string_t(const basic_string_t& other) noexcept : block_(other.block_)
    {
        if (block_)
            block_->references.fetch_add(1, std::memory_order_relaxed);
    }

    basic_string_t(basic_string_t&& other) noexcept : block_(std::exchange(other.block_, nullptr))
    {
    }

    basic_string_t& operator=(basic_string_t other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }

    ~basic_string_t()
    {
        if (block_ && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            release(block_);
    }

    bool empty() const { return block_ == nullptr; }
    std::size_t size() const { return block_ ? block_->length : 0; }
    std::size_t length() const { return size(); }
    /// Always terminated, never null.
    const Char* c_str() const { return block_ ? block_->characters() : &terminator; }
    const Char* data() const { return c_str(); }
    const Char* begin() const { return c_str(); }
    const Char* end() const { return c_str() + size(); }
    Char operator[](std::size_t index) const { return c_str()[index]; }

    view_t view() const { return {c_str(), size()}; }
    operator view_t() const { return view(); }
    std::basic_string<Char> str() const { return {c_str(), size()}; }

    void clear() { *this = basic_string_t(); }

    /// `string_hash` of the text, computed once.
    std::uint32_t hash() const
    {
        if (!block_)
            return string_hash(view());
        if (block_->hash.load(std::memory_order_relaxed) == 0)
            block_->hash.store(string_hash(view()), std::memory_order_relaxed);
        return block_->hash.load(std::memory_order_relaxed);
    }

    basic_string_t& operator+=(const basic_string_t& tail) { return *this = *this + tail; }

    /// When one side is empty the other is shared, not copied.
    friend basic_string_t operator+(const basic_string_t& head, const basic_string_t& tail)
    {
        if (head.empty() || tail.empty())
            return head.empty() ? tail : head;
        basic_string_t joined;
        joined.block_ = allocate(head, tail);
        return joined;
    }

    friend bool operator==(const basic_string_t& a, const basic_string_t& b)
    {
        return a.block_ == b.block_ || a.view() == b.view();
    }

    /// Orders by code units; a prefix comes first.
    friend std::strong_ordering operator<=>(const basic_string_t& a, const basic_string_t& b)
    {
        return a.view() <=> b.view();
    }

    template <std::convertible_to<view_t> Text>
    requires(!std::same_as<Text, basic_string_t>) bool operator==(const Text& other) const
    {
        return view() == view_of(other);
    }

private:
    /// The characters and their terminator follow the block in the same
    /// allocation.
    struct block_t {
        std::atomic<std::uint32_t> references;
        std::atomic<std::uint32_t> hash; ///< 0 until it is asked for.
        std::size_t length;

        Char* characters() { return reinterpret_cast<Char*>(this + 1); }
    };

    static view_t view_of(const Char* text) { return text ? view_t(text) : view_t(); }
    static view_t view_of(view_t text) { return text; }
    static block_t* allocate(view_t head, view_t tail);
    static void release(block_t* block);

    static constexpr Char terminator = 0;

    block_t* block_ = nullptr;
};

/// Narrow text: UTF-8 or the ANSI code page, as its source has it.
using string_t = basic_string_t<char>;
/// UTF-16 text.
using wstring_t = basic_string_t<char16_t>;

} // namespace pellmar

template <class Char>
struct std::hash<pellmar::basic_string_t<Char>> {
    std::size_t operator()(const pellmar::basic_string_t<Char>& text) const { return text.hash(); }
};
