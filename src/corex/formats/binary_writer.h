#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class tagged_value_t;

/// Writes one tagged binary value document, which `tagged_value_t::parse` reads
/// back.
///
///     binary_writer_t writer;
///     writer.begin_object();
///     writer.put("money", money);
///     {
///         const auto items = writer.array("items");
///         for (const item_t& item : list)
///             writer.put(item.id);
///     }
///     const auto bytes = writer.finish();
///
/// Inside an object, keys and values alternate. A document that breaks that
/// rule, or has two roots, is a mistake in the caller and throws
/// `std::logic_error`.
class binary_writer_t {
public:
    /// Closes its container when it goes out of scope.
    class [[nodiscard]] scope_t {
    public:
        explicit scope_t(binary_writer_t& writer);
        scope_t(const scope_t&) = delete;
        scope_t& operator=(const scope_t&) = delete;
        ~scope_t();

    private:
        binary_writer_t& writer_;
        std::size_t depth_;
    };

    void begin_array();
    void begin_object();
    /// Closes the container opened last. A key left without a value gets null.
    void end();

    scope_t array();
    scope_t object();
    scope_t array(std::string_view key);
    scope_t object(std::string_view key);

    /// Names the next value.
    void write_key(std::string_view key);

    void put_null();
    void put_bool(bool value);
    void put_signed(std::int64_t value);
    void put_unsigned(std::uint64_t value);
    /// Takes the fewest bytes that keep the value exactly: whole numbers are
    /// stored as integers.
    void put_real(double value);
    /// UTF-8 text. Where an object expects a key, this is the key.
    void write_string(std::string_view text);
    void write_string(std::u16string_view text);
    void write_binary(std::span<const std::uint8_t> bytes);
    /// Copies a parsed value; the empty one becomes null.
    void write_value(const tagged_value_t& value);

    /// Writes a bool, number, enum, text or parsed value as its type suggests.
    template <class T>
    void put(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            put_bool(value);
        else if constexpr (std::is_enum_v<T>)
            put(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_floating_point_v<T>)
            put_real(value);
        else if constexpr (std::is_signed_v<T>)
            put_signed(value);
        else if constexpr (std::is_unsigned_v<T>)
            put_unsigned(value);
        else if constexpr (std::is_same_v<T, tagged_value_t>)
            write_value(value);
        else
            write_string(value);
    }

    template <class T>
    void put(std::string_view key, const T& value)
    {
        write_key(key);
        put(value);
    }

    void put_binary(std::string_view key, std::span<const std::uint8_t> bytes);

    /// An array of every value of a range.
    template <class Range>
    void put_array(const Range& values)
    {
        const scope_t scope = array();
        for (const auto& value : values)
            put(value);
    }

    template <class Range>
    void put_array(std::string_view key, const Range& values)
    {
        write_key(key);
        put_array(values);
    }

    /// Closes whatever is open and hands over the document. The writer is then as
    /// new.
    std::vector<std::uint8_t> finish();

private:
    enum class expect_t : std::uint8_t {
        element,
        key,
        member_value,
    };

    void begin(std::uint8_t type, expect_t first);
    void put_pool();
    bool expects_key() const;
    void count_value();
    void put_tag(std::uint8_t type, std::uint64_t payload, std::size_t width);
    void put_sized(std::uint8_t type, std::uint64_t payload);
    void put_text(std::string_view text);

    std::vector<std::uint8_t> bytes_;
    std::vector<expect_t> open_;
    std::map<std::string, std::size_t, std::less<>> pool_; ///< Text to its place in the pool.
    bool close_pending_ = false;
};
