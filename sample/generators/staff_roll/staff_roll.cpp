// The staff roll of the sample: credits.txt written as the records of data\staffroll.dat.

#include "kit/generator.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t record_size = 265;
constexpr std::size_t text_size = 256;

void put_i32(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

/// One line: kind, value, alignment and text, the last two "-" when unused.
void add_record(std::vector<std::uint8_t>& bytes, const std::string& line)
{
    std::istringstream fields(line);
    std::int32_t kind = 0;
    std::int32_t value = 0;
    std::string alignment;
    if (!(fields >> kind >> value >> alignment))
        throw std::runtime_error("staff roll: cannot read \"" + line + "\"");
    std::string text;
    std::getline(fields >> std::ws, text);
    if (text == "-")
        text.clear();
    if (text.size() >= text_size)
        throw std::runtime_error("staff roll: too long: " + text);
    put_i32(bytes, kind);
    put_i32(bytes, value);
    bytes.push_back(static_cast<std::uint8_t>(alignment == "-" ? 0 : alignment[0]));
    std::array<std::uint8_t, text_size> field{};
    std::memcpy(field.data(), text.data(), text.size());
    bytes.insert(bytes.end(), field.begin(), field.end());
}

/// The records of one credits file.
std::vector<std::uint8_t> staff_roll_of(const std::string& text)
{
    std::istringstream lines(text);
    std::vector<std::uint8_t> bytes;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#')
            add_record(bytes, line);
    }
    if (bytes.empty() || bytes.size() % record_size != 0)
        throw std::runtime_error("staff roll: no whole records");
    return bytes;
}

} // namespace

// The English roll, and the Japanese one that the script shows in Japanese.
SAMPLE_GENERATOR(staff_roll)
{
    out.write("data/staffroll.dat", staff_roll_of(out.read_source("credits.txt")));
    out.write("data/staffroll_ja.dat", staff_roll_of(out.read_source("credits_ja.txt")));
}
