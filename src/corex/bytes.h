#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

static_assert(std::endian::native == std::endian::little, "stored layouts are copied as they are");

using bytes_t = std::vector<std::uint8_t>;
using byte_view_t = std::span<const std::uint8_t>;

/// A number, an enumeration or a plain record of those. A bool is none, as not
/// every byte is one.
template <class T>
concept stored_layout =
    std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_same_v<T, bool>;

inline byte_view_t bytes_of_text(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view text_of_bytes(byte_view_t bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Reads little-endian data without ever leaving its bytes. The first read that
/// does not fit fails the reader for good; from then on every read gives zeros
/// or nothing, so a parser may read a whole record and ask `ok()` once.
class byte_reader_t {
public:
    byte_reader_t() = default;
    explicit byte_reader_t(byte_view_t bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    /// For a parser that finds a value it cannot accept.
    void fail() { ok_ = false; }

    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }
    bool at_end() const { return remaining() == 0; }

    bool seek(std::uint64_t position);
    bool skip(std::uint64_t count);

    /// The next `count` bytes, in place.
    byte_view_t bytes(std::uint64_t count)
    {
        if (count > remaining()) {
            fail();
            return {};
        }
        return bytes_.subspan(std::exchange(position_, position_ + count), count);
    }

    byte_view_t rest() { return bytes(remaining()); }

    /// A reader of the next `count` bytes alone; it starts out failed when they
    /// are not there.
    byte_reader_t section(std::uint64_t count);

    template <stored_layout T>
    T read()
    {
        T value{};
        if (const byte_view_t source = bytes(sizeof(T)); ok_)
            std::memcpy(static_cast<void*>(&value), source.data(), sizeof(T));
        return value;
    }

    /// `count` values. Nothing is allocated unless all of them are there.
    template <stored_layout T>
    std::vector<T> read_array(std::uint64_t count)
    {
        if (!expect(count, sizeof(T)) || count == 0)
            return {};
        std::vector<T> values(count);
        const byte_view_t source = bytes(count * sizeof(T));
        std::memcpy(static_cast<void*>(values.data()), source.data(), source.size());
        return values;
    }

    /// Fails unless `count` items of at least `item_size` bytes can still follow.
    /// Ask before sizing anything by a stored count.
    bool expect(std::uint64_t count, std::size_t item_size);

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::uint64_t u64() { return read<std::uint64_t>(); }
    std::int8_t i8() { return read<std::int8_t>(); }
    std::int16_t i16() { return read<std::int16_t>(); }
    std::int32_t i32() { return read<std::int32_t>(); }
    std::int64_t i64() { return read<std::int64_t>(); }
    float f32() { return read<float>(); }
    double f64() { return read<double>(); }

    /// Exactly `length` characters.
    std::string_view text(std::uint64_t length) { return text_of_bytes(bytes(length)); }
    std::u16string wide_text(std::uint64_t length);
    /// A field of `capacity` characters whose text ends at the first zero, if
    /// there is one.
    std::string_view fixed_text(std::uint64_t capacity);
    std::u16string fixed_wide_text(std::uint64_t capacity);
    /// Text up to a zero, which must be there and is passed over.
    std::string_view terminated_text();
    std::u16string terminated_wide_text();

private:
    byte_view_t bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

/// Writes what `byte_reader_t` reads.
class byte_writer_t {
public:
    std::size_t size() const { return bytes_.size(); }
    const bytes_t& data() const { return bytes_; }
    bytes_t take() { return std::exchange(bytes_, {}); }

    void bytes(byte_view_t bytes);
    void zeros(std::size_t count);

    template <stored_layout T>
    void write(const T& value)
    {
        bytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof(T)});
    }

    /// All values of a vector, array or span.
    template <class Values>
    void write_array(const Values& values)
    {
        for (const auto& value : values)
            write(value);
    }

    /// Fills in a value written earlier, such as a size that was not yet known.
    template <stored_layout T>
    void patch(std::size_t position, const T& value)
    {
        overwrite(position, {reinterpret_cast<const std::uint8_t*>(&value), sizeof(T)});
    }

    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) { write(value); }
    void u32(std::uint32_t value) { write(value); }
    void u64(std::uint64_t value) { write(value); }
    void i8(std::int8_t value) { write(value); }
    void i16(std::int16_t value) { write(value); }
    void i32(std::int32_t value) { write(value); }
    void i64(std::int64_t value) { write(value); }
    void f32(float value) { write(value); }
    void f64(double value) { write(value); }

    void text(std::string_view text) { bytes(bytes_of_text(text)); }
    void wide_text(std::u16string_view text) { write_array(text); }
    /// A zero-padded field of `capacity` characters; longer text is cut so that a
    /// zero remains.
    void fixed_text(std::string_view text, std::size_t capacity);
    void fixed_wide_text(std::u16string_view text, std::size_t capacity);
    void terminated_text(std::string_view text);
    void terminated_wide_text(std::u16string_view text);

private:
    void overwrite(std::size_t position, byte_view_t bytes);

    bytes_t bytes_;
};
