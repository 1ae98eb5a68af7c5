#include "corex/bytes.h"

#include <algorithm>
#include <stdexcept>

bool byte_reader_t::seek(std::uint64_t position)
{
    if (position > bytes_.size())
        fail();
    if (ok_)
        position_ = position;
    return ok_;
}

bool byte_reader_t::skip(std::uint64_t count)
{
    bytes(count);
    return ok_;
}

byte_reader_t byte_reader_t::section(std::uint64_t count)
{
    byte_reader_t part(bytes(count));
    part.ok_ = ok_;
    return part;
}

bool byte_reader_t::expect(std::uint64_t count, std::size_t item_size)
{
    if (count > remaining() / std::max<std::size_t>(item_size, 1))
        fail();
    return ok_;
}

std::u16string byte_reader_t::wide_text(std::uint64_t length)
{
    const std::vector<char16_t> units = read_array<char16_t>(length);
    return {units.begin(), units.end()};
}

std::string_view byte_reader_t::fixed_text(std::uint64_t capacity)
{
    const std::string_view field = text(capacity);
    return field.substr(0, field.find('\0'));
}

std::u16string byte_reader_t::fixed_wide_text(std::uint64_t capacity)
{
    const std::u16string field = wide_text(capacity);
    return field.substr(0, field.find(u'\0'));
}

std::string_view byte_reader_t::terminated_text()
{
    // A missing zero gives a length that never fits.
    const std::string_view found = text(text_of_bytes(bytes_.subspan(position_)).find('\0'));
    skip(1);
    return found;
}

std::u16string byte_reader_t::terminated_wide_text()
{
    std::u16string found;
    while (const auto unit = read<char16_t>())
        found += unit;
    return ok_ ? found : std::u16string();
}

void byte_writer_t::bytes(byte_view_t bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void byte_writer_t::zeros(std::size_t count)
{
    bytes_.resize(bytes_.size() + count);
}

void byte_writer_t::fixed_text(std::string_view text, std::size_t capacity)
{
    const std::string_view kept = text.substr(0, std::max<std::size_t>(capacity, 1) - 1);
    this->text(kept);
    zeros(capacity - kept.size());
}

void byte_writer_t::fixed_wide_text(std::u16string_view text, std::size_t capacity)
{
    const std::u16string_view kept = text.substr(0, std::max<std::size_t>(capacity, 1) - 1);
    wide_text(kept);
    zeros((capacity - kept.size()) * sizeof(char16_t));
}

void byte_writer_t::terminated_text(std::string_view text)
{
    fixed_text(text, text.size() + 1);
}

void byte_writer_t::terminated_wide_text(std::u16string_view text)
{
    fixed_wide_text(text, text.size() + 1);
}

void byte_writer_t::overwrite(std::size_t position, byte_view_t bytes)
{
    if (position > bytes_.size() || bytes.size() > bytes_.size() - position)
        throw std::out_of_range("byte_writer_t::patch beyond what is written");
    std::ranges::copy(bytes, bytes_.begin() + static_cast<std::ptrdiff_t>(position));
}
