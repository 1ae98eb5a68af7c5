#include "corex/formats/binary_writer.h"

#include "corex/bytes.h"
#include "corex/code_page.h"
#include "corex/formats/tagged_format.h"
#include "corex/formats/tagged_value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace format = tagged_format;

namespace {

/// A shorter key takes little more room in place than a reference to the pool would.
constexpr std::size_t shortest_pooled_key = 3;

std::size_t unsigned_width(std::uint64_t value)
{
    const auto bits = static_cast<std::size_t>(std::bit_width(value));
    return *std::ranges::lower_bound(format::widths, (bits + 7) / 8);
}

std::size_t signed_width(std::int64_t value)
{
    const auto magnitude = static_cast<std::uint64_t>(value < 0 ? ~value : value);
    return value == 0 ? 0 : unsigned_width(magnitude << 1 | 1);
}

bool is_whole(double value)
{
    const bool negative_zero = value == 0 && std::signbit(value);
    return std::abs(value) < 0x1p31 && std::trunc(value) == value && !negative_zero;
}

bool fits_float(double value)
{
    return !std::isfinite(value) || (std::abs(value) <= std::numeric_limits<float>::max() &&
                                     static_cast<float>(value) == value);
}

void require(bool condition, const char* mistake)
{
    if (!condition)
        throw std::logic_error(std::string("binary_writer_t: ") + mistake);
}

} // namespace

binary_writer_t::scope_t::scope_t(binary_writer_t& writer)
    : writer_(writer), depth_(writer.open_.size())
{
}

binary_writer_t::scope_t::~scope_t()
{
    while (writer_.open_.size() >= depth_)
        writer_.end();
}

void binary_writer_t::begin_array()
{
    begin(format::array, expect_t::element);
}

void binary_writer_t::begin_object()
{
    begin(format::object, expect_t::key);
}

void binary_writer_t::begin(std::uint8_t type, expect_t first)
{
    require(open_.size() < format::max_depth, "containers nest too deeply");
    count_value();
    put_tag(type, 0, 0);
    open_.push_back(first);
}

void binary_writer_t::end()
{
    require(!open_.empty(), "no container is open");
    if (open_.back() == expect_t::member_value)
        put_null();
    if (close_pending_)
        put_tag(format::nothing, 0, 0);
    open_.pop_back();
    close_pending_ = true;
}

binary_writer_t::scope_t binary_writer_t::array()
{
    begin_array();
    return scope_t(*this);
}

binary_writer_t::scope_t binary_writer_t::object()
{
    begin_object();
    return scope_t(*this);
}

binary_writer_t::scope_t binary_writer_t::array(std::string_view key)
{
    write_key(key);
    return array();
}

binary_writer_t::scope_t binary_writer_t::object(std::string_view key)
{
    write_key(key);
    return object();
}

void binary_writer_t::write_key(std::string_view key)
{
    require(expects_key(), "no key is expected here");
    open_.back() = expect_t::member_value;
    if (key.size() < shortest_pooled_key)
        return put_text(key);

    auto pooled = pool_.find(key);
    if (pooled == pool_.end())
        pooled = pool_.emplace(key, pool_.size()).first;
    put_sized(format::pooled_string, pooled->second);
}

void binary_writer_t::put_null()
{
    count_value();
    put_tag(format::null, 0, 0);
}

void binary_writer_t::put_bool(bool value)
{
    count_value();
    put_tag(value ? format::true_value : format::false_value, 0, 0);
}

void binary_writer_t::put_signed(std::int64_t value)
{
    count_value();
    put_tag(format::signed_integer, static_cast<std::uint64_t>(value), signed_width(value));
}

void binary_writer_t::put_unsigned(std::uint64_t value)
{
    count_value();
    put_sized(format::unsigned_integer, value);
}

void binary_writer_t::put_real(double value)
{
    if (is_whole(value))
        return put_signed(static_cast<std::int64_t>(value));

    count_value();
    if (fits_float(value))
        put_tag(format::real, std::bit_cast<std::uint32_t>(static_cast<float>(value)),
                sizeof(float));
    else
        put_tag(format::real, std::bit_cast<std::uint64_t>(value), sizeof(double));
}

void binary_writer_t::write_string(std::string_view text)
{
    if (expects_key())
        return write_key(text);
    count_value();
    put_text(text);
}

void binary_writer_t::write_string(std::u16string_view text)
{
    write_string(wide_to_utf8(text));
}

void binary_writer_t::write_binary(byte_view_t bytes)
{
    count_value();
    put_sized(format::binary, bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void binary_writer_t::put_binary(std::string_view key, byte_view_t bytes)
{
    write_key(key);
    write_binary(bytes);
}

void binary_writer_t::write_value(const tagged_value_t& value)
{
    if (value.is_array())
        put_array(value.elements());
    else if (value.is_object()) {
        const scope_t scope = object();
        for (const auto& [key, member] : value.members())
            put(key, member);
    } else if (value.is_bool())
        put_bool(*value.get_bool());
    else if (value.is_signed())
        put_signed(*value.get_int64());
    else if (value.is_unsigned())
        put_unsigned(*value.get_uint64());
    else if (value.is_real())
        put_real(*value.get_double());
    else if (value.is_string())
        write_string(*value.as_string());
    else if (value.is_binary())
        write_binary(value.bytes());
    else
        put_null();
}

bytes_t binary_writer_t::finish()
{
    while (!open_.empty())
        end();
    if (close_pending_)
        put_tag(format::nothing, 0, 0);

    const bytes_t root = std::exchange(bytes_, {});
    put_pool();
    bytes_.insert(bytes_.end(), root.begin(), root.end());
    return std::exchange(*this, {}).bytes_;
}

void binary_writer_t::put_pool()
{
    if (pool_.empty())
        return;
    std::vector<std::string_view> texts(pool_.size());
    for (const auto& [text, place] : pool_)
        texts[place] = text;

    put_sized(format::string_pool, texts.size());
    for (const std::string_view text : texts)
        put_text(text);
}

bool binary_writer_t::expects_key() const
{
    return !open_.empty() && open_.back() == expect_t::key;
}

void binary_writer_t::count_value()
{
    require(!expects_key(), "a key must come first");
    require(!open_.empty() || bytes_.empty(), "a document has one root");
    if (!open_.empty() && open_.back() == expect_t::member_value)
        open_.back() = expect_t::key;
}

void binary_writer_t::put_tag(std::uint8_t type, std::uint64_t payload, std::size_t width)
{
    const auto code = std::ranges::find(format::widths, width) - format::widths.begin();
    const std::uint8_t close = std::exchange(close_pending_, false) ? format::close_mark : 0;
    bytes_.push_back(static_cast<std::uint8_t>(close | code << format::width_shift | type));
    for (std::size_t i = 0; i < width; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(payload >> 8 * i));
}

void binary_writer_t::put_sized(std::uint8_t type, std::uint64_t payload)
{
    put_tag(type, payload, unsigned_width(payload));
}

void binary_writer_t::put_text(std::string_view text)
{
    put_sized(format::inline_string, text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}
