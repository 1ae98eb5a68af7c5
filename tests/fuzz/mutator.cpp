#include "fuzz/mutator.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace fuzz {
namespace {

constexpr std::size_t most_changes = 4;
constexpr std::size_t longest_run = 64;
constexpr std::size_t usual_header_size = 64;

/// Sizes, counts and offsets at their limits; as reals, among them infinity and NaN.
constexpr std::uint32_t awkward_numbers[] = {
    0,       1,          0x7f,       0x80,       0xff,       0x7fff,     0x8000,     0xffff,
    0x10000, 0x10000000, 0x7f800000, 0x7fffffff, 0x80000000, 0xfffffff0, 0xffffffff,
};

constexpr std::string_view awkward_digits[] = {"0",          "-1",         "65536",
                                               "2147483647", "4294967295", "1e39"};

} // namespace

mutator_t::mutator_t(std::vector<bytes_t> inputs, std::uint32_t seed)
    : inputs_(std::move(inputs)), engine_(seed)
{
}

bytes_t mutator_t::next()
{
    static constexpr void (mutator_t::*changes[])(bytes_t&) = {
        &mutator_t::flip_bit,     &mutator_t::replace_byte, &mutator_t::plant_number,
        &mutator_t::plant_number, &mutator_t::plant_digits, &mutator_t::cut_short,
        &mutator_t::remove_run,   &mutator_t::insert_run,
    };

    bytes_t bytes = inputs_[below(inputs_.size())];
    for (std::size_t left = 1 + below(1 + below(most_changes)); left > 0 && !bytes.empty(); --left)
        (this->*changes[below(std::size(changes))])(bytes);
    return bytes;
}

std::size_t mutator_t::below(std::size_t limit)
{
    return engine_() % limit;
}

/// Headers steer a parser, so they get more than their share.
std::size_t mutator_t::pick_position(const bytes_t& bytes)
{
    const bool in_header = below(4) == 0;
    return below(in_header ? std::min(bytes.size(), usual_header_size) : bytes.size());
}

void mutator_t::flip_bit(bytes_t& bytes)
{
    const std::size_t position = pick_position(bytes);
    bytes[position] ^= 1 << below(8);
}

void mutator_t::replace_byte(bytes_t& bytes)
{
    const std::size_t position = pick_position(bytes);
    bytes[position] = static_cast<std::uint8_t>(below(256));
}

void mutator_t::plant_number(bytes_t& bytes)
{
    const std::uint32_t number = awkward_numbers[below(std::size(awkward_numbers))];
    const std::size_t width = below(2) == 0 ? 2 : 4;
    std::size_t position = pick_position(bytes);
    if (below(2) == 0)
        position -= position % width;
    std::memcpy(&bytes[position], &number, std::min(width, bytes.size() - position));
}

/// For text formats: makes the next number an awkward one.
void mutator_t::plant_digits(bytes_t& bytes)
{
    const auto is_digit = [](std::uint8_t byte) { return byte >= '0' && byte <= '9'; };
    const auto first = std::find_if(bytes.begin() + pick_position(bytes), bytes.end(), is_digit);
    const auto place = bytes.erase(first, std::find_if_not(first, bytes.end(), is_digit));
    const std::string_view digits = awkward_digits[below(std::size(awkward_digits))];
    bytes.insert(place, digits.begin(), digits.end());
}

void mutator_t::cut_short(bytes_t& bytes)
{
    bytes.resize(pick_position(bytes));
}

void mutator_t::remove_run(bytes_t& bytes)
{
    const std::size_t position = pick_position(bytes);
    const std::size_t length = std::min(1 + below(longest_run), bytes.size() - position);
    bytes.erase(bytes.begin() + position, bytes.begin() + position + length);
}

void mutator_t::insert_run(bytes_t& bytes)
{
    const bytes_t& donor = inputs_[below(inputs_.size())];
    const std::size_t start = below(donor.size() + 1);
    const std::size_t length = std::min(1 + below(longest_run), donor.size() - start);
    bytes.insert(bytes.begin() + pick_position(bytes), donor.begin() + start,
                 donor.begin() + start + length);
}

} // namespace fuzz
